/*
 * Takes the app through its start and its scene changes and checks what the manager does at each
 * stage. OpenSplash has the advertising service asked to start; FireInit gives its answer, upon
 * which the manager appears, reads or defaults the settings, counts the launch and requests a play
 * mode. The next frame loads that scene, and FireFullScreen answers the ad attempt, which takes
 * the loading screen away. The tests move these stages by hand, so the order of the Fire and
 * Frames calls matters. What must outlast a run is read from disk, and Restart begins another run
 * over the same folder.
 */
#include "app/GameManager.h"
#include "app/AppFixture.h"
#include "app/GUISceneManager.h"
#include "app/LoadingScreenController.h"
#include "chords/UIMessage.h"
#include "content/scenes/MainCamera.h"
#include "content/templates/GameManagerTemplate.h"
#include "platform/input/InputSource.h"
#include "platform/render/TextMesh.h"
#include "strumming/StrummingController.h"

#include <fstream>
#include <gmock/gmock.h>
#include <iterator>

#include <string>
#include <vector>

namespace GameManagerTest {
namespace {

using Platform::LogLevel;
using Quorvel::Guitar::LoadingScreenController;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A GUI manager that ignores button touches; it only has to be there for the manager's lookup by
// base class to find it.
class TestGuiManager : public Quorvel::QuorvelGUI::GUISceneManager {
public:
    void UIButtonTouchHandler(Quorvel::QuorvelGUI::UIBaseButton*) override { }
};

class GameManagerTest : public TestSupport::AppFixture {
protected:
    static GameManager* Manager() { return GameManager::ExistingInstance(); }

    // True includes inactive objects, so the screen is found while it is hidden as well.
    LoadingScreenController* LoadingScreen() const { return engine->FindObjectOfType<LoadingScreenController>(true); }
    bool LoadingScreenVisible() const
    {
        // False both before any loading screen exists and while the one there is inactive, itself
        // or through a parent.
        const auto* screen = LoadingScreen();
        return screen && screen->GetGameObject().ActiveInHierarchy();
    }

    /// The stored defaults as a first start leaves them: the launch counted once.
    static std::vector<std::optional<std::string>> FirstStartValues(bool lowMemory = false)
    {
        std::vector<std::optional<std::string>> values;
        for (const auto text : Settings::DefaultValues(lowMemory)) {
            values.emplace_back(std::string(text));
        }
        // The default is "0", and the start has added its one before anything is compared.
        values[static_cast<std::size_t>(Names::LaunchCounter)] = "1";
        return values;
    }
};

TEST_F(GameManagerTest, AFirstStartSavesTheDefaultsBeforeTheFirstSceneLoadsAndOpensChordMode)
{
    OpenSplash();
    ASSERT_TRUE(ads->initArguments.has_value());
    EXPECT_EQ(ads->initArguments->maxWaitSeconds, 7.0f);
    EXPECT_FALSE(ads->initArguments->showFullScreenAfterInit);
    EXPECT_EQ(ads->initArguments->minSecondsBetweenFullScreenAds, 60.0f);
    EXPECT_FALSE(ads->initArguments->designedForFamilies);
    EXPECT_EQ(Manager(), nullptr) << "nothing starts before the advertising service answers";

    // The manager appears within this call. The scene it asks for loads only in the next frame,
    // which is why the splash scene is still the active one below.
    ads->FireInit();
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Debug, "Settings not loaded From Player Prefs"), 1);
    EXPECT_EQ(engine->ActiveSceneName(), "SplashScreenScene");
    // Compares the whole stored text with a serialized default record that differs only in its
    // counter, so a single other changed value would show.
    EXPECT_EQ(StoredSettingsText(), RecordWith(Names::LaunchCounter, "1")) << "saved, on disk, before any load";
    EXPECT_TRUE(LoadingScreenVisible());
    EXPECT_THAT(ads->calls, ElementsAre("InitializeBehindSplash", "HideBanner"));

    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "ChordModeScene");
    EXPECT_EQ(Manager()->CurrentScene(), Scenes::ChordModeScene);
    EXPECT_TRUE(LoadingScreenVisible()) << "until the ad attempt has answered";
    EXPECT_FALSE(ads->bannerShown);

    ads->FireFullScreen();
    EXPECT_FALSE(LoadingScreenVisible());
    EXPECT_EQ(log.Count(LogLevel::Debug, "Hide"), 1);
    // The order over the whole start: the banner is hidden when the load is requested, the ad is
    // tried once the scene has loaded, and the banner returns only after the ad's answer.
    EXPECT_THAT(ads->calls, ElementsAre("InitializeBehindSplash", "HideBanner", "TryShowFullScreenAd", "ShowBanner"));
    EXPECT_EQ(StoredValues(), FirstStartValues());
    // Nothing was stored yet: the settings and the user's chords each say so once.
    EXPECT_EQ(log.Count(LogLevel::Debug, "UserChordsData not loaded From Player Prefs"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "a first start is no fault";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GameManagerTest, EachStartAddsExactlyOneToTheLaunchCounter)
{
    // Each run reads what the one before it stored, so the counter gives 1, 2 and 3, both on disk
    // and in the running manager.
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        StartToPlayScene();
        EXPECT_EQ(StoredValue(Names::LaunchCounter), std::to_string(run));
        EXPECT_EQ(Manager()->Settings().GetIntValue(Names::LaunchCounter), run);
        Restart();
    }
    EXPECT_EQ(log.Count(LogLevel::Debug, "Settings not loaded From Player Prefs"), 1) << "only the first start";
}

TEST_F(GameManagerTest, TheLaunchCounterStopsAtItsLargestValueInsteadOfWrapping)
{
    // The second number is the largest a signed 32-bit integer holds. The first case takes the
    // last step up to it, and the second starts there and must stay.
    const std::pair<const char*, const char*> cases[] = {{"2147483646", "2147483647"}, {"2147483647", "2147483647"}};
    for (const auto& [stored, after] : cases) {
        SCOPED_TRACE(stored);
        StoreSettingsText(RecordWith(Names::LaunchCounter, stored));
        StartToPlayScene();
        EXPECT_EQ(StoredValue(Names::LaunchCounter), after);
        // No repair is logged, so the largest value itself still counts as readable and is not
        // replaced by the default.
        EXPECT_FALSE(log.Contains("Settings value LaunchCounter"));
        Restart();
    }
}

// What a start makes of a damaged stored record: what survives, what is reset and the exact log line.
TEST_F(GameManagerTest, ADamagedStoredRecordKeepsEverythingThatCanBeRead)
{
    using Values = std::vector<std::optional<std::string>>;
    // A user's own record: seven values differ from the defaults, and the app was started 41 times.
    Values user = FirstStartValues();
    // Gives a reference into the list, so the same helper reads an entry and overwrites it; the
    // name's position in the enum is the index.
    auto at = [](Values& values, Names name) -> std::optional<std::string>& {
        return values[static_cast<std::size_t>(name)];
    };
    at(user, Names::Vibrations) = "true";
    at(user, Names::MasterVolume) = "-6";
    at(user, Names::GuitarVolume) = "-3.5";
    at(user, Names::Tempo) = "90";
    at(user, Names::LastOpenMode) = "SoloModeScene";
    at(user, Names::RateUSPopUpStates) = "2";
    at(user, Names::LaunchCounter) = "41";
    // Fills the record's list directly, so that nil entries, unreadable texts and lists of the
    // wrong length can be stored too.
    auto text = [](const Values& values) {
        Settings record;
        record.values = values;
        return Quorvel::Utils::SerializationExtensions::XmlSerialize(record);
    };
    // Works on a copy of the user's list, so the cases stay independent; passing nullopt stores
    // the entry as nil.
    auto with = [&](Names name, std::optional<std::string> value) {
        Values values = user;
        at(values, name) = std::move(value);
        return values;
    };
    // Changes the first match only. The text sought must be present, because replace throws when
    // find has returned npos.
    auto replaced = [](std::string record, const std::string& from, const std::string& to) {
        return record.replace(record.find(from), from.size(), to);
    };
    // After a start: the launch counted, and the changed values.
    auto after = [&](Values values, std::vector<std::pair<Names, std::string>> changes) {
        // The user's 41 starts become 42. The changes are applied afterwards and can override
        // that: an unreadable counter falls back to 0, is counted once and ends as "1".
        at(values, Names::LaunchCounter) = "42";
        for (auto& [name, value] : changes) {
            at(values, name) = value;
        }
        return values;
    };
    // Drops the last value, RateUSPopUpStates, which is why that entry alone returns to its
    // default in the case of 14 values.
    Values fourteen = user;
    fourteen.pop_back();
    const Values defaults = FirstStartValues();
    // A damaged text is kept aside before the start saves over it; each case starts on an empty folder.
    const std::string kept =
        "; its stored text was kept as " + (dataDir.Path() / "prefs.xml.Settings.damaged").string();

    struct Case {
        const char* what;
        std::string stored;
        Values survives; // the whole stored list after the start
        std::string logLine;
    };
    // Damage to one value costs that value alone, and damage to the record as a whole gives the
    // defaults with a launch count of 1. Some rows expect no change besides the counter because
    // the user's value equals the default, as with Metronome "true" or GuitarSounds "Fuzz". A
    // number outside its range is treated like text that is no number: Tempo 0 lies below 40 and
    // becomes 120. An empty list also ends in defaults but is not kept aside, while a record
    // without a <values> element is.
    const Case cases[] = {
        {"MasterVolume abc", text(with(Names::MasterVolume, "abc")), after(user, {{Names::MasterVolume, "0"}}),
         "Settings value MasterVolume \"abc\" cannot be read as a number from -80 to 10; it takes its default \"0\""},
        {"GuitarVolume nan", text(with(Names::GuitarVolume, "nan")), after(user, {{Names::GuitarVolume, "0"}}),
         "Settings value GuitarVolume \"nan\" cannot be read as a number from -80 to 10; it takes its default \"0\""},
        {"Tempo with a fraction", text(with(Names::Tempo, "90.5")), after(user, {{Names::Tempo, "120"}}),
         "Settings value Tempo \"90.5\" cannot be read as a whole number from 40 to 200; it takes its default \"120\""},
        {"Tempo nil", text(with(Names::Tempo, std::nullopt)), after(user, {{Names::Tempo, "120"}}),
         "Settings value Tempo (nil) cannot be read as a whole number from 40 to 200; it takes its default \"120\""},
        {"Tempo holding &#0;", replaced(text(user), "<string>90</string>", "<string>9&#0;0</string>"),
         after(user, {{Names::Tempo, "120"}}),
         "Settings value Tempo \"9&#0;0\" cannot be read as a whole number from 40 to 200; it takes its default "
         "\"120\""},
        {"LaunchCounter 41.5", text(with(Names::LaunchCounter, "41.5")), after(user, {{Names::LaunchCounter, "1"}}),
         "Settings value LaunchCounter \"41.5\" cannot be read as a whole number from 0 to 2147483647; it takes its "
         "default \"0\""},
        {"LaunchCounter beyond 32 bits", text(with(Names::LaunchCounter, "99999999999999999999")),
         after(user, {{Names::LaunchCounter, "1"}}),
         "Settings value LaunchCounter \"99999999999999999999\" cannot be read as a whole number from 0 to 2147483647; "
         "it takes its default \"0\""},
        {"MasterVolume 1e30", text(with(Names::MasterVolume, "1e30")), after(user, {{Names::MasterVolume, "0"}}),
         "Settings value MasterVolume \"1e30\" cannot be read as a number from -80 to 10; it takes its default \"0\""},
        {"Tempo 0", text(with(Names::Tempo, "0")), after(user, {{Names::Tempo, "120"}}),
         "Settings value Tempo \"0\" cannot be read as a whole number from 40 to 200; it takes its default \"120\""},
        {"SoloModeGuiState 7", text(with(Names::SoloModeGuiState, "7")), after(user, {}),
         "Settings value SoloModeGuiState \"7\" cannot be read as a whole number from 0 to 1; it takes its default "
         "\"0\""},
        {"LastOpenMode BogusScene", text(with(Names::LastOpenMode, "BogusScene")),
         after(user, {{Names::LastOpenMode, "ChordModeScene"}}),
         "Settings value LastOpenMode \"BogusScene\" cannot be read as \"SoloModeScene\", \"ChordModeScene\", "
         "\"MoreAppsScene\", \"SplashScreenScene\" or \"CreditsScene\"; it takes its default \"ChordModeScene\""},
        {"GuitarSounds NoSuchPackage", text(with(Names::GuitarSounds, "NoSuchPackage")), after(user, {}),
         "Settings value GuitarSounds \"NoSuchPackage\" cannot be read as \"Fuzz\" or \"Light\"; it takes its "
         "default \"Fuzz\""},
        {"RateUSPopUpStates 99", text(with(Names::RateUSPopUpStates, "99")),
         after(user, {{Names::RateUSPopUpStates, "0"}}),
         "Settings value RateUSPopUpStates \"99\" cannot be read as a whole number from 0 to 3; it takes its default "
         "\"0\""},
        {"Metronome yes", text(with(Names::Metronome, "yes")), after(user, {}),
         "Settings value Metronome \"yes\" cannot be read as \"true\" or \"false\"; it takes its default \"true\""},
        {"14 values", text(fourteen), after(user, {{Names::RateUSPopUpStates, "0"}}),
         "Settings hold 14 values, not 15; the missing ones take their defaults"},
        {"an empty list",
         replaced(text(user), text(user).substr(text(user).find("  <values>")),
                  "  <values />\n  <lowMemory>false</lowMemory>\n</Settings>\n"),
         defaults, "Settings hold 0 values, not 15; the missing ones take their defaults"},
        {"an unknown language", replaced(text(user), "<currentLanguage>English", "<currentLanguage>Klingon"),
         after(user, {}), "Settings element <currentLanguage> \"Klingon\" is not a language; English is used"},
        {"an unreadable flag", replaced(text(user), "<lowMemory>false", "<lowMemory>maybe"), after(user, {}),
         "Settings element <lowMemory> \"maybe\" is not true or false; false is used"},
        {"not XML", "garbage", defaults,
         "Settings not loaded: There is an error in the XML document: No document element found at line 1, column 8" +
             kept},
        {"a torn text", text(user).substr(0, 300), defaults,
         "Settings not loaded: There is an error in the XML document: Start-end tags mismatch at line 8, column 16" +
             kept},
        {"another record", "<UserChordsData><chords /></UserChordsData>", defaults,
         "Settings not loaded: <UserChordsData> was not expected; the record is <Settings>" + kept},
        {"no <values>", replaced(replaced(text(user), "<values>", "<valves>"), "</values>", "</valves>"), defaults,
         "Settings hold no <values>; they take their defaults" + kept},
        {"a NUL in its markup", replaced(text(user), "<values>", "<values&#0;>"), defaults,
         "Settings not loaded: There is an error in the XML document: Error parsing start element tag at line 4, "
         "column 11" +
             kept},
    };
    const auto aside = dataDir.Path() / "prefs.xml.Settings.damaged";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the copy an earlier case left, which would otherwise fail the check that
        // milder damage keeps none. Removing a file that is not there is no error.
        std::filesystem::remove(aside);
        StoreSettingsText(c.stored);
        // Cleared just before the start, so that the counts below belong to this case only.
        log.Clear();
        StartToPlayScene();
        EXPECT_EQ(StoredValues(), c.survives);
        // Together with the total of one warning checked further down, this makes the expected
        // line the only warning of the start.
        EXPECT_EQ(log.Count(LogLevel::Warning, c.logLine), 1);
        // The end of the expected log line decides whether a kept copy is looked for, so the table
        // needs no separate flag.
        if (c.logLine.ends_with(kept)) {
            // Read in binary, so that line ends are not translated and the copy can be compared
            // with the stored text byte for byte.
            std::ifstream in(aside, std::ios::binary);
            std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            EXPECT_EQ(text, c.stored);
        } else {
            EXPECT_FALSE(std::filesystem::exists(aside)) << "only damage is kept aside";
        }
        // Judged by the value that survives and not by the one stored: the user's record opens
        // solo mode, while a reset record or an unknown scene name opens chord mode.
        const bool solo = c.survives[static_cast<std::size_t>(Names::LastOpenMode)] == "SoloModeScene";
        EXPECT_EQ(engine->ActiveSceneName(), solo ? "SoloModeScene" : "ChordModeScene");
        // Nothing stored for the user's chords and the solo camera's size are debug lines.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        Restart();
    }
}

TEST_F(GameManagerTest, AValueThatBecomesUnreadableLaterTakesItsDefaultAtItsReadAndIsStored)
{
    StartToPlayScene();
    // Chord mode's strumming reads the tempo on every change: here the test's read is the first.
    engine->FindObjectOfType<Quorvel::Guitar::StrummingController>()->SetEnabled(false);
    auto& settings = Manager()->Settings();
    settings.SetValue(Names::Vibrations, true);
    // What an older build's tempo slider, which gave fractions, could leave in the record.
    (*settings.values)[static_cast<std::size_t>(Names::Tempo)] = "120.5";

    std::vector<std::optional<std::string>> seen;
    // The listener reads the disk at the moment it is told, which shows whether the save came
    // first. It is added after the write to Vibrations, so it hears the repair alone.
    const int id = Settings::OnSettingsChange.AddFunction([&] { seen.push_back(StoredValue(Names::Tempo)); });
    EXPECT_EQ(settings.GetIntValue(Names::Tempo), 120) << "the default, not 0";
    // The list of listeners is class-wide and outlives this test, while the function refers to a
    // local vector, so it has to be taken off again.
    Settings::OnSettingsChange.RemoveFunction(id);

    EXPECT_THAT(seen, ElementsAre("120")) << "the repair was saved before later listeners ran";
    EXPECT_EQ(StoredValue(Names::Vibrations), "true") << "nothing else is reset";
}

TEST_F(GameManagerTest, EverySettingWriteIsOnDiskAtOnce)
{
    StartToPlayScene();
    auto& settings = Manager()->Settings();
    // The three writes use the bool, float and int forms of SetValue, each with its own text on
    // disk. No Save is called and no frame runs between a write and its check.
    settings.SetValue(Names::Vibrations, true);
    EXPECT_EQ(StoredValue(Names::Vibrations), "true");
    settings.SetValue(Names::MasterVolume, -12.5f);
    EXPECT_EQ(StoredValue(Names::MasterVolume), "-12.5");
    settings.SetValue(Names::SoloModeGuiState, 1);
    EXPECT_EQ(StoredValue(Names::SoloModeGuiState), "1");
}

TEST_F(GameManagerTest, LoadingTheCurrentSceneChangesNothing)
{
    for (const bool showLoadingScreen : {true, false}) {
        SCOPED_TRACE(showLoadingScreen);
        StartToPlayScene();
        const auto stored = StoredSettingsText();
        // The marker lives in the open scene and would be destroyed with it; the reference then
        // turns false, which is how a reload would be noticed.
        const Platform::Ref<Platform::GameObject> marker(&engine->CreateObject("marker"));
        // The start itself has made ad calls and log lines, so both lists are emptied to leave
        // only what the repeated load causes.
        ads->calls.clear();
        log.Clear();

        Manager()->LoadScene(Scenes::ChordModeScene, showLoadingScreen);
        EXPECT_FALSE(LoadingScreenVisible());
        Frames(2);
        EXPECT_TRUE(marker) << "the scene was not loaded again";
        EXPECT_THAT(ads->calls, IsEmpty());
        EXPECT_FALSE(LoadingScreenVisible());
        EXPECT_EQ(StoredSettingsText(), stored);
        EXPECT_EQ(log.Entries().size(), 0u);
        Restart();
    }
}

TEST_F(GameManagerTest, TheLastOpenModeOpensSoloOnlyForItsExactName)
{
    struct Case {
        const char* stored;
        const char* opens;
    };
    // "CreditsScene" is a readable value, so nothing repairs it, yet it is no play mode and chord
    // mode opens. "soloModeScene" differs from the right name only in the case of one letter, and
    // that is enough to miss solo mode.
    const Case cases[] = {{"SoloModeScene", "SoloModeScene"},
                          {"ChordModeScene", "ChordModeScene"},
                          {"CreditsScene", "ChordModeScene"},
                          {"soloModeScene", "ChordModeScene"},
                          {"", "ChordModeScene"},
                          {"Solo Mode", "ChordModeScene"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        StoreSettingsText(RecordWith(Names::LastOpenMode, c.stored));
        StartToPlayScene();
        EXPECT_EQ(engine->ActiveSceneName(), c.opens);
        EXPECT_EQ(StoredValue(Names::LastOpenMode), c.opens) << "the opened mode is remembered";
        Restart();
    }
}

TEST_F(GameManagerTest, APlayModeIsRememberedAndSavedWhenItsLoadIsRequested)
{
    StartToPlayScene();
    Manager()->LoadScene(Scenes::SoloModeScene);
    // The manager's current scene changes with the request, a frame before the engine's active
    // scene does; code that runs in between sees the two differ.
    EXPECT_EQ(Manager()->CurrentScene(), Scenes::SoloModeScene);
    EXPECT_EQ(StoredValue(Names::LastOpenMode), "SoloModeScene");
    EXPECT_EQ(engine->ActiveSceneName(), "ChordModeScene") << "scenes load in the next frame";
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "SoloModeScene");
}

TEST_F(GameManagerTest, TheBannerStaysHiddenInCreditsAndReturnsInAPlaySceneOnceTheAdAnswers)
{
    StartToPlayScene();
    ads->calls.clear();

    Manager()->LoadScene(Scenes::CreditsScene);
    EXPECT_FALSE(ads->bannerShown);
    EXPECT_TRUE(LoadingScreenVisible());
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "CreditsScene");
    // The answer ends the loading screen in every scene, but in the credits it does not bring the
    // banner back.
    ads->FireFullScreen();
    EXPECT_FALSE(LoadingScreenVisible());
    EXPECT_FALSE(ads->bannerShown);
    EXPECT_EQ(StoredValue(Names::LastOpenMode), "ChordModeScene") << "credits are no play mode";

    Manager()->LoadLastOpenModeScene(true);
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "ChordModeScene");
    EXPECT_FALSE(ads->bannerShown) << "not before the ad attempt has answered";
    ads->FireFullScreen();
    EXPECT_TRUE(ads->bannerShown);
    // Credits contribute the first hide and ad attempt, the return to chord mode the other three
    // calls. ShowBanner occurs once although the ad has answered twice.
    EXPECT_THAT(ads->calls,
                ElementsAre("HideBanner", "TryShowFullScreenAd", "HideBanner", "TryShowFullScreenAd", "ShowBanner"));
}

TEST_F(GameManagerTest, ALoadWithoutTheLoadingScreenLeavesBannerAndScreenAlone)
{
    StartToPlayScene();
    ads->calls.clear();
    Manager()->LoadScene(Scenes::MoreAppsScene, false);
    EXPECT_THAT(ads->calls, IsEmpty());
    EXPECT_FALSE(LoadingScreenVisible());
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "MoreAppsScene");
    // The ad is tried even without the loading screen; what is missing from the calls is the
    // hiding and showing of the banner around it.
    ads->FireFullScreen();
    EXPECT_THAT(ads->calls, ElementsAre("TryShowFullScreenAd"));
}

TEST_F(GameManagerTest, OneLoadingScreenServesEverySceneChange)
{
    StartToPlayScene();
    for (const auto scene : {Scenes::CreditsScene, Scenes::SoloModeScene, Scenes::ChordModeScene}) {
        Manager()->LoadScene(scene);
        Frames(1);
        ads->FireFullScreen();
    }
    // Inactive ones are included because the screen is hidden after each answer; a second screen
    // made by a later load would be counted here.
    EXPECT_EQ(engine->FindObjectsOfType<LoadingScreenController>(true).size(), 1u);
}

TEST_F(GameManagerTest, ASecondManagerInASceneIsDestroyedAndChangesNothing)
{
    // Registered under a name of its own and loaded straight through the engine, so the first
    // manager learns of the load only from the engine and never hides the banner for it.
    engine->RegisterScene("SceneWithOwnManager", [](Platform::Scene& scene) {
        scene.AddRoot(Quorvel::Content::MakeMainCamera(Platform::Color::Black()));
        scene.AddRoot(Quorvel::Content::BuildGameManagerTemplate());
    });
    // The first start's scene with no settings listener of its own, so that only managers count.
    engine->RegisterScene("ChordModeScene", [](Platform::Scene& scene) {
        scene.AddRoot(Quorvel::Content::MakeMainCamera(Platform::Color::Black()));
    });
    StartToPlayScene();
    GameManager* first = Manager();
    // Taken after the start and compared after the second manager is gone: a listener it had left
    // behind would make the count higher.
    const auto subscribers = Settings::OnSettingsChange.Count();
    const auto stored = StoredSettingsText();
    ads->calls.clear();
    log.Clear();

    engine->LoadScene("SceneWithOwnManager");
    Frames(1);
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(engine->FindObjectsOfType<GameManager>(true).size(), 1u);
    // The template brings an input source with its manager; a second one left over would report
    // every touch twice.
    EXPECT_EQ(engine->FindObjectsOfType<Platform::InputSource>(true).size(), 1u);
    EXPECT_EQ(Settings::OnSettingsChange.Count(), subscribers);
    EXPECT_EQ(StoredSettingsText(), stored) << "no second launch count";
    EXPECT_THAT(ads->calls, ElementsAre("TryShowFullScreenAd")) << "only the first manager heard the load";
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(GameManagerTest, OnceTheManagerIsGoneNoOtherIsMade)
{
    StartToPlayScene();
    engine->Destroy(Manager()->GetGameObject());
    Frames(1);
    // Without a manager Instance builds one from the template, but not once the kept one has been
    // destroyed: then it stays null, and no half-made object may remain either.
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_THAT(engine->FindObjectsOfType<GameManager>(true), IsEmpty());
}

TEST_F(GameManagerTest, TexturesDropToHalfResolutionOnSmallMemoryOrANarrowCamera)
{
    struct Case {
        int memoryMb;
        int width;
        bool lowMemory;
        int textureLimit;
    };
    // The rows sit on both sides of each limit: 1201 pixels keep full textures and 1200 do not,
    // 700 MB are enough and 699 are low. Either reason will do, so 2048 MB at 1200 pixels halves
    // the textures without counting as low memory, and 699 MB does so even at 1920.
    const Case cases[] = {{2048, 1280, false, 0}, {2048, 1201, false, 0}, {2048, 1200, false, 1},
                          {700, 1920, false, 0},  {699, 1920, true, 1},   {0, 1920, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.memoryMb) + " MB, " + std::to_string(c.width) + " px");
        systemMemoryMb = c.memoryMb;
        screenWidth = c.width;
        Restart();
        // The restart keeps the data folder, so the record of the previous case has to go; only a
        // first start picks its defaults by the device's memory.
        Platform::PlayerPrefs::DeleteKey("Settings");
        OpenSplash();
        ads->FireInit();
        EXPECT_EQ(Manager()->LowMemory(), c.lowMemory);
        // Each run gets a new fake device with an empty list, so this also shows that the limit is
        // set exactly once in a start.
        EXPECT_THAT(device->textureLimitsSet, ElementsAre(c.textureLimit));
        EXPECT_EQ(StoredValues(), FirstStartValues(c.lowMemory)) << "low memory turns the effects off";
    }
}

TEST_F(GameManagerTest, TheInputSourceMatchesTheDeviceAndStaysOnForTheOtherKind)
{
    for (const bool touch : {true, false}) {
        SCOPED_TRACE(touch);
        // Has to be set before the restart, which copies it into the fake device that the manager
        // reads.
        touchSupported = touch;
        Restart();
        StartToPlayScene();
        const auto* source = Manager()->GetGameObject().GetComponent<Platform::InputSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->kind, touch ? Platform::InputSource::Kind::TouchScreen : Platform::InputSource::Kind::Mouse);
        EXPECT_FALSE(source->disableOnOtherPlatforms);
        EXPECT_TRUE(source->IsActiveAndEnabled());
        Manager()->LoadScene(Scenes::SoloModeScene);
        Frames(1);
        EXPECT_TRUE(source->IsActiveAndEnabled()) << "it lives on the kept manager";
    }
}

TEST_F(GameManagerTest, TheGuiManagerIsLookedUpOncePerScene)
{
    // These scenes take the place of the app's own under the same names: solo mode has a GUI
    // manager and chord mode has none, so the start begins with a failed lookup.
    engine->RegisterScene("SoloModeScene", [](Platform::Scene& scene) {
        scene.AddRoot(Quorvel::Content::MakeMainCamera(Platform::Color::Black()));
        scene.CreateRoot("GUI").AddComponent<TestGuiManager>();
    });
    engine->RegisterScene("ChordModeScene", [](Platform::Scene& scene) {
        scene.AddRoot(Quorvel::Content::MakeMainCamera(Platform::Color::Black()));
    });
    StartToPlayScene();
    EXPECT_EQ(Manager()->GuiInstance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "GUISceneManager not found in scene"), 1);

    Manager()->LoadScene(Scenes::SoloModeScene);
    Frames(1);
    auto* gui = Manager()->GuiInstance();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui, engine->FindObjectOfType<TestGuiManager>());
    // A second call gives the same pointer, as the found manager is kept until the scene changes.
    EXPECT_EQ(Manager()->GuiInstance(), gui);

    Manager()->LoadScene(Scenes::ChordModeScene);
    Frames(1);
    EXPECT_EQ(Manager()->GuiInstance(), nullptr) << "the old scene's manager is gone with it";
    // One error for each visit to the scene without a GUI manager: the failed lookup is made again
    // after a scene change and logged anew.
    EXPECT_EQ(log.Count(LogLevel::Error, "GUISceneManager not found in scene"), 2);
}

TEST_F(GameManagerTest, EachSceneGetsItsOwnEffectsContainer)
{
    engine->RegisterScene("SoloModeScene", [](Platform::Scene& scene) {
        scene.AddRoot(Quorvel::Content::MakeMainCamera(Platform::Color::Black()));
        scene.CreateRoot("Effects").CreateChild("SpecialEffectsContainer");
    });
    StartToPlayScene();
    // Chord mode has no container here, so the call makes one in the active scene, and the next
    // call returns that same object.
    auto& made = Manager()->SpecialEffectsContainer();
    EXPECT_EQ(made.Name(), "SpecialEffectsContainer");
    EXPECT_EQ(made.GetScene(), &engine->ActiveScene());
    EXPECT_EQ(&Manager()->SpecialEffectsContainer(), &made);

    Manager()->LoadScene(Scenes::SoloModeScene);
    Frames(1);
    // Found by its name although it is not a root of the scene. The reference taken before the
    // load belonged to the old scene and must not be used from here on.
    auto& found = Manager()->SpecialEffectsContainer();
    EXPECT_EQ(found.Parent(), engine->FindObject("Effects")) << "the scene's own container is used";
}

TEST_F(GameManagerTest, LinksAreHandedToTheDeviceAndAnEmptyOneNowhere)
{
    StartToPlayScene();
    // The list of opened addresses below holds one entry, so the empty link never reached the
    // device.
    Manager()->OpenURL("");
    Manager()->OpenURL("https://maker.test/guitar");
    EXPECT_THAT(device->openedUrls, ElementsAre("https://maker.test/guitar"));
}

TEST_F(GameManagerTest, ALinkThatCannotBeOpenedIsSaidOnceOnScreen)
{
    StartToPlayScene();
    // Goes through the messages now in the scene and takes the text of each from its child, so the
    // result holds one entry for each message on screen.
    const auto shownMessages = [this] {
        std::vector<std::string> texts;
        for (auto* message : engine->FindObjectsOfType<Quorvel::Guitar::UIMessage>()) {
            texts.push_back(message->GetGameObject().GetComponentInChildren<Platform::TextMesh>()->text);
        }
        return texts;
    };
    Manager()->OpenURL("https://maker.test/guitar");
    Frames(30);
    EXPECT_TRUE(shownMessages().empty()) << "an address that opened says nothing";

    // From here on the fake device reports that links cannot be opened; the address is the one
    // that has just worked, so only the device's answer differs.
    device->linksFail = true;
    Manager()->OpenURL("https://maker.test/guitar");
    Frames(1);
    EXPECT_THAT(shownMessages(), ElementsAre("The link could not be opened."));
    Frames(30);
    // The message is still on screen after the extra frames, and the count of one shows that they
    // have not added another.
    EXPECT_EQ(shownMessages().size(), 1u) << "and says it once";
}

TEST(GameManagerWithoutTemplate, InstanceLogsTheMissingTemplateAndGivesNone)
{
    // The error is expected here, so it is kept off the test's output and only captured; the echo
    // is turned on again at the end because it is a setting of the whole process.
    Platform::Log::SetEchoToStderr(false);
    Platform::LogCapture log;
    {
        // A bare engine with no content registered, so the template cannot be found. The inner
        // block destroys the engine before the echo returns.
        Platform::Engine engine;
        EXPECT_EQ(Quorvel::Guitar::GameManager::Instance(), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error, "GameManager prefab not found in resources path: GameManager"), 1);
    }
    Platform::Log::SetEchoToStderr(true);
}

} // namespace
} // namespace GameManagerTest
