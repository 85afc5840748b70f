/*
 * Runs the app with link addresses set and checks the rating pop-up, the exit pop-up and the
 * credits buttons. Rating tests store a launch count and an answer, restart, and then ask
 * RateUsManager themselves. Clicks are injected as touches at the button's place on screen, so
 * they pass through camera, input and button before reaching the pop-up. Results are read from the
 * stored settings, from the addresses and quits the fake device recorded, and from the active
 * scene.
 */
#include "app/AppFixture.h"
#include "app/CreditsGUIManager.h"
#include "app/ExitPopUp.h"
#include "app/RateUsManager.h"
#include "app/RateUsPopUp.h"
#include "content/scenes/MainCamera.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "ui/UIButtonPopUp.h"
#include "ui/UIEscapeAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PopUpsTest {
namespace {

using Quorvel::Guitar::CreditsGUIManager;
using Quorvel::Guitar::ExitPopUp;
using Quorvel::Guitar::RateUsManager;
using Quorvel::Guitar::RateUsPopUp;
using States = RateUsManager::PopUpStates;

class PopUpsTest : public TestSupport::AppFixture {
protected:
    // The rating needs a store to send the user to; the credits' buttons need their pages.
    PopUpsTest() { SetLinks(TestLinks()); }

    /// A start of the app whose stored record holds the launch count before this start and the
    /// rating state; a play scene that does not ask for the rating itself opens, so the test asks.
    void StartWith(int launchesBefore, States state)
    {
        Settings record;
        record.ResetSettings();
        record.SetValue(Names::LaunchCounter, launchesBefore);
        record.SetValue(Names::RateUSPopUpStates, static_cast<int>(state));
        StoreSettingsText(Quorvel::Utils::SerializationExtensions::XmlSerialize(record));
        Restart();
        // Has to be registered before StartToPlayScene opens the scene of that name. It contains
        // just the main camera, which Click needs to turn a button's position into a screen point.
        engine->RegisterScene("ChordModeScene", [](Platform::Scene& scene) {
            scene.AddRoot(Quorvel::Content::MakeMainCamera(Platform::Color::Black()));
        });
        StartToPlayScene();
        Frames(2);
    }
    std::size_t RateUsPopUps() const { return engine->FindObjectsOfType<RateUsPopUp>().size(); }

    /// Clicks the pop-up button of that name the way a finger does.
    void Click(const std::string& name)
    {
        auto* object = engine->FindObject(name);
        // A failed assertion leaves this helper but not the test that called it, so the checks
        // after the call still run and may fail as well.
        ASSERT_NE(object, nullptr) << name;
        const auto at = Platform::Camera::Main()->WorldToScreenPoint(object->Position());
        Platform::Input::Get().InjectTouch(1, Platform::TouchPhase::Began, at);
        // Both touch phases are queued at one point before the frame runs, so the press and the
        // release belong to the same button.
        Platform::Input::Get().InjectTouch(1, Platform::TouchPhase::Ended, at);
        Frames(1);
    }
};

TEST_F(PopUpsTest, TheRatingIsAskedOnThe2ndStartAndEvery5thWhileUnansweredOrPutOff)
{
    // Starts 2, 5, 10 and 15 are the due ones. Launch 10 appears with four different states
    // because it is due in each, which leaves the state alone to decide: NotShowed and ShowAgain
    // ask, DontShowAgain and RateDone do not.
    const struct {
        int launch;
        States state;
        bool asked;
    } cases[] = {
        {2, States::NotShowed, true},      {3, States::NotShowed, false},      {4, States::NotShowed, false},
        {5, States::NotShowed, true},      {6, States::NotShowed, false},      {10, States::NotShowed, true},
        {10, States::ShowAgain, true},     {10, States::DontShowAgain, false}, {10, States::RateDone, false},
        {2, States::DontShowAgain, false}, {15, States::ShowAgain, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("launch " + std::to_string(c.launch) + ", state " + std::to_string(static_cast<int>(c.state)));
        // The start itself adds one to the counter, so launch 5 is stored as 4 and the assertion
        // below confirms it became 5.
        StartWith(c.launch - 1, c.state);
        ASSERT_EQ(Settings::Instance()->GetIntValue(Names::LaunchCounter), c.launch);
        EXPECT_EQ(RateUsManager::CheckShowPopUp(), c.asked);
        EXPECT_EQ(RateUsPopUps(), c.asked ? 1u : 0u);
        // Showing the pop-up is not an answer yet, so the state is still the one the record
        // started with.
        EXPECT_EQ(RateUsManager::CurrentState(), c.state);
        // Once a run: the other play mode does not ask again.
        EXPECT_FALSE(RateUsManager::CheckShowPopUp());
        // StartWith replaces the chord scene alone, so this loads the solo scene as the app
        // registers it, with whatever rating check that scene makes.
        GameManager::Instance()->LoadScene(Scenes::SoloModeScene, false);
        RunFor(0.5);
        EXPECT_EQ(RateUsPopUps(), 0u) << "the scene change took the pop-up away and none came back";
    }
}

TEST_F(PopUpsTest, WithoutAStoreAddressTheRatingIsNeverAsked)
{
    auto links = TestLinks();
    links.store.clear();
    SetLinks(links);
    // Counts of 1, 4 and 9 make starts 2, 5 and 10, which are due in the table above, so the
    // missing address is what holds the rating back.
    for (int launchesBefore : {1, 4, 9}) {
        SCOPED_TRACE(launchesBefore);
        StartWith(launchesBefore, States::NotShowed);
        EXPECT_FALSE(RateUsManager::CheckShowPopUp());
        EXPECT_EQ(RateUsPopUps(), 0u);
    }
}

TEST_F(PopUpsTest, EachAnswerIsStoredAndClosesThePopUp)
{
    const struct {
        const char* button;
        States stored;
        std::vector<std::string> opened;
    } cases[] = {
        {"RateUsYes", States::RateDone, {TestLinks().store}},
        {"RateUsDont", States::DontShowAgain, {}},
        {"RateUsNo", States::ShowAgain, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Launch 5 with no answer yet, so the rating is due and each button starts from the same
        // state.
        StartWith(4, States::NotShowed);
        ASSERT_TRUE(RateUsManager::CheckShowPopUp());
        Frames(1);
        Click(c.button);
        EXPECT_EQ(RateUsPopUps(), 0u);
        EXPECT_EQ(StoredValue(Names::RateUSPopUpStates), std::to_string(static_cast<int>(c.stored)));
        EXPECT_EQ(device->openedUrls, c.opened);
    }
}

TEST_F(PopUpsTest, AfterRatingThePopUpNeverComesBack)
{
    StartWith(1, States::NotShowed);
    ASSERT_TRUE(RateUsManager::CheckShowPopUp());
    Frames(1);
    Click("RateUsYes");
    EXPECT_EQ(device->openedUrls, std::vector<std::string>{TestLinks().store});
    for (int launchesBefore : {4, 9, 14}) {
        // The state comes from what the previous run stored instead of being written as RateDone,
        // so the path from answer to later starts is covered. It is read while the arguments are
        // evaluated, before StartWith overwrites the record. Starts 5, 10 and 15 would be due
        // otherwise.
        StartWith(launchesBefore, static_cast<States>(std::stoi(*StoredValue(Names::RateUSPopUpStates))));
        EXPECT_FALSE(RateUsManager::CheckShowPopUp());
        EXPECT_EQ(RateUsPopUps(), 0u);
    }
}

TEST_F(PopUpsTest, ThePopUpsSitBeforeTheCameraAtTheSameApparentSize)
{
    StartToPlayScene();
    auto* camera = Platform::Camera::Main();
    // Set before the pop-up is created, because no frame runs between its creation and the checks:
    // it attaches to the camera and takes its scale while being instantiated.
    camera->orthographicSize = 6;
    auto& popUp = engine->Instantiate(*Platform::Resources::LoadTemplate("ExitPopUp"));
    EXPECT_EQ(popUp.Parent(), camera->gameObject());
    // The scale follows the camera's half-height so that the pop-up looks equally large: 1.5 at 6
    // is 6 / 4, and the same proportion gives 1 at 4.
    EXPECT_FLOAT_EQ(popUp.LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(popUp.LocalScale().y, 1.5f);
    EXPECT_FLOAT_EQ(popUp.LocalPosition().z, 10);
}

TEST_F(PopUpsTest, TheExitPopUpClosesOnNoEndsTheAppOnYesAndStaysForAnyOtherName)
{
    StartToPlayScene();
    engine->Instantiate(*Platform::Resources::LoadTemplate("ExitPopUp"));
    Frames(1);
    auto* popUp = engine->FindObjectOfType<ExitPopUp>();
    ASSERT_NE(popUp, nullptr);
    // Names have to match exactly: "yes" differs from the real button by case alone, and
    // "RateUsYes" belongs to the other pop-up.
    for (const char* other : {"Maybe", "yes", "", "RateUsYes"}) {
        popUp->ButtonTextClick(other);
        Frames(1);
        // Must stop the test on failure, since the next turn calls through popUp again and the
        // object would be gone.
        ASSERT_NE(engine->FindObjectOfType<ExitPopUp>(), nullptr) << other;
        EXPECT_EQ(log.Count(Platform::LogLevel::Debug, other), 1) << "the name is logged";
    }
    EXPECT_EQ(device->quitCount, 0);
    Click("No");
    EXPECT_EQ(engine->FindObjectOfType<ExitPopUp>(), nullptr);
    EXPECT_EQ(device->quitCount, 0);

    // The first pop-up was closed by "No", so the "Yes" answer needs a new one.
    engine->Instantiate(*Platform::Resources::LoadTemplate("ExitPopUp"));
    Frames(1);
    Click("Yes");
    EXPECT_EQ(device->quitCount, 1);
}

TEST_F(PopUpsTest, TheCreditsButtonsLeadBackOrOutToTheirPages)
{
    const struct {
        const char* button;
        std::vector<std::string> opened;
        bool back;
    } cases[] = {
        {"UIQuorvelButton", {TestLinks().website}, false},
        {"UIFacebookButton", {TestLinks().social}, false},
        {"UIRateUsButton", {TestLinks().store}, false},
        {"UIBackButton", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The list of opened addresses is not cleared in this loop; each case relies on the
        // restart to begin with an empty one.
        Restart();
        StartToPlayScene();
        GameManager::Instance()->LoadScene(Scenes::CreditsScene, false);
        Frames(2);
        Click(c.button);
        Frames(1);
        EXPECT_EQ(device->openedUrls, c.opened);
        EXPECT_EQ(engine->ActiveSceneName(), c.back ? "ChordModeScene" : "CreditsScene");
    }
    // The back key leads back as well.
    GameManager::Instance()->LoadScene(Scenes::CreditsScene, false);
    Frames(2);
    // The key goes down and up before the next frame runs, like a short tap.
    Platform::Input::Get().InjectKey(Platform::Key::Escape, true);
    Platform::Input::Get().InjectKey(Platform::Key::Escape, false);
    Frames(2);
    EXPECT_EQ(engine->ActiveSceneName(), "ChordModeScene");
}

} // namespace
} // namespace PopUpsTest
