// The first visit of each play mode shows a short hint that the first touch takes away for good.
#include "app/FirstStartHint.h"
#include "app/AppFixture.h"
#include "app/HintsShown.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

#include <gtest/gtest.h>

#include <string>

namespace FirstStartHintTest {
namespace {

using Quorvel::Guitar::FirstStartHint;
using Quorvel::Guitar::HintsShown;
using Hint = HintsShown::Hint;

class FirstStartHintTest : public TestSupport::AppFixture {
protected:
    void Open(Scenes scene)
    {
        // The load goes without the loading screen. The scene itself changes only in a later
        // frame, so the second that follows is needed before a test looks for the new mode's hint.
        GameManager::Instance()->LoadScene(scene, false);
        RunFor(1);
    }
    FirstStartHint* HintOnScreen() const
    {
        auto* hint = engine->FindObjectOfType<FirstStartHint>();
        // Null stands for both cases, no hint in the scene and one that is there but no longer
        // showing, so the tests need not tell them apart.
        return hint && hint->IsShowing() ? hint : nullptr;
    }
    static std::string Text(FirstStartHint& hint)
    {
        return hint.GetGameObject().GetComponentInChildren<Platform::TextMesh>()->text;
    }
    HintsShown::Values Stored() const
    {
        // Waits for pending saves, then opens a second store over the same folder, so the answer
        // comes from the disk and not from what the running app holds in memory.
        Platform::PlayerPrefs::WaitForSaves();
        return HintsShown::Read(Platform::KeyValueStore(dataDir.Path()).GetString(HintsShown::Key));
    }
    void TouchDown()
    {
        // A whole tap with a frame for each half; the finger is lifted again so that none is still
        // down when the next scene opens.
        Platform::Input::Get().InjectTouch(1, Platform::TouchPhase::Began, {700, 300});
        Frames(1);
        Platform::Input::Get().InjectTouch(1, Platform::TouchPhase::Ended, {700, 300});
        Frames(1);
    }
};

TEST_F(FirstStartHintTest, EachModeShowsItsHintOnItsFirstVisitUntilTheFirstTouchAndNeverAgain)
{
    StartToPlayScene(); // the first start opens chord mode
    Frames(2);
    auto* chord = HintOnScreen();
    ASSERT_NE(chord, nullptr);
    EXPECT_EQ(Text(*chord), "Pick a chord, then sweep the strings");
    RunFor(3);
    EXPECT_NE(HintOnScreen(), nullptr) << "it waits for the user";

    TouchDown();
    EXPECT_EQ(HintOnScreen(), nullptr);
    // The pair holds chord mode first and solo mode second; only the chord hint has been touched
    // away so far.
    EXPECT_EQ(Stored(), (HintsShown::Values{true, false}));

    Open(Scenes::SoloModeScene);
    auto* solo = HintOnScreen();
    ASSERT_NE(solo, nullptr) << "solo mode's first visit has its own";
    EXPECT_EQ(Text(*solo), "Touch a string to play it; drag to bend or slide");
    TouchDown();
    EXPECT_EQ(HintOnScreen(), nullptr);
    EXPECT_EQ(Stored(), (HintsShown::Values{true, true}));

    // Later visits and later starts show none.
    Open(Scenes::ChordModeScene);
    EXPECT_EQ(HintOnScreen(), nullptr);
    // The new engine shares nothing with the old run but the data folder, so a hint that stays
    // away now does so because of the stored record.
    Restart();
    StartToPlayScene();
    Frames(2);
    EXPECT_EQ(HintOnScreen(), nullptr);
    Open(Scenes::SoloModeScene);
    EXPECT_EQ(HintOnScreen(), nullptr);
    EXPECT_EQ(StoredValues().size(), 15u) << "the settings record keeps its fifteen values";
}

TEST_F(FirstStartHintTest, AModeLeftBeforeAnyTouchShowsItsHintAgainNextTime)
{
    StartToPlayScene();
    Frames(2);
    ASSERT_NE(HintOnScreen(), nullptr);
    // Chord mode is left untouched, and the tap that follows lands in solo mode. Only the second
    // flag may turn true, giving {false, true}, and chord mode still owes its hint.
    Open(Scenes::SoloModeScene);
    TouchDown();
    Open(Scenes::ChordModeScene);
    EXPECT_NE(HintOnScreen(), nullptr);
    EXPECT_EQ(Stored(), (HintsShown::Values{false, true}));
}

TEST_F(FirstStartHintTest, TheHintsTextLiesWithinItsBarOnEveryScreenShape)
{
    const struct {
        int width;
        int height;
    } shapes[] = {{1280, 720}, {1024, 768}, {1440, 720}};
    for (const auto& shape : shapes) {
        for (const Scenes scene : {Scenes::ChordModeScene, Scenes::SoloModeScene}) {
            SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " " +
                         std::string(GameManager::SceneName(scene)));
            screenWidth = shape.width;
            screenHeight = shape.height;
            // The screen size is handed over while a run is prepared, so each shape needs a new
            // one. The data folder is kept, but nothing here touches the screen, so every round
            // still finds its hint unshown.
            Restart();
            StartToPlayScene();
            Open(scene);
            auto* hint = HintOnScreen();
            ASSERT_NE(hint, nullptr);
            const auto text = hint->GetGameObject().GetComponentInChildren<Platform::TextMesh>()->WorldBounds();
            const auto bar = hint->GetGameObject().GetComponentInChildren<Platform::SpriteRenderer>()->WorldBounds();
            // The text keeps a margin of a tenth of the bar's height at both ends: a bar 1 unit
            // high leaves 0.1 on the left and on the right.
            EXPECT_GE(text.Min().x, bar.Min().x + 0.1f * bar.Size().y);
            EXPECT_LE(text.Max().x, bar.Max().x - 0.1f * bar.Size().y);
            EXPECT_GE(text.Min().y, bar.Min().y);
            EXPECT_LE(text.Max().y, bar.Max().y);
            const auto* camera = Platform::Camera::Main();
            const auto centre = camera->GetGameObject().Position();
            // The orthographic size is half the visible height, and the aspect turns it into half
            // the width: a size of 5 at 1280x720 gives 5 * 1.78, about 8.9 units to each side of
            // the centre.
            const float halfWidth = camera->orthographicSize * camera->Aspect();
            EXPECT_GE(bar.Min().x, centre.x - halfWidth);
            EXPECT_LE(bar.Max().x, centre.x + halfWidth);
            EXPECT_GE(bar.Min().y, centre.y - camera->orthographicSize);
        }
    }
}

} // namespace
} // namespace FirstStartHintTest
