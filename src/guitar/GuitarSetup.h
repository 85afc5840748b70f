#pragma once

#include "guitar/Tuning.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/io/StoredValue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quorvel::Guitar {

/// How the player's guitar is set up: its tuning, its capo and which way round the neck is drawn. Kept
/// in the store under its own key ("GuitarSetup"), apart from the settings record, whose stored form
/// stays as it was. The record is XML, an element a value; older builds never read it.
class GuitarSetup {
public:
    enum class Value : std::int32_t {
        Tuning6 = 0, // semitones of the sixth (lowest) string from its standard note
        Tuning5,
        Tuning4,
        Tuning3,
        Tuning2,
        Tuning1,
        Capo,
        LeftHanded,
        StringsFlipped,
        CustomTuning, // 1 while the player's own tuning is chosen, whatever it sounds like
        Custom6,      // the player's own tuning, kept while a preset is chosen
        Custom5,
        Custom4,
        Custom3,
        Custom2,
        Custom1,
    };

    /// A value's stored name, its default and the range it may take: the one place these are declared.
    struct Row {
        Value value;
        Platform::StoredValue stored;
    };
    static constexpr int HighestCapo = 12;
    // Tuning6..Tuning1 always hold the tuning in use, so a reader that knows only them plays the chosen
    // custom tuning too.
    static constexpr std::array<Row, 16> Rows{{
        {Value::Tuning6, Platform::StoredValue::Integer("Tuning6", "0", Tuning::LowestOffset, Tuning::HighestOffset)},
        {Value::Tuning5, Platform::StoredValue::Integer("Tuning5", "0", Tuning::LowestOffset, Tuning::HighestOffset)},
        {Value::Tuning4, Platform::StoredValue::Integer("Tuning4", "0", Tuning::LowestOffset, Tuning::HighestOffset)},
        {Value::Tuning3, Platform::StoredValue::Integer("Tuning3", "0", Tuning::LowestOffset, Tuning::HighestOffset)},
        {Value::Tuning2, Platform::StoredValue::Integer("Tuning2", "0", Tuning::LowestOffset, Tuning::HighestOffset)},
        {Value::Tuning1, Platform::StoredValue::Integer("Tuning1", "0", Tuning::LowestOffset, Tuning::HighestOffset)},
        {Value::Capo, Platform::StoredValue::Integer("Capo", "0", 0, HighestCapo)},
        {Value::LeftHanded, Platform::StoredValue::Integer("LeftHanded", "0", 0, 1)},
        {Value::StringsFlipped, Platform::StoredValue::Integer("StringsFlipped", "0", 0, 1)},
        {Value::CustomTuning, Platform::StoredValue::Integer("CustomTuning", "0", 0, 1)},
        {Value::Custom6, Platform::StoredValue::Integer("Custom6", "0", Tuning::LowestOffset, Tuning::HighestOffset)},
        {Value::Custom5, Platform::StoredValue::Integer("Custom5", "0", Tuning::LowestOffset, Tuning::HighestOffset)},
        {Value::Custom4, Platform::StoredValue::Integer("Custom4", "0", Tuning::LowestOffset, Tuning::HighestOffset)},
        {Value::Custom3, Platform::StoredValue::Integer("Custom3", "0", Tuning::LowestOffset, Tuning::HighestOffset)},
        {Value::Custom2, Platform::StoredValue::Integer("Custom2", "0", Tuning::LowestOffset, Tuning::HighestOffset)},
        {Value::Custom1, Platform::StoredValue::Integer("Custom1", "0", Tuning::LowestOffset, Tuning::HighestOffset)},
    }};
    static constexpr std::string_view Key = "GuitarSetup";
    static constexpr std::string_view RootName = "GuitarSetup";

    using Values = std::array<int, Rows.size()>;

    /// Every value at its default: standard tuning, no capo, right-handed.
    static Values Defaults();
    /// The values a stored text holds: a missing value takes its default; an unreadable or out-of-range
    /// one too, with a warning that names it; a text that is no such record gives every default, with a
    /// warning.
    static Values Read(std::string_view text);
    /// The stored text with the values set; elements it does not know (a newer version's) are kept.
    static std::string Write(std::string_view storedText, const Values& values);

    static Tuning TuningOf(const Values& values);
    /// The values with the tuning's offsets in place of theirs.
    static Values WithTuning(Values values, const Tuning& tuning);
    static int Get(const Values& values, Value value) { return values[static_cast<std::size_t>(value)]; }

    /// The setup in use: what the store held at first use, then what was last set.
    static const Values& Current();
    /// Makes `values` the setup in use, stores it, starts the store's save and tells the listeners.
    static void SetCurrent(const Values& values);
    /// Raised by SetCurrent with the new setup.
    static Platform::Event<const Values&>& Changed();

private:
    struct ClassState : Platform::Service {
        bool loaded = false;
        Values values{};
        Platform::Event<const Values&> changed;
    };
    static ClassState& State();
};

} // namespace Quorvel::Guitar
