/*
 * Checks a tick button that mirrors a stored boolean setting. The setting is written first, then
 * the tick is built and must show it; a tap must flip the state, the sprite and the value on disk,
 * and report to the GUI manager instead of raising ButtonClicked. A last test changes the setting
 * while the tick's object is inactive and expects the new value once it is active again.
 */
#include "ui/UIButtonSettingsTick.h"

#include "ui/ButtonFixture.h"

#include <gmock/gmock.h>

#include <ostream>
#include <string>

namespace UIButtonSettingsTickTest {
namespace {

using Quorvel::QuorvelGUI::BUTTON_STATE;
using Quorvel::QuorvelGUI::UIButtonSettingsTick;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct TickCase {
    const char* name;
    // The value in place before the tick is built; the tap is expected to store the opposite.
    bool stored;
};

void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

class UIButtonSettingsTickTest : public TestSupport::ButtonFixture, public ::testing::WithParamInterface<TickCase> {
protected:
    UIButtonSettingsTick& Tick()
    {
        return MakeButton<UIButtonSettingsTick>("StringPullTick", {0, 0, 0},
                                                [&](UIButtonSettingsTick& b, Platform::GameObject& object) {
                                                    // No default icon is given, so the off state shows
                                                    // an empty drawer and the sprite alone tells on from
                                                    // off.
                                                    b.enabledIcon = tickIcon;
                                                    b.settingsValueName = Names::StringPull;
                                                    object.SetLocalScale({2, 2, 2});
                                                });
    }

    std::shared_ptr<Platform::Sprite> tickIcon = MakeSprite("tick");
};

TEST_P(UIButtonSettingsTickTest, ShowsItsSetting_APressStoresTheOtherValueAndTellsTheGuiManager)
{
    const bool stored = GetParam().stored;
    auto& gui = AddGuiManager();
    // Has to come before Tick(), because the state is checked straight after the button is made,
    // with no frame or touch in between.
    Manager().Settings().SetValue(Names::StringPull, stored);
    auto& tick = Tick();
    const auto* drawer = tick.GetGameObject().GetComponent<Platform::SpriteRenderer>();
    EXPECT_EQ(tick.state(), stored ? BUTTON_STATE::ENABLE : BUTTON_STATE::NORMAL);
    EXPECT_EQ(drawer->sprite, stored ? tickIcon : nullptr);

    Tap(0, 0);
    // With a stored value of true the tick goes from ENABLE to NORMAL, the sprite disappears and
    // "false" is written; with false it runs the other way.
    EXPECT_EQ(tick.state(), stored ? BUTTON_STATE::NORMAL : BUTTON_STATE::ENABLE);
    EXPECT_EQ(drawer->sprite, stored ? nullptr : tickIcon);
    EXPECT_EQ(StoredValue(Names::StringPull), stored ? "false" : "true") << "on disk";
    EXPECT_THAT(gui.senders, ElementsAre(&tick));
    EXPECT_THAT(clicked, IsEmpty()) << "a tick does not raise ButtonClicked";
    // A scale of 2 would become 1.8 if the tick used the shrunk look of other buttons in ENABLE.
    // The StoredOff case ends in ENABLE and so proves that it does not.
    EXPECT_EQ(tick.GetGameObject().LocalScale(), (Platform::Vector3{2, 2, 2})) << "no pressed scale";
    EXPECT_FLOAT_EQ(drawer->color.a, 1);
}

INSTANTIATE_TEST_SUITE_P(Values, UIButtonSettingsTickTest,
                         ::testing::Values(TickCase{"StoredOn", true}, TickCase{"StoredOff", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class UIButtonSettingsTickReenableTest : public TestSupport::ButtonFixture { };

TEST_F(UIButtonSettingsTickReenableTest, ReenablingShowsTheSettingAsItIsNow)
{
    AddGuiManager();
    Manager().Settings().SetValue(Names::Vibrations, false);
    auto& tick = MakeButton<UIButtonSettingsTick>(
        "VibrationsTick", {0, 0, 0},
        [](UIButtonSettingsTick& b, Platform::GameObject&) { b.settingsValueName = Names::Vibrations; });
    EXPECT_EQ(tick.state(), BUTTON_STATE::NORMAL);
    tick.GetGameObject().SetActive(false);
    // Changed while the object is inactive, so the tick can be right afterwards only if activation
    // reads the setting again.
    Manager().Settings().SetValue(Names::Vibrations, true);
    tick.GetGameObject().SetActive(true);
    EXPECT_EQ(tick.state(), BUTTON_STATE::ENABLE);
}

} // namespace
} // namespace UIButtonSettingsTickTest
