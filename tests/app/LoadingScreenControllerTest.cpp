/*
 * Checks that the loading screen covers the camera's view, follows it, and can be hidden, shown
 * again and carried into another scene. The fixture loads a bare scene and places the screen in
 * it; the tests then change the camera or the screen and, where the effect comes with an update,
 * run one frame before looking.
 */
#include "app/LoadingScreenController.h"
#include "app/AppFixture.h"
#include "content/scenes/MainCamera.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace LoadingScreenControllerTest {
namespace {

using Platform::LogLevel;
using Platform::Vector3;
using Quorvel::Guitar::LoadingScreenController;

class LoadingScreenControllerTest : public TestSupport::AppFixture {
protected:
    LoadingScreenControllerTest()
    {
        // A scene with nothing but a main camera, which the tests move and size themselves.
        engine->RegisterScene("CameraOnly", [](Platform::Scene& scene) {
            scene.AddRoot(Quorvel::Content::MakeMainCamera(Platform::Color::Black()));
        });
        // The scene has to be loaded before Camera::Main() is asked, since the camera kept here is
        // the one that scene creates.
        engine->LoadSceneImmediately("CameraOnly");
        camera = Platform::Camera::Main();
        const auto* source = engine->LoadTemplate("LoadingFullScreen");
        screen = &engine->Instantiate(*source);
    }

    Platform::GameObject& Bg() const { return *screen->Find("bg"); }

    Platform::Camera* camera = nullptr;
    Platform::GameObject* screen = nullptr;
};

TEST_F(LoadingScreenControllerTest, TheBackgroundFollowsTheCameraSizeWithinOneFrame)
{
    struct Case {
        float halfHeight;
        float scale;
    };
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(Bg().LocalScale(), (Vector3{1, 1, 1})) << "art drawn for a half-height of 5.12";
    // The scale is the camera's half-height divided by 5.12, so 3.2 gives 0.625. Depth stays at 1.
    for (const auto& c : {Case{2.56f, 0.5f}, Case{10.24f, 2.0f}, Case{3.2f, 0.625f}}) {
        SCOPED_TRACE(c.halfHeight);
        camera->orthographicSize = c.halfHeight;
        Frames(1);
        EXPECT_EQ(Bg().LocalScale(), (Vector3{c.scale, c.scale, 1}));
    }
}

TEST_F(LoadingScreenControllerTest, ItStaysOnTheCameraAsTheCameraMoves)
{
    camera->GetGameObject().SetPosition({4, -1, -10});
    Frames(1);
    EXPECT_EQ(screen->Position(), (Vector3{4, -1, -10}));
}

TEST_F(LoadingScreenControllerTest, ShowingItAgainMakesItsPicturesOpaque)
{
    auto* bgDrawer = Bg().GetComponent<Platform::SpriteRenderer>();
    auto* logoDrawer = screen->Find("bg/logo")->GetComponent<Platform::SpriteRenderer>();
    ASSERT_NE(bgDrawer, nullptr);
    ASSERT_NE(logoDrawer, nullptr);
    // The logo is dimmed as well as faded, so restoring the alpha alone would not pass: the full
    // colour has to return to white. No frame runs before the check, so hiding and activating must
    // do it by themselves.
    bgDrawer->color = {1, 1, 1, 0};
    logoDrawer->color = {0.5f, 0.5f, 0.5f, 0.2f};
    screen->GetComponent<LoadingScreenController>()->Hide();
    screen->SetActive(true);
    EXPECT_EQ(bgDrawer->color, Platform::Color::White());
    EXPECT_EQ(logoDrawer->color, Platform::Color::White());
}

TEST_F(LoadingScreenControllerTest, HideLogsAndDeactivates)
{
    screen->GetComponent<LoadingScreenController>()->Hide();
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_EQ(log.Count(LogLevel::Debug, "Hide"), 1);
}

TEST_F(LoadingScreenControllerTest, ItSurvivesSceneChanges)
{
    // The reference is tested before use, because the scene change could have destroyed the
    // screen.
    const Platform::Ref<Platform::GameObject> kept(screen);
    engine->LoadScene("SoloModeScene");
    Frames(1);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetScene(), &engine->KeptObjects());
    // Camera::Main() is asked anew because the fixture's pointer belongs to the camera of the
    // scene just left.
    EXPECT_EQ(kept->Position(), Platform::Camera::Main()->GetGameObject().Position());
}

} // namespace
} // namespace LoadingScreenControllerTest
