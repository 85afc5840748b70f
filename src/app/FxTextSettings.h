/*
 * Declares a label that is also a button for the effects level, finding its gesture and text parts
 * on its own object and children.
 */
#pragma once

#include "localization/LocalizedString.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Object.h"
#include "platform/input/Gesture.h"

namespace Platform {
class TextMesh;
class UIText;
class ReleaseGesture;
} // namespace Platform

namespace Quorvel::Guitar {

/// A tappable text showing "<title>: <level>"; a tap steps the effects level.
class FxTextSettings : public Platform::Component {
public:
    Utils::Localization::LocalizedString title;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Receives the gesture only while the component is enabled.
    void Released(Platform::Gesture& gesture);
    void WriteLabel();

    Platform::Ref<Platform::ReleaseGesture> releaseGesture;
    // At most one of these two is filled in Start, and WriteLabel writes to that one.
    Platform::Ref<Platform::TextMesh> text;
    Platform::Ref<Platform::UIText> screenText;
    Platform::Connection releasedConnection_;
};

} // namespace Quorvel::Guitar
