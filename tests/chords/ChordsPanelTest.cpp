/*
 * Plays the chord screen as a user would and checks its buttons, its chord library and the
 * messages it shows. Most tests open the scene with a prepared chord list, open the library if
 * they need it, then press, choose, edit or drag, and compare captions, the active chord's id and
 * the chords manager's list. Some input travels as finger touches in world coordinates, the rest
 * goes straight to the handlers, so that an entry scrolled out of view can still be chosen. The
 * scene must be open before the panel is looked up, and a chord meant to be active at the start
 * must be set before that.
 */
#include "chords/ChordsPanel.h"

#include "app/SettingsPanel.h"
#include "chords/ChordButton.h"
#include "chords/ChordLibraryButton.h"
#include "chords/ChordLibraryEditButton.h"
#include "chords/ChordLibraryUIList.h"
#include "chords/ChordModeFixture.h"
#include "chords/ChordModeGUIManager.h"
#include "chords/UIMessage.h"
#include "localization/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/io/KeyValueStore.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/TextMesh.h"
#include "ui/UIButtonSceneManagerClick.h"
#include "ui/UICloseButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ChordsPanelTest {
namespace {

using Quorvel::Guitar::ChordButton;
using Quorvel::Guitar::ChordLibraryButton;
using Quorvel::Guitar::ChordLibraryEditButton;
using Quorvel::Guitar::ChordLibraryUIList;
using Quorvel::Guitar::ChordsPanel;
using Quorvel::QuorvelGUI::BUTTON_STATE;

// The constructor does not open the scene, because the tests need to change the user's list or the
// active chord first; a test calls OpenWith when that is done. GoogleTest builds a new fixture for
// each test, so the change counter starts at zero each time.
class ChordsPanelTest : public TestSupport::ChordModeFixture {
protected:
    ChordsPanelTest()
    {
        // The signal is a static member of the panel, so it can be connected here, before a panel
        // exists, and also counts changes made while the scene opens.
        libraryConnection = ChordsPanel::OnLibaryChordChange.Connect(
            [this](const std::string&, const std::string&, const std::string&) { ++libraryChordChanges; });
    }

    /// Opens the chord mode with the default list plus `extra` chords (key note, name) added first.
    void OpenWith(const std::vector<std::pair<std::string, std::string>>& extra)
    {
        // The chords go to the manager before the scene exists, so the panel meets them while it
        // builds its buttons. A failed assertion leaves only this helper, not the test: the scene
        // then stays closed and a later Panel() has nothing to find.
        for (const auto& [keyNote, name] : extra) {
            ASSERT_TRUE(Chords().TryAddUserChord(keyNote, name)) << keyNote << name;
        }
        OpenChords();
    }

    // Looks the panel up anew on each call, so it still gives the right object after a restart has
    // replaced the scene. The result is dereferenced unchecked, so the scene must be open.
    static ChordsPanel& Panel() { return *Platform::Engine::Get().FindObjectOfType<ChordsPanel>(); }
    // The index counts hidden buttons too, and `at` throws when it is past the end. Shown buttons
    // come first, so index 5 is the sixth chord of the user's list.
    static ChordButton& Button(std::size_t i) { return *Panel().ChordButtons().at(i).Get(); }
    static std::vector<std::string> Captions()
    {
        // Hidden buttons are skipped, because the panel keeps its full set of twelve however few
        // chords there are. The size of the result is therefore the number of chords shown, and
        // its order is that of the user's list.
        std::vector<std::string> captions;
        for (const auto& button : Panel().ChordButtons()) {
            if (button->GetGameObject().ActiveSelf()) {
                captions.push_back(button->GetGameObject().GetComponentInChildren<Platform::TextMesh>()->text);
            }
        }
        return captions;
    }
    static std::string ActiveId()
    {
        // With no active chord the manager returns null, which becomes "none" so that tests can
        // compare plain strings. An id joins its parts with semicolons: A minor is "A;m;1".
        const auto* chord = Chords().ActiveChord();
        return chord ? chord->Id() : "none";
    }

    /// A finger on a chord button, through the screen.
    void Press(std::size_t i)
    {
        // The position is read at the moment of the tap, and one frame then runs so that the touch
        // is handled before the caller checks anything. A second press of the same button releases
        // it.
        const auto at = Button(i).GetGameObject().Position();
        Tap(0, {at.x, at.y});
        Frames(1);
    }

    /// The chord screen's menu entry that opens the library.
    static Quorvel::QuorvelGUI::UIBaseButton* LibraryButton()
    {
        for (auto* button : Platform::Engine::Get().FindObjectsOfType<Quorvel::QuorvelGUI::UIBaseButton>(true)) {
            if (button->buttonClickAction == Quorvel::QuorvelGUI::GUIModel::GuiActions::ChordsLibrary) {
                return button;
            }
        }
        return nullptr;
    }

    /// Opens the library screen from the menu and lets its lists build.
    void OpenLibrary()
    {
        // The click is handed to the GUI manager instead of being tapped. As in OpenWith, a failed
        // assertion returns only from the helper.
        auto* open = LibraryButton();
        ASSERT_NE(open, nullptr);
        engine->FindObjectOfType<Quorvel::Guitar::ChordModeGUIManager>()->UIButtonTouchHandler(open);
        Frames(2);
        ASSERT_TRUE(Panel().IsOpen());
    }

    static ChordLibraryUIList& List(std::string_view name)
    {
        return *Panel().GetGameObject().FindInDescendants(name)->GetComponent<ChordLibraryUIList>();
    }
    static ChordLibraryUIList& Keys() { return List(ChordsPanel::KeysListName); }
    static ChordLibraryUIList& Names() { return List(ChordsPanel::NamesListName); }
    static void Choose(ChordLibraryUIList& list, const std::string& value)
    {
        // Goes straight to the list's click handler, so the entry need not be inside the window.
        // Only the first entry with that text is used, and a missing one fails the test instead of
        // passing unnoticed.
        for (const auto& entry : list.Entries()) {
            if (entry->TextValue() == value) {
                list.ButtonClickAction(*entry.Get());
                return;
            }
        }
        FAIL() << "no entry " << value;
    }
    static void Choose(const std::string& keyNote, const std::string& name)
    {
        // Each of the two calls is a choice of its own. After the key note alone, the library
        // already holds that key with the name chosen before: with B minor chosen, picking A gives
        // A minor.
        Choose(Keys(), keyNote);
        Choose(Names(), name);
    }
    static void Edit(ChordLibraryEditButton::ButtonTypes type)
    {
        // Calls the panel's handler directly, so nothing lying over the button can take the click.
        // Callers open the library first.
        for (auto* button : Platform::Engine::Get().FindObjectsOfType<ChordLibraryEditButton>()) {
            if (button->buttonType == type) {
                Panel().ButtonClickAction(*button);
                return;
            }
        }
        FAIL() << "no edit button";
    }
    /// The texts of the messages shown so far.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (auto* message : engine->FindObjectsOfType<Quorvel::Guitar::UIMessage>()) {
            texts.push_back(message->GetGameObject().GetComponentInChildren<Platform::TextMesh>()->text);
        }
        return texts;
    }

    /// The list's window in the world.
    static Platform::Bounds Window(ChordLibraryUIList& list)
    {
        return list.GetGameObject().GetComponent<Platform::BoxCollider2D>()->WorldBounds();
    }
    /// An entry whose centre lies well inside the list's window and is not the chosen one.
    static ChordLibraryButton* VisibleUnchosenEntry(ChordLibraryUIList& list)
    {
        // The half unit at both ends keeps the finger off the window's edge: a window from -2 to 2
        // accepts centres between -1.5 and 1.5. The chosen entry is left out because choosing it
        // again changes nothing, so a test could not tell whether the tap had worked. Null when no
        // entry qualifies.
        const auto window = Window(list);
        for (const auto& ref : list.Entries()) {
            auto* entry = ref.Get();
            const auto at = entry->GetGameObject().Position();
            if (at.y < window.Max().y - 0.5f && at.y > window.Min().y + 0.5f &&
                list.ActiveButtonValue() != entry->TextValue()) {
                return entry;
            }
        }
        return nullptr;
    }
    /// Scrolls the list to its last limit, so that its first entries lie above the window.
    static void ScrollToEnd(ChordLibraryUIList& list)
    {
        // Both limits are filled in by reference. The list's first child carries the rows, and
        // moving it moves all the entries at once; callers run a frame afterwards before they read
        // positions or tap.
        float first = 0;
        float last = 0;
        list.getFirstRowLocalPositionConstAndLastRowLocalPositionConst(first, last);
        auto* rows = list.GetGameObject().Child(0);
        auto at = rows->Position();
        at.y = last;
        rows->SetPosition(at);
    }
    /// A finger put down at `from`, moved in ten frames by `by` and lifted.
    void Drag(Platform::Vector2 from, Platform::Vector2 by)
    {
        // A frame runs before each move, so the touch-down is seen by itself and the path arrives
        // in small steps: for a drag of 1.2 the third move is at 0.36. The lift follows the last
        // move at the same point, and the closing frame handles both.
        Touch(1, Phase::Began, from);
        for (int i = 1; i <= 10; ++i) {
            Frames(1);
            Touch(1, Phase::Moved, from + by * (static_cast<float>(i) / 10));
        }
        Touch(1, Phase::Ended, from + by);
        Frames(1);
    }
    /// What the library shows as chosen, and the chord being played.
    static std::string Chosen() { return Panel().LibaryKeyNote() + ";" + Panel().LibaryChordName() + " " + ActiveId(); }

    // Opening the scene and choosing entries may raise this as well, so tests compare it with a
    // value taken just before the step they check.
    int libraryChordChanges = 0;
    Platform::Connection libraryConnection;
};

// `extra` chords join the six default ones, so `shown` is 6 + `extra`. The test's own list holds
// six more, which is the most `extra` may ask for.
struct LayoutCase {
    int extra;
    int shown;
};

class ChordsPanelLayoutTest : public ChordsPanelTest, public testing::WithParamInterface<LayoutCase> { };

TEST_P(ChordsPanelLayoutTest, TheFirstColumnStaysAndTheSecondFillsFromTheTopInTheOrderAdded)
{
    const std::vector<std::pair<std::string, std::string>> more = {{"C", "m"}, {"C", "7"}, {"D", ""},
                                                                   {"E", "m"}, {"G", ""},  {"A", "7"}};
    OpenWith({more.begin(), more.begin() + GetParam().extra});
    // The field is called verticalMargin, yet here it is the distance from the left edge of the
    // screen, as the last check of this test shows.
    auto& place = *Panel().GetGameObject().GetComponent<Quorvel::Utils::ScreenRelativePosition>();
    EXPECT_FLOAT_EQ(place.verticalMargin, 2.5f) << "the panel never moves";
    EXPECT_EQ(static_cast<int>(Captions().size()), GetParam().shown);
    // Twelve buttons exist in each case; only the number of active ones changes.
    ASSERT_EQ(Panel().ChordButtons().size(), 12U);
    for (int i = 0; i < GetParam().shown; ++i) {
        const auto at = Button(static_cast<std::size_t>(i)).GetGameObject().LocalPosition();
        // The first column runs upward and the second downward. Button 0 is at y = -2.5 * 1.735 =
        // -4.3375 and button 5 at 4.3375; button 6 starts again at 4.3375 and button 11 ends at
        // -4.3375.
        if (i < 6) {
            // Where six chords put them: bottom to top.
            EXPECT_FLOAT_EQ(at.x, -1.4f) << i;
            EXPECT_NEAR(at.y, (static_cast<float>(i) - 2.5f) * 1.735f, 1e-5f) << i;
        } else {
            // Two units inward of the first column, chord seven at the top.
            EXPECT_FLOAT_EQ(at.x, 0.6f) << i;
            EXPECT_NEAR(at.y, (2.5f - static_cast<float>(i - 6)) * 1.735f, 1e-5f) << i;
        }
        EXPECT_EQ(Button(static_cast<std::size_t>(i)).id, i);
    }
    // The panel stands its margin in from the left edge.
    const auto& camera = *Platform::Camera::Main();
    // An orthographic camera's size is half the height of its view; times the aspect ratio it is
    // half the width, which leads from the camera's centre to the left edge.
    const float left = camera.GetGameObject().Position().x - camera.orthographicSize * camera.Aspect();
    EXPECT_NEAR(Panel().GetGameObject().Position().x, left + 2.5f, 1e-4f);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
}

// No second column, a second column with a single button, and both columns full.
INSTANTIATE_TEST_SUITE_P(Counts, ChordsPanelLayoutTest,
                         testing::Values(LayoutCase{0, 6}, LayoutCase{1, 7}, LayoutCase{6, 12}));

TEST_F(ChordsPanelTest, AddingAChordLeavesTheShownButtonsWhereTheyAre)
{
    OpenWith({});
    std::vector<Platform::Vector3> before;
    for (std::size_t i = 0; i < 6; ++i) {
        // World positions are kept, not local ones, so a shift of the whole panel would be noticed
        // as well as a shift of one button.
        before.push_back(Button(i).GetGameObject().Position());
    }
    OpenLibrary();
    Choose("C", "m");
    Edit(ChordLibraryEditButton::ButtonTypes::Add);
    Frames(1);
    ASSERT_EQ(Captions().size(), 7U);
    for (std::size_t i = 0; i < 6; ++i) {
        const auto at = Button(i).GetGameObject().Position();
        EXPECT_FLOAT_EQ(at.x, before[i].x) << i;
        EXPECT_FLOAT_EQ(at.y, before[i].y) << i;
    }
    EXPECT_GT(Button(6).GetGameObject().Position().x, before[0].x) << "inward";
}

TEST_F(ChordsPanelTest, ButtonsShowTheUserChordsByName)
{
    // The added chord goes behind the six defaults. The caption is key note and name without the
    // separators of the id: "F#;m7;1" reads F#m7.
    OpenWith({{"F#", "m7"}});
    EXPECT_EQ(Captions(), (std::vector<std::string>{"G7", "F", "C", "E7", "Dm", "Am", "F#m7"}));
}

TEST_F(ChordsPanelTest, PressingAButtonMakesItsChordActiveAndPressingAgainReleasesIt)
{
    OpenWith({});
    // Button 5 is A minor and button 0 is G7. The three presses cover pressing, changing over
    // without a release in between, and releasing.
    Press(5);
    EXPECT_EQ(ActiveId(), "A;m;1");
    EXPECT_EQ(Button(5).state(), BUTTON_STATE::ENABLE);
    Press(0);
    EXPECT_EQ(ActiveId(), "G;7;1");
    EXPECT_EQ(Button(5).state(), BUTTON_STATE::NORMAL) << "one button pressed at most";
    Press(0);
    EXPECT_EQ(ActiveId(), "none");
    EXPECT_EQ(Button(0).state(), BUTTON_STATE::NORMAL);
    EXPECT_EQ(Panel().ActiveChordButton(), nullptr);
    // Every string now sounds open.
    for (const auto& result : Controller().FretResults()) {
        EXPECT_EQ(result.FretIndex, 0);
    }
}

TEST_F(ChordsPanelTest, TheStoredActiveChordStartsPressed)
{
    // The chord is made active while there is no panel yet, so the panel has to find it when it is
    // built and cannot rely on a change signal. E7 is the fourth default chord, hence button 3.
    Activate("E", "7");
    OpenWith({});
    EXPECT_EQ(Button(3).state(), BUTTON_STATE::ENABLE);
    EXPECT_EQ(Panel().ActiveChordButton(), &Button(3));
}

TEST_F(ChordsPanelTest, SlideSoundPlaysOnPressOnlyWhenTheSettingIsOn)
{
    OpenWith({});
    auto& slide = Source(SourceName::Slide);
    for (const bool on : {false, true}) {
        GameManager::Instance()->Settings().SetValue(Names::ChordModeChordsSlideSounds, on);
        // Stopping the source before both presses makes sure that a sound still running from an
        // earlier one is not taken for a new one. The second press releases the chord, so the next
        // round starts again with nothing pressed.
        slide.Stop();
        Press(2);
        EXPECT_EQ(slide.IsPlaying(), on) << "press, setting " << on;
        slide.Stop();
        Press(2);
        EXPECT_FALSE(slide.IsPlaying()) << "a release never slides";
    }
}

TEST_F(ChordsPanelTest, ChoosingALibraryChordPressesItsButtonOrReleasesThePressedOne)
{
    OpenWith({});
    OpenLibrary();
    // D minor is in the default list at index 4, so its button goes down. D7, chosen next by
    // changing only the name, is not in the list.
    Choose("D", "m");
    EXPECT_EQ(ActiveId(), "D;m;1");
    EXPECT_EQ(Panel().ActiveChordButton(), &Button(4));
    // Not in the user list: no button pressed, no active chord, but the library chord stays shown.
    Choose(Names(), "7");
    EXPECT_EQ(Panel().ActiveChordButton(), nullptr);
    EXPECT_EQ(Button(4).state(), BUTTON_STATE::NORMAL);
    EXPECT_EQ(ActiveId(), "none");
    ASSERT_NE(Chords().ActiveLibaryChord(), nullptr);
    EXPECT_EQ(Chords().ActiveLibaryChord()->Id(), "D;7;1");
    EXPECT_EQ(Keys().ActiveButtonValue(), "D");
    EXPECT_EQ(Names().ActiveButtonValue(), "7");
}

TEST_F(ChordsPanelTest, ShowingTheLibraryFollowsTheActiveChord)
{
    Activate("E", "7");
    OpenWith({});
    OpenLibrary();
    EXPECT_EQ(Keys().ActiveButtonValue(), "E");
    EXPECT_EQ(Names().ActiveButtonValue(), "7");
    EXPECT_EQ(Panel().LibaryKeyNote(), "E");
    // The key-note list holds every key note; the name list the names of C (one per chord).
    EXPECT_EQ(Keys().Entries().size(), Chords().GetKeyNotesArray().size());
    EXPECT_EQ(Names().Entries().size(), Chords().GetChordNamesArray("C").size());
    // The library is still open and showing E7, so the press of A minor has to move both lists by
    // itself.
    Press(5);
    EXPECT_EQ(Names().ActiveButtonValue(), "m") << "the lists follow the active chord while shown";
    EXPECT_EQ(Keys().ActiveButtonValue(), "A");
}

TEST_F(ChordsPanelTest, ChoosingTheChosenEntryDoesNothing)
{
    OpenWith({});
    OpenLibrary();
    // This leaves the lists showing D and m while no chord is active, the one state in which a
    // repeated choice that was not ignored would show.
    Choose("D", "m");
    // Released by hand: choosing D minor anew would press it again.
    Press(4);
    ASSERT_EQ(ActiveId(), "none");
    int activeChanges = 0;
    auto counting = Chords().OnActiveChordChange.Connect([&] { ++activeChanges; });
    // The choices above have already raised the signal, so only the difference from here on
    // counts.
    const int changes = libraryChordChanges;
    Choose(Keys(), "D");
    Choose(Names(), "m");
    EXPECT_EQ(ActiveId(), "none");
    EXPECT_EQ(activeChanges, 0);
    EXPECT_EQ(libraryChordChanges, changes);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ChordsPanelTest, AHiddenButtonDoesNotCountAfterItsChordIsDeleted)
{
    OpenWith({});
    OpenLibrary();
    Press(5);
    // Button 5 becomes inactive but remains among the panel's twelve. A search for the button of a
    // library chord that did not skip hidden ones could still match it and press a chord the user
    // has deleted.
    Edit(ChordLibraryEditButton::ButtonTypes::Delete);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"G7", "F", "C", "E7", "Dm"}));
    EXPECT_EQ(ActiveId(), "none");
    // The lists followed A minor while it was pressed; choose away from it and back.
    Choose("B", "m");
    Choose(Keys(), "A");
    EXPECT_EQ(Panel().LibaryKeyNote() + Panel().LibaryChordName(), "Am");
    EXPECT_EQ(Panel().ActiveChordButton(), nullptr);
    EXPECT_EQ(ActiveId(), "none");
}

TEST_F(ChordsPanelTest, AddPutsTheChosenChordLastWithoutMakingItActive)
{
    OpenWith({});
    OpenLibrary();
    Choose("F#", "m7");
    // The library shows F#m7 as chosen, but no button had that chord, so none is active. Adding it
    // must leave that so; the later press shows that the new button works like the others.
    Edit(ChordLibraryEditButton::ButtonTypes::Add);
    EXPECT_EQ(Captions().back(), "F#m7");
    EXPECT_EQ(Captions().size(), 7U);
    EXPECT_EQ(ActiveId(), "none");
    Press(6);
    EXPECT_EQ(ActiveId(), "F#;m7;1");
}

struct RefusalCase {
    const char* what;
    int extra;    // chords added before the scene opens
    bool keepOne; // the list cut down to its first chord
    const char* keyNote;
    const char* name;
    ChordLibraryEditButton::ButtonTypes edit;
    // The key of the message in the localization resources, not the text that appears on screen.
    const char* resourceId;
};

class ChordsPanelRefusalTest : public ChordsPanelTest, public testing::WithParamInterface<RefusalCase> { };

TEST_P(ChordsPanelRefusalTest, IsShownAsTheLocalizedMessageAndChangesNothing)
{
    const auto& c = GetParam();
    const std::vector<std::pair<std::string, std::string>> more = {{"C", "m"}, {"C", "7"}, {"D", ""},
                                                                   {"E", "m"}, {"G", ""},  {"A", "7"}};
    OpenWith({more.begin(), more.begin() + c.extra});
    if (c.keepOne) {
        // Removes from the back, so the chord that stays is the first default one, G7.
        while (Chords().UserChords().size() > 1) {
            ASSERT_TRUE(Chords().RemoveUserChord(Chords().UserChords().back()));
        }
        // The chords were taken out through the manager, so the panel is told to bring its buttons
        // in line before anything is chosen.
        Panel().RefreshPanelView();
    }
    OpenLibrary();
    // A copy, not a reference: a reference would follow the change and the comparison below would
    // compare the list with itself.
    const auto before = Chords().UserChords();
    Choose(c.keyNote, c.name);
    Edit(c.edit);
    const auto expected =
        Quorvel::Utils::Localization::LocalizationManager::Instance().GetStringFromResources(c.resourceId);
    ASSERT_TRUE(expected.has_value());
    // Comparing the whole vector also demands that there is exactly one message; choosing the
    // chord must not raise another.
    EXPECT_EQ(Messages(), std::vector<std::string>{*expected}) << c.what;
    EXPECT_EQ(Chords().UserChords(), before) << c.what;
    EXPECT_EQ(Captions().size(), before.size()) << c.what;
}

using Edits = ChordLibraryEditButton::ButtonTypes;
// Six defaults and six extra chords make twelve, so B minor would be the thirteenth. B minor
// serves the third case too, because it is not in the list and choosing it leaves no button
// pressed. In the last case choosing G7 presses the only button left, so the refusal comes from
// the minimum and not from a missing selection.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ChordsPanelRefusalTest,
    testing::Values(RefusalCase{"a thirteenth chord", 6, false, "B", "m", Edits::Add, "Chord max"},
                    RefusalCase{"a chord already in the list", 0, false, "A", "m", Edits::Add, "Chord duplicated"},
                    RefusalCase{"delete with no chord pressed", 0, false, "B", "m", Edits::Delete, "Chord try delete"},
                    RefusalCase{"delete the last chord", 0, true, "G", "7", Edits::Delete, "Chord min"}));

struct UndoCase {
    const char* name;
    // Place in the default list, which is also the button's index: 0 is G7, 3 is E7, 5 is A minor.
    std::size_t index;
    // Seconds between the delete and the tap on its message.
    double after;
    bool restores;
};

class ChordsPanelUndoTest : public ChordsPanelTest, public testing::WithParamInterface<UndoCase> {
protected:
    static Quorvel::Guitar::UIMessage* Shown()
    {
        // Null once no message is found any more, which is how the test below tells that an undo
        // has used its message up.
        auto messages = Platform::Engine::Get().FindObjectsOfType<Quorvel::Guitar::UIMessage>();
        return messages.empty() ? nullptr : messages.back();
    }
};

TEST_P(ChordsPanelUndoTest, ATapOnTheDeleteMessagePutsTheChordBackInItsPlaceForFiveSeconds)
{
    const UndoCase& c = GetParam();
    OpenWith({});
    // The copied list holds pointers, and the deleted chord's name is read through it below.
    // Taking a chord out of the list must therefore not destroy the chord itself.
    const auto before = Chords().UserChords();
    const std::string id = before.at(c.index)->Id();
    Press(c.index);
    OpenLibrary();
    Edit(Edits::Delete);
    ASSERT_EQ(Chords().UserChords().size(), before.size() - 1);
    auto* message = Shown();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{before.at(c.index)->FullName() + " deleted. Undo?"});
    RunFor(c.after);
    // Taps only while a message is there and still offers its action. In the late case there may
    // be nothing to tap, and what counts is that the list stays one chord short.
    if (auto* still = Shown(); still && still->OffersAction()) {
        // The finger aims at the centre of the drawn text, whose bounds depend on how long the
        // chord's name makes it.
        const auto at = still->GetGameObject().GetComponentInChildren<Platform::TextMesh>()->WorldBounds().center;
        Tap(1, {at.x, at.y});
        Frames(1);
    }
    if (c.restores) {
        // The elements are compared in order, so a chord put back at the end instead of at its old
        // index fails here.
        EXPECT_EQ(Chords().UserChords(), before);
        EXPECT_EQ(Button(c.index).GetChord()->Id(), id) << "back on its own button";
        EXPECT_EQ(Captions().size(), before.size());
        EXPECT_EQ(ActiveId(), "none") << "put back, not pressed";
        // The store is read from the data directory by a separate object, so pending writes have
        // to be finished first.
        Platform::PlayerPrefs::WaitForSaves();
        EXPECT_NE(Platform::KeyValueStore(dataDir.Path()).GetString("UserChordsData").find(id), std::string::npos);
        // Once only.
        EXPECT_EQ(Shown(), nullptr);
    } else {
        EXPECT_EQ(Chords().UserChords().size(), before.size() - 1);
        EXPECT_EQ(Captions().size(), before.size() - 1);
    }
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
}

// 5.5 seconds still restores the chord while the message fades; at 7.5 the offer has gone.
// GoogleTest uses the names as part of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ChordsPanelUndoTest,
                         testing::Values(UndoCase{"FirstAtOnce", 0, 0.1, true},
                                         UndoCase{"MiddleAfterFourSeconds", 3, 4.9, true},
                                         UndoCase{"LastWhileFading", 5, 5.5, true}, UndoCase{"TooLate", 2, 7.5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChordsPanelTest, KeepingTheLastChordOffersNoUndo)
{
    OpenWith({});
    while (Chords().UserChords().size() > 1) {
        ASSERT_TRUE(Chords().RemoveUserChord(Chords().UserChords().back()));
    }
    Panel().RefreshPanelView();
    // The one remaining chord has to be pressed, or the delete would be refused for having no
    // selection.
    Press(0);
    OpenLibrary();
    Edit(Edits::Delete);
    auto messages = engine->FindObjectsOfType<Quorvel::Guitar::UIMessage>();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_FALSE(messages.back()->OffersAction());
}

TEST_F(ChordsPanelTest, TheUserListAfterAddAndDeleteSurvivesARestart)
{
    OpenWith({});
    OpenLibrary();
    Choose("F#", "m7");
    Edit(Edits::Add);
    // Choosing F presses its button, and the delete acts on the pressed chord. The chords behind
    // it then move up by one, so F#m7, added at index 6, is at index 5 for the press below.
    Choose("F", "");
    Edit(Edits::Delete);
    Press(5);
    const std::vector<std::string> expected{"G7", "C", "E7", "Dm", "Am", "F#m7"};
    EXPECT_EQ(Captions(), expected);

    // Nothing held from before the restart is used afterwards; the panel and its buttons are
    // looked up again.
    Restart();
    StartToPlayScene();
    Frames(3);
    ASSERT_NE(engine->FindObjectOfType<ChordsPanel>(), nullptr);
    EXPECT_EQ(Captions(), expected);
    EXPECT_EQ(ActiveId(), "F#;m7;1");
    EXPECT_EQ(Button(5).state(), BUTTON_STATE::ENABLE);
}

TEST_F(ChordsPanelTest, ALibraryEntryIsChosenWhenTheFingerLiftsNotWhenItComesDown)
{
    OpenWith({});
    Press(5);
    ASSERT_EQ(ActiveId(), "A;m;1");
    OpenLibrary();
    for (ChordLibraryUIList* list : {&Names(), &Keys()}) {
        auto* entry = VisibleUnchosenEntry(*list);
        ASSERT_NE(entry, nullptr);
        // Joins library choice and active chord, such as "A;m A;m;1", so a change in either one
        // shows. It is read anew for each list, because the choice made in the first list stays in
        // force.
        const std::string before = Chosen();
        const auto at = entry->GetGameObject().Position();
        Touch(1, Phase::Began, {at.x, at.y});
        // The finger rests for three frames, so a choice made late but still before the lift would
        // be caught too.
        Frames(3);
        EXPECT_EQ(Chosen(), before) << entry->TextValue() << ": nothing yet";
        Touch(1, Phase::Ended, {at.x, at.y});
        Frames(1);
        EXPECT_EQ(list->ActiveButtonValue(), entry->TextValue());
        EXPECT_NE(Chosen(), before);
    }
}

struct EntryDragCase {
    const char* name;
    // True drags the key-note list, false the name list. The sign of `by` gives the direction, up
    // being positive.
    bool keys;
    float by;
};

class ChordsPanelEntryDragTest : public ChordsPanelTest, public testing::WithParamInterface<EntryDragCase> { };

TEST_P(ChordsPanelEntryDragTest, ADragThatStartsOnAnEntryScrollsAndChoosesNothing)
{
    OpenWith({});
    Press(5);
    OpenLibrary();
    auto& list = GetParam().keys ? Keys() : Names();
    // Half-way down, so there is room to scroll either way.
    float first = 0;
    float last = 0;
    list.getFirstRowLocalPositionConstAndLastRowLocalPositionConst(first, last);
    auto* rows = list.GetGameObject().Child(0);
    auto at = rows->Position();
    at.y = (first + last) / 2;
    rows->SetPosition(at);
    Frames(1);
    auto* entry = VisibleUnchosenEntry(list);
    ASSERT_NE(entry, nullptr);
    const std::string before = Chosen();
    // Read after the list has been placed and a frame has run, so a difference at the end comes
    // from the drag alone.
    const float listY = rows->Position().y;
    const auto from = entry->GetGameObject().Position();
    Drag({from.x, from.y}, {0, GetParam().by});
    EXPECT_EQ(Chosen(), before) << entry->TextValue();
    EXPECT_EQ(Button(5).state(), BUTTON_STATE::ENABLE) << "the pressed chord button stays pressed";
    EXPECT_NE(rows->Position().y, listY) << "the drag scrolled";
}

INSTANTIATE_TEST_SUITE_P(Cases, ChordsPanelEntryDragTest,
                         testing::Values(EntryDragCase{"KeysUp", true, 1.2f}, EntryDragCase{"KeysDown", true, -1.2f},
                                         EntryDragCase{"NamesUp", false, 1.2f},
                                         EntryDragCase{"NamesDown", false, -1.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChordsPanelTest, ATapWhereAScrolledListHidesAnEntryChoosesNothing)
{
    OpenWith({});
    Press(5);
    OpenLibrary();
    const auto& camera = *Platform::Camera::Main();
    // The orthographic size is half the view's height, so the camera's centre plus or minus it
    // gives the top and bottom of the screen.
    const float screenTop = camera.GetGameObject().Position().y + camera.orthographicSize;
    const float screenBottom = camera.GetGameObject().Position().y - camera.orthographicSize;
    int hiddenTapped = 0;
    for (ChordLibraryUIList* list : {&Names(), &Keys()}) {
        ScrollToEnd(*list);
        Frames(1);
        // Collected before the first tap and used even after the library has been closed and
        // opened again, so this relies on the lists keeping their entry objects when the panel
        // closes.
        std::vector<ChordLibraryButton*> hidden;
        for (const auto& ref : list->Entries()) {
            const auto at = ref->GetGameObject().Position();
            const auto window = Window(*list);
            // Only entries outside the window but still on the screen matter: those further out
            // are beyond the reach of a finger.
            if ((at.y > window.Max().y || at.y < window.Min().y) && at.y < screenTop && at.y > screenBottom) {
                hidden.push_back(ref.Get());
            }
        }
        for (ChordLibraryButton* entry : hidden) {
            if (!Panel().IsOpen()) {
                // The tap reached what lies there, such as the close button: open again and scroll back.
                OpenLibrary();
                ScrollToEnd(*list);
                Frames(1);
            }
            // Read after a possible reopening, because showing the library sets the lists to the
            // active chord and may itself alter what is chosen.
            const std::string before = Chosen();
            const auto at = entry->GetGameObject().Position();
            Tap(1, {at.x, at.y});
            Frames(1);
            EXPECT_EQ(Chosen(), before) << entry->TextValue() << " at y " << at.y;
            EXPECT_NE(list->ActiveButtonValue(), entry->TextValue());
            ++hiddenTapped;
        }
    }
    // Without this check the test would pass with no tap made at all, for example if the lists
    // grew short enough to fit their windows.
    EXPECT_GT(hiddenTapped, 2) << "the lists are long enough to hide entries";
}

// Rows scrolled below a list's window lay over the Delete button and took its taps: the chosen entry
// changed, the pressed chord was released, and nothing was deleted or said.
TEST_F(ChordsPanelTest, DeleteDeletesTheTappedChordWhereverTheListsAreScrolled)
{
    OpenWith({});
    OpenLibrary();
    auto* remove = Panel().GetGameObject().FindInDescendants("DeleteButton");
    ASSERT_NE(remove, nullptr);
    for (const float share : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        for (ChordLibraryUIList* list : {&Names(), &Keys()}) {
            float first = 0;
            float last = 0;
            list->getFirstRowLocalPositionConstAndLastRowLocalPositionConst(first, last);
            auto* rows = list->GetGameObject().Child(0);
            auto at = rows->Position();
            // Goes evenly from one limit to the other: with limits 0 and 8, a share of 0.25 puts
            // the rows at 2. Both lists get the same share in a round.
            at.y = first + (last - first) * share;
            rows->SetPosition(at);
        }
        Frames(1);
        if (Chords().UserChords().size() < 2) {
            OpenWith({{"B", "m"}});
            OpenLibrary();
        }
        // Each delete moves the other chords up, so button 0 always has the next chord to remove:
        // from six chords, the five rounds begin with 6, 5, 4, 3 and 2. The delete also releases
        // its chord, so this press activates instead of releasing.
        Press(0);
        const std::string pressed = ActiveId();
        ASSERT_NE(pressed, "none");
        const std::size_t count = Chords().UserChords().size();
        const auto where = remove->Position();
        Tap(1, {where.x, where.y});
        Frames(1);
        EXPECT_EQ(Chords().UserChords().size(), count - 1) << "scrolled " << share;
        const auto& now = Chords().UserChords();
        // The smaller count alone would also fit the loss of a wrong chord, so the pressed one is
        // looked for by its id.
        EXPECT_TRUE(std::none_of(now.begin(), now.end(), [&](const auto* c) { return c->Id() == pressed; })) << share;
    }
}

TEST_F(ChordsPanelTest, TheLibraryButtonHidesTheSettingsPanelAndTheCloseButtonClosesTheLibrary)
{
    OpenWith({});
    auto* settings = Quorvel::Guitar::SettingsPanel::Instance();
    ASSERT_NE(settings, nullptr);
    settings->Show();
    Frames(30);
    // Makes sure the settings were really showing; otherwise finding them hidden later would prove
    // nothing.
    ASSERT_TRUE(settings->GetGameObject().ActiveInHierarchy());
    // The panel may lie over the menu: the entry's click goes to the GUI manager as a tap would send it.
    auto* open = LibraryButton();
    engine->FindObjectOfType<Quorvel::Guitar::ChordModeGUIManager>()->UIButtonTouchHandler(open);
    Frames(60);
    EXPECT_FALSE(settings->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(Panel().IsOpen());
    auto* close = Panel().GetGameObject().FindInDescendants("CloseButton");
    ASSERT_NE(close, nullptr);
    const auto at = close->Position();
    // Closing goes through a real tap, so it also shows that the button can be reached on the
    // screen with the library open.
    Tap(0, {at.x, at.y});
    Frames(1);
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
}

} // namespace
} // namespace ChordsPanelTest
