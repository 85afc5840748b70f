#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace Platform {

class Gesture;
class InputSource;

/// A roll of the mouse wheel (or a two-finger scroll on a touchpad) in whole steps over a screen point.
/// `steps.y` > 0 rolls away from the user (scrolling up), `steps.x` > 0 scrolls right.
struct WheelScroll {
    Vector2 screenPosition;
    Vector2 steps;
    /// What lies under the pointer.
    TouchHit hit;
};

/// Where the mouse pointer rests with no button held, and what lies under it.
struct PointerHover {
    /// False when the pointer left the screen or a touch took over: nothing is hovered.
    bool present = false;
    Vector2 screenPosition;
    TouchHit hit;
};

/// Touches, keys and the resting mouse pointer from the backend. A touch is handed to the gestures the moment it is injected, so a
/// note can start between frames; key states are per frame.
///
/// A touch that begins over a collider belongs, for its whole life, to the enabled gestures on that
/// object and its ancestors (deepest first), except gestures that ignore touches begun on children.
class Input : public Service {
public:
    static Input& Get() { return Engine::Get().GetService<Input>(); }

    Input();
    ~Input() override;

    // Backend side
    /// A touch no enabled input source takes is dropped; the first drop of each id is logged.
    void InjectTouch(int id, TouchPhase phase, Vector2 screenPosition, double time);
    /// As above, stamped with the frame's time.
    void InjectTouch(int id, TouchPhase phase, Vector2 screenPosition);
    /// A key went down or up; KeyChanged hears it at once and the per-frame states follow it.
    void InjectKey(Key key, bool pressed, KeyModifiers modifiers = KeyModifiers::None, bool repeat = false);
    /// Clears the key's press and release of this frame: a receiver of KeyChanged that acted on the key
    /// keeps it from the components that read the frame's key states (an overlay closing on Escape).
    void ConsumeKey(Key key);
    /// The mouse moved with no button held. Only a real mouse hovers: a touch ends any hover.
    void InjectHover(Vector2 screenPosition);
    /// The pointer left the screen: nothing is hovered.
    void EndHover();
    /// Reports a wheel roll at once to WheelScrolled; touches are not affected.
    void InjectWheel(Vector2 screenPosition, Vector2 steps);
    /// Clears the keys' this-frame flags; the engine calls it at the end of each frame.
    void EndFrame();
    /// Whether the device has a touch screen (which input source applies).
    void SetDeviceHasTouch(bool hasTouch) { deviceHasTouch_ = hasTouch; }
    bool DeviceHasTouch() const { return deviceHasTouch_; }

    // Reading
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool GetKey(Key key);
    /// The modifiers held with the last key that went down or up.
    KeyModifiers Modifiers() const { return modifiers_; }
    /// Where the mouse pointer rests, while it does (what lies under it may have changed since).
    std::optional<Vector2> HoverPosition() const
    {
        return hover_.present ? std::optional(hover_.screenPosition) : std::nullopt;
    }
    /// The touches currently down.
    std::vector<Touch> Touches() const;
    /// The hit under a screen position, through the main camera.
    static TouchHit HitAt(Vector2 screenPosition);

    /// Raised for every touch that an input source accepted, before the gestures see it.
    Event<const Touch&> TouchReceived;
    /// Raised for every key press, repeat and release, after the key's state changed and before the
    /// frame's components read it.
    Event<const KeyEvent&> KeyChanged;
    /// Raised when the resting pointer moves, and once when it goes away; the hit is valid for the report.
    Event<const PointerHover&> Hovered;
    /// Raised for every wheel roll; a receiver checks the hit to see whether the pointer is over it.
    Event<const WheelScroll&> WheelScrolled;

private:
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct TouchRecord {
        Touch touch;
        std::vector<Ref<Gesture>> gestures;
        bool live = false;
    };

    bool Accepts(int touchId);
    void Bind(TouchRecord& record);
    TouchRecord* FindTouch(int touchId);
    TouchRecord& FreeRecord();

    // A handful of touches at a time: records are reused with their gesture lists' storage once their
    // touch has ended, so a touch allocates nothing once the first ones have sized them.
    std::vector<TouchRecord> touches_;
    // Scratch storage kept between calls; the gesture lists are a stack, since handlers can inject touches.
    std::vector<InputSource*> sources_;
    std::vector<Gesture*> nodeGestures_;
    std::vector<std::vector<Ref<Gesture>>> spareGestureLists_;
    std::map<Key, KeyState> keys_;
    // Touch ids already reported as refused, so each is logged once.
    std::set<int> refusedTouchIds_;
    bool deviceHasTouch_ = false;
    KeyModifiers modifiers_ = KeyModifiers::None;
    PointerHover hover_;
    int endFrameHook_ = 0;
};

} // namespace Platform
