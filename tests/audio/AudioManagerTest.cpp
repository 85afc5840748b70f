// The audio manager, heard through the engine's mixing: real WAV files on disk in named folders, the
// app's template with its mixer, and the output captured sample by sample.

#include "audio/AudioManager.h"
#include "content/templates/AudioManagerTemplate.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/WavWriter.h"
#include "platform/core/GameObject.h"
#include "platform/io/Resources.h"
#include "support/CapturingAudioOutput.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace AudioManagerTest {
namespace {

namespace fs = std::filesystem;
using namespace Quorvel::Audio;
using Platform::LogLevel;
using Params = AudioManager::AudioMixerParameters;

constexpr int Rate = Platform::AudioRenderer::kSampleRate;
// One frame's worth of samples at the 60 frames per second that Restart sets. The division is
// integral, so a Rate of 48000 would give 800.
constexpr int FrameSamples = Rate / 60;
constexpr float HalfDb = -6.0206f; // half the amplitude

// Constant levels read straight off the output; each clip of these folders has its own.
// Levels that 16-bit samples hold exactly.
constexpr float LevelA_E2 = 0.125f;
constexpr float LevelA_Fh2 = 0.25f;
// E2 exists in both group folders at different levels, so the level heard tells which group's clip
// was chosen.
constexpr float LevelB_E2 = 0.375f;
constexpr float LevelB_G2 = 0.0625f;

// The clips are written once, in the constructor, and stay on disk for the whole test. The engine,
// its registered templates and the capture can be replaced over them by Restart.
class AudioManagerTest : public TestSupport::EngineFixture {
protected:
    AudioManagerTest()
    {
        Prepare();
        WriteClip("Audio/GroupA/E2", std::vector<float>(Rate, LevelA_E2));
        WriteClip("Audio/GroupA/Fh2", std::vector<float>(Rate, LevelA_Fh2));
        // Tuner is a real clip whose name matches no sound name, so GroupA has three files but
        // yields only two sounds.
        WriteClip("Audio/GroupA/Tuner", std::vector<float>(Rate, 0.3f));
        WriteClip("Audio/GroupB/E2", std::vector<float>(Rate, LevelB_E2));
        WriteClip("Audio/GroupB/G2", std::vector<float>(Rate, LevelB_G2));
        // Rises from 0 to 0.5 over its second: the level tells where in the clip playback is.
        std::vector<float> ramp(Rate);
        for (int i = 0; i < Rate; ++i) {
            // The index is converted to float before the division, since an integer i / Rate would
            // be 0 throughout. Half a second in, i = Rate / 2 gives 0.25; the last sample stays
            // just under 0.5.
            ramp[static_cast<std::size_t>(i)] = 0.5f * static_cast<float>(i) / Rate;
        }
        WriteClip("Audio/Ramp/A4", ramp);
    }
    // The engine belongs to the base class, and this class's members are destroyed before the
    // base's. Without the reset here the engine would outlive the assets directory it reads from.
    ~AudioManagerTest() override { engine.reset(); }

    /// Ends the run and starts another engine over the same files.
    void Restart()
    {
        // The old engine has to be gone before the next is built. Assigning the new one straight
        // away would construct it while the old one still lived, and services are reached here
        // through global accessors such as Resources::Get().
        engine.reset();
        engine = std::make_unique<Platform::Engine>();
        engine->SetFixedFrameRate(60);
        // The new engine starts without this fixture's roots, manager template and capture, so
        // they are set up again. The WAV files are still there and aren't rewritten.
        Prepare();
    }

    // Takes the path as the manager is given it, without an extension, and adds ".wav" below the
    // assets directory. The clip is mono at the renderer's own rate. A failed ASSERT returns from
    // this helper only, so the caller carries on with the failure recorded.
    void WriteClip(const std::string& resourcePath, const std::vector<float>& samples)
    {
        const fs::path file = assets.Path() / (resourcePath + ".wav");
        fs::create_directories(file.parent_path());
        std::string error;
        ASSERT_TRUE(Platform::WriteWavFile(file.string(), Rate, 1, samples, Platform::WavSampleFormat::Float32, error))
            << error;
    }

    // A test that needs a different manager template registers it before its first call here. The
    // check is an EXPECT because ASSERT works only in functions that return void.
    AudioManager& Manager()
    {
        auto* manager = AudioManager::Instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    /// Runs one frame; the output level at its last sample.
    float LevelAfterFrame()
    {
        // Each call moves the audio on by a frame, so two calls in a row read two different
        // moments. Taking the last sample leaves the frame's length for a change made just before
        // it to take effect.
        Frames(1);
        return capture->Left().back();
    }

    /// A group template at "Audio/AudioSourceGroups/<group>" holding one sound.
    void RegisterGroupTemplate(AudioSoundsGroupNames group, SoundNames sound, const std::string& clipPath)
    {
        // The template is found by the group's own name: StrummingSoundGroup is registered as
        // "Audio/AudioSourceGroups/StrummingSoundGroup". The factory runs after this helper has
        // returned, so it captures its arguments by value.
        engine->RegisterTemplate(
            std::string(AudioManager::AUDIO_SOURCE_GROUPS_PATH) + ToString(group), [group, sound, clipPath] {
                auto object = Platform::GameObject::Create("Group template");
                auto& component = object->AddComponent<AudioSoundsGroup>();
                component.groupName = group;
                // The clip is loaded when the template is built, not when it is registered. The
                // sound name is given explicitly, so it need not match the file's name.
                component.audioSourceList.emplace_back(Platform::Audio::Get().LoadClip(clipPath), sound);
                return object;
            });
    }

    TestSupport::TempDir assets;
    // Not owned. Prepare sets it again for each engine, so a pointer or reference taken from it
    // before a Restart must not be used afterwards.
    TestSupport::CapturingAudioOutput* capture = nullptr;

private:
    // Needs a live engine, and must run before the first call to Manager(), which depends on the
    // template registered here. Attaching the capture before any frame runs makes an index into
    // the captured samples equal to the audio clock's sample count.
    void Prepare()
    {
        Platform::Resources::Get().SetRoots({assets.Path()});
        engine->RegisterTemplate(std::string(AudioManager::PREFAB_PATH), Quorvel::Content::BuildAudioManagerTemplate);
        capture = &TestSupport::CapturingAudioOutput::Attach();
    }
};

// ------------------------------------------------------------------------------------ the log lines

struct LogCase {
    // Becomes the suffix of the GoogleTest test name, so it must be unique in the table and use
    // only characters allowed there.
    const char* name;
    // Runs after the manager exists and the log has been cleared. It may start work that finishes
    // in a later frame.
    std::function<void(AudioManager&)> act;
    std::vector<Platform::LogEntry> lines; // every line the act writes, in order
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure output; otherwise it
// would fall back to dumping the struct's bytes.
void PrintTo(const LogCase& c, std::ostream* os) { *os << c.name; }

const std::vector<LogCase>& LogCases()
{
    using G = AudioSoundsGroupNames;
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The cases rely on the template having created the Music source already, while String3
    // and Slide don't exist until a test creates them.
    static const std::vector<LogCase> cases{
        {"GroupLoadedTwice",
         [](AudioManager& m) {
             m.LoadAudioSourceGroup("Audio/GroupB", G::FretSoundsGroup);
             m.LoadAudioSourceGroup("Audio/GroupB", G::FretSoundsGroup);
         },
         {{LogLevel::Warning, "AudioSourceGroup:FretSoundsGroup which you're trying to load is already loaded"}}},
        {"GroupTemplateLoadedTwice",
         [](AudioManager& m) {
             m.LoadAudioSourceGroup("Audio/GroupB", G::StrummingSoundGroup);
             // Groups loaded from a folder and from a template share one set of names. No template
             // is registered for this group, yet only the "already loaded" line is expected, so
             // that check comes before the template is looked up.
             m.LoadAudioSourceGroup(G::StrummingSoundGroup, true);
         },
         {{LogLevel::Warning, "AudioSourceGroup:StrummingSoundGroup which you're trying to load is already loaded"}}},
        {"ClipNameIsNoSoundName",
         [](AudioManager& m) { m.LoadAudioSourceGroup("Audio/GroupA", G::FretSoundsGroup); },
         {{LogLevel::Error, "Incorrect sound name: Tuner"}}},
        {"NoSuchFolder",
         [](AudioManager& m) { m.LoadAudioSourceGroup("Audio/Missing", G::FretSoundsGroup); },
         {{LogLevel::Warning, "Cannot load audioClips from path:Audio/Missing"}}},
        {"NoGroupTemplate",
         [](AudioManager& m) { m.LoadAudioSourceGroup(G::JingleSoundGroup); },
         {{LogLevel::Warning, "Resource: Audio/AudioSourceGroups/JingleSoundGroup not found."}}},
        {"NoGroupTemplateAcrossFrames",
         [](AudioManager& m) { m.LoadAudioSourceGroup(G::JingleSoundGroup, true); },
         {{LogLevel::Warning, "Resource: Audio/AudioSourceGroups/JingleSoundGroup not found."}}},
        {"SingleClip",
         [](AudioManager& m) { m.LoadSingleAudioSourceGroup("Audio/GroupB/G2", G::JingleSoundGroup); },
         {{LogLevel::Debug, "LoadSingleAudioSourceGroup"}, {LogLevel::Debug, "audioClip: G2"}}},
        {"SingleClipMissing",
         [](AudioManager& m) { m.LoadSingleAudioSourceGroup("Audio/GroupB/Missing", G::JingleSoundGroup); },
         {{LogLevel::Debug, "LoadSingleAudioSourceGroup"},
          {LogLevel::Debug, "audioClip: null"},
          {LogLevel::Warning, "Cannot load audioClip from path:Audio/GroupB/Missing"}}},
        {"SingleClipNoSoundName",
         [](AudioManager& m) { m.LoadSingleAudioSourceGroup("Audio/GroupA/Tuner", G::JingleSoundGroup); },
         {{LogLevel::Debug, "LoadSingleAudioSourceGroup"},
          {LogLevel::Debug, "audioClip: Tuner"},
          {LogLevel::Error, "Incorrect sound name: Tuner"}}},
        {"SingleClipGroupLoadedTwice",
         [](AudioManager& m) {
             m.LoadSingleAudioSourceGroup("Audio/GroupB/G2", G::JingleSoundGroup);
             // The second call writes its opening line but no "audioClip" line: a group already
             // loaded is refused before the clip is fetched.
             m.LoadSingleAudioSourceGroup("Audio/GroupB/G2", G::JingleSoundGroup);
         },
         {{LogLevel::Debug, "LoadSingleAudioSourceGroup"},
          {LogLevel::Debug, "audioClip: G2"},
          {LogLevel::Debug, "LoadSingleAudioSourceGroup"},
          {LogLevel::Warning, "AudioSourceGroup:JingleSoundGroup which you're trying to load is already loaded"}}},
        {"UnloadOfAGroupNotLoaded",
         [](AudioManager& m) { m.UnloadAudioSourceGroup(G::SlideSoundsGroup); },
         {{LogLevel::Warning, "AudioSourceGroup witch you're trying to unload is not loaded"}}},
        {"PlayOnASourceNeverCreated",
         [](AudioManager& m) { m.Play(SoundNames::E2, AudioSourceNames::String3); },
         {{LogLevel::Error, "The given key was not present in the audioSourcesTable dictionary: String3"}}},
        {"StopOfASourceNeverCreated",
         [](AudioManager& m) { m.Stop(AudioSourceNames::Slide); },
         {{LogLevel::Error, "The given key was not present in the audioSourcesTable dictionary: Slide"}}},
        {"PlayOfASoundNotLoaded",
         [](AudioManager& m) { m.Play(SoundNames::G7, AudioSourceNames::Music); },
         {{LogLevel::Error, "The given key was not present in the soundsTable dictionary: G7"}}},
        {"ScheduledPlayOfASoundNotLoaded",
         [](AudioManager& m) { m.PlayScheduled(AudioSourceNames::Music, 1.0, SoundNames::Jingle_1); },
         {{LogLevel::Error, "The given key was not present in the soundsTable dictionary: Jingle_1"}}},
        {"ClipAskedForNotLoaded",
         [](AudioManager& m) { EXPECT_EQ(m.GetAudioClip(SoundNames::E2), nullptr); },
         {{LogLevel::Warning, "Audio Clip not loaded"}}},
        {"GroupAskedForNotLoaded",
         [](AudioManager& m) { EXPECT_EQ(m.GetAudioSoundsGroup(G::StrummingSoundGroup), nullptr); },
         {{LogLevel::Warning, "AudioSourceGroup:StrummingSoundGroup which you're trying to access is not loaded"}}},
        {"SourceCreatedTwice",
         [](AudioManager& m) { m.CreateAudioSource(AudioSourceNames::Music, AudioMixerGroupsNames::NONE); },
         {{LogLevel::Error,
           "An item with the same key has already been added to the audioSourcesTable dictionary: Music"}}},
        {"Transition",
         [](AudioManager& m) { m.TransitionTo(SnapshotsNames::DefaultString, 0.1f); },
         {{LogLevel::Debug, "TransitionTo: DefaultString"}}},
    };
    return cases;
}

class AudioManagerLog : public AudioManagerTest, public testing::WithParamInterface<LogCase> { };

TEST_P(AudioManagerLog, WritesExactlyTheLinesOfTheCase)
{
    auto& manager = Manager();
    // The manager is obtained first so that lines written while it is created don't count towards
    // the case.
    log.Clear();
    GetParam().act(manager);
    Frames(2); // what runs across frames has run
    // Only level and message are compared; whatever else an entry carries is dropped. Pairs also
    // have the equality and printing that the final comparison needs.
    std::vector<std::pair<LogLevel, std::string>> written;
    for (const auto& entry : log.Entries()) {
        written.emplace_back(entry.level, entry.message);
    }
    std::vector<std::pair<LogLevel, std::string>> expected;
    for (const auto& line : GetParam().lines) {
        expected.emplace_back(line.level, line.message);
    }
    // Comparing whole vectors checks order and number too, so an extra, missing or repeated line
    // fails the case.
    EXPECT_EQ(written, expected);
}

INSTANTIATE_TEST_SUITE_P(AudioManager, AudioManagerLog, testing::ValuesIn(LogCases()),
                         [](const testing::TestParamInfo<LogCase>& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------------------------ what is heard

TEST_F(AudioManagerTest, ASecondLoadOfAGroupLeavesItsSoundsAsTheyWere)
{
    auto& manager = Manager();
    manager.LoadAudioSourceGroup("Audio/GroupB", AudioSoundsGroupNames::FretSoundsGroup);
    // The group name is taken, so this folder is refused whole, not merged. E2 is therefore heard
    // at GroupB's 0.375 instead of 0.125, and Fh2, which only GroupA has, is unknown.
    manager.LoadAudioSourceGroup("Audio/GroupA", AudioSoundsGroupNames::FretSoundsGroup);
    manager.Play(SoundNames::E2, AudioSourceNames::Music);
    EXPECT_FLOAT_EQ(LevelAfterFrame(), LevelB_E2);
    log.Clear();
    manager.Play(SoundNames::Fh2, AudioSourceNames::Music);
    EXPECT_EQ(log.Count(LogLevel::Error, "The given key was not present in the soundsTable dictionary: Fh2"), 1);
}

TEST_F(AudioManagerTest, AFolderGroupHoldsTheClipsWithSoundNamesAndSkipsTheRest)
{
    auto& manager = Manager();
    manager.LoadAudioSourceGroup("Audio/GroupA", AudioSoundsGroupNames::FretSoundsGroup);
    const auto* group = manager.GetAudioSoundsGroup(AudioSoundsGroupNames::FretSoundsGroup);
    ASSERT_NE(group, nullptr);
    // The group's object is named after the group, not the folder, and hangs under the manager's
    // object.
    EXPECT_EQ(group->GetGameObject().Name(), "FretSoundsGroup");
    EXPECT_EQ(group->GetGameObject().Parent(), &manager.GetGameObject());
    ASSERT_EQ(group->audioSourceList.size(), 2u);
    manager.Play(SoundNames::E2, AudioSourceNames::Music);
    EXPECT_FLOAT_EQ(LevelAfterFrame(), LevelA_E2);
    // The same source is used again, so Fh2 replaces E2. If both sounded, the level would be 0.125
    // + 0.25 = 0.375 instead of 0.25.
    manager.Play(SoundNames::Fh2, AudioSourceNames::Music);
    EXPECT_FLOAT_EQ(LevelAfterFrame(), LevelA_Fh2);
}

TEST_F(AudioManagerTest, AnEmptyFolderMakesAnEmptyGroup)
{
    // An existing folder without clips counts as loaded, unlike a missing folder, which only gets
    // a warning (the NoSuchFolder case).
    fs::create_directories(assets.Path() / "Audio/Empty");
    auto& manager = Manager();
    manager.LoadAudioSourceGroup("Audio/Empty", AudioSoundsGroupNames::JingleSoundGroup);
    EXPECT_TRUE(manager.IsAudioSourceGroupLoaded(AudioSoundsGroupNames::JingleSoundGroup));
    const auto* group = manager.GetAudioSoundsGroup(AudioSoundsGroupNames::JingleSoundGroup);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->audioSourceList.empty());
}

TEST_F(AudioManagerTest, TheEarlierGroupWinsAndUnloadingEitherDropsTheNameUntilTheNextRebuild)
{
    struct Case {
        AudioSoundsGroupNames unload;
        float afterRebuild; // E2 comes back from the group left loaded
    };
    for (const Case c : {Case{AudioSoundsGroupNames::FretSoundsGroup, LevelB_E2},
                         Case{AudioSoundsGroupNames::SlideSoundsGroup, LevelA_E2}}) {
        SCOPED_TRACE(ToString(c.unload));
        // Both passes need the same starting point, with neither group loaded, because the order
        // of loading decides which E2 wins.
        Restart();
        auto& manager = Manager();
        manager.LoadAudioSourceGroup("Audio/GroupA", AudioSoundsGroupNames::FretSoundsGroup);
        manager.LoadAudioSourceGroup("Audio/GroupB", AudioSoundsGroupNames::SlideSoundsGroup);
        manager.Play(SoundNames::E2, AudioSourceNames::Music);
        EXPECT_FLOAT_EQ(LevelAfterFrame(), LevelA_E2);

        // The name goes whichever of the two groups is unloaded, even SlideSoundsGroup, whose E2
        // was not the one being played. The other group is still loaded but its E2 can't be found
        // yet.
        manager.UnloadAudioSourceGroup(c.unload);
        log.Clear();
        manager.Play(SoundNames::E2, AudioSourceNames::StrummingEffectSource);
        EXPECT_EQ(log.Count(LogLevel::Error, "The given key was not present in the soundsTable dictionary: E2"), 1);

        // Loading any further group rebuilds the sound table from the groups still loaded. Ramp
        // holds only A4, so the E2 that returns must come from the group left: 0.375 after
        // FretSoundsGroup goes, 0.125 after SlideSoundsGroup goes.
        manager.LoadAudioSourceGroup("Audio/Ramp", AudioSoundsGroupNames::JingleSoundGroup);
        // Music must be silent before the reading, or its sound would add to that of the second
        // source. The extra frame below lets the stop's short fade finish.
        manager.Stop(AudioSourceNames::Music);
        manager.Play(SoundNames::E2, AudioSourceNames::StrummingEffectSource);
        Frames(1);
        EXPECT_FLOAT_EQ(LevelAfterFrame(), c.afterRebuild);
    }
}

TEST_F(AudioManagerTest, APlayOfASoundNotLoadedLeavesTheSourcePlayingWhatItPlayed)
{
    auto& manager = Manager();
    manager.LoadAudioSourceGroup("Audio/GroupB", AudioSoundsGroupNames::FretSoundsGroup);
    manager.Play(SoundNames::E2, AudioSourceNames::Music);
    EXPECT_FLOAT_EQ(LevelAfterFrame(), LevelB_E2);
    manager.Play(SoundNames::C4, AudioSourceNames::Music);
    // Marks the end of what has been captured, so that only samples rendered after the refused
    // play are examined. Checking all of them, not just the last, also catches a gap or a restart.
    const std::size_t from = capture->Size();
    Frames(3);
    const auto after = capture->Since(from);
    EXPECT_TRUE(std::ranges::all_of(after, [](float s) { return s == LevelB_E2; }));
}

TEST_F(AudioManagerTest, APlayOnABusySourceRestartsItWithTheNewClipAtTheStartTimeAndVolume)
{
    auto& manager = Manager();
    manager.LoadAudioSourceGroup("Audio/GroupB", AudioSoundsGroupNames::FretSoundsGroup);
    manager.LoadAudioSourceGroup("Audio/Ramp", AudioSoundsGroupNames::SlideSoundsGroup);
    manager.Play(SoundNames::E2, AudioSourceNames::Music);
    Frames(3);

    // The third argument is the start time in seconds and the fourth, used below, the volume. The
    // reading comes FrameSamples - 1 samples after the start, about 0.25 + 0.0083. Had E2 gone on
    // sounding, 0.375 would be added.
    manager.Play(SoundNames::A4, AudioSourceNames::Music, 0.5f);
    // The ramp from half way: 0.25 at the frame's start, rising 0.5 per second.
    EXPECT_NEAR(LevelAfterFrame(), 0.25f + 0.5f * (FrameSamples - 1) / Rate, 1e-3f);

    manager.Play(SoundNames::A4, AudioSourceNames::Music, 0.25f, 0.5f);
    // Starting at a quarter second gives 0.125, plus the same rise, all halved by the volume:
    // about 0.067. The tolerance of 0.001 is well below one frame's rise, so a start that is a
    // frame off still fails.
    EXPECT_NEAR(LevelAfterFrame(), 0.5f * (0.125f + 0.5f * (FrameSamples - 1) / Rate), 1e-3f);
}

TEST_F(AudioManagerTest, MixerParametersActOnTheTemplatesGroupTree)
{
    auto& manager = Manager();
    manager.LoadAudioSourceGroup("Audio/GroupB", AudioSoundsGroupNames::FretSoundsGroup);
    const AudioSourceNames strings[] = {AudioSourceNames::String0, AudioSourceNames::String01};
    // Both sources feed the same mixer group, so String0Volume acts on String01 as well. Slide,
    // created next, gets no group and serves as the source outside the mixer.
    manager.CreateAudioSources(strings, AudioMixerGroupsNames::String0);
    manager.CreateAudioSource(AudioSourceNames::Slide, AudioMixerGroupsNames::NONE);

    manager.Play(SoundNames::E2, AudioSourceNames::String01);
    EXPECT_FLOAT_EQ(LevelAfterFrame(), LevelB_E2);
    EXPECT_TRUE(manager.AudioMixerSetParameter(Params::GuitarVolume, HalfDb));
    EXPECT_NEAR(LevelAfterFrame(), LevelB_E2 / 2, 1e-4f);
    // String0 sits below the guitar group, so the two gains multiply: 0.375 becomes 0.1875 with
    // the guitar halved and 0.09375 with both halved.
    EXPECT_TRUE(manager.AudioMixerSetParameter(Params::String0Volume, HalfDb));
    EXPECT_NEAR(LevelAfterFrame(), LevelB_E2 / 4, 1e-4f);
    float value = 0;
    EXPECT_TRUE(manager.AudioMixerGetParameterValue(Params::String0Volume, value));
    EXPECT_FLOAT_EQ(value, HalfDb);
    EXPECT_TRUE(manager.AudioMixerSetParameter(Params::String1Volume, -80.0f));
    EXPECT_NEAR(LevelAfterFrame(), LevelB_E2 / 4, 1e-4f) << "another string's group";
    // Cleared, the guitar group goes back to the snapshot's normal level.
    EXPECT_TRUE(manager.AudioMixerClearParameter(Params::GuitarVolume));
    EXPECT_NEAR(LevelAfterFrame(), LevelB_E2 / 2, 1e-4f);

    // The jingle source plays under the master; a source with no group bypasses the mixer.
    manager.Stop(AudioSourceNames::String01);
    // -80 dB is a factor of 0.0001, so G2's 0.0625 falls to about 0.000006, just under the limit
    // checked below. It is not exact silence, hence a bound instead of a comparison with zero.
    EXPECT_TRUE(manager.AudioMixerSetParameter(Params::MasterVolume, -80.0f));
    manager.Play(SoundNames::G2, AudioSourceNames::Music);
    Frames(1);
    EXPECT_LT(std::fabs(LevelAfterFrame()), 1e-5f);
    manager.Stop(AudioSourceNames::Music);
    manager.Play(SoundNames::G2, AudioSourceNames::Slide);
    Frames(1);
    EXPECT_FLOAT_EQ(LevelAfterFrame(), LevelB_G2);
    // No warning in the whole test also shows that the template's mixer exposes each parameter
    // used above.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AudioManagerTest, AParameterTheMixerDoesNotExposeIsRefusedAndNothingChanges)
{
    // A mixer that exposes only the master volume.
    engine->RegisterTemplate(std::string(AudioManager::PREFAB_PATH), [] {
        auto& mixer = Platform::Audio::Get().Engine().Mixer();
        mixer.ExposeParameter("MasterVolume", mixer.Master());
        auto object = Platform::GameObject::Create("AudioManager");
        auto& manager = object->AddComponent<AudioManager>();
        manager.audioMixer = &mixer;
        // These entries are the sources the manager creates for itself. String5 isn't among them,
        // so the test creates it by hand.
        manager.audioSourceConstructorsList = {{AudioSourceNames::Music, AudioMixerGroupsNames::NONE}};
        return object;
    });
    auto& manager = Manager();
    manager.CreateAudioSource(AudioSourceNames::String5, AudioMixerGroupsNames::NONE);
    log.Clear();
    manager.LoadAudioSourceGroup("Audio/GroupB", AudioSoundsGroupNames::FretSoundsGroup);
    // The one exposed parameter is set first, so that the end of the test can show the refused
    // calls left it alone.
    EXPECT_TRUE(manager.AudioMixerSetParameter(Params::MasterVolume, HalfDb));
    manager.Play(SoundNames::E2, AudioSourceNames::String5);
    Frames(1);

    // Set, clear and get each refuse with false and a warning of their own. The total of three
    // below rules out any further warning.
    EXPECT_FALSE(manager.AudioMixerSetParameter(Params::String5Volume, -80.0f));
    EXPECT_FALSE(manager.AudioMixerClearParameter(Params::String5Volume));
    float value = 123;
    EXPECT_FALSE(manager.AudioMixerGetParameterValue(Params::String5Volume, value));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Exposed parameter was not found or snapshots are currently being edited."),
              1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Parameter was not found or could not be set."), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Exposed parameter specified doesn't exist."), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);

    // String5 has no mixer group, so neither the halved master nor the refused -80 dB reaches it,
    // and E2 keeps its full 0.375.
    EXPECT_FLOAT_EQ(LevelAfterFrame(), LevelB_E2) << "the source plays on, straight to the output";
    EXPECT_TRUE(manager.AudioMixerGetParameterValue(Params::MasterVolume, value));
    EXPECT_FLOAT_EQ(value, HalfDb);
}

TEST_F(AudioManagerTest, AScheduledPlayStartsOnTheExactSampleOfTheAudioClock)
{
    auto& manager = Manager();
    manager.LoadAudioSourceGroup("Audio/GroupB", AudioSoundsGroupNames::FretSoundsGroup);
    Frames(2);
    // An absolute position on the audio clock, not a delay from the call. The odd 123 samples keep
    // the start away from a frame boundary, so rounding to a frame would show.
    const std::int64_t at = Rate / 2 + 123;
    manager.PlayScheduled(AudioSourceNames::Music, static_cast<double>(at) / Rate, SoundNames::E2);
    // Half a second alone would end 123 samples short of the start; the two frames already run
    // carry the capture past it.
    RunFor(0.5);
    const auto& left = capture->Left();
    const auto first = std::ranges::find_if(left, [](float s) { return s != 0.0f; });
    ASSERT_NE(first, left.end());
    // The clip is constant and nothing else plays, so the first sample that isn't zero is where
    // playback began.
    EXPECT_EQ(first - left.begin(), at);
}

TEST_F(AudioManagerTest, GroupTemplatesLoadAtOnceOrInALaterFrameAndStayAcrossScenes)
{
    // The two templates give other sound names to clips of known level: Strumming_1 is heard as
    // 0.0625 and ClassMet as 0.25.
    RegisterGroupTemplate(AudioSoundsGroupNames::StrummingSoundGroup, SoundNames::Strumming_1, "Audio/GroupB/G2");
    RegisterGroupTemplate(AudioSoundsGroupNames::MetronomSoundGroup1, SoundNames::ClassMet, "Audio/GroupA/Fh2");
    engine->RegisterScene("Next", [](Platform::Scene&) {});
    auto& manager = Manager();

    manager.LoadAudioSourceGroup(AudioSoundsGroupNames::StrummingSoundGroup);
    ASSERT_TRUE(manager.IsAudioSourceGroupLoaded(AudioSoundsGroupNames::StrummingSoundGroup));
    const auto* group = manager.GetAudioSoundsGroup(AudioSoundsGroupNames::StrummingSoundGroup);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetGameObject().Name(), "StrummingSoundGroup");
    EXPECT_EQ(group->GetGameObject().Parent(), &manager.GetGameObject());

    // With true the load is spread across frames: the group isn't there when the call returns,
    // only after the next frame. Code that plays its sounds must wait until then.
    manager.LoadAudioSourceGroup(AudioSoundsGroupNames::MetronomSoundGroup1, true);
    EXPECT_FALSE(manager.IsAudioSourceGroupLoaded(AudioSoundsGroupNames::MetronomSoundGroup1));
    Frames(1);
    EXPECT_TRUE(manager.IsAudioSourceGroupLoaded(AudioSoundsGroupNames::MetronomSoundGroup1));

    // The manager is the same object after the scene change, and the groups are children of its
    // object, so sounds loaded before the change can still be played.
    engine->LoadSceneImmediately("Next");
    EXPECT_EQ(AudioManager::Instance(), &manager);
    manager.Play(SoundNames::Strumming_1, AudioSourceNames::StrummingEffectSource);
    EXPECT_FLOAT_EQ(LevelAfterFrame(), LevelB_G2);
    manager.Stop(AudioSourceNames::StrummingEffectSource);
    manager.Play(SoundNames::ClassMet, AudioSourceNames::Music);
    Frames(1);
    EXPECT_FLOAT_EQ(LevelAfterFrame(), LevelA_Fh2);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(AudioManagerTest, UnloadingReleasesTheClipsOnceNothingHoldsThem)
{
    auto& manager = Manager();
    auto& audio = Platform::Audio::Get();
    manager.LoadAudioSourceGroup("Audio/GroupB", AudioSoundsGroupNames::FretSoundsGroup);
    manager.LoadAudioSourceGroup("Audio/Ramp", AudioSoundsGroupNames::SlideSoundsGroup);
    // Two clips from GroupB and one from Ramp.
    ASSERT_EQ(audio.LoadedClipCount(), 3u);

    // With false the group is dropped but its clip stays in memory, however many frames pass.
    manager.UnloadAudioSourceGroup(AudioSoundsGroupNames::SlideSoundsGroup, false);
    Frames(3);
    EXPECT_EQ(audio.LoadedClipCount(), 3u) << "kept until something asks for unused assets to go";

    // Without the second argument, the unload also asks for unused assets to go. That takes the
    // Ramp clip left over from the earlier unload as well, so the count falls from 3 to 0 and not
    // to 1.
    manager.UnloadAudioSourceGroup(AudioSoundsGroupNames::FretSoundsGroup);
    EXPECT_EQ(audio.LoadedClipCount(), 3u) << "the group's object is still there this frame";
    Frames(3);
    EXPECT_EQ(audio.LoadedClipCount(), 0u);
    EXPECT_FALSE(manager.IsAudioSourceGroupLoaded(AudioSoundsGroupNames::FretSoundsGroup));
}

TEST_F(AudioManagerTest, PausingAllSoundsSilencesTheOutputAndResumingGoesOnWhereItWas)
{
    auto& manager = Manager();
    manager.LoadAudioSourceGroup("Audio/Ramp", AudioSoundsGroupNames::FretSoundsGroup);
    manager.Play(SoundNames::A4, AudioSourceNames::Music);
    Frames(5);
    // After five frames the ramp stands at about 0.5 * 5 / 60 = 0.042.
    const float before = capture->Left().back();
    manager.PauseAllSounds();
    EXPECT_EQ(LevelAfterFrame(), 0.0f);
    Frames(10);
    manager.ResumeAllSounds();
    Frames(1);
    // The clip goes on from where the output stopped, not from where it would be by now.
    const float resumed = LevelAfterFrame();
    EXPECT_GT(resumed, before);
    // Two frames have run since the resume, a rise of about 0.017, and the bound allows three,
    // 0.025. Had the clip run on during the eleven paused frames, the rise would be about 0.108.
    EXPECT_LT(resumed, before + 0.5f * 3 * FrameSamples / Rate);
}

TEST_F(AudioManagerTest, StoppingAllSourcesSilencesThemWithinOneBuffer)
{
    auto& manager = Manager();
    manager.LoadAudioSourceGroup("Audio/GroupB", AudioSoundsGroupNames::FretSoundsGroup);
    manager.Play(SoundNames::E2, AudioSourceNames::Music);
    manager.Play(SoundNames::G2, AudioSourceNames::StrummingEffectSource);
    // Two sources sounding together add up: 0.375 + 0.0625 = 0.4375.
    EXPECT_FLOAT_EQ(LevelAfterFrame(), LevelB_E2 + LevelB_G2);
    manager.StopAllAudioSources();
    const std::size_t from = capture->Size();
    Frames(1);
    const auto after = capture->Since(from);
    EXPECT_GT(after.front(), 0.0f) << "a short fade, not a cut";
    // The fade has to be over within 256 samples, after which each sample must be exactly zero.
    // The frame captured must hold at least that many samples for the offset to be valid.
    EXPECT_TRUE(std::all_of(after.begin() + 256, after.end(), [](float s) { return s == 0.0f; }));
}

} // namespace
} // namespace AudioManagerTest
