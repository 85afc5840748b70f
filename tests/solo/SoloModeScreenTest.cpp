// The solo screen around the neck: its toolbar's actions, the back key's layers, the stored layout, the
// small guitar that shows and moves the view, and the bass strings' stripes that follow it.

#include "content/scenes/SoloModeScreen.h"
#include "app/ExitPopUp.h"
#include "app/RateUsManager.h"
#include "app/RateUsPopUp.h"
#include "app/SettingsPanel.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/io/Resources.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "solo/SoloModeBassStripes.h"
#include "solo/SoloModeFixture.h"
#include "solo/SoloModeGUIManager.h"
#include "solo/SoloModeSmallGuitarPanel.h"
#include "ui/PlayModeButton.h"
#include "ui/UIDownMenuButton.h"

#include "support/PlayScreen.h"

#include "platform/render/TextMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace SoloModeScreenTest {
namespace {

using Quorvel::Guitar::ExitPopUp;
using Quorvel::Guitar::PlayModeButton;
using Quorvel::Guitar::SettingsPanel;
using Quorvel::Guitar::SoloModeBassStripes;
using Quorvel::Guitar::SoloModeGUIManager;
using Quorvel::Guitar::SoloModeSmallGuitarPanel;
using Quorvel::Guitar::UIDownMenuButton;
using Actions = Quorvel::QuorvelGUI::GUIModel::GuiActions;
using GuiStates = SoloModeGUIManager::GuiStates;

class SoloModeScreenTest : public TestSupport::SoloModeFixture {
protected:
    /// Opens the solo mode as the app does, so the screen knows its scene, and lets the opening glide end.
    void OpenSoloScreen()
    {
        // Goes through GameManager, unlike OpenSolo(), so that CurrentScene() names the solo
        // scene; the tests that switch scenes compare it.
        GameManager::Instance()->LoadScene(Scenes::SoloModeScene, false);
        RunFor(2);
        log.Clear();
    }

    // The lookups here and below run on every call and return references into the open scene, so
    // they may be used only while the solo scene is loaded.
    static SoloModeGUIManager& Gui() { return *Platform::Engine::Get().FindObjectOfType<SoloModeGUIManager>(); }
    static UIDownMenuButton& Menu() { return *Platform::Engine::Get().FindObjectOfType<UIDownMenuButton>(); }
    static SoloModeSmallGuitarPanel& Panel()
    {
        return *Platform::Engine::Get().FindObjectOfType<SoloModeSmallGuitarPanel>();
    }
    static Platform::GameObject& Shade() { return *Panel().GetGameObject().Find("Shade"); }
    // The lookup includes inactive objects, as a hidden panel can still exist. Null therefore
    // means "not on screen", whether the panel is hidden or absent.
    static SettingsPanel* ShownPanel()
    {
        auto* panel = Platform::Engine::Get().FindObjectOfType<SettingsPanel>(true);
        return panel && panel->IsActiveAndEnabled() ? panel : nullptr;
    }
    static ExitPopUp* ExitShown() { return Platform::Engine::Get().FindObjectOfType<ExitPopUp>(); }
    // Searches under the solo screen's own GUI object. The match is by the button's current
    // action, so a button whose action was changed is no longer found under its old one.
    static Quorvel::QuorvelGUI::UIBaseButton& ButtonFor(Actions action)
    {
        return TestSupport::ButtonFor(Gui().GetGameObject(), action);
    }

    void Back()
    {
        // The helper is handed a way to run one frame, since the key press takes effect while
        // frames run.
        TestSupport::PressBack([this] { Frames(1); });
    }

    /// A tap on the small guitar, `offset` units right of its centre.
    void TapSmallGuitar(float offset)
    {
        // The centre is read anew for each tap, so the offset holds wherever the panel stands in
        // the scene at that moment.
        const auto centre = Panel().GetGameObject().Position();
        Tap(1, {centre.x + offset, centre.y});
    }

    // The furthest the shade's centre can go from the panel's middle with its outer side still
    // inside the touch area: half the area less half the shade.
    float Edge() const
    {
        const float shadeWidth = Shade().GetComponent<Platform::SpriteRenderer>()->sprite->Size().x;
        return Panel().ColliderSizeX() / 2 - shadeWidth / 2;
    }
};

TEST_F(SoloModeScreenTest, TheBackKeyClosesMenuAndPanelTogetherThenTogglesTheExitPopUp)
{
    OpenSoloScreen();
    Menu().PlayAnimation();
    SettingsPanel::Instance()->Show();
    RunFor(1);
    // Both layers have to be open first, or one press closing "both" would show nothing.
    ASSERT_TRUE(Menu().IsOpen());
    ASSERT_NE(ShownPanel(), nullptr);

    Back();
    RunFor(1);
    EXPECT_FALSE(Menu().IsOpen());
    EXPECT_EQ(ShownPanel(), nullptr);
    // The press that closed the layers must not open the exit pop-up as well.
    EXPECT_EQ(ExitShown(), nullptr);

    Back();
    EXPECT_NE(ExitShown(), nullptr);
    Back();
    EXPECT_EQ(ExitShown(), nullptr);

    // The menu alone is one layer too; the exit pop-up waits for the next press.
    Menu().PlayAnimation();
    Back();
    EXPECT_FALSE(Menu().IsOpen());
    EXPECT_EQ(ExitShown(), nullptr);
}

TEST_F(SoloModeScreenTest, TheBackKeyClosesTheRatingPopUpFirstAndAlone)
{
    OpenSoloScreen();
    Menu().PlayAnimation();
    // The pop-up is created straight from its template, so the test does not depend on when the
    // app would ask for a rating.
    engine->Instantiate(*Platform::Resources::LoadTemplate(std::string(Quorvel::Guitar::RateUsManager::PREFAB_PATH)));
    Frames(1);
    Back();
    EXPECT_EQ(engine->FindObjectOfType<Quorvel::Guitar::RateUsPopUp>(), nullptr);
    // The menu staying open shows that the pop-up used up the key press alone.
    EXPECT_TRUE(Menu().IsOpen());
}

TEST_F(SoloModeScreenTest, FullScreenIsStoredAndSurvivesAReload)
{
    OpenSoloScreen();
    ASSERT_EQ(Gui().CurrentGuiState(), GuiStates::Normal);
    // Remembered so that the full-screen view can be checked to be smaller, whatever room the
    // toolbar takes.
    const float normalHalfHeight = View().orthographicSize;
    // The buttons' handler is called directly, which tests the action without depending on where
    // the button lies on the screen.
    Gui().UIButtonTouchHandler(&ButtonFor(Actions::ChangeUIMode));
    EXPECT_EQ(StoredValue(Names::SoloModeGuiState), "1");
    EXPECT_FLOAT_EQ(View().orthographicSize, 3.415f);
    EXPECT_LT(View().orthographicSize, normalHalfHeight);

    // Leaving for another scene makes the solo screen be built anew, so the full-screen layout
    // found afterwards must come from the stored setting.
    GameManager::Instance()->LoadScene(Scenes::ChordModeScene, false);
    RunFor(1);
    OpenSoloScreen();
    EXPECT_EQ(Gui().CurrentGuiState(), GuiStates::FullScreen);
    EXPECT_FALSE(Gui().GetGameObject().Find("SoloModeNormalUI")->ActiveSelf());
    EXPECT_TRUE(Gui().GetGameObject().Find("SoloModeFullScreenUI")->ActiveSelf());
    EXPECT_FLOAT_EQ(View().orthographicSize, 3.415f);
    // The switch shows the way back to the toolbar.
    EXPECT_TRUE(Gui().GetGameObject().Find("LayoutSwitch/ChangeUIModeButton/ExitFullScreenIcon")->ActiveInHierarchy());

    Gui().UIButtonTouchHandler(&ButtonFor(Actions::ChangeUIMode));
    EXPECT_EQ(StoredValue(Names::SoloModeGuiState), "0");
    EXPECT_TRUE(Gui().GetGameObject().Find("SoloModeNormalUI")->ActiveSelf());
}

TEST_F(SoloModeScreenTest, TheFullScreenLayoutKeepsTheWayBackToTheSettingsAndTheMenu)
{
    OpenSoloScreen();
    Gui().UIButtonTouchHandler(&ButtonFor(Actions::ChangeUIMode));
    RunFor(1);
    ASSERT_EQ(Gui().CurrentGuiState(), GuiStates::FullScreen);
    auto* full = Gui().GetGameObject().Find("SoloModeFullScreenUI");
    auto* settings = full->Find("FullScreenSettingsButton");
    auto* toolbar = full->Find("ShowToolbarButton");
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(toolbar, nullptr);
    // The button says what it does in words, not only by its icon.
    EXPECT_EQ(toolbar->Find("Label")->GetComponent<Platform::TextMesh>()->text, "Show Toolbar");

    // Taps as a finger gives them: the settings come in over the full-screen layout...
    Tap(1, {settings->Position().x, settings->Position().y});
    RunFor(1.5);
    EXPECT_NE(ShownPanel(), nullptr);
    EXPECT_EQ(Gui().CurrentGuiState(), GuiStates::FullScreen);
    SettingsPanel::Instance()->Close();
    RunFor(1.5);

    // ...and the named button brings the toolbar back, its menu with it.
    Tap(1, {toolbar->Position().x + 1, toolbar->Position().y});
    RunFor(1);
    EXPECT_EQ(Gui().CurrentGuiState(), GuiStates::Normal);
    EXPECT_EQ(StoredValue(Names::SoloModeGuiState), "0");
    EXPECT_TRUE(Gui().GetGameObject().Find("SoloModeNormalUI")->ActiveSelf());
    EXPECT_FALSE(full->ActiveSelf());
}

TEST_F(SoloModeScreenTest, TheLayoutSwitchIconFollowsTheLayoutNotThePress)
{
    OpenSoloScreen();
    // The switch itself: the full-screen layout's Show Toolbar button has the same action.
    auto* found = Gui().GetGameObject().Find("LayoutSwitch/ChangeUIModeButton");
    ASSERT_NE(found, nullptr);
    auto& button = *found;
    const auto* exitIcon = button.Find("ExitFullScreenIcon");
    ASSERT_NE(exitIcon, nullptr);
    const auto showsWayBack = [&] { return exitIcon->ActiveInHierarchy(); };
    const auto press = [&](Platform::Vector2 liftAt) {
        const auto at = button.Position();
        Touch(1, Phase::Began, {at.x, at.y});
        Frames(2);
        Touch(1, Phase::Moved, liftAt);
        Frames(2);
        Touch(1, Phase::Ended, liftAt);
        RunFor(0.5);
    };
    for (const auto layout : {GuiStates::Normal, GuiStates::FullScreen}) {
        ASSERT_EQ(Gui().CurrentGuiState(), layout);
        ASSERT_EQ(showsWayBack(), layout == GuiStates::FullScreen);
        // Pressed, slid off to the middle of the neck and lifted there: no click.
        press({0, 0});
        EXPECT_EQ(Gui().CurrentGuiState(), layout) << "cancelled";
        EXPECT_EQ(showsWayBack(), layout == GuiStates::FullScreen) << "the icon keeps the layout's look";
        // A tap switches both.
        const auto at = button.Position();
        press({at.x, at.y});
        EXPECT_NE(Gui().CurrentGuiState(), layout);
        EXPECT_EQ(showsWayBack(), layout == GuiStates::Normal);
    }
}

TEST_F(SoloModeScreenTest, TheToolbarButtonsDoWhatTheyShow)
{
    SetLinks(TestLinks());
    OpenSoloScreen();
    auto* numbers = engine->FindObject("Guitar")->Find("FretsInfoNumbers");
    Gui().UIButtonTouchHandler(&ButtonFor(Actions::ShowHideFretNumbers));
    EXPECT_FALSE(numbers->ActiveSelf());
    Gui().UIButtonTouchHandler(&ButtonFor(Actions::ShowHideFretNumbers));
    EXPECT_TRUE(numbers->ActiveSelf());

    Gui().UIButtonTouchHandler(&ButtonFor(Actions::MoreApps));
    Gui().UIButtonTouchHandler(&ButtonFor(Actions::Survey));
    ASSERT_EQ(device->openedUrls.size(), 2u);
    EXPECT_EQ(device->openedUrls[0], TestLinks().moreApps);
    EXPECT_EQ(device->openedUrls[1], TestLinks().survey);

    // Settings from the open menu: the panel comes in and the menu closes.
    Menu().PlayAnimation();
    Gui().UIButtonTouchHandler(&ButtonFor(Actions::Settings));
    RunFor(1);
    EXPECT_NE(ShownPanel(), nullptr);
    EXPECT_FALSE(Menu().IsOpen());
    Gui().UIButtonTouchHandler(&ButtonFor(Actions::Settings));
    RunFor(1);
    EXPECT_EQ(ShownPanel(), nullptr);

    Gui().UIButtonTouchHandler(&ButtonFor(Actions::AboutUs));
    EXPECT_EQ(GameManager::Instance()->CurrentScene(), Scenes::CreditsScene);
}

TEST_F(SoloModeScreenTest, ThePlayModeButtonLoadsChordModeAndTheChoiceIsStored)
{
    OpenSoloScreen();
    // The cast to a reference throws if the button is of another type, so the test fails here
    // instead of reading a wrong object.
    auto& button = dynamic_cast<PlayModeButton&>(ButtonFor(Actions::ChangePlayMode));
    EXPECT_EQ(button.sceneToLoad, Scenes::ChordModeScene);
    Gui().UIButtonTouchHandler(&button);
    RunFor(1);
    EXPECT_EQ(GameManager::Instance()->CurrentScene(), Scenes::ChordModeScene);
    // The mode is stored under its scene name, not as a number.
    EXPECT_EQ(StoredValue(Names::LastOpenMode), "ChordModeScene");
}

TEST_F(SoloModeScreenTest, APlayModeChangeFromAnotherKindOfButtonIsIgnored)
{
    OpenSoloScreen();
    auto& settings = ButtonFor(Actions::Settings);
    // Changed after the button was fetched, as ButtonFor finds it by its action. The button now
    // asks for a mode change but is no PlayModeButton, so it has no scene to offer.
    settings.buttonClickAction = Actions::ChangePlayMode;
    Gui().UIButtonTouchHandler(&settings);
    RunFor(1);
    EXPECT_EQ(GameManager::Instance()->CurrentScene(), Scenes::SoloModeScene);
    EXPECT_NE(engine->FindObjectOfType<SoloModeGUIManager>(), nullptr);
}

TEST_F(SoloModeScreenTest, TouchingTheSmallGuitarSendsTheViewThere)
{
    OpenSoloScreen();
    const float size = Panel().ColliderSizeX();
    // The small guitar keeps the neck's proportions: the picture is 6.83 units high, so its 61.42
    // units of width shrink by height / 6.83.
    EXPECT_NEAR(size, SoloModeCamera::backgroundWidth * Model().soloModeSmallGuitarHeight / 6.83f, 1e-4);
    const float halfWidth = View().orthographicSize * View().Aspect();
    struct Case {
        float offset;
        float expected;
    };
    // Left of the centre, the middle of the neck, and far beyond either end (clamped to the neck).
    const float quarter = size / 4;
    // A quarter of the panel's width stands for a quarter of the neck, 61.42 / 4 = 15.355 units.
    // An offset of 0.49 asks for about 30.1, which lies past the furthest centre, so the view
    // stops half its width short of the end.
    const Case cases[] = {
        {-quarter, -SoloModeCamera::backgroundWidth / 4},
        {0, 0},
        {size * 0.49f, 30.71f - halfWidth},
        {-size * 0.49f, halfWidth - 30.71f},
    };
    for (const Case& c : cases) {
        // Back to the middle first: the offset is measured from where the camera stands.
        Camera().RefreshCameraState();
        auto& placement = View().GetGameObject();
        auto position = placement.Position();
        // Only x is changed; y and z keep the height that the layout chose and the camera's
        // distance.
        placement.SetPosition({0, position.y, position.z});
        Frames(1);
        TapSmallGuitar(c.offset);
        RunFor(2);
        EXPECT_NEAR(CameraX(), c.expected, 0.02f) << c.offset;
    }
}

TEST_F(SoloModeScreenTest, TheShadeFollowsTheViewAndStopsAtTheEdgeOfTheSmallGuitar)
{
    // On 4:3 the view's ends map past the edge of the small guitar's touch area.
    screenWidth = 960;
    // The width is set before the restart, so the app comes up with a 960 x 720 screen.
    Restart();
    OpenSoloScreen();
    // Turns a distance on the neck into one on the small guitar.
    const float scale = Model().soloModeSmallGuitarHeight / 6.83f;
    // After the opening glide to fret 12.
    EXPECT_NEAR(Shade().LocalPosition().x, CameraX() * scale, 1e-3);
    const float size = Panel().ColliderSizeX();
    struct Case {
        float offset;
        float expected;
    };
    const Case cases[] = {{size * 0.49f, Edge()}, {-size * 0.49f, -Edge()}};
    for (const Case& c : cases) {
        TapSmallGuitar(c.offset);
        RunFor(2);
        // Confirms that the case tests the limit at all: without it the shade would stand past the
        // edge.
        EXPECT_GT(std::abs(CameraX() * scale), Edge());
        EXPECT_NEAR(Shade().LocalPosition().x, c.expected, 1e-4) << c.offset;
    }
    // A drag along the small guitar to its centre: the view follows to the middle of the neck.
    const auto at = [&](float offset) {
        // Read on each call, so every touch of the drag is placed relative to where the panel is
        // at that moment.
        const auto centre = Panel().GetGameObject().Position();
        return Vector2{centre.x + offset, centre.y};
    };
    Touch(1, Phase::Began, at(-size * 0.3f));
    // Ten steps of 0.03 of the width make up the 0.3 from the start to the centre, with a frame
    // after each so that the view can follow.
    for (int step = 1; step <= 10; ++step) {
        Touch(1, Phase::Moved, at(-size * 0.3f + size * 0.03f * static_cast<float>(step)));
        Frames(1);
    }
    Touch(1, Phase::Ended, at(0));
    RunFor(2);
    // A wider tolerance than for a tap, while the shade must still match the view's actual place
    // closely.
    EXPECT_NEAR(CameraX(), 0, 0.5f);
    EXPECT_NEAR(Shade().LocalPosition().x, CameraX() * scale, 1e-3);
}

TEST_F(SoloModeScreenTest, NeitherTheShadeNorTheStripesKeepRunningAfterAGlide)
{
    OpenSoloScreen();
    auto& stripes = *engine->FindObjectOfType<SoloModeBassStripes>();
    // Checked at rest first, so that the updating seen below is known to come from the tap.
    EXPECT_FALSE(stripes.IsUpdating());
    EXPECT_FALSE(Panel().IsShadeMoving());
    TapSmallGuitar(Panel().ColliderSizeX() * 0.4f);
    // A few frames put the check in the middle of the glide.
    Frames(3);
    EXPECT_TRUE(stripes.IsUpdating());
    EXPECT_TRUE(Panel().IsShadeMoving());
    RunFor(2);
    EXPECT_FALSE(stripes.IsUpdating());
    EXPECT_FALSE(Panel().IsShadeMoving());
}

TEST_F(SoloModeScreenTest, TheStripesSpanStaysCentredOnTheViewOnceItsEdgeIsReached)
{
    OpenSoloScreen();
    std::vector<Platform::LineRenderer*> bass;
    for (auto* string : Strings()) {
        if (string->hasStripes) {
            bass.push_back(string->GetGameObject().GetComponent<Platform::LineRenderer>());
        }
    }
    // The loops below would pass on an empty list, so the number of striped strings is fixed
    // first.
    ASSERT_EQ(bass.size(), 3u);
    TapSmallGuitar(Panel().ColliderSizeX() * 0.49f);
    RunFor(2);
    // One texture width covers 20.48 units of the 61.42-unit string, and that span holds the view.
    const float length = 20.48f;
    const float halfWidth = View().orthographicSize * View().Aspect();
    for (auto* line : bass) {
        // The string is about three texture widths long: 61.42 / 20.48 is close to 3.
        EXPECT_FLOAT_EQ(line->material.mainTextureScale.x, 3);
        // Turns the texture offset back into a place on the neck. An offset of 0 puts the centre
        // at -20.47, one of -1 at 0.01 and one of -2 at 20.49.
        const float centre = -30.71f + length / 2 - line->material.mainTextureOffset.x * length;
        // With the next line this checks that both ends of the view lie within the span; the small
        // allowance is for float rounding.
        EXPECT_LE(centre - length / 2, CameraX() - halfWidth + 1e-3f);
        EXPECT_GE(centre + length / 2, CameraX() + halfWidth - 1e-3f);
        EXPECT_GT(centre, 10) << "the span moved along with the view";
    }
}

} // namespace
} // namespace SoloModeScreenTest
