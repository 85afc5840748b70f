#include "app/GuitarSetupText.h"

#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"

namespace Quorvel::Guitar {

GuitarSetup::Values GuitarSetupText::Stepped(const GuitarSetup::Values& values, Field field)
{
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
        capo = capo >= GuitarSetup::HighestCapo ? 0 : capo + 1;
        return stepped;
    }
    const auto presets = Tuning::Presets();
    const auto name = GuitarSetup::TuningOf(values).PresetName();
    std::size_t next = 0;
    for (std::size_t i = 0; i < presets.size(); ++i) {
        if (presets[i].name == name) {
            next = (i + 1) % presets.size();
        }
    }
    return GuitarSetup::WithTuning(values, *Tuning::FromPreset(presets[next].name));
}

std::string GuitarSetupText::ValueText(const GuitarSetup::Values& values, Field field)
{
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
    const auto name = GuitarSetup::TuningOf(values).PresetName();
    return name.empty() ? "Custom" : std::string(name);
}

void GuitarSetupText::Awake() { releaseGesture = GetGameObject().GetComponent<Platform::ReleaseGesture>(); }

void GuitarSetupText::Start()
{
    title.Load();
    text = GetGameObject().GetComponentInChildren<Platform::TextMesh>();
    WriteLabel();
}

void GuitarSetupText::OnEnable()
{
    if (auto* gesture = releaseGesture.Get()) {
        releasedConnection_ = gesture->Released.Connect(this, &GuitarSetupText::Released);
    }
}

void GuitarSetupText::OnDisable() { releasedConnection_.Reset(); }

void GuitarSetupText::Released(Platform::Gesture&)
{
    GuitarSetup::SetCurrent(Stepped(GuitarSetup::Current(), field));
    WriteLabel();
}

void GuitarSetupText::WriteLabel()
{
    if (auto* mesh = text.Get()) {
        mesh->text = title.Text() + ": " + ValueText(GuitarSetup::Current(), field);
    }
}

} // namespace Quorvel::Guitar
