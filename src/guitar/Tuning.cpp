/*
 * Builds tunings from a fixed preset table or from checked offsets, and turns them back into
 * offsets or a preset name. The standard notes are the zero point in both directions, and string
 * indexes run from the sixth string.
 */
#include "guitar/Tuning.h"

#include <algorithm>

namespace Quorvel::Guitar {

namespace {

constexpr Tuning::OpenNotes StandardNotes = {40, 45, 50, 55, 59, 64};

// The size is written by hand: a row too many does not compile, a row too few leaves a nameless
// preset of zeros.
constexpr std::array<Tuning::Preset, 11> PresetTable = {{
    {"Standard", {40, 45, 50, 55, 59, 64}},
    {"Drop D", {38, 45, 50, 55, 59, 64}},
    {"Double drop D", {38, 45, 50, 55, 59, 62}},
    {"DADGAD", {38, 45, 50, 55, 57, 62}},
    {"Open D", {38, 45, 50, 54, 57, 62}},
    {"Open G", {38, 43, 50, 55, 59, 62}},
    {"Open C", {36, 43, 48, 55, 60, 64}},
    {"Half step down", {39, 44, 49, 54, 58, 63}},
    {"Whole step down", {38, 43, 48, 53, 57, 62}},
    {"Drop C", {36, 43, 48, 53, 57, 62}},
    {"All fourths", {40, 45, 50, 55, 60, 65}},
}};

} // namespace

Tuning::Tuning() : notes_(StandardNotes) { }

std::optional<Tuning> Tuning::Custom(const std::array<int, StringsCount>& offsets)
{
    OpenNotes notes{};
    for (std::size_t i = 0; i < StringsCount; ++i) {
        // Both bounds are allowed, and one bad offset refuses the whole tuning: -5 on the sixth
        // string gives 35, -6 gives nothing.
        if (offsets[i] < LowestOffset || offsets[i] > HighestOffset) {
            return std::nullopt;
        }
        notes[i] = StandardNotes[i] + offsets[i];
    }
    return Tuning(notes);
}

std::optional<Tuning> Tuning::FromPreset(std::string_view name)
{
    const auto preset =
        std::find_if(PresetTable.begin(), PresetTable.end(), [&](const Preset& p) { return p.name == name; });
    if (preset == PresetTable.end()) {
        return std::nullopt;
    }
    return Tuning(preset->openNotes);
}

std::span<const Tuning::Preset> Tuning::Presets() { return PresetTable; }

std::array<int, Tuning::StringsCount> Tuning::Offsets() const
{
    std::array<int, StringsCount> offsets{};
    for (std::size_t i = 0; i < StringsCount; ++i) {
        offsets[i] = notes_[i] - StandardNotes[i];
    }
    return offsets;
}

// Goes by the notes, not by how the tuning was made: Custom with -2 and five zeros gives 38, 45,
// 50, 55, 59, 64, which is named "Drop D".
std::string_view Tuning::PresetName() const
{
    const auto preset =
        std::find_if(PresetTable.begin(), PresetTable.end(), [&](const Preset& p) { return p.openNotes == notes_; });
    return preset == PresetTable.end() ? std::string_view{} : preset->name;
}

} // namespace Quorvel::Guitar
