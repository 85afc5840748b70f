#include "app/SettingsPanel.h"

#include "app/SliderSettings.h"
#include "audio/AudioManager.h"
#include "audio/AudioNames.h"
#include "platform/input/Slider.h"
#include "platform/render/TextMesh.h"
#include "solo/SoloModeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using Quorvel::Guitar::SettingsPanel;
using Quorvel::Guitar::SliderSettings;

namespace {

/// The app in a play scene, opened as the app opens it, with the settings panel within reach.
class SettingsPanelTest : public TestSupport::SoloModeFixture {
protected:
    void OpenPlayScene(Scenes scene)
    {
        Manager().LoadScene(scene, false);
        RunFor(2);
        log.Clear();
    }
    static GameManager& Manager() { return *GameManager::Instance(); }
    static float Margin(SettingsPanel& panel) { return panel.screenRelativePosition->verticalMargin; }

    static Platform::GameObject& SliderObject(SettingsPanel& panel, const std::string& row)
    {
        return *panel.GetGameObject().Find(row + "/" + row + "Slider/Slider");
    }
    static Platform::TextMesh& Label(Platform::GameObject& slider)
    {
        return *slider.Find("Value")->GetComponent<Platform::TextMesh>();
    }
    /// A touch at a scene point.
    static void At(int id, Phase phase, float x, float y) { Touch(id, phase, {x, y}); }
    /// The scene x of a value on the slider's track.
    static float TrackX(Platform::GameObject& object, float value)
    {
        auto& slider = *object.GetComponent<Platform::Slider>();
        const float t = (value - slider.minValue) / (slider.maxValue - slider.minValue);
        return object.Position().x + (t - 0.5f) * slider.trackLength * object.LossyScale().x;
    }
};

} // namespace

TEST_F(SettingsPanelTest, TheSettingsButtonOpensThePanelOfTheSceneItSlidesInToTheEdge)
{
    OpenPlayScene(Scenes::SoloModeScene);
    auto* button = engine->FindObject("SettingsButton");
    ASSERT_NE(button, nullptr);
    TapExactly(1, {button->Position().x, button->Position().y});
    auto* panel = engine->FindObjectOfType<SettingsPanel>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetGameObject().Name(), "SoloModeSettingsPanel");
    EXPECT_TRUE(panel->IsActiveAndEnabled());
    RunFor(1.5);
    EXPECT_NEAR(Margin(*panel), SettingsPanel::inMargin, 0.011f);
    EXPECT_FALSE(panel->moving);
    EXPECT_EQ(SettingsPanel::Instance(), panel) << "one panel per scene";
}
