#include "platform/input/Input.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Gesture.h"
#include "platform/input/InputSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

#include <string>

namespace Platform {

Input::Input() : endFrameHook_(Engine::Get().AddFrameHook(FramePhase::EndOfFrame, [this] { EndFrame(); })) { }

Input::~Input() { Engine::Get().RemoveFrameHook(endFrameHook_); }

TouchHit Input::HitAt(Vector2 screenPosition)
{
    TouchHit hit;
    const Camera* camera = Camera::Main();
    const Vector3 world = camera ? camera->ScreenToWorldPoint(screenPosition) : Vector3(screenPosition);
    hit.point = {world.x, world.y, 0};
    if (BoxCollider2D* collider = Physics2D::Get().OverlapPoint(world.XY())) {
        hit.isHit2D = true;
        hit.collider = collider;
        hit.target = collider->gameObject();
    }
    return hit;
}

bool Input::Accepts(int touchId) const
{
    for (const InputSource* source : Engine::Get().FindObjectsOfType<InputSource>()) {
        if (source->Accepts(touchId, deviceHasTouch_)) {
            return true;
        }
    }
    return false;
}

void Input::Bind(TouchRecord& record)
{
    const TouchHit hit = HitAt(record.touch.position);
    if (!hit.isHit2D) {
        return;
    }
    for (GameObject* node = hit.target; node; node = node->Parent()) {
        for (Gesture* gesture : node->GetComponents<Gesture>()) {
            if (!gesture->IsActiveAndEnabled() || (gesture->ignoreChildren && node != hit.target)) {
                continue;
            }
            record.gestures.emplace_back(gesture);
        }
    }
}

void Input::InjectTouch(int id, TouchPhase phase, Vector2 screenPosition)
{
    auto it = touches_.find(id);
    if (phase == TouchPhase::Began) {
        if (it != touches_.end()) {
            // A begin without an end (a lost event): finish the old touch first.
            InjectTouch(id, TouchPhase::Canceled, it->second.touch.position);
        }
        if (!Accepts(id)) {
            if (refusedTouchIds_.insert(id).second) {
                Log::Warning("Touch " + std::to_string(id) + " ignored: no input source takes it");
            }
            return;
        }
        TouchRecord record;
        record.touch = {id, TouchPhase::Began, screenPosition, screenPosition, screenPosition};
        Bind(record);
        it = touches_.emplace(id, std::move(record)).first;
    } else if (it == touches_.end()) {
        return;
    } else {
        Touch& touch = it->second.touch;
        touch.previousPosition = touch.position;
        touch.position = screenPosition;
        touch.phase = phase;
    }

    const Touch touch = it->second.touch;
    // The gestures may end or start touches in their handlers; work from a copy of the list.
    const auto gestures = it->second.gestures;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        touches_.erase(it);
    }
    TouchReceived.Invoke(touch);
    for (const auto& ref : gestures) {
        Gesture* gesture = ref.Get();
        if (!gesture || !gesture->IsActiveAndEnabled()) {
            continue;
        }
        switch (phase) {
        case TouchPhase::Began: gesture->TouchBegan(touch); break;
        case TouchPhase::Moved: gesture->TouchMoved(touch); break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: gesture->TouchEnded(touch); break;
        }
    }
}

void Input::InjectKey(Key key, bool pressed)
{
    KeyState& state = keys_[key];
    if (pressed && !state.held) {
        state.down = true;
    }
    if (!pressed && state.held) {
        state.up = true;
    }
    state.held = pressed;
}

void Input::InjectWheel(Vector2 screenPosition, Vector2 steps)
{
    // The wheel belongs to the mouse: it needs a source that takes the mouse's touch.
    if (steps == Vector2{} || !Accepts(0)) {
        return;
    }
    WheelScrolled.Invoke({screenPosition, steps, HitAt(screenPosition)});
}

void Input::EndFrame()
{
    for (auto& [key, state] : keys_) {
        state.down = false;
        state.up = false;
    }
}

bool Input::GetKeyDown(Key key) { return Get().keys_[key].down; }
bool Input::GetKeyUp(Key key) { return Get().keys_[key].up; }
bool Input::GetKey(Key key) { return Get().keys_[key].held; }

std::vector<Touch> Input::Touches() const
{
    std::vector<Touch> list;
    for (const auto& [id, record] : touches_) {
        list.push_back(record.touch);
    }
    return list;
}

} // namespace Platform
