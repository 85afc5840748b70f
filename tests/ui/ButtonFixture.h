#pragma once

#include "app/AppFixture.h"
#include "app/GUISceneManager.h"
#include "app/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Gesture.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/UIImage.h"
#include "ui/IPopUpInterface.h"
#include "ui/UIBaseButton.h"
#include "ui/UIBaseListView.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

/// A scene GUI manager that notes every button handed to it.
class RecordingGuiManager : public Quorvel::QuorvelGUI::GUISceneManager {
public:
    void UIButtonTouchHandler(Quorvel::QuorvelGUI::UIBaseButton* sender) override { senders.push_back(sender); }
    std::vector<Quorvel::QuorvelGUI::UIBaseButton*> senders;
};

/// A pop-up panel that notes the calls of the buttons inside it.
class RecordingPopUp : public Platform::Component, public IPopUpInterface {
public:
    void Show() override { calls.push_back("Show"); }
    void Close() override { calls.push_back("Close"); }
    void ButtonTextClick(std::string name) override { calls.push_back("ButtonTextClick " + name); }
    std::vector<std::string> calls;
};

/// A list view that notes what the buttons inside it hand on, with the x of each hit point.
class NotingListView : public Quorvel::QuorvelGUI::UIBaseListView {
public:
    void TouchUp(const Platform::TouchHit& hit) override { Note("TouchUp", hit); }
    void BlockListMoving(const Platform::TouchHit& hit) override { Note("BlockListMoving", hit); }
    void UnblockListMoving(const Platform::TouchHit& hit, bool onTouch) override
    {
        Note(onTouch ? "UnblockListMoving onTouch" : "UnblockListMoving", hit);
    }
    std::vector<std::string> calls;

private:
    void Note(const std::string& call, const Platform::TouchHit& hit)
    {
        calls.push_back(call + " x=" + std::to_string(static_cast<int>(std::lround(hit.point.x * 10))));
    }
};

/// One touch report of the mouse (touch 0), at a world point.
struct TouchStep {
    enum Kind { Down, Move, Up } kind;
    float x;
    float y;
};

/// What a made button draws with.
enum class OwnRenderer { Sprite, CanvasImage, None };

/// The app's content (the application manager is made on first use) over a 1000 x 1000 pixel screen
/// whose camera (half-height 5, at the origin) shows 100 pixels per unit; touches are given in world
/// units. Every ButtonClicked sender is noted in `clicked`.
class ButtonFixture : public AppFixture {
protected:
    using UIBaseButton = Quorvel::QuorvelGUI::UIBaseButton;
    using BUTTON_STATE = Quorvel::QuorvelGUI::BUTTON_STATE;
    using OwnRenderer = TestSupport::OwnRenderer;

    ButtonFixture()
    {
        Platform::Screen::Get().SetSize(1000, 1000);
        AddCamera(Scene());
        clickedSubscription = UIBaseButton::ButtonClicked.AddFunction(
            [this](UIBaseButton* sender, const Quorvel::QuorvelGUI::ButtonClickedArgs&) { clicked.push_back(sender); });
    }
    ~ButtonFixture() override
    {
        UIBaseButton::ButtonClicked.RemoveFunction(clickedSubscription);
        engine.reset();
    }

    static void AddCamera(Platform::Scene& scene)
    {
        auto& camera = scene.CreateRoot("Main Camera");
        camera.SetLocalPosition({0, 0, -10});
        camera.AddComponent<Platform::Camera>().orthographicSize = 5;
        camera.AddComponent<Platform::InputSource>(Platform::InputSource::Kind::Mouse).disableOnOtherPlatforms = false;
    }

    /// The application manager, made from its template on first use, as the start-up would.
    static GameManager& Manager() { return *GameManager::Instance(); }

    RecordingGuiManager& AddGuiManager()
    {
        return Scene().CreateRoot("GUIManager").AddComponent<RecordingGuiManager>();
    }

    /// A 1 x 1 pixel sprite; tests tell sprites apart by identity.
    static std::shared_ptr<Platform::Sprite> MakeSprite(const std::string& name)
    {
        return Platform::Sprite::Create(Platform::Texture::FromPixels(1, 1, {255, 255, 255, 255}, name), 1,
                                        {0.5f, 0.5f}, name);
    }

    /// A 2 x 2 unit button with a collider, the three gestures and (by `ownRenderer`) a drawer showing
    /// `shownSprite`, configured by `setUp` before it goes live.
    template <class B>
    B& MakeButton(const std::string& name, Platform::Vector3 localPosition,
                  const std::function<void(B&, Platform::GameObject&)>& setUp = {},
                  Platform::GameObject* parent = nullptr)
    {
        auto object = Platform::GameObject::Create(name);
        object->SetLocalPosition(localPosition);
        if (ownRenderer == OwnRenderer::Sprite) {
            object->AddComponent<Platform::SpriteRenderer>().sprite = shownSprite;
        } else if (ownRenderer == OwnRenderer::CanvasImage) {
            object->AddComponent<Platform::UIImage>().sprite = shownSprite;
        }
        object->AddComponent<Platform::BoxCollider2D>().size = {2, 2};
        object->AddComponent<Platform::PressGesture>();
        object->AddComponent<Platform::ReleaseGesture>();
        object->AddComponent<Platform::PanGesture>();
        auto& button = object->AddComponent<B>();
        if (setUp) {
            setUp(button, *object);
        }
        engine->AddTree(std::move(object), parent);
        return button;
    }

    /// A plain 2 x 2 collider with no button, for releases over something else.
    Platform::GameObject& MakeCollider(const std::string& name, Platform::Vector3 position)
    {
        auto& object = Scene().CreateRoot(name);
        object.SetLocalPosition(position);
        object.AddComponent<Platform::BoxCollider2D>().size = {2, 2};
        return object;
    }

    static Platform::Vector2 At(float x, float y) { return {500 + x * 100, 500 + y * 100}; }
    static void Down(float x, float y, int id = 0)
    {
        Platform::Input::Get().InjectTouch(id, Platform::TouchPhase::Began, At(x, y));
    }
    static void Move(float x, float y, int id = 0)
    {
        Platform::Input::Get().InjectTouch(id, Platform::TouchPhase::Moved, At(x, y));
    }
    static void Up(float x, float y, int id = 0)
    {
        Platform::Input::Get().InjectTouch(id, Platform::TouchPhase::Ended, At(x, y));
    }
    static void Tap(float x, float y)
    {
        Down(x, y);
        Up(x, y);
    }

    static void Apply(const TouchStep& step)
    {
        switch (step.kind) {
        case TouchStep::Down: Down(step.x, step.y); break;
        case TouchStep::Move: Move(step.x, step.y); break;
        case TouchStep::Up: Up(step.x, step.y); break;
        }
    }

    static const char* Name(BUTTON_STATE state)
    {
        switch (state) {
        case BUTTON_STATE::NORMAL: return "NORMAL";
        case BUTTON_STATE::HOVER: return "HOVER";
        case BUTTON_STATE::ENABLE: return "ENABLE";
        case BUTTON_STATE::DISABLE: return "DISABLE";
        }
        return "?";
    }

    std::shared_ptr<Platform::Sprite> shownSprite = MakeSprite("shown");
    OwnRenderer ownRenderer = OwnRenderer::Sprite;
    std::vector<UIBaseButton*> clicked;

private:
    int clickedSubscription = 0;
};

} // namespace TestSupport
