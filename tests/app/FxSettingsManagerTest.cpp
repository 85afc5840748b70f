/*
 * Checks how the level of the special effects is stepped, stored, read back and applied.
 * ChangeLevel moves to the next level and saves it, objects with an FxManager switch on or off by
 * their type, and FxTextSettings shows the level as text and steps it on a tap. The level belongs
 * to the class and not to a run, so the fixture has to restore it after each test.
 */
#include "app/FxSettingsManager.h"
#include "app/AppFixture.h"
#include "app/FxManager.h"
#include "app/FxTextSettings.h"
#include "platform/input/Gesture.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"

#include <gtest/gtest.h>

namespace FxSettingsManagerTest {
namespace {

using Quorvel::Guitar::FxManager;
using Quorvel::Guitar::FxSettingsManager;
using Levels = FxSettingsManager::FxLevels;
using Types = FxSettingsManager::FxTypes;

class FxSettingsManagerTest : public TestSupport::AppFixture {
protected:
    ~FxSettingsManagerTest() override
    {
        engine.reset();
        // The level is class-wide: leave it as a fresh run finds it.
        while (FxSettingsManager::FxLevel() != Levels::AllOn) {
            // The levels form a ring, Off, GuitarOn, GuiOn, AllOn, so the loop ends after three
            // steps at most, the three being needed from Off.
            FxSettingsManager::ChangeLevel();
        }
    }

    static Quorvel::Guitar::GameManager* Manager() { return Quorvel::Guitar::GameManager::ExistingInstance(); }

    Platform::GameObject& Effect(Types type)
    {
        auto& object = Scene().CreateRoot("effect");
        object.AddComponent<FxManager>().fxType = type;
        return object;
    }
};

TEST_F(FxSettingsManagerTest, AFirstStartOnALowMemoryDeviceSwitchesEveryEffectOff)
{
    // The fixture has already prepared a run with 2048 MB, so the new size counts only after the
    // restart. 512 is below 700 MB, the smallest size that is not low memory.
    systemMemoryMb = 512;
    Restart(); // a first start on the small device
    StartToPlayScene();
    // A first start stores the flag form, "false"; the digits appear once ChangeLevel has written
    // a level.
    EXPECT_EQ(Manager()->Settings().GetStringValue(Names::SpecialEffects), "false");
    EXPECT_EQ(FxSettingsManager::FxLevel(), Levels::Off);
    EXPECT_FALSE(Effect(Types::Guitar).ActiveSelf());
    EXPECT_FALSE(Effect(Types::Gui).ActiveSelf());
}

TEST_F(FxSettingsManagerTest, StepsThroughTheLevelsStoringEachAndEffectsFollow)
{
    StartToPlayScene();
    auto& gui = Effect(Types::Gui);
    auto& guitar = Effect(Types::Guitar);
    struct Step {
        Levels level;
        const char* stored;
        const char* text;
        bool guiOn;
        bool guitarOn;
    };
    // Starts from AllOn, a first start's level, and goes once round the ring. No frame runs after
    // a step, so both effects must follow within ChangeLevel itself.
    const Step steps[] = {{Levels::Off, "1", "Off", false, false},
                          {Levels::GuitarOn, "2", "Guitar On", false, true},
                          {Levels::GuiOn, "3", "Gui On", true, false},
                          {Levels::AllOn, "0", "All Enabled", true, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        FxSettingsManager::ChangeLevel();
        EXPECT_EQ(FxSettingsManager::FxLevel(), step.level);
        EXPECT_EQ(StoredValue(Names::SpecialEffects), step.stored) << "on disk at once";
        EXPECT_EQ(FxSettingsManager::GetFxLevelString(), step.text);
        EXPECT_EQ(gui.ActiveSelf(), step.guiOn);
        EXPECT_EQ(guitar.ActiveSelf(), step.guitarOn);
    }
}

TEST_F(FxSettingsManagerTest, BothStoredFormsAreRead)
{
    const std::pair<const char*, Levels> cases[] = {{"true", Levels::AllOn}, {"false", Levels::Off},
                                                    {"0", Levels::AllOn},    {"1", Levels::Off},
                                                    {"2", Levels::GuitarOn}, {"3", Levels::GuiOn}};
    StartToPlayScene();
    for (const auto& [text, level] : cases) {
        SCOPED_TRACE(text);
        // The string_view is needed: a plain const char* would convert to bool in preference to a
        // string_view, and every case would be stored as true.
        Manager()->Settings().SetValue(Names::SpecialEffects, std::string_view(text));
        EXPECT_EQ(FxSettingsManager::FxLevel(), level);
    }
}

TEST_F(FxSettingsManagerTest, TheLevelTextStepsOnATapAndShowsItsTitle)
{
    StartToPlayScene();
    auto tree = Platform::GameObject::Create("fx text");
    tree->AddComponent<Platform::TextMesh>();
    tree->AddComponent<Platform::BoxCollider2D>().size = {4, 2};
    tree->AddComponent<Platform::ReleaseGesture>();
    tree->AddComponent<Quorvel::Guitar::FxTextSettings>().title = {"Effects", "No such id"};
    auto& object = Scene().AddRoot(std::move(tree));
    Frames(1);
    // A reference to the component's own text, so the checks after the tap see the new line
    // without another lookup.
    const auto& text = object.GetComponent<Platform::TextMesh>()->text;
    EXPECT_EQ(text, "Effects: All Enabled");

    // A tap on the text, in the middle of the screen where the camera looks.
    const Platform::Vector2 middle = Platform::Camera::Main()->WorldToScreenPoint(object.Position());
    // A touch that begins and ends at one point makes the tap. The results are read without a
    // frame in between, so the step and its save happen while the touch is handled.
    Platform::Input::Get().InjectTouch(0, Platform::TouchPhase::Began, middle);
    Platform::Input::Get().InjectTouch(0, Platform::TouchPhase::Ended, middle);
    EXPECT_EQ(text, "Effects: Off");
    EXPECT_EQ(StoredValue(Names::SpecialEffects), "1");
}

} // namespace
} // namespace FxSettingsManagerTest
