/*
 * Keeps the loading picture over the main camera's view while scenes change. Awake finds the child
 * objects and sprites the other methods work on, OnEnable whitens the sprites and subscribes to
 * scene loads, and Update follows the camera. Rescale records the camera size it used in
 * currentOrtographicSize, which Update compares with the live size to decide whether to scale
 * again.
 */
#include "app/LoadingScreenController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace Quorvel::Guitar {

void LoadingScreenController::Awake()
{
    auto& self = GetGameObject();
    Platform::Engine::Get().DontDestroyOnLoad(self);
    bg = self.Find("bg");
    loadingText = self.Find("bg/LoadingText");
    logo = self.Find("bg/logo");
    // A missing child leaves its reference null, so later uses test the reference first.
    bgSprite = bg ? bg->GetComponent<Platform::SpriteRenderer>() : nullptr;
    logoSprite = logo ? logo->GetComponent<Platform::SpriteRenderer>() : nullptr;
}

void LoadingScreenController::OnEnable()
{
    for (auto* drawer : {bgSprite.Get(), logoSprite.Get()}) {
        if (drawer) {
            drawer->color = Platform::Color::White();
        }
    }
    GetGameObject().SetActive(true);
    Rescale();
    sceneLoadedConnection_ = Platform::Engine::Get().SceneLoaded.Connect(this, &LoadingScreenController::OnSceneLoaded);
}

void LoadingScreenController::OnDisable() { sceneLoadedConnection_.Reset(); }

void LoadingScreenController::Update()
{
    const auto* camera = Platform::Camera::Main();
    // An exact comparison is enough here, because the field is a plain copy of the camera's own
    // value.
    if (camera && camera->orthographicSize != currentOrtographicSize) {
        Rescale();
    }
    FollowCamera();
}

void LoadingScreenController::OnSceneLoaded(const std::string&)
{
    // Subscribed only while enabled, so this runs only for a visible loading screen.
    Rescale();
}

void LoadingScreenController::FollowCamera()
{
    if (const auto* camera = Platform::Camera::Main()) {
        GetGameObject().SetPosition(camera->GetGameObject().Position());
    }
}

void LoadingScreenController::Rescale()
{
    const auto* camera = Platform::Camera::Main();
    if (!camera) {
        return; // nothing to fill yet; the first frame with a camera rescales
    }
    FollowCamera();
    const float h = camera->orthographicSize;
    currentOrtographicSize = h;
    // A camera half-height of 7.68 gives 7.68 / 5.12 = 1.5, and one of 2.56 gives 0.5.
    const float scale = h / ArtOrthographicSize;
    const Platform::Vector3 wanted{scale, scale, 1};
    if (auto* background = bg.Get(); background && background->LocalScale() != wanted) {
        background->SetLocalScale(wanted);
    }
}

void LoadingScreenController::Hide()
{
    Platform::Log::Debug("Hide");
    GetGameObject().SetActive(false);
}

} // namespace Quorvel::Guitar
