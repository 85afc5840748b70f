#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Gesture.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "support/EngineFixture.h"
#include "ui/UIItemsList.h"
#include "ui/UIListView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

/// A list view that notes when a glide starts and when the bounce check runs, and shows its motion state.
template <class L>
class Recording : public L {
public:
    Platform::Task MoveList() override
    {
        calls.push_back("MoveList");
        return L::MoveList();
    }
    void CheckDirectionForBounce() override
    {
        calls.push_back("CheckDirectionForBounce");
        L::CheckDirectionForBounce();
    }
    float Speed() const { return this->fingerMoveSpeed; }
    void Speed(float value) { this->fingerMoveSpeed = value; }
    float SpeedMultiplier() const { return this->speedMultiplier; }
    float First() const { return this->firstRowLocalPositionConst; }
    float Last() const { return this->lastRowLocalPositionConst; }
    float ListHeight() const { return this->listHeight; }
    float RowsDifference() const { return this->rowsDifference; }
    Platform::GameObject& ListObject() const { return *this->listObject; }
    std::vector<std::string> calls;
};

using RecordingListView = Recording<Quorvel::QuorvelGUI::UIListView>;

/// A 1024 x 1024 pixel screen over a camera at the origin with half-height 4: 128 pixels per unit, so
/// world points, their screen pixels and the clock (at 64 frames a second) are all exact in floats.
/// Rows are sprites without colliders, so touches on them reach the list's own gestures.
class ListFixture : public EngineFixture {
protected:
    using ListOrientation = Quorvel::QuorvelGUI::ListOrientation;

    ListFixture()
    {
        engine->SetFixedFrameRate(64);
        Platform::Screen::Get().SetSize(1024, 1024);
        auto& camera = Scene().CreateRoot("Main Camera");
        camera.SetLocalPosition({0, 0, -10});
        camera.AddComponent<Platform::Camera>().orthographicSize = 4;
        camera.AddComponent<Platform::InputSource>(Platform::InputSource::Kind::Mouse).disableOnOtherPlatforms = false;
    }

    /// A row drawn by a `width` x `height` unit sprite.
    static std::unique_ptr<Platform::GameObject> MakeRow(const std::string& name, float width = 4, float height = 1)
    {
        auto row = Platform::GameObject::Create(name);
        const auto w = static_cast<int>(width * 4);
        const auto h = static_cast<int>(height * 4);
        row->AddComponent<Platform::SpriteRenderer>().sprite = Platform::Sprite::Create(
            Platform::Texture::FromPixels(w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255)), 4,
            {0.5f, 0.5f}, name);
        return row;
    }

    /// A list view at `centre` with a `window` collider, the three gestures and `rows` rows made by
    /// `makeRow`, configured by `setUp` before it goes live.
    template <class L>
    L& MakeList(Platform::Vector3 centre, Platform::Vector2 window, int rows, const std::function<void(L&)>& setUp = {},
                const std::function<std::unique_ptr<Platform::GameObject>(int)>& makeRow = {})
    {
        auto view = Platform::GameObject::Create("List");
        view->SetLocalPosition(centre);
        view->AddComponent<Platform::BoxCollider2D>().size = window;
        view->AddComponent<Platform::PressGesture>();
        view->AddComponent<Platform::ReleaseGesture>();
        view->AddComponent<Platform::PanGesture>();
        auto& list = view->AddComponent<L>();
        auto& listObject = view->CreateChild("ListObject");
        for (int i = 0; i < rows; ++i) {
            listObject.AddChild(makeRow ? makeRow(i) : MakeRow("Row " + std::to_string(i)));
        }
        if (setUp) {
            setUp(list);
        }
        engine->AddTree(std::move(view));
        return list;
    }

    /// A vertical list of 1-unit rows in a 6 x 4 window at `centre`, its first row's top at the window's
    /// top edge.
    RecordingListView& MakeColumn(int rows, Platform::Vector3 centre = {0, 0, 0},
                                  const std::function<void(RecordingListView&)>& setUp = {})
    {
        return MakeList<RecordingListView>(centre, {6, 4}, rows, [&](RecordingListView& list) {
            list.startYLocal = 1.5f;
            if (setUp) {
                setUp(list);
            }
        });
    }

    static Platform::Vector2 At(float x, float y) { return {512 + x * 128, 512 + y * 128}; }
    static void Down(float x, float y) { Platform::Input::Get().InjectTouch(0, Platform::TouchPhase::Began, At(x, y)); }
    static void Move(float x, float y) { Platform::Input::Get().InjectTouch(0, Platform::TouchPhase::Moved, At(x, y)); }
    static void Up(float x, float y) { Platform::Input::Get().InjectTouch(0, Platform::TouchPhase::Ended, At(x, y)); }
    static void Wheel(float x, float y, float stepsDown)
    {
        Platform::Input::Get().InjectWheel(At(x, y), {0, -stepsDown});
    }

    /// A drag along y from `fromY` to `toY` at x = 0 in `frames` frames, one move a frame, then a release.
    void DragY(float fromY, float toY, int frames)
    {
        Down(0, fromY);
        for (int i = 1; i <= frames; ++i) {
            Frames(1);
            Move(0, fromY + (toY - fromY) * static_cast<float>(i) / static_cast<float>(frames));
        }
        Up(0, toY);
    }

    static float WorldY(const Platform::GameObject& object) { return object.Position().y; }
};

} // namespace TestSupport
