#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

#include <cstdint>

namespace Quorvel::Utils {

/// Pins its object at a distance from an edge (or the centre) of the main camera's view, following the
/// camera as it moves, zooms or changes aspect, and optionally leaving room for the advertising banner.
class ScreenRelativePosition : public Platform::Component {
public:
    /// Where the object sits vertically, against a horizontal edge.
    enum class HorizontalEdge : std::int32_t { CENTER = 0, TOP = 1, BOTTOM = 2, NONE = 3 };
    /// Where the object sits horizontally, against a vertical edge.
    enum class VerticalEdge : std::int32_t { CENTER = 0, LEFT = 1, RIGHT = 2, NONE = 3 };

    /// Screens narrower than this (portrait ones) show the layout of this aspect across their full width,
    /// centred in their height: objects pin to that box rather than to the view's top and bottom.
    static constexpr float NarrowestLayoutAspect = 4.0f / 3.0f;
    /// Half the height of the box the layout fills: the camera's half-height, less on narrow screens.
    static float LayoutHalfHeight(const Platform::Camera& camera);
    /// Places every screen-relative object of the scene (hidden ones too) for the camera as it is now.
    static void PlaceAll();

    HorizontalEdge horizontalEdge = HorizontalEdge::CENTER;
    VerticalEdge verticalEdge = VerticalEdge::CENTER;
    /// Distance from the top or bottom edge; the offset from the centre for CENTER.
    float horizontalMargin = 0;
    /// Distance from the left or right edge; the offset from the centre for CENTER.
    float verticalMargin = 0;
    /// Follow every change; when false the object is placed once and the component switches itself off.
    bool enabledWhilePlaying = false;
    bool moveWithBannerActive = false;
    /// Whose world bounds give the object's extent; the object's own renderer when left empty.
    Platform::Ref<Platform::Renderer> renderer;

    /// The main camera, looked up on first use and kept while it exists.
    Platform::Camera* MainCamera();
    /// The main camera's object.
    Platform::GameObject* CameraTransform();

    /// Places the object now.
    void RefreshPosition();
    /// Takes the banner height anew (when leaving room for it), then places the object now.
    void UpdateBannerHeight();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Platform::Task CheckAtEndOfFrame();
    void Check();
    void Place();

    HorizontalEdge _horizontalEdge = HorizontalEdge::CENTER;
    VerticalEdge _verticalEdge = VerticalEdge::CENTER;
    float _horizontalMargin = 0;
    float _verticalMargin = 0;
    float bannerMargin = 0;
    Platform::Ref<Platform::Camera> mainCamera;
    Platform::Ref<Platform::GameObject> cameraTransform;
    float cameraSize = 0;
    float cameraAspect = 0;
    Platform::Vector3 cameraPosition;
    float leftX = 0;
    float centerX = 0;
    float rightX = 0;
    float bottomY = 0;
    float centerY = 0;
    float topY = 0;
    Platform::Vector3 newPosition;
    bool warnedNoCamera = false;
};

} // namespace Quorvel::Utils
