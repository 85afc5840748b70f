/*
 * Drives the settings panel inside a loaded play scene and checks how it slides, what its sliders
 * write and how its labels and rows follow the stored settings. A test loads a scene through the
 * game manager, lets engine time pass, then acts by touches or direct calls. Results are read from
 * the panel's margin, the mixer, the live settings record or the stored text. Where a test needs
 * its own stored values, it writes them first and restarts the app before opening the scene. One
 * test forks the process and kills the child, to see what a sudden end leaves in the store.
 */
#include "app/SettingsPanel.h"

#include "app/SliderSettings.h"
#include "audio/AudioManager.h"
#include "audio/AudioNames.h"
#include "guitar/GuitarSetup.h"
#include "platform/input/Slider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/TextMesh.h"
#include "solo/SoloModeFixture.h"

#include <gtest/gtest.h>

#include "platform/core/Time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace SettingsPanelTest {
namespace {

using Quorvel::Guitar::Settings;
using Quorvel::Guitar::SettingsPanel;
using Quorvel::Guitar::SliderSettings;

/// The app in a play scene, opened as the app opens it, with the settings panel within reach.
class SettingsPanelTest : public TestSupport::SoloModeFixture {
protected:
    // Clearing the log last drops what the loading wrote, so a test that counts log lines
    // afterwards sees only those of its own steps.
    void OpenPlayScene(Scenes scene)
    {
        Manager().LoadScene(scene, false);
        RunFor(2);
        log.Clear();
    }
    /// The scene's settings panel, slid all the way in.
    SettingsPanel* OpenShownPanel(Scenes scene)
    {
        OpenPlayScene(scene);
        auto* panel = SettingsPanel::Instance();
        panel->Show();
        // The slide takes engine time, and 1.5 is enough for it to arrive. Touches aimed at a
        // slider need the panel at rest, because TrackX works from the position the object has at
        // the moment of the call.
        RunFor(1.5);
        return panel;
    }
    static GameManager& Manager() { return *GameManager::Instance(); }
    // The quantity the slide moves: it runs from outMargin, where the panel is out of view, to
    // inMargin, where it has arrived.
    static float Margin(SettingsPanel& panel) { return panel.screenRelativePosition->verticalMargin; }

    // Builds the path from the row's name, so "GuitarVolume" gives
    // "GuitarVolume/GuitarVolumeSlider/Slider". The result is dereferenced at once, so the row
    // must exist in the panel of the open scene; Tempo is asked for only in chord mode.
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
        // The value's share of the range, from 0 at the left end to 1 at the right. With a range
        // of -80 to 10, a value of -35 gives 0.5 and lands on the object's own x, while 10 gives 1
        // and lands half a track to the right. The track length is local, so it is multiplied by
        // the world scale, which changes with the panel's own.
        const float t = (value - slider.minValue) / (slider.maxValue - slider.minValue);
        return object.Position().x + (t - 0.5f) * slider.trackLength * object.LossyScale().x;
    }
};

TEST_F(SettingsPanelTest, TheSettingsButtonOpensThePanelOfTheSceneItSlidesInToTheEdge)
{
    OpenPlayScene(Scenes::SoloModeScene);
    auto* button = engine->FindObject("SettingsButton");
    ASSERT_NE(button, nullptr);
    // The button rides with the view, so the tap goes through the camera as it stands.
    Tap(1, {button->Position().x, button->Position().y});
    auto* panel = engine->FindObjectOfType<SettingsPanel>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetGameObject().Name(), "SoloModeSettingsPanel");
    EXPECT_TRUE(panel->IsActiveAndEnabled());
    RunFor(1.5);
    // The slide counts as finished with the margin merely close to its goal, hence a tolerance
    // here together with an exact check that moving is off.
    EXPECT_NEAR(Margin(*panel), SettingsPanel::inMargin, 0.011f);
    EXPECT_FALSE(panel->moving);
    EXPECT_EQ(SettingsPanel::Instance(), panel) << "one panel per scene";
}

TEST_F(SettingsPanelTest, OnACameraOfHalfHeight8Point1ThePanelIsScaled2AndStartsAtMinus14)
{
    OpenPlayScene(Scenes::SoloModeScene);
    // The camera size has to be set before Show. The scale and outMargin are checked straight
    // after that call, with no frame run in between, so Show itself must work them out from the
    // camera.
    Platform::Camera::Main()->orthographicSize = 8.1f;
    auto* panel = SettingsPanel::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf()) << "the panel starts hidden";
    // Emptied so that the list compared at the end holds Show's own calls: exactly one HideBanner
    // and nothing else.
    ads->calls.clear();
    panel->Show();
    EXPECT_FLOAT_EQ(panel->GetGameObject().LocalScale().x, 2);
    EXPECT_FLOAT_EQ(panel->GetGameObject().LocalScale().y, 2);
    EXPECT_FLOAT_EQ(panel->outMargin, -14);
    // The first step of the slide is taken at once, from the start margin.
    EXPECT_GT(Margin(*panel), -14);
    EXPECT_LT(Margin(*panel), -13);
    EXPECT_EQ(ads->calls, std::vector<std::string>{"HideBanner"});
}

TEST_F(SettingsPanelTest, ShowHideTwiceReversesTheSlideMidWayAndEndsHiddenWithOneSlide)
{
    OpenPlayScene(Scenes::SoloModeScene);
    auto* panel = SettingsPanel::Instance();
    panel->ShowHide();
    // Long enough for the panel to leave outMargin and short enough to keep it at least 0.5 away
    // from inMargin. The two assertions below make sure the second call really meets a running
    // slide.
    RunFor(0.1);
    const float midWay = Margin(*panel);
    ASSERT_GT(midWay, panel->outMargin);
    ASSERT_LT(midWay, SettingsPanel::inMargin - 0.5f);
    ads->calls.clear();
    panel->ShowHide(); // closes: the running slide turns round
    EXPECT_TRUE(panel->moving);
    // The banner is asked for as soon as the closing begins, while the panel is still moving, and
    // not once it is hidden.
    EXPECT_EQ(ads->calls, std::vector<std::string>{"ShowBanner"});
    // The slide keeps its speed through the turn, so it drifts on inward a little before heading out.
    float furthestIn = midWay;
    // Stops as soon as the panel goes inactive. The limit of 90 frames keeps a panel that never
    // hides from hanging the test; the check after the loop then fails instead.
    for (int frame = 0; frame < 90 && panel->GetGameObject().ActiveSelf(); ++frame) {
        Frames(1);
        furthestIn = std::max(furthestIn, Margin(*panel));
    }
    EXPECT_LT(furthestIn, SettingsPanel::inMargin - 0.5f) << "it never arrived";
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel->moving);
    // Shown again, it slides all the way in.
    panel->ShowHide();
    RunFor(1.5);
    EXPECT_NEAR(Margin(*panel), SettingsPanel::inMargin, 0.011f);
}

TEST_F(SettingsPanelTest, EverySliderTakesItsRangeFromItsSettingsRow)
{
    // Chord mode is opened because its panel has the Tempo row beside both volume rows, so one
    // scene covers the three sliders.
    auto* panel = OpenShownPanel(Scenes::ChordModeScene);
    for (const auto& [row, name] : {std::pair{"MasterVolume", Names::MasterVolume},
                                    std::pair{"GuitarVolume", Names::GuitarVolume}, std::pair{"Tempo", Names::Tempo}}) {
        SCOPED_TRACE(row);
        const auto& stored = Settings::StoredValueOf(name);
        const auto& slider = *SliderObject(*panel, row).GetComponent<Platform::Slider>();
        EXPECT_EQ(slider.minValue, static_cast<float>(stored.Minimum()));
        EXPECT_EQ(slider.maxValue, static_cast<float>(stored.Maximum()));
        // TrackX divides by the difference of the two, so a range of no width would also break the
        // touches of the other tests.
        EXPECT_LT(slider.minValue, slider.maxValue);
    }
}

TEST_F(SettingsPanelTest, AVolumeSliderSetsTheMixerLevelDuringTheDragAndStoresIt)
{
    auto* panel = OpenShownPanel(Scenes::SoloModeScene);
    auto& slider = SliderObject(*panel, "GuitarVolume");
    const float y = slider.Position().y;
    using Params = Quorvel::Audio::AudioManager::AudioMixerParameters;
    At(1, Phase::Began, TrackX(slider, 0), y);
    // Each level is checked right after its move, with no frame run and no finger lifted, so both
    // the mixer and the live record must follow within the touch itself. The store is checked only
    // after the touch has ended.
    for (const float level : {-10.0f, -40.0f, -80.0f}) {
        At(1, Phase::Moved, TrackX(slider, level), y);
        // Starts at a value that none of the levels comes near, so a read that left it alone could
        // not pass.
        float mixer = 1;
        ASSERT_TRUE(Audio().AudioMixerGetParameterValue(Params::GuitarVolume, mixer));
        EXPECT_NEAR(mixer, level, 0.05f) << "the finger is still down";
        EXPECT_NEAR(Manager().Settings().GetFloatValue(Names::GuitarVolume), level, 0.05f);
    }
    At(1, Phase::Ended, TrackX(slider, -80), y);
    // The last touch is at the left end of the track, where the value is exactly the minimum, so
    // the stored text is "-80" without a fraction.
    EXPECT_EQ(StoredValue(Names::GuitarVolume), "-80");
}

TEST_F(SettingsPanelTest, EachSliderShowsItsValueBesideItAtAllTimesTheTempoWithoutASign)
{
    const struct {
        Scenes scene;
        const char* row;
        Names setting;
        const char* stored;
        const char* shownAtOpen;
        float moved;
        const char* shownAfter;
    } cases[] = {
        {Scenes::SoloModeScene, "MasterVolume", Names::MasterVolume, "-12", "-12 dB", 5, "+5 dB"},
        {Scenes::SoloModeScene, "GuitarVolume", Names::GuitarVolume, "0", "+0 dB", -30, "-30 dB"},
        {Scenes::ChordModeScene, "Tempo", Names::Tempo, "62", "62 BPM", 120, "120 BPM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Written before the restart, so that the app starts with this text and the label has to
        // show it before the slider is ever touched.
        StoreSettingsText(RecordWith(c.setting, c.stored));
        Restart();
        auto* panel = OpenShownPanel(c.scene);
        auto& object = SliderObject(*panel, c.row);
        auto& label = Label(object);
        EXPECT_TRUE(label.IsActiveAndEnabled()) << "before any change";
        EXPECT_EQ(label.text, c.shownAtOpen);
        object.GetComponent<Platform::Slider>()->SetValue(c.moved);
        // No frame runs between SetValue and this check, so the label must be rewritten by the
        // change itself and not by a later update.
        EXPECT_EQ(label.text, c.shownAfter);
        RunFor(2);
        EXPECT_TRUE(label.IsActiveAndEnabled()) << "long after the last change";
        EXPECT_EQ(label.text, c.shownAfter);
        // Closed and opened again, it shows the value as it stands.
        panel->Close();
        // Lets the closing slide finish, so that Show starts from a hidden panel. The label
        // reference is used again afterwards, which relies on the panel being hidden and not
        // rebuilt.
        RunFor(1.5);
        panel->Show();
        RunFor(1.5);
        EXPECT_TRUE(label.IsActiveAndEnabled());
        EXPECT_EQ(label.text, c.shownAfter);
    }
}

TEST_F(SettingsPanelTest, TheValueLabelRoundsHalvesToEvenAndShowsTheUnit)
{
    auto* panel = OpenShownPanel(Scenes::SoloModeScene);
    auto& object = SliderObject(*panel, "MasterVolume");
    auto& slider = *object.GetComponent<Platform::Slider>();
    auto& label = Label(object);
    const struct {
        float value;
        // The sign belongs to the rounded number: -0.4 rounds to zero and shows "+0 dB", not "-0
        // dB". The halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4.
        const char* shown;
    } cases[] = {{5, "+5 dB"}, {-0.4f, "+0 dB"}, {-12.6f, "-13 dB"}, {2.5f, "+2 dB"}, {3.5f, "+4 dB"}, {0.3f, "+0 dB"}};
    for (const auto& c : cases) {
        slider.SetValue(c.value);
        EXPECT_EQ(label.text, c.shown) << c.value;
    }
}

TEST_F(SettingsPanelTest, TheChordModeTempoSliderGivesWholeNumbersAndClosingStoresTheTempo)
{
    auto* panel = OpenShownPanel(Scenes::ChordModeScene);
    EXPECT_EQ(panel->GetGameObject().Name(), "ChordModeSettingsPanel");
    auto* tempo = panel->GetGameObject().Find(std::string(SettingsPanel::TempoSliderPath));
    ASSERT_NE(tempo, nullptr);
    ASSERT_NE(tempo->GetComponent<SliderSettings>(), nullptr);
    EXPECT_FLOAT_EQ(tempo->GetComponent<Platform::Slider>()->Value(), 120) << "the stored tempo";
    const float y = tempo->Position().y;
    At(1, Phase::Began, TrackX(*tempo, 120), y);
    // None of these is a whole number, so the slider has to round. A fraction must not reach the
    // store, because an integer read refuses a text such as "120.5" and puts the default in its
    // place.
    for (const float t : {97.3f, 150.6f, 181.49f}) {
        At(1, Phase::Moved, TrackX(*tempo, t), y);
        const float value = tempo->GetComponent<Platform::Slider>()->Value();
        EXPECT_EQ(value, std::round(value)) << t;
        EXPECT_EQ(Manager().Settings().GetIntValue(Names::Tempo), static_cast<int>(value))
            << "the stored text reads back as an integer";
    }
    At(1, Phase::Ended, TrackX(*tempo, 181.49f), y);
    // Changes the setting without moving the slider, so the two disagree: 99 in the record, 181 on
    // the slider. Closing must write the slider's value over the 99, which shows that it stores
    // the tempo even when nothing was dragged since.
    Manager().Settings().SetValue(Names::Tempo, 99);
    panel->Close();
    EXPECT_EQ(StoredValue(Names::Tempo), "181") << "closing writes the slider's tempo";
}

// The values the slider wrote, one text a line, then "streaming" once the child repeats them endlessly.
void WriteLine(int fd, const std::string& line)
{
    // The newline goes out in the same write as the text, since the parent splits the pipe into
    // lines and cuts off the last character of each.
    const std::string text = line + "\n";
    (void)!::write(fd, text.data(), text.size());
}

TEST_F(SettingsPanelTest, AKillDuringAStreamOfSliderChangesLeavesAReadableStoreWithOneOfTheValues)
{
    // The fixed seed repeats the same delays in every run. Where the kill lands within the child's
    // work still depends on how the system schedules the two processes.
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> delayMicroseconds(0, 150000);
    // Holds "0" from the start because that is the default volume, which the store may contain
    // before any drag. It is not emptied between rounds: they share one data directory, so a value
    // from an earlier round may still be there.
    std::set<std::string> everySet{"0"};
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int lines[2];
        ASSERT_EQ(::pipe(lines), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The app plays in the child: it opens the panel and drags the guitar volume to and fro,
            // once telling each value it set, then for ever.
            ::close(lines[0]);
            auto* panel = OpenShownPanel(Scenes::SoloModeScene);
            auto& slider = SliderObject(*panel, "GuitarVolume");
            const float y = slider.Position().y;
            std::vector<float> xs;
            // 41 positions in steps of 2.25 cover the whole range: the first is -80 and the last
            // is -80 + 2.25 * 40 = 10.
            for (int i = 0; i <= 40; ++i) {
                xs.push_back(TrackX(slider, -80.0f + 2.25f * static_cast<float>(i)));
            }
            At(1, Phase::Began, xs.front(), y);
            for (const float x : xs) {
                At(1, Phase::Moved, x, y);
                // Sends the text found in the record after the touch and not the value aimed at,
                // so the parent's later comparison is text against text.
                WriteLine(lines[1], *Manager().Settings().values->at(static_cast<std::size_t>(Names::GuitarVolume)));
                Frames(1);
            }
            WriteLine(lines[1], "streaming");
            // Goes round the same 41 positions, so it sets nothing the parent has not been told
            // of. The loop has no end: the child must not fall back into the test runner, and the
            // parent's signal stops it.
            for (std::size_t i = 0;; ++i) {
                At(1, Phase::Moved, xs[i % xs.size()], y);
                Frames(1);
            }
        }
        ::close(lines[1]);
        // The parent has closed its own copy of the write end just above. Without that, fgets
        // would wait for ever if the child died early; now it reports the end of the pipe and the
        // loop stops.
        FILE* reader = ::fdopen(lines[0], "r");
        char line[256];
        bool streaming = false;
        while (!streaming && std::fgets(line, sizeof line, reader)) {
            std::string text(line);
            text.pop_back();
            streaming = text == "streaming";
            if (!streaming) {
                everySet.insert(text);
            }
        }
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        // SIGKILL cannot be caught, so the child gets no chance to finish a write. Waiting for it
        // makes sure that it is gone before its files are read.
        int status = 0;
        ::waitpid(child, &status, 0);
        std::fclose(reader);
        ASSERT_TRUE(streaming) << "the child stopped before its stream";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own";

        // In place before the store is opened, so that an error logged while reading the file or
        // parsing the record is counted below.
        Platform::LogCapture reading;
        const auto stored = Platform::KeyValueStore(dataDir.Path()).GetString("Settings");
        const auto record = Quorvel::Utils::SerializationExtensions::XmlDeserializeFromString<Settings>(stored);
        ASSERT_TRUE(record.values.has_value());
        ASSERT_EQ(record.values->size(), 15u);
        const auto& volume = record.values->at(static_cast<std::size_t>(Names::GuitarVolume));
        ASSERT_TRUE(volume.has_value());
        EXPECT_TRUE(everySet.contains(*volume)) << *volume << " was never set";
        EXPECT_EQ(reading.Count(Platform::LogLevel::Error), 0);
        EXPECT_FALSE(std::filesystem::exists(dataDir.Path() / "prefs.xml.damaged"));
    }
    // Guards against drags that set little or nothing, which would let the rounds pass on the
    // default alone. Each pass visits 41 positions, so more than 30 different texts leaves some
    // room.
    EXPECT_GT(everySet.size(), 30u) << "the drags set many values";
}

TEST_F(SettingsPanelTest, ADeviceThatCannotVibrateOffersNoVibrationAndKeepsTheStoredChoice)
{
    const struct {
        Scenes scene;
        const char* nextRow;
    } scenes[] = {{Scenes::SoloModeScene, "StringPull"}, {Scenes::ChordModeScene, "FretSoundNames"}};
    for (const auto& s : scenes) {
        SCOPED_TRACE(s.nextRow);
        float firstRowY = 0;
        // The order matters: the pass with vibration records the height of its row, and the pass
        // without it expects the next row at that height.
        for (const bool canVibrate : {true, false}) {
            SCOPED_TRACE(canVibrate);
            // Differs from the default "false", so a record that lost the choice and fell back on
            // its default would be noticed after closing.
            StoreSettingsText(RecordWith(Names::Vibrations, "true"));
            Restart();
            // Set before the scene is loaded, so that the panel comes up with the device's answer
            // already in place.
            device->canVibrate = canVibrate;
            auto* panel = OpenShownPanel(s.scene);
            auto* vibration = panel->GetGameObject().Find("Vibrations");
            auto* next = panel->GetGameObject().Find(s.nextRow);
            ASSERT_NE(next, nullptr);
            if (canVibrate) {
                ASSERT_NE(vibration, nullptr);
                firstRowY = vibration->LocalPosition().y;
            } else {
                EXPECT_EQ(vibration, nullptr);
                EXPECT_FLOAT_EQ(next->LocalPosition().y, firstRowY) << "the rows close up";
            }
            // Closing saves the whole record: the choice made on a phone is still there.
            panel->Close();
            RunFor(1.5);
            EXPECT_EQ(StoredValue(Names::Vibrations), "true");
        }
    }
}

// The arrows beside a string's note tune it where a finger lifts off them, in either mode's panel, and
// every text of the panel says the new tuning at once.
TEST_F(SettingsPanelTest, AStringsArrowsTuneItAndThePanelsTextsFollow)
{
    using Quorvel::Guitar::GuitarSetup;
    for (const Scenes scene : {Scenes::SoloModeScene, Scenes::ChordModeScene}) {
        SCOPED_TRACE(scene == Scenes::SoloModeScene ? "solo" : "chord");
        Restart();
        auto* panel = OpenShownPanel(scene);
        auto& root = panel->GetGameObject();
        // A failed assertion in here leaves only the lambda, not the test, so the checks after the
        // taps still run.
        const auto tap = [&](const std::string& path) {
            auto* arrow = root.Find(path);
            ASSERT_NE(arrow, nullptr) << path;
            const auto* area = arrow->GetComponent<Platform::BoxCollider2D>();
            ASSERT_NE(area, nullptr) << path;
            const auto centre = arrow->Position();
            // Aims at the middle of the touch area, which may lie beside the object's own
            // position. The offset is local, so it is scaled before it is added; only the
            // horizontal part is used.
            const float x = centre.x + area->offset.x * arrow->LossyScale().x;
            At(1, Phase::Began, x, centre.y);
            Frames(2);
            At(1, Phase::Ended, x, centre.y);
            Frames(2);
        };
        const auto text = [&](const std::string& path) {
            return root.Find(path)->GetComponentInChildren<Platform::TextMesh>()->text;
        };
        EXPECT_EQ(text("CustomTuning/String6/Note"), "E2");
        tap("CustomTuning/String6/Down");
        tap("CustomTuning/String6/Down");
        tap("CustomTuning/String1/Up");
        // The offsets run from String6 to String1. Two taps down on String6 give -2, which takes
        // E2 to D2, and one tap up on String1 gives 1, which takes E4 to F4.
        EXPECT_EQ(GuitarSetup::TuningOf(GuitarSetup::Current()).Offsets(), (std::array{-2, 0, 0, 0, 0, 1}));
        EXPECT_EQ(text("CustomTuning/String6/Note"), "D2");
        EXPECT_EQ(text("CustomTuning/String1/Note"), "F4");
        EXPECT_EQ(text("CustomTuning/String5/Note"), "A2");
        EXPECT_EQ(text("GuitarSetup/Tuning"), "Tuning: Custom");
        // From the player's own tuning a tap on the tuning goes to the first preset: the notes follow.
        tap("GuitarSetup/Tuning");
        EXPECT_EQ(text("GuitarSetup/Tuning"), "Tuning: Standard");
        EXPECT_EQ(text("CustomTuning/String6/Note"), "E2");
    }
}
} // namespace
} // namespace SettingsPanelTest
