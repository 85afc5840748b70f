// Long random use of the chord screen, as a person would tap it: chord buttons, the library opened and
// closed, entries chosen, lists scrolled and flung, Add, Delete and its Undo, the screen left and opened
// again. After every step the chord buttons, the pressed button, the chords manager and the stored list
// must tell the same story, and a Delete of a pressed chord must delete it.
//
// QUORVEL_RANDOM_USE_SECONDS runs it for that long (wall clock) instead of its short form of 400 actions;
// QUORVEL_RANDOM_USE_SEED picks the seed (default 1). The build's ctest runs two minutes of it.

#include "app/SerializationExtensions.h"
#include "chords/ChordButton.h"
#include "chords/ChordLibraryButton.h"
#include "chords/ChordLibraryEditButton.h"
#include "chords/ChordLibraryUIList.h"
#include "chords/ChordModeFixture.h"
#include "chords/ChordModeGUIManager.h"
#include "chords/ChordsPanel.h"
#include "chords/UIMessage.h"
#include "chords/UserChordsData.h"
#include "localization/LocalizationManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/io/KeyValueStore.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/TextMesh.h"
#include "ui/UIDownMenuButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace ChordsRandomUseTest {
namespace {

using Quorvel::Guitar::ChordButton;
using Quorvel::Guitar::ChordLibraryButton;
using Quorvel::Guitar::ChordLibraryEditButton;
using Quorvel::Guitar::ChordLibraryUIList;
using Quorvel::Guitar::ChordsPanel;
using Quorvel::Guitar::UserChordsData;
using Quorvel::QuorvelGUI::BUTTON_STATE;

// CheckAgreement reads this key through PlayerPrefs, and the end of Run reads it again straight
// from the data directory, so both must name the same entry.
constexpr std::string_view UserChordsKey = "UserChordsData";

// An unset or empty variable gives the fallback. Text that does not start with a number reads as
// 0, because atof reports no error: for the seconds that means the short form, for the seed it
// means seed 0.
double EnvNumber(const char* name, double fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::atof(text) : fallback;
}

class ChordsRandomUseTest : public TestSupport::ChordModeFixture {
protected:
    // Nothing here listens to the sound, and hours of it kept would fill the memory.
    ChordsRandomUseTest()
    {
        auto& audio = Platform::Audio::Get();
        audio.Attach(std::make_unique<Platform::SilentAudioOutput>(audio.Engine().Renderer()));
        capture = nullptr;
    }

    enum class Action { ChordButton, OpenLibrary, CloseLibrary, Entry, Scroll, Add, Delete, Undo, Wait, Reopen };

    static ChordsPanel& Panel() { return *Platform::Engine::Get().FindObjectOfType<ChordsPanel>(); }
    static ChordLibraryUIList& List(std::string_view name)
    {
        return *Panel().GetGameObject().FindInDescendants(name)->GetComponent<ChordLibraryUIList>();
    }
    // Keeps the order of ChordButtons(), since CheckAgreement compares the shown chords with the
    // model place by place.
    static std::vector<ChordButton*> ShownButtons()
    {
        std::vector<ChordButton*> shown;
        for (const auto& ref : Panel().ChordButtons()) {
            if (ref->GetGameObject().ActiveSelf()) {
                shown.push_back(ref.Get());
            }
        }
        return shown;
    }
    static std::vector<std::string> Ids(const std::vector<const Quorvel::Guitar::Chord*>& chords)
    {
        std::vector<std::string> ids;
        for (const auto* chord : chords) {
            ids.push_back(chord->Id());
        }
        return ids;
    }
    // An empty string stands for no active chord, as it does in modelActive, so the two can be
    // compared directly.
    static std::string ActiveId()
    {
        const auto* chord = Chords().ActiveChord();
        return chord ? chord->Id() : "";
    }
    static Platform::Vector2 At(const Platform::GameObject& object) { return object.Position().XY(); }
    static ChordLibraryEditButton* Edit(ChordLibraryEditButton::ButtonTypes type)
    {
        for (auto* button : Platform::Engine::Get().FindObjectsOfType<ChordLibraryEditButton>()) {
            if (button->buttonType == type) {
                return button;
            }
        }
        return nullptr;
    }
    /// The messages on screen now, newest last.
    static std::vector<Quorvel::Guitar::UIMessage*> Messages()
    {
        return Platform::Engine::Get().FindObjectsOfType<Quorvel::Guitar::UIMessage>();
    }
    // Compares the text on screen with the localized string for the id. An id without a string is
    // looked for as its own text.
    static bool MessageShown(const std::string& id)
    {
        const auto text = Quorvel::Utils::Localization::LocalizationManager::Instance().GetStringFromResources(id);
        for (auto* message : Messages()) {
            if (message->GetGameObject().GetComponentInChildren<Platform::TextMesh>()->text == text.value_or(id)) {
                return true;
            }
        }
        return false;
    }

    // Serves the failure message of ChooseEntry, which must ask before the tap because the tap can
    // change what lies there.
    static std::string HitName(Platform::Vector2 at)
    {
        const auto hit = Platform::Input::HitAt(View().WorldToScreenPoint({at.x, at.y, 0}));
        return hit.target ? hit.target->Name() : "nothing";
    }

    // Adds to the frame total printed at the end of Run. Frames run directly, such as those
    // between the moves in Scroll, are not in that total.
    void Step(int count = 1)
    {
        Frames(count);
        frames += count;
    }

    /// The chords panel, the manager and the stored list agree, and the pressed button is the active chord's.
    void CheckAgreement(const std::string& context)
    {
        ++checks;
        const auto ids = Ids(Chords().UserChords());
        ASSERT_EQ(ids, model) << context;
        ASSERT_EQ(ActiveId(), modelActive) << context;
        std::vector<std::string> shown;
        std::vector<std::string> pressed;
        for (auto* button : ShownButtons()) {
            shown.push_back(button->GetChord()->Id());
            if (button->state() == BUTTON_STATE::ENABLE) {
                pressed.push_back(button->GetChord()->Id());
            }
        }
        ASSERT_EQ(shown, model) << context;
        if (modelActive.empty()) {
            // The streamed part is evaluated only when the assertion fails, and then pressed holds
            // at least one id, so front() is valid.
            ASSERT_TRUE(pressed.empty()) << context << ": pressed " << pressed.front();
        } else {
            // Comparing whole lists also catches a second pressed button, not just a wrong one.
            ASSERT_EQ(pressed, std::vector<std::string>{modelActive}) << context;
        }
        const auto stored = Quorvel::Utils::SerializationExtensions::LoadFromPlayerPrefs<UserChordsData>(UserChordsKey);
        if (stored) {
            ASSERT_EQ(stored->chordsIdsList, model) << context;
            ASSERT_EQ(stored->activeChordId.value_or(""), modelActive) << context;
        } else {
            ASSERT_EQ(model, defaults) << context << ": nothing stored yet, so the list is the default one";
        }
    }

    /// A message that offers Undo under the point, if one is there.
    static Quorvel::Guitar::UIMessage* OfferAt(Platform::Vector2 at)
    {
        const auto hit = Platform::Input::HitAt(View().WorldToScreenPoint({at.x, at.y, 0}));
        auto* message = hit.target ? hit.target->GetComponent<Quorvel::Guitar::UIMessage>() : nullptr;
        return message && message->OffersAction() ? message : nullptr;
    }

    /// A tap at the point; false when a message offering Undo lay over it and took the tap instead.
    bool TapAt(Platform::Vector2 at)
    {
        // Looked up before the tap, because the tap itself may use up the message and the offer
        // could no longer be found.
        const bool undo = OfferAt(at) != nullptr;
        Tap(1, at);
        Step(2);
        if (undo) {
            ExpectUndo();
        }
        // On false the caller must leave out the effect it expected from its own tap: the touch
        // went to the message, and ExpectUndo has already updated the model.
        return !undo;
    }

    // Applies an Undo to the model. The chord returns unless it is back in the list already or the
    // list holds 12, and modelActive stays as it was, so the chord comes back unpressed. An old
    // index past the end is cut to the size: index 5 with three chords left inserts at 3, the end.
    void ExpectUndo()
    {
        if (undoable && std::find(model.begin(), model.end(), undoable->id) == model.end() && model.size() < 12) {
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(std::min(undoable->index, model.size())),
                         undoable->id);
            ++undos;
        }
        // Cleared even when nothing was inserted, so a later tap on an offer cannot bring the same
        // chord back twice.
        undoable.reset();
    }

    /// The chord the library's two lists choose now; empty when it is not in the library.
    std::string LibraryChordId() const { return Panel().LibaryKeyNote() + ";" + Panel().LibaryChordName() + ";1"; }
    /// Whether the library holds the chord its two lists choose now.
    static bool InLibrary()
    {
        const auto names = Chords().GetChordNamesArray(Panel().LibaryKeyNote());
        return std::find(names.begin(), names.end(), Panel().LibaryChordName()) != names.end();
    }
    /// What choosing in the library leaves active: the first user chord with the library's key and name.
    void ExpectLibrarySelection()
    {
        // A library choice that is not among the user's chords leaves none active, so a button
        // pressed before is expected to come up.
        const std::string id = LibraryChordId();
        modelActive = std::find(model.begin(), model.end(), id) != model.end() ? id : "";
    }

    // Needs two taps, one on the menu if it is closed and one on its library entry. An Undo offer
    // may take either of them; the method then gives up without a failure and the library stays
    // closed, so callers cannot count on it being open.
    void OpenLibraryFromMenu()
    {
        auto& menu = *Platform::Engine::Get().FindObjectOfType<Quorvel::Guitar::UIDownMenuButton>();
        if (!menu.IsOpen()) {
            if (!TapAt(At(menu.GetGameObject()))) {
                return;
            }
            // Lets the menu finish opening before its entry is looked up and tapped at its
            // position.
            Step(30);
        }
        Quorvel::QuorvelGUI::UIBaseButton* entry = nullptr;
        for (auto* button : Platform::Engine::Get().FindObjectsOfType<Quorvel::QuorvelGUI::UIBaseButton>()) {
            if (button->buttonClickAction == Quorvel::QuorvelGUI::GUIModel::GuiActions::ChordsLibrary) {
                entry = button;
            }
        }
        ASSERT_NE(entry, nullptr);
        if (!TapAt(At(entry->GetGameObject()))) {
            return;
        }
        Step(2);
        ASSERT_TRUE(Panel().IsOpen());
        // Opening follows the active chord, which the library then chooses.
    }

    // Picks an entry from one of the two lists at random and taps it. The model follows only if
    // the tap reached the entry and the entry was not the chosen one already.
    void ChooseEntry(std::mt19937& random)
    {
        auto& list = List(random() % 2 ? ChordsPanel::KeysListName : ChordsPanel::NamesListName);
        const auto window = list.GetGameObject().GetComponent<Platform::BoxCollider2D>()->WorldBounds();
        std::vector<ChordLibraryButton*> visible;
        for (const auto& ref : list.Entries()) {
            const float y = ref->GetGameObject().Position().y;
            // Only entries whose centre lies more than 0.35 inside the window's upper and lower
            // edges count as visible, so the tap does not land on a half-hidden one.
            if (y < window.Max().y - 0.35f && y > window.Min().y + 0.35f) {
                visible.push_back(ref.Get());
            }
        }
        if (visible.empty()) {
            return;
        }
        auto* entry = visible[random() % visible.size()];
        // Tapping the chosen entry again must change nothing. After Add, for example, the new
        // chord is in the model but not active, and calling ExpectLibrarySelection here would
        // wrongly expect it to be pressed.
        const bool wasChosen = list.ActiveButtonValue() == entry->TextValue();
        const std::string under = HitName(At(entry->GetGameObject()));
        if (!TapAt(At(entry->GetGameObject())) || wasChosen) {
            return;
        }
        ASSERT_EQ(list.ActiveButtonValue(), entry->TextValue())
            << "a tap on a visible entry chooses it; under the finger: " << under << ", its collider "
            << (entry->GetGameObject().GetComponent<Platform::BoxCollider2D>()->IsActiveAndEnabled() ? "on" : "off");
        ExpectLibrarySelection();
    }

    void Scroll(std::mt19937& random)
    {
        auto& list = List(random() % 2 ? ChordsPanel::KeysListName : ChordsPanel::NamesListName);
        const auto window = list.GetGameObject().GetComponent<Platform::BoxCollider2D>()->WorldBounds();
        std::uniform_real_distribution<float> along(window.Min().y + 0.3f, window.Max().y - 0.3f);
        const Platform::Vector2 from{window.center.x, along(random)};
        // A touch that begins on an Undo offer would go to the message instead of the list.
        if (OfferAt(from)) {
            return;
        }
        // Far enough to be a drag, not a tap.
        const float by = std::uniform_real_distribution<float>(0.5f, 3)(random) * (random() % 2 ? 1.0f : -1.0f);
        // One frame passes before each move, so the number of moves sets the speed: a drag of 3
        // units takes a single jump with 1 move, but 0.25 a frame with 12.
        const int moves = 1 + static_cast<int>(random() % 12);
        Touch(1, Phase::Began, from);
        for (int i = 1; i <= moves; ++i) {
            Frames(1);
            Touch(1, Phase::Moved, {from.x, from.y + by * static_cast<float>(i) / static_cast<float>(moves)});
        }
        Touch(1, Phase::Ended, {from.x, from.y + by});
        // Waits 0 to 39 frames, so the next action may start soon after the finger lifts or well
        // after it.
        Step(static_cast<int>(random() % 40));
    }

    // Taps Delete and expects one of three outcomes: a message when no chord is pressed, a refusal
    // that still unpresses the chord when it is the last one, or its removal. It is also called
    // outside Run, so it compares the list itself at the end.
    void Delete()
    {
        auto* button = Edit(ChordLibraryEditButton::ButtonTypes::Delete);
        ASSERT_NE(button, nullptr);
        const auto before = model;
        const std::string active = modelActive;
        if (!TapAt(At(button->GetGameObject()))) {
            return;
        }
        if (active.empty()) {
            EXPECT_TRUE(MessageShown("Chord try delete"));
        } else if (model.size() < 2) {
            EXPECT_TRUE(MessageShown("Chord min"));
            modelActive.clear();
        } else {
            // The search finds the chord, because the last CheckAgreement saw it pressed on a
            // shown button and the shown buttons equal the model.
            const auto at = std::find(model.begin(), model.end(), active);
            // The index is taken before the erase. With G, C, D and C pressed it is 1; the model
            // becomes G, D, and an Undo puts C back between them.
            undoable = Undoable{active, static_cast<std::size_t>(at - model.begin())};
            model.erase(at);
            modelActive.clear();
            ++deletes;
        }
        ASSERT_EQ(Ids(Chords().UserChords()), model) << "Delete of " << active << " deletes it";
    }

    // Taps the newest message even if it offers nothing. TapAt looks for the offer and changes the
    // model only when there is one.
    void Undo()
    {
        auto messages = Messages();
        if (!messages.empty()) {
            TapAt(At(messages.back()->GetGameObject()));
        }
    }

    void PrintHistory() const
    {
        for (const auto& action : history) {
            std::cout << "  " << action << "\n";
        }
    }

    // Plays random actions against the app and mirrors each expected effect in the model, then
    // compares the two. It stops at the first failure and prints the latest actions and the seed,
    // which replays the same draws.
    void Run(double seconds, int leastActions, unsigned seed)
    {
        std::mt19937 random(seed);
        // The model starts from what the app shows rather than from a fixed list, so a change of
        // the default chords does not break the test.
        model = Ids(Chords().UserChords());
        defaults = model;
        modelActive = ActiveId();
        CheckAgreement("start");
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        const std::vector<std::pair<Action, int>> weights = {
            {Action::ChordButton, 14}, {Action::OpenLibrary, 4}, {Action::CloseLibrary, 3}, {Action::Entry, 14},
            {Action::Scroll, 8},       {Action::Add, 6},         {Action::Delete, 6},       {Action::Undo, 3},
            {Action::Wait, 3},         {Action::Reopen, 1}};
        // Each action stands in the table as often as its weight, 62 places in all, so an even
        // draw gives a chord button 14 times in 62 and a reopen once.
        std::vector<int> table;
        for (const auto& [action, weight] : weights) {
            table.insert(table.end(), static_cast<std::size_t>(weight), static_cast<int>(action));
        }
        // Goes on until both limits are met. With 0 seconds the time is already up and the count
        // alone decides; with a long time the count is soon passed.
        while (actions < leastActions || std::chrono::steady_clock::now() < until) {
            const auto action = static_cast<Action>(table[random() % table.size()]);
            ++actions;
            // Actions that need the library open, or closed, do nothing in the other state. They
            // still count as actions and enter the history with an empty name, as Wait does.
            const bool open = Panel().IsOpen();
            std::string name;
            switch (action) {
            case Action::ChordButton: {
                const auto shown = ShownButtons();
                // The modulo needs at least one shown button. Delete's refusal to take the last
                // chord keeps one there.
                auto* button = shown[random() % shown.size()];
                const std::string id = button->GetChord()->Id();
                if (TapAt(At(button->GetGameObject()))) {
                    // Pressing the active chord releases it; pressing another moves the press to
                    // that one.
                    modelActive = modelActive == id ? "" : id;
                }
                name = "press " + id;
                break;
            }
            case Action::OpenLibrary:
                if (!open) {
                    OpenLibraryFromMenu();
                    name = "open";
                }
                break;
            case Action::CloseLibrary:
                if (open) {
                    if (TapAt(At(*Panel().GetGameObject().FindInDescendants("CloseButton")))) {
                        ASSERT_FALSE(Panel().IsOpen());
                    }
                    name = "close";
                }
                break;
            case Action::Entry:
                if (open) {
                    ChooseEntry(random);
                    name = "choose " + LibraryChordId();
                }
                break;
            case Action::Scroll:
                if (open) {
                    Scroll(random);
                    name = "scroll";
                }
                break;
            case Action::Add:
                if (open) {
                    const std::string id = LibraryChordId();
                    // TapAt stands first so that the tap is made in any case, also when the chord
                    // is a duplicate, not in the library or the thirteenth. The list must then
                    // stay as it is. A successful Add leaves the active chord alone.
                    if (TapAt(At(Edit(ChordLibraryEditButton::ButtonTypes::Add)->GetGameObject())) && InLibrary() &&
                        std::find(model.begin(), model.end(), id) == model.end() && model.size() < 12) {
                        model.push_back(id);
                        ++adds;
                    }
                    name = "add " + id;
                }
                break;
            case Action::Delete:
                if (open) {
                    Delete();
                    name = "delete";
                }
                break;
            case Action::Undo:
                Undo();
                name = "undo";
                break;
            case Action::Wait: Step(static_cast<int>(random() % 400)); break;
            case Action::Reopen:
                OpenChords();
                // A new screen starts with the library closed and the stored active chord pressed.
                name = "reopen";
                break;
            }
            // The last few actions only, for the report of a failure.
            if (history.size() == 12) {
                history.pop_front();
            }
            history.push_back(name);
            // An ASSERT in a helper returns from that helper only, so the loop has to ask for
            // failures itself. HasFailure also catches the EXPECT checks in Delete.
            if (HasFatalFailure() || HasFailure()) {
                PrintHistory();
                FAIL() << "at action " << actions << " (" << name << "), seed " << seed;
            }
            CheckAgreement("action " + std::to_string(actions) + " " + name);
            if (HasFatalFailure()) {
                PrintHistory();
                FAIL() << "seed " << seed;
            }
        }
        // On disk as in memory.
        Platform::PlayerPrefs::WaitForSaves();
        // Parses the saved text through a KeyValueStore of its own instead of the PlayerPrefs path
        // used during the run. The wait above must come first, or a save still under way could be
        // missed.
        const auto onDisk = Quorvel::Utils::SerializationExtensions::XmlDeserializeFromString<UserChordsData>(
            Platform::KeyValueStore(dataDir.Path()).GetString(std::string(UserChordsKey)));
        ASSERT_EQ(onDisk.chordsIdsList, model);
        std::cout << "random use, seed " << seed << ": " << actions << " actions over " << frames << " frames, "
                  << checks << " checks, " << adds << " adds, " << deletes << " deletes, " << undos << " undos\n";
        RecordProperty("actions", actions);
        RecordProperty("checks", checks);
        RecordProperty("deletes", deletes);
    }

    // A deleted chord and its place in the model before the delete.
    struct Undoable {
        std::string id;
        std::size_t index;
    };

    // The expected ids in the order of the buttons.
    std::vector<std::string> model;
    std::deque<std::string> history;
    std::vector<std::string> defaults;
    std::string modelActive;
    // Holds just the latest delete; a new one replaces it.
    std::optional<Undoable> undoable;
    int actions = 0;
    long frames = 0;
    int checks = 0;
    int adds = 0;
    int deletes = 0;
    int undos = 0;
};

TEST_F(ChordsRandomUseTest, ButtonsManagerAndStoreAgreeAfterEveryStepAndDeleteKeepsDeleting)
{
    OpenChords();
    const double seconds = EnvNumber("QUORVEL_RANDOM_USE_SECONDS", 0);
    const auto seed = static_cast<unsigned>(EnvNumber("QUORVEL_RANDOM_USE_SEED", 1));
    Run(seconds, 400, seed);
    // A failed ASSERT in Run ends Run but not this test, and the steps below need a model that
    // still matches the app.
    if (HasFailure()) {
        return;
    }
    // Still deleting at the end: once every message is gone, press a chord, open the library, delete it.
    Step(600);
    if (!Panel().IsOpen()) {
        OpenLibraryFromMenu();
    }
    // With a single chord Delete refuses, so there would be nothing to prove.
    if (model.size() < 2) {
        GTEST_SKIP() << "one chord left";
    }
    TapAt(At(ShownButtons().front()->GetGameObject()));
    // If the first chord was active, the tap released it and a second tap presses it again. With
    // G, C and G active this goes to none and back to G; with C active one tap is enough. Either
    // way the first chord ends up pressed.
    modelActive = modelActive == model.front() ? "" : model.front();
    if (modelActive.empty()) {
        TapAt(At(ShownButtons().front()->GetGameObject()));
        modelActive = model.front();
    }
    // Copied for the closing line, since Delete clears modelActive.
    const std::string last = modelActive;
    const std::size_t count = model.size();
    Delete();
    CheckAgreement("the last delete");
    ASSERT_EQ(model.size(), count - 1);
    std::cout << "the last Delete deleted " << last << ", " << model.size() << " chords left\n";
}

} // namespace
} // namespace ChordsRandomUseTest
