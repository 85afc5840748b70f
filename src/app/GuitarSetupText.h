#pragma once

#include "guitar/GuitarSetup.h"
#include "localization/LocalizedString.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Object.h"
#include "platform/input/Gesture.h"

#include <string>

namespace Platform {
class TextMesh;
class ReleaseGesture;
} // namespace Platform

namespace Quorvel::Guitar {

/// A tappable text of the settings panel showing "<title>: <value>" for the tuning, the capo, the hand or
/// the strings' order; a tap steps it (the next preset, the next fret, round again after the last; the
/// other hand; the other order) and stores the guitar's setup.
class GuitarSetupText : public Platform::Component {
public:
    enum class Field { Tuning, Capo, Hand, Strings };

    Field field = Field::Tuning;
    Utils::Localization::LocalizedString title;

    /// The setup one step on from `values` in `field`: a tuning no preset has steps to the first preset.
    static GuitarSetup::Values Stepped(const GuitarSetup::Values& values, Field field);
    /// The value as the text shows it: the preset's name ("Custom" for none), the capo's fret ("Off"),
    /// "Right" or "Left", "Off" or "On" for the strings flipped.
    static std::string ValueText(const GuitarSetup::Values& values, Field field);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Released(Platform::Gesture& gesture);
    void WriteLabel();

    Platform::Ref<Platform::ReleaseGesture> releaseGesture;
    Platform::Ref<Platform::TextMesh> text;
    Platform::Connection releasedConnection_;
};

} // namespace Quorvel::Guitar
