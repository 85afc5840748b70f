// The chord screen: its menu's actions, the back key's layers, the play-mode switch, and the small guitar
// that shows the chord the user looks at and slides to its first fret.

#include "app/ExitPopUp.h"
#include "app/SettingsPanel.h"
#include "chords/ChordButton.h"
#include "chords/ChordModeFixture.h"
#include "chords/ChordModeGUIManager.h"
#include "chords/ChordXmlData.h"
#include "chords/ChordsModeSmallGuitar.h"
#include "chords/ChordsPanel.h"
#include "guitar/CapoBar.h"
#include "guitar/FingerPosition.h"
#include "guitar/GuitarSetup.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/LineRenderer.h"
#include "ui/PlayModeButton.h"
#include "ui/UIDownMenuButton.h"

#include "support/PlayScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ChordModeScreenTest {
namespace {

using Quorvel::Guitar::Chord;
using Quorvel::Guitar::ChordModeGUIManager;
using Quorvel::Guitar::ChordsModeSmallGuitar;
using Quorvel::Guitar::ExitPopUp;
using Quorvel::Guitar::SettingsPanel;
using Quorvel::Guitar::UIDownMenuButton;
using Actions = Quorvel::QuorvelGUI::GUIModel::GuiActions;

class ChordModeScreenTest : public TestSupport::ChordModeFixture {
protected:
    void OpenChordScreen()
    {
        // Goes through the game manager, which keeps track of the current scene, and runs a second
        // so that the opening has settled before a test acts.
        GameManager::Instance()->LoadScene(Scenes::ChordModeScene, false);
        RunFor(1);
        log.Clear();
    }

    static Quorvel::Guitar::ChordsPanel& Library()
    {
        // The result is dereferenced unchecked, here and in the finders below, so the chord screen
        // has to be open first.
        return *Platform::Engine::Get().FindObjectOfType<Quorvel::Guitar::ChordsPanel>();
    }
    /// The settings panel is on its way in or shown.
    static bool SettingsComingIn()
    {
        auto* panel = Platform::Engine::Get().FindObjectOfType<SettingsPanel>(true);
        // Being active is not enough: a panel on its way out has its target back at the outer
        // margin. This tells the direction at once, before the movement has ended.
        return panel && panel->IsActiveAndEnabled() && panel->targetMargin != panel->outMargin;
    }

    static ChordModeGUIManager& Gui() { return *Platform::Engine::Get().FindObjectOfType<ChordModeGUIManager>(); }
    static UIDownMenuButton& Menu() { return *Platform::Engine::Get().FindObjectOfType<UIDownMenuButton>(); }
    static ChordsModeSmallGuitar& SmallGuitar()
    {
        return *Platform::Engine::Get().FindObjectOfType<ChordsModeSmallGuitar>();
    }
    static std::vector<Platform::GameObject*> Markers()
    {
        // The children stand in string order, sixth string first, the same order as a chord's fret
        // positions, so one index serves both.
        return SmallGuitar().GetGameObject().Find(ChordsModeSmallGuitar::FingersName)->Children();
    }
    static SettingsPanel* ShownSettings()
    {
        auto* panel = Platform::Engine::Get().FindObjectOfType<SettingsPanel>(true);
        // Does not look at the direction of movement, so tests let a second pass before they
        // expect null.
        return panel && panel->IsActiveAndEnabled() ? panel : nullptr;
    }
    static Quorvel::QuorvelGUI::UIBaseButton& ButtonFor(Actions action)
    {
        return TestSupport::ButtonFor(Gui().GetGameObject(), action);
    }
    void Back()
    {
        TestSupport::PressBack([this] { Frames(1); });
    }
    /// Leaves the library without a chosen chord (none has this name), so the active chord is shown.
    static void ForgetLibraryChord() { Quorvel::Guitar::ChordsPanel::OnLibaryChordChange.Invoke("", "", "0"); }
    static Chord MakeChord(const std::string& frets)
    {
        Quorvel::Guitar::ChordXmlData data;
        // A key note and name that no library chord has; only the frets matter to the tests that
        // use this.
        data.keynote = "T";
        data.name = "test";
        data.fretPositions = frets;
        return Chord(data);
    }
    /// The view's left edge.
    static float Left() { return View().GetGameObject().Position().x - View().orthographicSize * View().Aspect(); }
};

TEST_F(ChordModeScreenTest, TheBackKeyClosesMenuLibraryAndSettingsTogetherThenTogglesTheExitPopUp)
{
    OpenChordScreen();
    Menu().PlayAnimation();
    Gui().UIButtonTouchHandler(&ButtonFor(Actions::ChordsLibrary));
    // The menu is played a second time after the library action so that all three are open
    // together, which the asserts below confirm before the key is pressed.
    Menu().PlayAnimation();
    SettingsPanel::Instance()->Show();
    RunFor(1);
    ASSERT_TRUE(Menu().IsOpen());
    ASSERT_NE(ShownSettings(), nullptr);
    ASSERT_TRUE(Library().IsOpen());

    // One press has to close all three layers and must not raise the exit pop-up as well; the
    // second of running time lets the panels finish leaving.
    Back();
    RunFor(1);
    EXPECT_FALSE(Menu().IsOpen());
    EXPECT_EQ(ShownSettings(), nullptr);
    EXPECT_FALSE(Library().IsOpen());
    EXPECT_EQ(engine->FindObjectOfType<ExitPopUp>(), nullptr);

    // With nothing left to close, the key raises the pop-up, and the next press takes it away.
    Back();
    EXPECT_NE(engine->FindObjectOfType<ExitPopUp>(), nullptr);
    Back();
    EXPECT_EQ(engine->FindObjectOfType<ExitPopUp>(), nullptr);
}

TEST_F(ChordModeScreenTest, SettingsClosesTheLibraryAndTheLibraryHidesTheSettings)
{
    OpenChordScreen();
    Gui().UIButtonTouchHandler(&ButtonFor(Actions::ChordsLibrary));
    ASSERT_TRUE(Library().IsOpen());
    Menu().PlayAnimation();
    Gui().UIButtonTouchHandler(&ButtonFor(Actions::Settings));
    // Checked without running any time: the library and the menu count as closed, and the settings
    // have their new target, as soon as the button is handled.
    EXPECT_FALSE(Library().IsOpen());
    EXPECT_TRUE(SettingsComingIn());
    EXPECT_FALSE(Menu().IsOpen());
    RunFor(1);
    ASSERT_NE(ShownSettings(), nullptr);

    Gui().UIButtonTouchHandler(&ButtonFor(Actions::ChordsLibrary));
    EXPECT_TRUE(Library().IsOpen());
    EXPECT_FALSE(SettingsComingIn());
    RunFor(1);
    EXPECT_EQ(ShownSettings(), nullptr);

    // The menu button closes both.
    SettingsPanel::Instance()->Show();
    RunFor(1);
    ASSERT_NE(ShownSettings(), nullptr);
    ASSERT_TRUE(Library().IsOpen());
    Gui().UIButtonTouchHandler(&ButtonFor(Actions::DownMenuButton));
    RunFor(1);
    EXPECT_EQ(ShownSettings(), nullptr);
    EXPECT_FALSE(Library().IsOpen());
}

TEST_F(ChordModeScreenTest, TheMenuLeadsOutAndThePlayModeButtonToSoloMode)
{
    // The links are set before the screen opens and compared with the same source below.
    SetLinks(TestLinks());
    OpenChordScreen();
    Gui().UIButtonTouchHandler(&ButtonFor(Actions::MoreApps));
    Gui().UIButtonTouchHandler(&ButtonFor(Actions::Survey));
    ASSERT_EQ(device->openedUrls.size(), 2u);
    EXPECT_EQ(device->openedUrls[0], TestLinks().moreApps);
    EXPECT_EQ(device->openedUrls[1], TestLinks().survey);
    // The cast to a reference throws if the button is of another type, which fails the test here.
    auto& button = dynamic_cast<Quorvel::Guitar::PlayModeButton&>(ButtonFor(Actions::ChangePlayMode));
    EXPECT_EQ(button.sceneToLoad, Scenes::SoloModeScene);
    Gui().UIButtonTouchHandler(&button);
    RunFor(1);
    EXPECT_EQ(GameManager::Instance()->CurrentScene(), Scenes::SoloModeScene);
    // The mode is stored by its scene's name.
    EXPECT_EQ(StoredValue(Names::LastOpenMode), "SoloModeScene");
}

TEST_F(ChordModeScreenTest, TheSmallGuitarPutsTheChordsFirstFretAtTheLeftEdge)
{
    OpenChordScreen();
    ForgetLibraryChord();
    // Wire positions are in the guitar's own units, so they are scaled by s. A wire at x lands at
    // the guitar's position plus x * s; solving for the position gives Left - x * s, and a margin
    // moves the guitar that much further left.
    const float s = SmallGuitar().GetGameObject().LocalScale().x;
    // Wires are counted from 1 and stored from 0. The nut is not among them, and wire(0) would
    // throw from at().
    const auto wire = [](int k) { return Model().FretsScreenPositionsX().at(static_cast<std::size_t>(k - 1)); };
    struct Case {
        const char* frets;
        float expected;
    };
    // A chord whose first fret is f has wire f - 1 at the edge, with f held to 16 at most: fret 7
    // uses wire 6, while 20 and 23 both use wire 15.
    const Case cases[] = {
        // An open string: the nut at the edge with a margin of 0.25.
        {"-1 3 2 0 1 0", Left() - Model().nutPositionX * s - 0.25f},
        // From the seventh fret: wire 6 at the edge, no margin.
        {"-1 7 9 9 8 7", Left() - wire(6) * s},
        // The twentieth fret slides no further than the sixteenth.
        {"20 22 22 21 20 20", Left() - wire(15) * s},
        // Fully muted: first fret 23, placed as 16.
        {"-1 -1 -1 -1 -1 -1", Left() - wire(15) * s},
        // From the second fret: wire 1 at the edge with a margin of 0.15.
        {"3 2 2 2 3 3", Left() - wire(1) * s - 0.15f},
    };
    for (const Case& c : cases) {
        const Chord chord = MakeChord(c.frets);
        Chords().SetActiveChord(&chord);
        EXPECT_NEAR(SmallGuitar().GetGameObject().Position().x, c.expected, 1e-4) << c.frets;
        // The active chord was given by address and lives only for this pass of the loop, so it is
        // withdrawn before it goes out of scope.
        Chords().SetActiveChord(nullptr);
    }
}

TEST_F(ChordModeScreenTest, TheMarkersShowTheFrettedStringsAndHideOpenAndMutedOnes)
{
    OpenChordScreen();
    ForgetLibraryChord();
    const auto wire = [](int k) { return Model().FretsScreenPositionsX().at(static_cast<std::size_t>(k - 1)); };
    const Chord chord = MakeChord("-1 3 2 0 1 0");
    Chords().SetActiveChord(&chord);
    const auto markers = Markers();
    ASSERT_EQ(markers.size(), 6u);
    // x 3 2 0 1 0 by string: a marker shows where the fret is above 0, so neither the muted sixth
    // string nor the open third and first have one.
    const bool shown[] = {false, true, true, false, true, false};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(markers[i]->ActiveSelf(), shown[i]) << i;
    }
    // Fret 3 of the fifth string: the middle of the fret, 1.2 up; fret 1 of the second: the middle of
    // fret 1, 0.8 down.
    EXPECT_NEAR(markers[1]->LocalPosition().x, (wire(3) + wire(2)) / 2, 1e-4);
    EXPECT_NEAR(markers[1]->LocalPosition().y, 1.2f, 1e-5);
    // Fret 1 has no wire before it, so its middle is reckoned from the nut and half the first
    // fret's length.
    EXPECT_NEAR(markers[4]->LocalPosition().x, Model().nutPositionX + Model().firstFretLength / 2, 1e-4);
    EXPECT_NEAR(markers[4]->LocalPosition().y, -1.2f, 1e-5);

    const Chord muted = MakeChord("-1 -1 -1 -1 -1 -1");
    Chords().SetActiveChord(&muted);
    for (auto* marker : Markers()) {
        EXPECT_FALSE(marker->ActiveSelf());
    }

    // With no active chord the strings sound open, and so the picture shows them.
    Chords().SetActiveChord(&chord);
    Chords().SetActiveChord(nullptr);
    const float s = SmallGuitar().GetGameObject().LocalScale().x;
    // The same place as for a chord with open strings. Treating no chord as fully muted would put
    // wire 15 at the edge.
    EXPECT_NEAR(SmallGuitar().GetGameObject().Position().x, Left() - Model().nutPositionX * s - 0.25f, 1e-4);
    for (auto* marker : Markers()) {
        EXPECT_FALSE(marker->ActiveSelf());
    }
}

// C major with the capo at 5 is a G shape, 8 7 5 5 5 8: the capo stops the three strings at fret 5.
TEST_F(ChordModeScreenTest, WithACapoTheSmallGuitarDrawsItAtItsFretAndMarksOnlyTheFingersAboveIt)
{
    // Starts from the defaults so that the capo is the one value changed, and is made current
    // before the screen opens.
    auto setup = Quorvel::Guitar::GuitarSetup::Defaults();
    setup[static_cast<std::size_t>(Quorvel::Guitar::GuitarSetup::Value::Capo)] = 5;
    Quorvel::Guitar::GuitarSetup::SetCurrent(setup);
    OpenChordScreen();
    ForgetLibraryChord();
    Quorvel::Guitar::ChordXmlData data;
    data.keynote = "C";
    // These are the frets without a capo. They would mark strings 1, 2 and 4, yet the markers
    // expected are 0, 1 and 5, so the guitar must draw the chord's shape for the capo and not this
    // text.
    data.fretPositions = "-1 3 2 0 1 0";
    const Chord chord(data);
    Chords().SetActiveChord(&chord);
    // Of 8 7 5 5 5 8, the frets above 5 are on strings 0, 1 and 5; a string stopped by the capo
    // itself gets no marker.
    const bool shown[] = {true, true, false, false, false, true};
    const auto markers = Markers();
    ASSERT_EQ(markers.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(markers[i]->ActiveSelf(), shown[i]) << i;
    }
    auto* capo = SmallGuitar().GetGameObject().Find("Capo");
    ASSERT_NE(capo, nullptr);
    const auto* bar = capo->GetComponent<Platform::LineRenderer>();
    ASSERT_TRUE(bar && bar->IsActiveAndEnabled());
    EXPECT_NEAR(bar->GetPosition(0).x, Quorvel::Guitar::CapoBar::BarX(Model(), 5), 1e-4);

    setup[static_cast<std::size_t>(Quorvel::Guitar::GuitarSetup::Value::Capo)] = 0;
    Quorvel::Guitar::GuitarSetup::SetCurrent(setup);
    // The bar obtained earlier is asked again with the screen still open: a change of the setup
    // reaches it at once and turns it off, while the component stays.
    EXPECT_FALSE(bar->IsActiveAndEnabled()) << "no capo, no bar";
}

TEST_F(ChordModeScreenTest, TheSmallGuitarFollowsEachChordButtonAndTheLibraryOnlyWhileItIsOpen)
{
    OpenChordScreen();
    auto& panel = Library();
    const auto press = [&](const std::string& caption) {
        for (const auto& ref : panel.ChordButtons()) {
            auto* button = ref.Get();
            // Buttons not in use are passed over before their chord is asked for.
            if (button->GetGameObject().ActiveSelf() && button->GetChord()->FullName() == caption) {
                const auto at = button->GetGameObject().Position();
                Tap(1, {at.x, at.y});
                Frames(1);
                return;
            }
        }
        // FAIL returns from this lambda alone, so the test goes on after it. It also needs the
        // lambda to return void.
        FAIL() << "no chord button " << caption;
    };
    // The markers shown are the chord's fretted strings.
    const auto shows = [&](const Chord& chord) {
        const auto markers = Markers();
        for (std::size_t i = 0; i < 6; ++i) {
            const int fret = chord.FretPositions()[i];
            // Compares which strings are marked, not at which fret, so it can tell apart only
            // chords that fret different strings.
            if (markers[i]->ActiveSelf() != (fret > 0)) {
                return false;
            }
        }
        return true;
    };
    const auto find = [&](const std::string& id) {
        for (const auto* chord : Chords().UserChords()) {
            if (chord->Id() == id) {
                return chord;
            }
        }
        // The cast gives both returns the same type, which the lambda's deduced return type needs.
        return static_cast<const Chord*>(nullptr);
    };
    // Dereferenced unchecked: both chords are among the default user chords.
    const Chord& am = *find("A;m;1");
    const Chord& f = *find("F;;1");
    // Am, x 0 2 2 1 0, marks three strings and F, 1 3 3 2 1 1, all six, so one picture cannot pass
    // for both.
    ASSERT_FALSE(shows(am) && shows(f)) << "the two chords differ";

    press("Am");
    EXPECT_TRUE(shows(am));
    press("F");
    EXPECT_TRUE(shows(f)) << "the chord being played, not the library's C major";
    EXPECT_LT(SmallGuitar().GetGameObject().Position().x, View().GetGameObject().Position().x);

    // While the library is open it shows what is chosen there; closed, the chord being played again.
    Gui().UIButtonTouchHandler(&ButtonFor(Actions::ChordsLibrary));
    Frames(2);
    ASSERT_TRUE(panel.IsOpen());
    EXPECT_TRUE(shows(f)) << "the library opens on the active chord";
    // Name and key note are chosen separately, and the picture is read only after both, when the
    // choice is Am.
    panel.LibaryChordName("m");
    panel.LibaryKeyNote("A");
    Frames(1);
    EXPECT_TRUE(shows(am));
    panel.Close();
    // F is made active again before the markers are read, so this checks that a closed library no
    // longer overrides the active chord, and not that closing alone redraws.
    Chords().SetActiveChord(&f);
    Frames(1);
    EXPECT_TRUE(shows(f));
}

} // namespace
} // namespace ChordModeScreenTest
