#pragma once

#include "guitar/FretTouchResult.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <vector>

namespace Platform {
class Renderer;
class SpriteRenderer;
class TextMesh;
} // namespace Platform

namespace Quorvel::Guitar {

/// The floating label with the name of a note just played: it pops up above the finger, pauses, then
/// rises ever faster out of the top of the view and goes back to the object pool.
class FretNameInfo : public Platform::Component {
public:
    /// Shows the result's note name (no text outside the note table) and restarts the rise speed.
    /// Callers spawn the label at the touch and call this right after.
    void Init(const FretTouchResult& fretTouchResult);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Task Rise();
    /// y of the view's top edge.
    float TopEdgeY() const;
    /// y the label pops up under: the view's top edge, or the toolbar and overview where they stand above it.
    float CeilingY();
    /// Moves the working position's x so that the whole label lies within the view's width.
    void KeepInsideTheViewsWidth();

    Platform::Ref<Platform::TextMesh> text;
    float speed = 1;
    Platform::Vector3 position;
    Platform::Ref<Platform::GameObject> cameraMainTransform;
    Platform::GameObject* transform = nullptr;
    Platform::Ref<Platform::SpriteRenderer> tag_;
    std::vector<Platform::Renderer*> drawers_;
};

} // namespace Quorvel::Guitar
