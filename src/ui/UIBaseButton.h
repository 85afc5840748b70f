#pragma once

#include "app/GUIModel.h"
#include "app/OrientationListener.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/input/Touch.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UIImage.h"

#include <cstdint>
#include <memory>

namespace Quorvel::QuorvelGUI {

class UIBaseListView;

/// The look a button shows. ENABLE is pressed or switched on, DISABLE greyed out; HOVER is kept but
/// changes nothing.
enum class BUTTON_STATE : std::int32_t { NORMAL = 0, HOVER = 1, ENABLE = 2, DISABLE = 3 };

/// The argument of ButtonClicked: it carries nothing.
struct ButtonClickedArgs { };

/// The base of every tappable control: the visual states, the hand-off of touches to an enclosing list
/// view and the app-wide click event. It wires no gestures itself; the subclasses do and call the
/// Touch operations from their handlers.
class UIBaseButton : public Platform::Component {
public:
    using ButtonClickedHandler = Platform::Event<UIBaseButton*, const ButtonClickedArgs&>;

    /// Shown in NORMAL; when unset, the first touch-down takes the sprite shown then.
    std::shared_ptr<Platform::Sprite> defaultIcon;
    std::shared_ptr<Platform::Sprite> enabledIcon;
    std::shared_ptr<Platform::Sprite> disableIcon;
    /// Shrink to 0.9 of the initial scale in ENABLE and DISABLE.
    bool scaleDown = true;
    /// Also put the state's sprite on the first sprite renderer of the button or its descendants.
    bool changeSpriteInChild = false;
    /// Raise ButtonClicked even in DISABLE.
    bool sendActionOnDisable = false;
    /// What the scene's GUI manager does for this button.
    GUIModel::GuiActions buttonClickAction = GUIModel::GuiActions::None;

    /// The subscribers of ButtonClicked, shared by all buttons.
    static inline ButtonClickedHandler buttonClickedInvoker;
    /// Raised by a click, with the button as sender.
    static inline ButtonClickedHandler& ButtonClicked = buttonClickedInvoker;

    /// Switches the collider found at start back on.
    void EnableCollider();
    /// Inside a list only: stops the button's tasks and switches its collider off.
    void DisableCollider();

    // The virtual operations keep one fixed order across the family, so access alternates below.

    /// Stores the state and shows its look.
    virtual void state(BUTTON_STATE value);
    virtual BUTTON_STATE state() const;
    /// The reaction to the press gesture; `hit` is what lies under the finger.
    virtual void TouchDown(const Platform::TouchHit& hit);
    /// The reaction to a pan step.
    virtual void TouchMove(const Platform::TouchHit& hit);
    /// The reaction to the release gesture.
    virtual void TouchUp(const Platform::TouchHit& hit);

protected:
    /// Delivers the click.
    virtual void ButtonClick();

public:
    /// Takes the current local scale and position as the ones to return to.
    virtual void RebuildButton();

protected:
    /// Finds the list view among the ancestors, if any, and moves in front of it.
    void Start() override;
    /// Rebuilds now and on every change of orientation.
    void OnEnable() override;
    void OnDisable() override;

    /// The local scale to return to, taken from the object when not captured yet.
    Platform::Vector3 InitialScale();
    Platform::Vector3 InitialPosition() const { return _initialPosition; }
    void InitialPosition(Platform::Vector3 value) { _initialPosition = value; }
    /// The button's own sprite renderer, looked up on first use.
    Platform::SpriteRenderer* OwnSpriteRenderer();
    void OwnSpriteRenderer(Platform::SpriteRenderer* value) { _spriteRenderer = value; }
    /// The button's own canvas image, looked up on first use.
    Platform::UIImage* OwnCanvasRenderer();
    void OwnCanvasRenderer(Platform::UIImage* value) { _canvasRenderer = value; }

    Platform::Vector3 _initialScale{0, 0, 0};
    Platform::Vector3 _initialPosition{0, 0, 0};
    Platform::Ref<Platform::SpriteRenderer> _spriteRenderer;
    Platform::Ref<Platform::UIImage> _canvasRenderer;
    Platform::Ref<Platform::BoxCollider2D> boxCollider;
    Platform::Color tmpColor{0, 0, 0, 0};
    Platform::Ref<UIBaseListView> list;
    bool listCanMove = true;
    bool wasTouched = false;
    BUTTON_STATE _currentState = BUTTON_STATE::NORMAL;

private:
    void OnOrientationChange(Utils::OrientationListener::Orientation orientation);
    void CaptureDefaultSprite();
    /// Keeps the renderer's colour and replaces its alpha.
    void SetAlpha(float alpha);
    /// Shows `sprite` on the own renderer (sprite renderer, else canvas image).
    void ShowOnOwnRenderer(const std::shared_ptr<Platform::Sprite>& sprite);
    void ShowInChild(const std::shared_ptr<Platform::Sprite>& sprite);

    Platform::Connection orientationConnection;
};

} // namespace Quorvel::QuorvelGUI
