/*
 * Receives touches, keys, hover and wheel rolls and passes them on to listeners within the same
 * call. A beginning touch must be accepted by an input source; it is then hit-tested once and
 * bound to the gestures found, and its later phases go to that same list wherever it moves. Keys
 * also leave down and up flags, which stay readable until the end-of-frame hook clears them.
 * Handlers may inject further input while a call is still running, so touch delivery works from
 * copies rather than from the shared records.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Gesture.h"
#include "platform/input/InputSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <string>

namespace Platform {

// The hook captures this object, so the destructor has to remove it before the object goes away.
Input::Input() : endFrameHook_(Engine::Get().AddFrameHook(FramePhase::EndOfFrame, [this] { EndFrame(); })) { }

Input::~Input() { Engine::Get().RemoveFrameHook(endFrameHook_); }

// Without a main camera the screen position itself serves as the world position. The point is
// filled in even when no collider lies there; isHit2D tells the two cases apart.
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

bool Input::Accepts(int touchId)
{
    Engine::Get().FindObjectsOfType(sources_);
    for (const InputSource* source : sources_) {
        if (source->Accepts(touchId, deviceHasTouch_)) {
            return true;
        }
    }
    return false;
}

// Climbs from the object hit to its root, which puts the deepest gestures first. A gesture with
// ignoreChildren is taken only from the hit object itself. Appends to the list, so the caller
// clears it first.
void Input::Bind(TouchRecord& record)
{
    const TouchHit hit = HitAt(record.touch.position);
    if (!hit.isHit2D) {
        return;
    }
    for (GameObject* node = hit.target; node; node = node->Parent()) {
        node->GetComponents(nodeGestures_);
        for (Gesture* gesture : nodeGestures_) {
            if (!gesture->IsActiveAndEnabled() || (gesture->ignoreChildren && node != hit.target)) {
                continue;
            }
            record.gestures.emplace_back(gesture);
        }
    }
}

// Ended records keep their old id until reused, hence the test for live. The pointer lasts only
// until the vector grows.
Input::TouchRecord* Input::FindTouch(int touchId)
{
    const auto it = std::find_if(touches_.begin(), touches_.end(),
                                 [touchId](const TouchRecord& r) { return r.live && r.touch.id == touchId; });
    return it == touches_.end() ? nullptr : &*it;
}

Input::TouchRecord& Input::FreeRecord()
{
    const auto it = std::find_if(touches_.begin(), touches_.end(), [](const TouchRecord& r) { return !r.live; });
    return it == touches_.end() ? touches_.emplace_back() : *it;
}

void Input::InjectTouch(int id, TouchPhase phase, Vector2 screenPosition)
{
    InjectTouch(id, phase, screenPosition, Time::Now());
}

void Input::InjectTouch(int id, TouchPhase phase, Vector2 screenPosition, double time)
{
    Engine::Get().NoteInput();
    TouchRecord* record = FindTouch(id);
    if (phase == TouchPhase::Began) {
        if (record) {
            // A begin without an end (a lost event): finish the old touch first.
            InjectTouch(id, TouchPhase::Canceled, record->touch.position, time);
        }
        if (!Accepts(id)) {
            // insert reports true only for an id not yet in the set, which limits the warning to
            // one per id.
            if (refusedTouchIds_.insert(id).second) {
                Log::Warning("Touch " + std::to_string(id) + " ignored: no input source takes it");
            }
            // No record is made, so the later moves and the end of this touch find nothing and are
            // dropped.
            return;
        }
        // A finger on the screen, or a press of the mouse, is no resting pointer.
        EndHover();
        // Fetched only now, because the cancel and EndHover above run handlers that may add
        // records and move the vector's storage.
        record = &FreeRecord();
        record->touch = {id, TouchPhase::Began, screenPosition, screenPosition, screenPosition, time};
        record->gestures.clear();
        Bind(*record);
        record->live = true;
    } else if (!record) {
        return;
    } else {
        Touch& touch = record->touch;
        // Saved before the overwrite, so the two positions span one event: after moves to x 100
        // and then 130, previous is 100 and current 130.
        touch.previousPosition = touch.position;
        touch.position = screenPosition;
        touch.phase = phase;
        touch.time = time;
    }

    const Touch touch = record->touch;
    // The gestures may end or start touches in their handlers; work from a copy of the list.
    std::vector<Ref<Gesture>> gestures;
    // A nested call finds this list already taken and uses another, so it cannot overwrite the one
    // being walked.
    if (!spareGestureLists_.empty()) {
        gestures = std::move(spareGestureLists_.back());
        spareGestureLists_.pop_back();
    }
    gestures.assign(record->gestures.begin(), record->gestures.end());
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        // Released before the handlers run: they no longer see this touch among the live ones, and
        // a new touch may reuse the slot.
        record->live = false;
        record->gestures.clear();
    }
    // Handlers may add records: `record` is not used past this point.
    TouchReceived.Invoke(touch);
    for (const auto& ref : gestures) {
        Gesture* gesture = ref.Get();
        // Checked for each gesture in turn, since an earlier handler may have destroyed or
        // disabled this one.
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
    gestures.clear();
    spareGestureLists_.push_back(std::move(gestures));
}

void Input::InjectKey(Key key, bool pressed, KeyModifiers modifiers, bool repeat)
{
    modifiers_ = modifiers;
    Engine::Get().NoteInput();
    KeyState& state = keys_[key];
    // A repeat arrives with held already set and so does not raise down again. A press and release
    // within one frame leave both down and up set, with held false.
    if (pressed && !state.held) {
        state.down = true;
    }
    if (!pressed && state.held) {
        state.up = true;
    }
    state.held = pressed;
    // After the states, so that a receiver that acts on the key can take it away from the frame's readers.
    KeyChanged.Invoke(KeyEvent{key, modifiers, pressed, repeat});
}

// Leaves held alone, so GetKey still reports a key that is physically down.
void Input::ConsumeKey(Key key)
{
    KeyState& state = keys_[key];
    state.down = false;
    state.up = false;
}

void Input::InjectHover(Vector2 screenPosition)
{
    if (!Accepts(0)) {
        return;
    }
    Engine::Get().NoteInput();
    hover_ = {true, screenPosition, HitAt(screenPosition)};
    Hovered.Invoke(hover_);
}

void Input::EndHover()
{
    if (!hover_.present) {
        return;
    }
    // Cleared before the event, so receivers get an empty hover and a nested EndHover returns at
    // once.
    hover_ = {};
    // The hover's highlight goes: a frame shows that.
    Engine::Get().RequestFrame();
    Hovered.Invoke(hover_);
}

void Input::InjectWheel(Vector2 screenPosition, Vector2 steps)
{
    Engine::Get().NoteInput();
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

// Indexing the map creates an entry for a key not seen before, with its flags false.
bool Input::GetKeyDown(Key key) { return Get().keys_[key].down; }
bool Input::GetKeyUp(Key key) { return Get().keys_[key].up; }
bool Input::GetKey(Key key) { return Get().keys_[key].held; }

std::vector<Touch> Input::Touches() const
{
    std::vector<Touch> list;
    for (const auto& record : touches_) {
        if (record.live) {
            list.push_back(record.touch);
        }
    }
    // Slots are reused, so their order says nothing about ids; sorting gives callers a stable
    // order.
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return list;
}

} // namespace Platform
