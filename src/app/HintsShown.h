#pragma once

#include "platform/io/StoredValue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quorvel::Guitar {

/// Which first-start hints the user has seen, one a play mode, kept in the store under its own key
/// ("HintsShown"), apart from the settings record, whose stored form stays as it was. The record is
/// XML: an element a hint, "true" once it has been seen.
class HintsShown {
public:
    enum class Hint : std::int32_t { ChordMode = 0, SoloMode = 1 };

    /// A hint's stored value (its name and its default, "true" once seen) and the localized text it
    /// shows: the one place these are declared.
    struct Row {
        Hint hint;
        Platform::StoredValue stored;
        std::string_view textId;
    };
    static constexpr std::array<Row, 2> Rows{{
        {Hint::ChordMode, Platform::StoredValue::Bool("ChordMode", "false"), "Hint chord mode"},
        {Hint::SoloMode, Platform::StoredValue::Bool("SoloMode", "false"), "Hint solo mode"},
    }};
    static constexpr std::string_view Key = "HintsShown";
    static constexpr std::string_view RootName = "HintsShown";

    using Values = std::array<bool, Rows.size()>;

    static const Row& RowOf(Hint hint) { return Rows[static_cast<std::size_t>(hint)]; }

    /// The values a stored text holds: a missing value takes its default, an unreadable one too, with
    /// a warning that names it; a text that is no such record gives every default, with a warning.
    static Values Read(std::string_view text);
    /// The stored text with the values set; elements it does not know (a newer version's) are kept.
    static std::string Write(std::string_view storedText, const Values& values);

    /// Whether the hint has been seen, as the store says now.
    static bool IsShown(Hint hint);
    /// Stores that the hint has been seen and starts the store's save.
    static void MarkShown(Hint hint);
};

} // namespace Quorvel::Guitar
