#pragma once

#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <functional>
#include <string>
#include <string_view>

namespace Platform {
class Animation;
class BoxCollider2D;
class Gesture;
class ReleaseGesture;
class SpriteRenderer;
class TextMesh;
} // namespace Platform

namespace Quorvel::Guitar {

/// A short on-screen message of the chord mode (a refusal of the chords manager): it shows its text on a
/// dark plate under the main camera's "UIMessageContainer" and fades out over about 100 frames, then goes
/// back to the object pool.
class UIMessage : public Platform::Component {
public:
    static constexpr std::string_view ObjectName = "UIMessaneInfo";
    static constexpr std::string_view ContainerName = "UIMessageContainer";
    /// The child whose sprite is stretched behind the text, so that it reads over any background.
    static constexpr std::string_view PlateName = "Plate";

    /// Shows the message at full strength under the camera's message container.
    void Init(const std::string& message);
    /// After Init: holds the message at full strength for `seconds` before it fades, and a tap on it
    /// meanwhile (or while it fades) runs `action` once and ends the message.
    void Offer(std::function<void()> action, float seconds);
    /// Whether a tap on the message still does something.
    bool OffersAction() const { return static_cast<bool>(action_); }
    /// Ends the message now.
    void Dismiss();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Task Fade();
    void ApplyColor();
    /// Sizes the plate to the text and puts both in the room the chord buttons and an open library leave,
    /// smaller where the text would not fit there.
    void FitInFreeRoom();
    void OnReleased(Platform::Gesture& gesture);
    /// The tap area follows the text; it is off while there is nothing to tap for.
    void FitTapArea(bool enabled);

    Platform::Ref<Platform::TextMesh> text;
    Platform::Ref<Platform::SpriteRenderer> plate;
    Platform::Ref<Platform::Animation> animation;
    Platform::Color color{0.96f, 0.58f, 0.12f, 1};

    Platform::TaskHandle fadeTask;
    Platform::Ref<Platform::BoxCollider2D> tapArea;
    Platform::Ref<Platform::ReleaseGesture> tap;
    Platform::Connection tapConnection;
    std::function<void()> action_;
    float holdUntil_ = 0;
};

} // namespace Quorvel::Guitar
