#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Quorvel::Guitar {

/// The notes the six open strings sound, as MIDI note numbers, sixth (lowest) string first, the order of a
/// chord's fret positions. A value type; the presets are the tunings players ask for by name.
class Tuning {
public:
    static constexpr std::size_t StringsCount = 6;
    using OpenNotes = std::array<int, StringsCount>;

    /// How far a custom tuning may take a string from its standard note, in semitones: lower than five
    /// below, a nylon string flaps; higher than three above, it risks breaking.
    static constexpr int LowestOffset = -5;
    static constexpr int HighestOffset = 3;

    struct Preset {
        std::string_view name;
        OpenNotes openNotes;
    };

    /// E2 A2 D3 G3 B3 E4.
    Tuning();
    /// A tuning whose strings lie `offsets` semitones from standard; nothing if an offset leaves the range.
    static std::optional<Tuning> Custom(const std::array<int, StringsCount>& offsets);
    /// The preset of that name ("Standard", "Drop D", ...), or nothing.
    static std::optional<Tuning> FromPreset(std::string_view name);
    /// Every preset, Standard first.
    static std::span<const Preset> Presets();

    const OpenNotes& Notes() const { return notes_; }
    /// The note string `stringIndex` (0 the sixth string) sounds at `fret`.
    int NoteAt(std::size_t stringIndex, int fret) const { return notes_[stringIndex] + fret; }
    /// Semitones of each string from its standard note.
    std::array<int, StringsCount> Offsets() const;
    /// The preset's name, or empty for a tuning no preset has.
    std::string_view PresetName() const;

    bool operator==(const Tuning&) const = default;

private:
    explicit Tuning(const OpenNotes& notes) : notes_(notes) { }

    OpenNotes notes_;
};

} // namespace Quorvel::Guitar
