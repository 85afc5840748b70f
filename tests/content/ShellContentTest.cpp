/*
 * Loads the app's scenes and templates through the shared fixture's engine and checks that the
 * objects other code looks up are present. Scenes are loaded by name and then searched, while
 * templates are built into a free-standing object tree whose children are found by path. Two of
 * the tests also read the fixture's log, so a load that reports an error fails them even when the
 * objects are there.
 */
#include "app/AppFixture.h"
#include "app/GameManager.h"
#include "app/LoadingScreenController.h"
#include "app/SplashScreenController.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "ui/UIEscapeAction.h"

#include <gtest/gtest.h>

namespace ShellContentTest {
namespace {

using Platform::LogLevel;

class ShellContentTest : public TestSupport::AppFixture { };

TEST_F(ShellContentTest, EverySceneOfTheAppIsThereWithAMainCamera)
{
    for (const auto scene : {Scenes::SoloModeScene, Scenes::ChordModeScene, Scenes::MoreAppsScene,
                             Scenes::SplashScreenScene, Scenes::CreditsScene}) {
        const std::string name(GameManager::SceneName(scene));
        SCOPED_TRACE(name);
        // Stops at the first scene that fails to load, because the checks below would otherwise
        // look at whichever scene was active before.
        ASSERT_TRUE(engine->LoadSceneImmediately(name));
        EXPECT_EQ(engine->ActiveSceneName(), name);
        EXPECT_NE(Platform::Camera::Main(), nullptr);
    }
    // The log is not cleared inside the loop, so this count covers all five scenes together.
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "every picture was found";
}

TEST_F(ShellContentTest, TheSplashSceneHoldsOneSplashController)
{
    engine->LoadSceneImmediately("SplashScreenScene");
    EXPECT_EQ(engine->FindObjectsOfType<Quorvel::Guitar::SplashScreen::SplashScreenController>().size(), 1u);
}

TEST_F(ShellContentTest, TheTemplatesHoldWhatTheirCodeLooksFor)
{
    const auto* managerTemplate = engine->LoadTemplate(std::string(GameManager::PREFAB_PATH));
    ASSERT_NE(managerTemplate, nullptr);
    EXPECT_NE(managerTemplate->build()->GetComponent<GameManager>(), nullptr);

    const auto* loading = engine->LoadTemplate(std::string(GameManager::PREFAB_LOADING_SCREEN_PATH));
    ASSERT_NE(loading, nullptr);
    // Kept in a local because the component pointers taken below point into this tree.
    const auto tree = loading->build();
    EXPECT_NE(tree->GetComponent<Quorvel::Guitar::LoadingScreenController>(), nullptr);
    ASSERT_NE(tree->Find("bg/LoadingText"), nullptr);
    const auto* text = tree->Find("bg/LoadingText")->GetComponent<Platform::TextMesh>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Loading...");
    for (const char* path : {"bg", "bg/logo"}) {
        SCOPED_TRACE(path);
        const auto* drawer = tree->Find(path)->GetComponent<Platform::SpriteRenderer>();
        ASSERT_NE(drawer, nullptr);
        EXPECT_NE(drawer->sprite, nullptr);
    }
    // Sized so that it fills a view 5.12 units high, also on a wide screen.
    const auto size = tree->Find("bg")->GetComponent<Platform::SpriteRenderer>()->sprite->Size();
    EXPECT_FLOAT_EQ(size.y, 10.24f);
    // The width must be at least 10.24 * 21 / 9, about 23.89 units, which covers a 21:9 view of
    // the same height.
    EXPECT_GE(size.x, 10.24f * 21.0f / 9.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ShellContentTest, ScenesWhoseScreensListenToTheBackKeyHoldOneWatcher)
{
    // The scene with no watcher comes last on purpose of the count: a watcher that outlived the
    // credits scene would show up there as 1 instead of 0.
    const std::pair<Scenes, std::size_t> cases[] = {{Scenes::SoloModeScene, 1},
                                                    {Scenes::ChordModeScene, 1},
                                                    {Scenes::CreditsScene, 1},
                                                    {Scenes::SplashScreenScene, 0}};
    for (const auto& [scene, watchers] : cases) {
        const std::string name(GameManager::SceneName(scene));
        SCOPED_TRACE(name);
        engine->LoadSceneImmediately(name);
        EXPECT_EQ(engine->FindObjectsOfType<Quorvel::QuorvelGUI::UIEscapeAction>().size(), watchers);
    }
}

} // namespace
} // namespace ShellContentTest
