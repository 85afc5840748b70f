#include "chords/ChordModeStringsTouch.h"

#include "audio/AudioManager.h"
#include "chords/ChordsModeController.h"
#include "guitar/GuitarString.h"
#include "guitar/SweepRoll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Gesture.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::Guitar {

namespace {

// The hit in the strings' own frame, which a left hand or flipped strings mirror.
Platform::TouchHit StringsHit(const Platform::GameObject& strings, const Platform::Touch& touch)
{
    auto hit = Platform::Gesture::GetHit(touch);
    hit.point = strings.InverseTransformPoint(hit.point);
    return hit;
}

} // namespace

namespace {

// Touches up to this far beyond the band (half of it each side) still reach the handlers.
constexpr float ColliderExtraHeight = 10;

} // namespace

// ------------------------------------------------------------------------------------------ lifecycle

void ChordModeStringsTouch::Awake()
{
    if (const auto* camera = Platform::Camera::Main()) {
        controller = camera->GetGameObject().GetComponent<ChordsModeController>();
    }
}

void ChordModeStringsTouch::Start()
{
    auto& self = GetGameObject();
    if (auto* press = self.GetComponent<Platform::PressGesture>()) {
        pressedConnection = press->Pressed.Connect(this, &ChordModeStringsTouch::PressedHandler);
    }
    if (auto* pan = self.GetComponent<Platform::PanGesture>()) {
        pannedConnection = pan->Panned.Connect(this, &ChordModeStringsTouch::PannedHandler);
    }

    strings.clear();
    for (auto* child : self.Children()) {
        if (auto* string = child->GetComponent<GuitarString>()) {
            string->SetId(static_cast<int>(strings.size()));
            strings.emplace_back(string);
        }
    }
    stringsCount = static_cast<int>(strings.size());
    boxCollider2D = self.GetComponent<Platform::BoxCollider2D>();
    auto* collider = boxCollider2D.Get();
    if (stringsCount < 2 || !collider) {
        Platform::Log::Error("Chord-mode touch needs at least two strings under it and a box collider");
        stringsCount = 0;
        return;
    }

    // The band: the first string's length wide, the string spacing times the number of strings high.
    const auto& first = *strings.front().Get();
    const auto& last = *strings.back().Get();
    const float n = static_cast<float>(stringsCount);
    const float w = first.endPosition.x - first.startPosition.x;
    const float h = (first.endPosition.y - last.endPosition.y) / (n - 1) * n;
    collider->size = {w, h};
    collider->offset = {first.endPosition.x - w / 2, first.endPosition.y - h / 2 + (h / 2) / (n + 1)};
    // In the strings' own frame, as the hits are read.
    boxColliderTopY = collider->offset.y + h / 2;
    stringsTouchAreaHeight = h;
    collider->size = {w, h + ColliderExtraHeight};
}

// -------------------------------------------------------------------------------------------- lookup

float ChordModeStringsTouch::BandPosition(float y) const
{
    return (boxColliderTopY - y) / stringsTouchAreaHeight * static_cast<float>(stringsCount);
}

int ChordModeStringsTouch::StringAt(float y) const
{
    if (stringsCount == 0 || !(y < boxColliderTopY)) {
        return -1;
    }
    const int index = static_cast<int>(BandPosition(y));
    return index < stringsCount ? index : -1;
}

// ------------------------------------------------------------------------------------------- playing

void ChordModeStringsTouch::PlayCrossed(int stringIndex, Platform::Vector2 point, double dspTime)
{
    if (stringIndex == currentStringTouched) {
        return;
    }
    currentStringTouched = stringIndex;
    if (auto* playing = controller.Get()) {
        playing->PlayString(stringIndex, point, true, false, dspTime);
    }
}

void ChordModeStringsTouch::Sweep(const Platform::Touch& touch, Platform::Vector2 to)
{
    const auto last = lastTouchPoints.find(touch.id);
    const LastTouch from = last == lastTouchPoints.end() ? LastTouch{to, touch.time} : last->second;
    lastTouchPoints[touch.id] = {to, touch.time};
    if (stringsCount == 0) {
        return;
    }
    SweepRoll roll(from.time, touch.time, Audio::AudioManager::DspTime());

    // Bands as whole numbers: -1 above the band, stringsCount below it.
    const auto band = [this](float y) {
        if (!(y < boxColliderTopY)) {
            return -1;
        }
        return static_cast<int>(std::min(BandPosition(y), static_cast<float>(stringsCount)));
    };
    const int fromBand = band(from.point.y);
    const int toBand = band(to.y);
    if (fromBand == toBand) {
        if (toBand >= 0 && toBand < stringsCount) {
            PlayCrossed(toBand, to);
        }
        return;
    }
    // Every band between the two points was crossed: each of its strings plays where and when the
    // finger's straight path crossed the middle of its band; the band the finger is in now plays at the
    // finger, as soon as the finger got there.
    const int step = toBand > fromBand ? 1 : -1;
    for (int s = fromBand + step;; s += step) {
        if (s >= 0 && s < stringsCount) {
            const float middle = boxColliderTopY -
                (static_cast<float>(s) + 0.5f) * stringsTouchAreaHeight / static_cast<float>(stringsCount);
            const float t = (middle - from.point.y) / (to.y - from.point.y);
            const Platform::Vector2 point =
                s == toBand ? to : Platform::Vector2{from.point.x + t * (to.x - from.point.x), middle};
            PlayCrossed(s, point, roll.DspTimeAt(t));
        }
        if (s == toBand) {
            break;
        }
    }
}

// ------------------------------------------------------------------------------------------ handlers

void ChordModeStringsTouch::PressedHandler(Platform::Gesture& sender)
{
    if (sender.ActiveTouches().empty()) {
        return;
    }
    const auto& touch = sender.ActiveTouches().front();
    const auto hit = StringsHit(GetGameObject(), touch);
    if (!hit.isHit2D) {
        return;
    }
    lastTouchPoints[touch.id] = {hit.point.XY(), touch.time};
    currentStringTouched = StringAt(hit.point.y);
    if (currentStringTouched >= 0) {
        if (auto* playing = controller.Get()) {
            playing->PlayString(currentStringTouched, hit.point.XY(), true, true);
        }
    }
}

void ChordModeStringsTouch::PannedHandler(Platform::Gesture& sender)
{
    // Copied: playing may start or end touches. The copy's storage is kept between reports; a report
    // within a report finds it taken and makes its own.
    auto touches = std::move(pannedTouches);
    touches.assign(sender.ActiveTouches().begin(), sender.ActiveTouches().end());
    // With several fingers down the first one does not play; it is still followed, so that it sweeps
    // from where it is once it plays alone again.
    const std::size_t firstPlaying = touches.size() > 1 ? 1 : 0;
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const auto hit = StringsHit(GetGameObject(), touches[i]);
        if (!hit.isHit2D) {
            continue;
        }
        if (i < firstPlaying) {
            lastTouchPoints[touches[i].id] = {hit.point.XY(), touches[i].time};
            continue;
        }
        Sweep(touches[i], hit.point.XY());
    }
    pannedTouches = std::move(touches);
}

} // namespace Quorvel::Guitar
