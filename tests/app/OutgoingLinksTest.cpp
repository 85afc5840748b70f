// The links out of the app: whatever leads to an address the build did not set is not offered, on any
// screen, and what is offered opens exactly its address.
#include "app/OutgoingLinks.h"
#include "app/AppFixture.h"
#include "app/GUISceneManager.h"
#include "app/RateUsPopUp.h"
#include "platform/core/GameObject.h"
#include "ui/UIBaseButton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace OutgoingLinksTest {
namespace {

using Quorvel::Guitar::OutgoingLinks;
using Quorvel::QuorvelGUI::UIBaseButton;
using Actions = Quorvel::QuorvelGUI::GUIModel::GuiActions;
using ::testing::ElementsAreArray;

// Compares two independent lists for a given set of addresses: the buttons that lead out, found by
// walking the screens, and the addresses the fake device was told to open when those buttons were
// clicked.
class OutgoingLinksTest : public TestSupport::AppFixture {
protected:
    /// Opens each play screen and the credits screen and clicks every button there that stays on its
    /// screen (menus, settings, links: all but the ones that change scene); returns the buttons on offer
    /// that lead out, as "scene/button". What they opened is in the device's list.
    std::vector<std::string> WalkEveryScreen()
    {
        std::vector<std::string> leadOut;
        for (const Scenes scene : {Scenes::ChordModeScene, Scenes::SoloModeScene, Scenes::CreditsScene}) {
            GameManager::Instance()->LoadScene(scene, false);
            RunFor(1);
            const std::string sceneName(GameManager::SceneName(scene));
            for (auto* button : engine->FindObjectsOfType<UIBaseButton>(true)) {
                const std::string& name = button->GetGameObject().Name();
                // Noted before the click and regardless of its result, so a button that is offered
                // but opens nothing shows up as a difference between the two lists.
                if (LeadsOut(*button)) {
                    leadOut.push_back(sceneName + "/" + name);
                }
                if (scene == Scenes::CreditsScene) {
                    // Credits buttons are clicked through the static ButtonClicked event. The back
                    // button is left out because it would load another scene in the middle of the
                    // walk.
                    if (name != "UIBackButton") {
                        UIBaseButton::ButtonClicked.Invoke(button, {});
                    }
                } else if (button->buttonClickAction != Actions::ChangePlayMode &&
                           button->buttonClickAction != Actions::AboutUs &&
                           button->buttonClickAction != Actions::None) {
                    // In the play scenes the button goes straight to the GUI's touch handler.
                    // Buttons whose action is None are passed over along with the scene changers.
                    GameManager::Instance()->GuiInstance()->UIButtonTouchHandler(button);
                }
            }
        }
        return leadOut;
    }

    static bool LeadsOut(const UIBaseButton& button)
    {
        // The menu links are known by their action and the credits links by object name. A credits
        // button renamed in the scene would still be clicked but would drop out of the list, so
        // the names here must follow the scene.
        const std::string& name = button.GetGameObject().Name();
        return button.buttonClickAction == Actions::MoreApps || button.buttonClickAction == Actions::Survey ||
            name == "UIQuorvelButton" || name == "UIFacebookButton" || name == "UIRateUsButton";
    }

    /// Whether the second start of the app asks for a rating.
    bool SecondStartAsksForARating()
    {
        // A stored counter of 1 stands for one earlier start, so the restart below makes this the
        // second.
        StoreSettingsText(RecordWith(Names::LaunchCounter, "1"));
        Restart();
        StartToPlayScene();
        Frames(2);
        return engine->FindObjectOfType<Quorvel::Guitar::RateUsPopUp>() != nullptr;
    }
};

TEST_F(OutgoingLinksTest, TheDefaultBuildSetsNoAddressAtAll)
{
    const auto links = OutgoingLinks::FromBuild();
    for (const auto* address : {&links.store, &links.moreApps, &links.survey, &links.website, &links.social}) {
        EXPECT_EQ(*address, "") << "a packager sets the QUORVEL_*_URL cache variables; the default build has none";
    }
}

TEST_F(OutgoingLinksTest, EveryScreenOffersTheLinksWhoseAddressIsSetAndOnlyThose)
{
    const OutgoingLinks all = TestLinks();
    // An address left empty counts as not set, so the partial records switch on some links while
    // the others stay hidden.
    OutgoingLinks websiteOnly;
    websiteOnly.website = all.website;
    OutgoingLinks menusOnly;
    menusOnly.moreApps = all.moreApps;
    menusOnly.survey = all.survey;
    // Both lists are compared in order, in the order of the walk: chord, solo, credits. The two
    // menu links appear in both play scenes, so two addresses give four buttons and four openings.
    // The rating is expected just where the store address is set.
    const struct {
        const char* what;
        OutgoingLinks links;
        std::vector<std::string> leadOut;
        std::vector<std::string> opened;
        bool asksForARating;
    } cases[] = {
        {"as built", OutgoingLinks::FromBuild(), {}, {}, false},
        {"every address set",
         all,
         {"ChordModeScene/MoreAppsButton", "ChordModeScene/SurveyButton", "SoloModeScene/MoreAppsButton",
          "SoloModeScene/SurveyButton", "CreditsScene/UIQuorvelButton", "CreditsScene/UIFacebookButton",
          "CreditsScene/UIRateUsButton"},
         {all.moreApps, all.survey, all.moreApps, all.survey, all.website, all.social, all.store},
         true},
        {"the website only", websiteOnly, {"CreditsScene/UIQuorvelButton"}, {all.website}, false},
        {"the menus' two only",
         menusOnly,
         {"ChordModeScene/MoreAppsButton", "ChordModeScene/SurveyButton", "SoloModeScene/MoreAppsButton",
          "SoloModeScene/SurveyButton"},
         {all.moreApps, all.survey, all.moreApps, all.survey},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The links are set before the restart so that the app starts with them.
        SetLinks(c.links);
        Restart();
        StartToPlayScene();
        Frames(2);
        // Emptied after the start, so the list holds nothing but what the walk opens.
        device->openedUrls.clear();
        EXPECT_THAT(WalkEveryScreen(), ElementsAreArray(c.leadOut));
        EXPECT_THAT(device->openedUrls, ElementsAreArray(c.opened));
        // Guards the addresses themselves: a market scheme or a .example host fails here even when
        // the table above expects that very address.
        for (const auto& url : device->openedUrls) {
            EXPECT_FALSE(url.starts_with("market:")) << url;
            EXPECT_EQ(url.find(".example"), std::string::npos) << url;
        }
        // Comes last because it replaces the stored record and restarts the app, which ends the
        // session the walk ran in.
        EXPECT_EQ(SecondStartAsksForARating(), c.asksForARating);
    }
}

} // namespace
} // namespace OutgoingLinksTest
