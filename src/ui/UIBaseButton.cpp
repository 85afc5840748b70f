/*
 * Keeps a button's look, its resting scale and its part in the scrolling of an enclosing list.
 * Start searches the ancestors for a list view; when there is one, a press tells it to hold still,
 * a pan step lets it move again and a release ends its touch. The look is drawn on the button's
 * own sprite renderer, or on its canvas image when it has none. Scales are worked out from the
 * resting scale, which is captured on enabling and on orientation changes, not from the scale on
 * screen.
 */
#include "ui/UIBaseButton.h"

#include "platform/core/GameObject.h"
#include "ui/UIBaseListView.h"

namespace Quorvel::QuorvelGUI {

namespace {

constexpr float DisabledAlpha = 0.49f;
// OnOrientationChange divides by this factor to undo the shrink, so both directions must share the
// constant.
constexpr float ShrunkScale = 0.9f;

} // namespace

// ------------------------------------------------------------------------------------------- state

void UIBaseButton::state(BUTTON_STATE value)
{
    _currentState = value;
    switch (value) {
    case BUTTON_STATE::DISABLE:
        SetAlpha(DisabledAlpha);
        // An unset icon leaves the sprite of the previous state in place; the alpha has changed
        // all the same.
        if (disableIcon) {
            ShowOnOwnRenderer(disableIcon);
            if (changeSpriteInChild) {
                ShowInChild(disableIcon);
            }
        }
        if (scaleDown) {
            // Taken from the resting scale, so repeats do not add up: with 2.0 at rest, DISABLE
            // and then ENABLE both give 1.8, and NORMAL gives 2.0 again.
            GetGameObject().SetLocalScale(InitialScale() * ShrunkScale);
        }
        break;
    case BUTTON_STATE::ENABLE:
        SetAlpha(1.0f);
        if (enabledIcon) {
            ShowOnOwnRenderer(enabledIcon);
            if (changeSpriteInChild) {
                ShowInChild(enabledIcon);
            }
        }
        if (scaleDown) {
            GetGameObject().SetLocalScale(InitialScale() * ShrunkScale);
        }
        break;
    case BUTTON_STATE::NORMAL:
        SetAlpha(1.0f);
        // An unset default clears the sprite: NORMAL always shows exactly the default.
        ShowOnOwnRenderer(defaultIcon);
        if (changeSpriteInChild) {
            ShowInChild(defaultIcon);
        }
        if (scaleDown) {
            GetGameObject().SetLocalScale(InitialScale());
        }
        break;
    case BUTTON_STATE::HOVER: break;
    }
}

BUTTON_STATE UIBaseButton::state() const { return _currentState; }

void UIBaseButton::SetAlpha(float alpha)
{
    Platform::Renderer* renderer = OwnSpriteRenderer();
    if (!renderer) {
        renderer = OwnCanvasRenderer();
    }
    if (!renderer) {
        return;
    }
    Platform::Color color = renderer->color;
    color.a = alpha;
    renderer->color = color;
    tmpColor = color;
}

void UIBaseButton::ShowOnOwnRenderer(const std::shared_ptr<Platform::Sprite>& sprite)
{
    if (auto* drawer = OwnSpriteRenderer()) {
        drawer->sprite = sprite;
    } else if (auto* image = OwnCanvasRenderer()) {
        image->sprite = sprite;
    }
}

void UIBaseButton::ShowInChild(const std::shared_ptr<Platform::Sprite>& sprite)
{
    if (auto* drawer = GetGameObject().GetComponentInChildren<Platform::SpriteRenderer>()) {
        drawer->sprite = sprite;
    }
}

// ------------------------------------------------------------------------------------------ touches

void UIBaseButton::TouchDown(const Platform::TouchHit& hit)
{
    StopAllTasks();
    if (auto* listView = list.Get()) {
        wasTouched = true;
        // The list starts measuring the finger's path at this hit, but does not count as moved
        // until it is unblocked.
        listView->BlockListMoving(hit);
        listCanMove = false;
    }
    // A pressed sprite must be shown after this call, or it would be captured as the default when
    // none is set.
    CaptureDefaultSprite();
}

void UIBaseButton::TouchMove(const Platform::TouchHit& hit)
{
    if (auto* listView = list.Get()) {
        // Besides freeing the list, this switches off the colliders of the buttons in it and stops
        // their tasks, so the drag no longer works a button.
        listView->UnblockListMoving(hit, true);
    }
}

void UIBaseButton::TouchUp(const Platform::TouchHit& hit)
{
    if (auto* listView = list.Get(); listView && wasTouched) {
        // Cleared before the call: one press passes on at most one release, and a release without
        // a press passes on none.
        wasTouched = false;
        listView->TouchUp(hit);
    }
}

void UIBaseButton::CaptureDefaultSprite()
{
    if (defaultIcon) {
        return;
    }
    if (auto* drawer = OwnSpriteRenderer()) {
        defaultIcon = drawer->sprite;
    } else if (auto* image = OwnCanvasRenderer()) {
        defaultIcon = image->sprite;
    }
}

void UIBaseButton::ButtonClick()
{
    if (ButtonClicked.HasSubscribers() && (state() != BUTTON_STATE::DISABLE || sendActionOnDisable)) {
        ButtonClicked.Invoke(this, ButtonClickedArgs{});
    }
}

// -------------------------------------------------------------------------------------- placement

void UIBaseButton::RebuildButton()
{
    // Reads whatever scale stands now, so a caller that runs this on a shrunk button has to undo
    // the shrink afterwards.
    _initialScale = GetGameObject().LocalScale();
    _initialPosition = GetGameObject().LocalPosition();
}

Platform::Vector3 UIBaseButton::InitialScale()
{
    // All zeros means not captured yet. Without this, a state set before the first capture would
    // scale the button to nothing.
    if (_initialScale == Platform::Vector3{0, 0, 0}) {
        _initialScale = GetGameObject().LocalScale();
    }
    return _initialScale;
}

Platform::SpriteRenderer* UIBaseButton::OwnSpriteRenderer()
{
    // An empty handle is looked up again on each call, so a renderer added later is still found.
    if (!_spriteRenderer) {
        _spriteRenderer = GetGameObject().GetComponent<Platform::SpriteRenderer>();
    }
    return _spriteRenderer.Get();
}

Platform::UIImage* UIBaseButton::OwnCanvasRenderer()
{
    if (!_canvasRenderer) {
        _canvasRenderer = GetGameObject().GetComponent<Platform::UIImage>();
    }
    return _canvasRenderer.Get();
}

// ---------------------------------------------------------------------------------------- lifecycle

void UIBaseButton::Start()
{
    // Only an ancestor's list counts: a list view on the button's own object does not hold it.
    Platform::GameObject* parent = GetGameObject().Parent();
    UIBaseListView* found = parent ? parent->GetComponentInParent<UIBaseListView>() : nullptr;
    // Outside a list, both handles below stay empty: the Touch operations pass nothing on and the
    // collider switches do nothing.
    if (!found) {
        return;
    }
    list = found;
    boxCollider = GetGameObject().GetComponent<Platform::BoxCollider2D>();
    // In front of the list window, so that the button's collider wins the point test.
    Platform::Vector3 local = GetGameObject().LocalPosition();
    local.z = found->GetGameObject().Position().z - 1;
    GetGameObject().SetLocalPosition(local);
}

void UIBaseButton::OnEnable()
{
    orientationConnection =
        Utils::OrientationListener::OrientationChange.Connect(this, &UIBaseButton::OnOrientationChange);
    RebuildButton();
}

void UIBaseButton::OnDisable() { orientationConnection.Reset(); }

void UIBaseButton::OnOrientationChange(Utils::OrientationListener::Orientation)
{
    // A pressed or disabled button stands shrunk: it rests at the scale it shrank from, or every new
    // window shape while it is held would shrink it for good.
    const bool shrunk = scaleDown && (_currentState == BUTTON_STATE::ENABLE || _currentState == BUTTON_STATE::DISABLE);
    RebuildButton();
    if (shrunk) {
        // A scale of 1.8 read while shrunk becomes 1.8 / 0.9 = 2.0, the value NORMAL returns to.
        _initialScale = _initialScale * (1 / ShrunkScale);
    }
}

void UIBaseButton::EnableCollider()
{
    if (auto* collider = boxCollider.Get()) {
        collider->SetEnabled(true);
    }
}

void UIBaseButton::DisableCollider()
{
    if (!list) {
        return;
    }
    StopAllTasks();
    if (auto* collider = boxCollider.Get()) {
        collider->SetEnabled(false);
    }
}

} // namespace Quorvel::QuorvelGUI
