/*
 * Lets a tap on a settings text move the guitar's setup one step on, and keeps the text showing
 * the current value. A tap reaches Released, which has Stepped work out a new set of values and
 * stores it through GuitarSetup. The setup's change event then brings every enabled text to
 * WriteLabel, so a tap never writes a label directly. Stepped and ValueText depend only on their
 * arguments; the shared state is GuitarSetup's current setup.
 */
#include "app/GuitarSetupText.h"

#include "audio/GuitarSounds.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"

namespace Quorvel::Guitar {

namespace {

using V = GuitarSetup::Value;

int& At(GuitarSetup::Values& values, V value) { return values[static_cast<std::size_t>(value)]; }

bool OwnTuningChosen(const GuitarSetup::Values& values)
{
    // The flag is needed besides the name, because the player's own tuning may happen to equal a
    // preset and must still count as custom.
    return GuitarSetup::Get(values, V::CustomTuning) != 0 || GuitarSetup::TuningOf(values).PresetName().empty();
}

// The player's own tuning in use: it plays, and it is kept for when a preset has been chosen meanwhile.
GuitarSetup::Values WithOwnTuning(GuitarSetup::Values values, const std::array<int, Tuning::StringsCount>& offsets)
{
    At(values, V::CustomTuning) = 1;
    for (std::size_t s = 0; s < offsets.size(); ++s) {
        // Tuning6 and Custom6 each start a run of consecutive entries, one per string in the order
        // of the offsets. Reordering or splitting those runs in GuitarSetup::Value would write to
        // the wrong entries.
        values[static_cast<std::size_t>(V::Tuning6) + s] = offsets[s];
        values[static_cast<std::size_t>(V::Custom6) + s] = offsets[s];
    }
    return values;
}

GuitarSetup::Values StepTuning(const GuitarSetup::Values& values)
{
    const auto presets = Tuning::Presets();
    if (OwnTuningChosen(values)) {
        auto stepped = GuitarSetup::WithTuning(values, *Tuning::FromPreset(presets.front().name));
        // If the flag stayed set, OwnTuningChosen would still hold and each further tap would land
        // on the first preset again.
        At(stepped, V::CustomTuning) = 0;
        return stepped;
    }
    const auto name = GuitarSetup::TuningOf(values).PresetName();
    // With presets A, B and C, taps go from A to B to C, then to the kept tuning, then back to A.
    // This test has to precede the search below, which has no successor for the last preset.
    if (name == presets.back().name) {
        std::array<int, Tuning::StringsCount> kept{};
        for (std::size_t s = 0; s < kept.size(); ++s) {
            kept[s] = values[static_cast<std::size_t>(V::Custom6) + s];
        }
        return WithOwnTuning(values, kept);
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i + 1 < presets.size(); ++i) {
        if (presets[i].name == name) {
            next = i + 1;
        }
    }
    // The name comes from the preset list itself, which is why the result of FromPreset is
    // dereferenced unchecked.
    return GuitarSetup::WithTuning(values, *Tuning::FromPreset(presets[next].name));
}

} // namespace

GuitarSetup::Values GuitarSetupText::Stepped(const GuitarSetup::Values& values, Field field, std::size_t stringIndex)
{
    if (field == Field::StringNote) {
        return values;
    }
    if (field == Field::StringDown || field == Field::StringUp) {
        auto offsets = GuitarSetup::TuningOf(values).Offsets();
        if (stringIndex >= offsets.size()) {
            return values;
        }
        const int tuned = offsets[stringIndex] + (field == Field::StringUp ? 1 : -1);
        // At either end of the range the values come back untouched, so a refused step does not
        // turn a preset into a custom tuning.
        if (tuned < Tuning::LowestOffset || tuned > Tuning::HighestOffset) {
            return values;
        }
        offsets[stringIndex] = tuned;
        return WithOwnTuning(values, offsets);
    }
    if (field == Field::Hand || field == Field::Strings) {
        auto stepped = values;
        auto& value = stepped[static_cast<std::size_t>(field == Field::Hand ? GuitarSetup::Value::LeftHanded
                                                                            : GuitarSetup::Value::StringsFlipped)];
        value = value == 0 ? 1 : 0;
        return stepped;
    }
    if (field == Field::Capo) {
        auto stepped = values;
        auto& capo = stepped[static_cast<std::size_t>(GuitarSetup::Value::Capo)];
        // Counts from 0 (off) up to HighestCapo and then returns to 0; a stored value above the
        // highest also goes to 0.
        capo = capo >= GuitarSetup::HighestCapo ? 0 : capo + 1;
        return stepped;
    }
    return StepTuning(values);
}

std::string GuitarSetupText::ValueText(const GuitarSetup::Values& values, Field field, std::size_t stringIndex)
{
    if (field == Field::StringDown) {
        return "\u2039";
    }
    if (field == Field::StringUp) {
        return "\u203A";
    }
    if (field == Field::StringNote) {
        const auto notes = GuitarSetup::TuningOf(values).Notes();
        return stringIndex < notes.size() ? GuitarSounds::NoteLabel(notes[stringIndex]) : "";
    }
    if (field == Field::Hand) {
        return GuitarSetup::Get(values, GuitarSetup::Value::LeftHanded) != 0 ? "Left" : "Right";
    }
    if (field == Field::Strings) {
        return GuitarSetup::Get(values, GuitarSetup::Value::StringsFlipped) != 0 ? "On" : "Off";
    }
    if (field == Field::Capo) {
        const int capo = GuitarSetup::Get(values, GuitarSetup::Value::Capo);
        return capo == 0 ? "Off" : std::to_string(capo);
    }
    // The same test as in StepTuning, so whenever "Custom" is shown the next tap gives the first
    // preset.
    return OwnTuningChosen(values) ? "Custom" : std::string(GuitarSetup::TuningOf(values).PresetName());
}

void GuitarSetupText::Awake() { releaseGesture = GetGameObject().GetComponent<Platform::ReleaseGesture>(); }

void GuitarSetupText::Start()
{
    if (!title.ResourceId().empty()) {
        title.Load();
    }
    // Until the mesh is found here, WriteLabel does nothing, so an earlier call from OnEnable is
    // harmless and the first label is written below.
    text = GetGameObject().GetComponentInChildren<Platform::TextMesh>();
    WriteLabel();
}

void GuitarSetupText::OnEnable()
{
    if (auto* gesture = releaseGesture.Get()) {
        releasedConnection_ = gesture->Released.Connect(this, &GuitarSetupText::Released);
    }
    setupConnection_ = GuitarSetup::Changed().Connect(this, &GuitarSetupText::SetupChanged);
    // The setup may have changed while the panel was away.
    WriteLabel();
}

void GuitarSetupText::OnDisable()
{
    // Both connections end while the text is disabled, so it misses changes; OnEnable makes up for
    // them by writing the label afresh.
    releasedConnection_.Reset();
    setupConnection_.Reset();
}

void GuitarSetupText::Released(Platform::Gesture&)
{
    const auto& current = GuitarSetup::Current();
    const auto stepped = Stepped(current, field, stringIndex);
    // An unchanged result means the step was refused or the field is a plain note, and nothing is
    // stored.
    if (stepped != current) {
        GuitarSetup::SetCurrent(stepped);
    }
}

void GuitarSetupText::SetupChanged(const GuitarSetup::Values&) { WriteLabel(); }

void GuitarSetupText::WriteLabel()
{
    if (auto* mesh = text.Get()) {
        const auto value = ValueText(GuitarSetup::Current(), field, stringIndex);
        // A title reading "Capo" with the capo at 2 gives "Capo: 2"; without a title the text is
        // just "2".
        mesh->text = title.DefaultString().empty() ? value : title.Text() + ": " + value;
    }
}

} // namespace Quorvel::Guitar
