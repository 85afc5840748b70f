#pragma once

#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <string>

namespace Platform {
class SpriteRenderer;
}

namespace Quorvel::Guitar {

/// The full-screen loading picture shown while a scene loads. It follows the main camera and scales its
/// background, which is sized for a camera half-height of 5.12, to fill the view at any camera size.
class LoadingScreenController : public Platform::Component {
public:
    /// The camera half-height the background's art is sized for.
    static constexpr float ArtOrthographicSize = 5.12f;

    /// Logs "Hide" and deactivates the loading screen.
    void Hide();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Rescale();
    void FollowCamera();
    void OnSceneLoaded(const std::string& scene);

    Platform::Ref<Platform::GameObject> bg;
    Platform::Ref<Platform::GameObject> loadingText;
    Platform::Ref<Platform::GameObject> logo;
    Platform::Ref<Platform::SpriteRenderer> bgSprite;
    Platform::Ref<Platform::SpriteRenderer> logoSprite;
    float currentOrtographicSize = 0;
    Platform::Connection sceneLoadedConnection_;
};

} // namespace Quorvel::Guitar
