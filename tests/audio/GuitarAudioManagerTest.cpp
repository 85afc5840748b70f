// The guitar sound engine on the application manager's object, with the app's content and the note
// recordings rendered at build time, heard through the engine's offline mixing.

#include "audio/GuitarAudioManager.h"
#include "app/AppFixture.h"
#include "audio/AudioManager.h"
#include "audio/GuitarNote.h"
#include "audio/GuitarSounds.h"
#include "audio/PitchConverter.h"
#include "audio/StringCoroutine.h"
#include "guitar/GuitarSetup.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/WavWriter.h"
#include "platform/core/GameObject.h"
#include "support/CapturingAudioOutput.h"
#include "support/PitchEstimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace GuitarAudioManagerTest {
namespace {

using Quorvel::Audio::AudioManager;
using Quorvel::Audio::AudioSoundsGroupNames;
using Quorvel::Audio::AudioSourceNames;
using Quorvel::Audio::SoundNames;
using Quorvel::Audio::ToString;
using Quorvel::Guitar::FretTouchResult;
using Quorvel::Guitar::GuitarAudioManager;
using Quorvel::Guitar::GuitarSounds;
using Quorvel::Guitar::PitchConverter;
using Package = GuitarAudioManager::GuitarSoundsPackage;
using Params = AudioManager::AudioMixerParameters;
using Platform::LogLevel;

// The note recordings are measured at the renderer's own rate, so a time in seconds times Rate is
// an offset into the captured samples.
constexpr int Rate = Platform::AudioRenderer::kSampleRate;
// One frame's worth of output at 60 frames a second. Tests turn frame counts into sample offsets
// with it, as in the last 5 * FrameSamples of a capture.
constexpr std::size_t FrameSamples = Rate / 60;
// A package: B1 to G6, each note in three variants.
constexpr std::size_t PackageClips = 57 * 3;

// Starts the app for each test and keeps shortcuts to its guitar engine and captured output. Both
// pointers belong to the current run, so a test that restarts the app must fetch them again, which
// Restart() here does and the base class's version does not.
class GuitarAudioManagerTest : public TestSupport::AppFixture {
protected:
    GuitarAudioManagerTest() { Prepare(); }

    // Hides the base version rather than overriding it. A call through AppFixture:: therefore
    // skips Prepare(), which the start-up test uses on purpose.
    void Restart()
    {
        AppFixture::Restart();
        Prepare();
    }

    /// The engine on the application manager's object, its sources made and the LIGHT notes loaded.
    GuitarAudioManager& ReadyGuitar()
    {
        // LoadSounds makes the sources and the package brings the clips that play on them. Without
        // the second step Play logs an error for a missing key, as the missing-recording test
        // shows.
        GuitarAudioManager::LoadSounds();
        guitar->LoadGuitarSoundsPackage(Package::LIGHT);
        return *guitar;
    }

    static AudioManager& Audio() { return *AudioManager::Instance(); }
    /// The named source; an empty handle (and a failure) when there is none.
    static Platform::AudioSource& Source(AudioSourceNames name)
    {
        // The function returns a reference, so the fallback has to outlive the call. Being static,
        // it lets a test go on to its next check after the failure is recorded.
        static Platform::AudioSource none;
        auto* source = Audio().GetAudioSource(name);
        if (!source) {
            ADD_FAILURE() << "no source " << ToString(name);
            return none;
        }
        return *source;
    }
    static std::string ClipName(AudioSourceNames name)
    {
        const auto& clip = Source(name).Clip();
        return clip ? clip->Name() : "";
    }
    static std::string GroupName(const Platform::AudioSource& source)
    {
        return source.OutputGroup() ? source.OutputGroup()->Name() : "";
    }
    static float Parameter(Params parameter)
    {
        // A value no test expects. If the mixer leaves it untouched, the comparison in the test
        // fails instead of passing on a lucky zero.
        float value = 1234;
        Audio().AudioMixerGetParameterValue(parameter, value);
        return value;
    }

    static double Rms(std::span<const float> samples)
    {
        // Summed in double, because adding thousands of small squares in float would lose
        // precision against the thresholds near 1e-5.
        double sum = 0;
        for (float s : samples) {
            sum += static_cast<double>(s) * s;
        }
        // An empty span counts as silence, which also avoids dividing by zero.
        return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
    }

    GuitarAudioManager* guitar = nullptr;
    TestSupport::CapturingAudioOutput* capture = nullptr;

private:
    // Shared by the constructor and Restart(), so a fresh run and a restarted one begin in the
    // same state.
    void Prepare()
    {
        capture = &TestSupport::CapturingAudioOutput::Attach();
        guitar = &GameManager::Instance()->GuitarAudioManager();
        // Cleared last, so that messages from the start-up do not count in tests that expect an
        // exact number of log lines.
        log.Clear();
    }
};

// Six strings with four sources each make 24 fades. They must stand in the order of
// stringAudioSources, since the test pairs fade i with source i.
TEST_F(GuitarAudioManagerTest, CreationGivesEachStringSourceItsFadeAndBringsTheAudioManager)
{
    auto* holder = guitar->GetGameObject().Find("StringsCoroutineObject");
    ASSERT_NE(holder, nullptr);
    const auto fades = holder->GetComponents<Quorvel::Guitar::StringCoroutine>();
    ASSERT_EQ(fades.size(), 24u);
    for (std::size_t i = 0; i < fades.size(); ++i) {
        EXPECT_EQ(fades[i]->stringAudioSource, GuitarAudioManager::stringAudioSources[i]);
        EXPECT_EQ(fades[i]->audioManager.Get(), AudioManager::Instance());
    }
    ASSERT_NE(Platform::Engine::Get().FindObject("AudioManager"), nullptr);
    EXPECT_EQ(guitar->ActiveSoundsPackage(), Package::NONE);
}

TEST_F(GuitarAudioManagerTest, TheStartUpPlaysAJingleAndSetsUpTheSoundsAndEachSceneChangeStopsThem)
{
    AppFixture::Restart(); // nothing made ahead of the start-up
    // The base Restart was called, so the capture is attached by hand. The guitar pointer is taken
    // only after the start-up, because asking for the engine earlier could hide a start-up that
    // does not set it up itself.
    capture = &TestSupport::CapturingAudioOutput::Attach();
    StartToPlayScene();
    auto& manager = *GameManager::Instance();
    // Asked before this test calls the accessor, so the single component found here was made by
    // the start-up itself.
    EXPECT_EQ(manager.GetGameObject().GetComponents<GuitarAudioManager>().size(), 1u);
    guitar = &manager.GuitarAudioManager();
    EXPECT_TRUE(ClipName(AudioSourceNames::Music).starts_with("Jingle_"));
    EXPECT_TRUE(Audio().IsAudioSourceGroupLoaded(AudioSoundsGroupNames::SlideSoundsGroup));
    EXPECT_TRUE(Source(AudioSourceNames::String53).IsValid());

    guitar->LoadGuitarSoundsPackage(Package::LIGHT);
    // String index 1 on its first note: the turn begins at slot 1, hence String11 in the next
    // check.
    guitar->Play({1, 0});
    EXPECT_TRUE(Source(AudioSourceNames::String11).IsPlaying());
    manager.LoadScene(Scenes::SoloModeScene);
    EXPECT_FALSE(Source(AudioSourceNames::String11).IsPlaying());
    EXPECT_TRUE(Source(AudioSourceNames::Music).IsPlaying()) << "the loading screen's jingle";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GuitarAudioManagerTest, NotesOfOneStringTakeItsFourSourcesInTurn)
{
    auto& g = ReadyGuitar();
    // The turn moves on before a source is picked. The first note lands in slot 1, the fourth in
    // slot 0 (String0) and the fifth is back in slot 1.
    const AudioSourceNames expected[] = {AudioSourceNames::String01, AudioSourceNames::String02,
                                         AudioSourceNames::String03, AudioSourceNames::String0,
                                         AudioSourceNames::String01};
    const char* notes[] = {"E4", "F4", "Fh4", "G4", "Gh4"};
    for (int fret = 0; fret < 5; ++fret) {
        SCOPED_TRACE(fret);
        g.Play({0, fret});
        const auto& source = Source(expected[fret]);
        // Each fret raises the note by a semitone, so frets 0 to 4 on the open E4 string give five
        // different clips, and each source can be told apart by its clip name.
        EXPECT_EQ(ClipName(expected[fret]), notes[fret]);
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_EQ(source.Volume(), 1.0f);
        EXPECT_EQ(GroupName(source), "String0");
        Frames(1);
    }
    // The other strings keep their own turns.
    g.Play({3, 0});
    EXPECT_EQ(ClipName(AudioSourceNames::String31), "D3");
    EXPECT_EQ(GroupName(Source(AudioSourceNames::String31)), "String3");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GuitarAudioManagerTest, AChordStrummedFourTimesNeverRepeatsAStringsPluck)
{
    auto& g = ReadyGuitar();
    // C major, x32010: five strings sound, E4 (open first string) and E3 (second fret of the fourth) among
    // them, the sixth is muted.
    const FretTouchResult chord[] = {{0, 0}, {1, 1}, {2, 0}, {3, 2}, {4, 3}};
    // Holds the clip of the previous strum by string index. The entry for the muted string, index
    // 5, stays empty throughout.
    std::vector<std::shared_ptr<const Platform::AudioClip>> last(6);
    for (int strum = 0; strum < 4; ++strum) {
        SCOPED_TRACE(strum);
        for (const FretTouchResult& note : chord) {
            // Starts are staggered by 10 ms per string index, so index 4 begins 40 ms after index
            // 0, as in a strum.
            g.Play(note, AudioManager::DspTime() + 0.01 * note.StringIndex);
            const auto index = static_cast<std::size_t>(note.StringIndex);
            const auto clip =
                Source(GuitarAudioManager::stringAudioSources[index + 6 * static_cast<std::size_t>((strum + 1) % 4)])
                    .Clip();
            ASSERT_TRUE(clip);
            EXPECT_EQ(clip->Name(), GuitarSounds::GetFretSoundNameString(note)) << "the same note";
            // Compares clip identity, since the variants of a note share its name. Only
            // neighbouring strums are compared: with three variants, the fourth strum has to reuse
            // one.
            EXPECT_NE(clip, last[index]) << "string " << note.StringIndex << " plucked the same samples again";
            if (last[index]) {
                const std::span<const std::int16_t> now(clip->Data(), static_cast<std::size_t>(clip->Samples()));
                const std::span<const std::int16_t> before(last[index]->Data(),
                                                           static_cast<std::size_t>(last[index]->Samples()));
                // Two clip objects could still hold the same samples, so the data is compared too.
                // Taking the first Rate / 2 samples requires both clips to be at least that long.
                EXPECT_FALSE(std::ranges::equal(now.first(Rate / 2), before.first(Rate / 2)))
                    << "string " << note.StringIndex << " sounds the same first half second";
            }
            last[index] = clip;
        }
        // Half a second, so the strums overlap as they would in playing.
        Frames(30);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Covers the lowest open string, the highest fret of the first string and a note in the middle.
// {2, 5} is C4 because that string is G3 when open and five semitones above it is C4.
TEST_F(GuitarAudioManagerTest, TheTableCornersPlayTheirNotes)
{
    auto& g = ReadyGuitar();
    struct Case {
        FretTouchResult result;
        AudioSourceNames source; // the string's first note goes to slot 1
        const char* clip;
        const char* label;
    };
    for (const Case& c :
         {Case{{5, 0}, AudioSourceNames::String51, "E2", "E2"}, Case{{0, 24}, AudioSourceNames::String01, "E6", "E6"},
          Case{{2, 5}, AudioSourceNames::String21, "C4", "C4"}}) {
        SCOPED_TRACE(c.result.ToString());
        g.Play(c.result);
        EXPECT_EQ(ClipName(c.source), c.clip);
        EXPECT_EQ(GuitarSounds::GetFretSoundNameString(c.result), c.label);
    }
}

TEST_F(GuitarAudioManagerTest, AMissingRecordingPlaysNothingButTheTurnStillAdvances)
{
    // Sources exist after this but no package is loaded, so the lookup of any fret note must fail.
    GuitarAudioManager::LoadSounds();
    guitar->Play({0, 0});
    EXPECT_EQ(log.Count(LogLevel::Error, "The given key was not present in the soundsTable dictionary: E4"), 1);
    // A fret below zero has no note. The name lookup yields Null, which is then reported like any
    // other missing key.
    guitar->Play({0, -1});
    EXPECT_EQ(log.Count(LogLevel::Error, "The given key was not present in the soundsTable dictionary: Null"), 1);
    EXPECT_FALSE(Source(AudioSourceNames::String01).IsPlaying());

    guitar->LoadGuitarSoundsPackage(Package::LIGHT);
    guitar->Play({0, 7});
    // This is the third note on the string. The two failed ones used up slots 1 and 2, so B4,
    // seven semitones above E4, lands in slot 3.
    EXPECT_EQ(ClipName(AudioSourceNames::String03), "B4");
    log.Clear();
    // A string outside the table is logged and the call returns, rather than indexing past the
    // sources.
    guitar->Play({9, 0});
    EXPECT_EQ(log.Count(LogLevel::Error, "String index out of range: 9"), 1);
}

TEST_F(GuitarAudioManagerTest, APullDetunesTheSourceOfTheStringsLastNoteByTheRoundedBase)
{
    auto& g = ReadyGuitar();
    g.Play({1, 3});
    g.SetPitch(1, 12);
    // The factor per semitone is a rounded constant, so twelve semitones give about 1.99993 and
    // not an exact octave. The check is exact, so replacing the constant with the twelfth root of
    // two would fail here.
    EXPECT_EQ(Source(AudioSourceNames::String11).Pitch(), static_cast<float>(std::pow(1.0594600439071655, 12.0)));
    EXPECT_NE(Source(AudioSourceNames::String11).Pitch(), 2.0f);

    // The second note moves to slot 2. From now on pitch calls for string 1 must reach String12
    // and leave String11 as it was.
    g.Play({1, 5});
    g.SetPitch(1, 0.5f);
    EXPECT_EQ(Source(AudioSourceNames::String12).Pitch(), PitchConverter::SemitoneToPitch(0.5f));
    EXPECT_EQ(Source(AudioSourceNames::String11).Pitch(), PitchConverter::SemitoneToPitch(12)) << "the earlier note";
    // Resetting follows the same rule as setting: it acts on the source of the string's last note.
    g.ResetPitch(1);
    EXPECT_EQ(Source(AudioSourceNames::String12).Pitch(), 1.0f);
}

TEST_F(GuitarAudioManagerTest, ANoteBelowStandardTuningsPlaysItsOwnRecordingAndABendGoesOnFromThere)
{
    auto& g = ReadyGuitar();
    // Play resolves a fret through the current setup, so the tuning is changed before the first
    // note. In Drop C the lowest open string is MIDI note 36 instead of 40.
    auto setup = Quorvel::Guitar::GuitarSetup::WithTuning(Quorvel::Guitar::GuitarSetup::Defaults(),
                                                          *Quorvel::Guitar::Tuning::FromPreset("Drop C"));
    Quorvel::Guitar::GuitarSetup::SetCurrent(setup);
    std::vector<int> sent;
    auto connection = g.NoteChanged.Connect([&](const Quorvel::Guitar::GuitarNote& note) {
        // Keeps note starts only, so that any change reported for the bend and its reset does not
        // add entries to the list.
        if (note.change == Quorvel::Guitar::GuitarNote::Change::Start) {
            sent.push_back(note.midiNote);
        }
    });
    g.Play({5, 0}); // C2: four semitones under standard's E2, recorded too
    EXPECT_EQ(ClipName(AudioSourceNames::String51), "C2");
    // A pitch of 1 shows that C2 has its own recording and is not E2 slowed down. The bend below
    // is therefore counted from C2 itself.
    EXPECT_EQ(Source(AudioSourceNames::String51).Pitch(), 1.0f);
    g.SetPitch(5, 1.0f);
    EXPECT_EQ(Source(AudioSourceNames::String51).Pitch(), PitchConverter::SemitoneToPitch(1.0f));
    g.ResetPitch(5);
    EXPECT_EQ(Source(AudioSourceNames::String51).Pitch(), 1.0f);
    g.Play({5, 4}); // E2 itself, on the next source
    EXPECT_EQ(ClipName(AudioSourceNames::String52), "E2");
    EXPECT_EQ(Source(AudioSourceNames::String52).Pitch(), 1.0f);
    // Open C2 is 36 and fret 4 is 36 + 4 = 40. The reported numbers follow the tuning, not the
    // string's standard pitch.
    EXPECT_EQ(sent, (std::vector<int>{36, 40})) << "the notes that sound";
}

TEST_F(GuitarAudioManagerTest, AStoppedStringFallsSilentInTwoFrames)
{
    auto& g = ReadyGuitar();
    g.Play({4, 0});
    Frames(5);
    g.StopString(4);
    // Marks the output right after the stop, so the next frame holds only the first step of the
    // fade.
    const std::size_t from = capture->Size();
    Frames(1);
    EXPECT_GT(Rms(capture->Since(from)), 0.01) << "fading, not cut";
    Frames(1);
    // Two frames have run since the stop. From this point the samples must be exactly zero, not
    // merely quiet.
    const std::size_t silentFrom = capture->Size();
    Frames(3);
    const auto after = capture->Since(silentFrom);
    EXPECT_TRUE(std::ranges::all_of(after, [](float s) { return s == 0.0f; }));
    EXPECT_TRUE(Source(AudioSourceNames::String41).IsPlaying()) << "it plays on, silently";
}

TEST_F(GuitarAudioManagerTest, TheStringSourcesPlayIntoTheirStringsMixerGroup)
{
    auto& g = ReadyGuitar();
    // At -80 dB the group's signal is scaled by 0.0001. A note routed anywhere else would stay
    // well above the limit checked below.
    ASSERT_TRUE(Audio().AudioMixerSetParameter(Params::String3Volume, -80.0f));
    g.Play({3, 2});
    Frames(10);
    // Looks at the last 5 of the 10 frames, leaving out the note's start.
    EXPECT_LT(Rms(capture->Since(capture->Size() - 5 * FrameSamples)), 1e-5);
    // The counter-check: string 2 has a group of its own, so it must be heard while string 3 is
    // turned down.
    g.Play({2, 2});
    Frames(10);
    EXPECT_GT(Rms(capture->Since(capture->Size() - 5 * FrameSamples)), 0.01);
}

TEST_F(GuitarAudioManagerTest, SlideNoisesDoNotInterruptEachOtherUnlessAChordChanges)
{
    auto& g = ReadyGuitar();
    // The number chooses the kind of noise: 20 gives a slow slide, 50 a fast one, and the default
    // used further down is fast too.
    g.PlayStringSlide(20);
    const auto& slide = Source(AudioSourceNames::Slide);
    const std::string first = ClipName(AudioSourceNames::Slide);
    EXPECT_TRUE(first.starts_with("SlideSlow")) << first;
    EXPECT_EQ(slide.Volume(), 0.5f);
    EXPECT_EQ(GroupName(slide), "Effects");
    // The pitch varies from call to call, so a range is checked: 0.66 semitones either way is a
    // factor of about 0.963 to 1.039.
    EXPECT_GE(slide.Pitch(), PitchConverter::SemitoneToPitch(-0.66f));
    EXPECT_LE(slide.Pitch(), PitchConverter::SemitoneToPitch(0.66f));
    Frames(6);
    const double position = slide.Time();
    // Six frames are 0.1 s, so even at the lowest pitch the slide has passed 0.05 s. That leaves
    // room to notice a restart.
    EXPECT_GT(position, 0.05);

    // No frame runs in this loop, so the play position can only change if a call restarts the
    // source.
    for (int i = 0; i < 20; ++i) {
        g.PlayStringSlide(50); // would be a fast one
    }
    EXPECT_EQ(ClipName(AudioSourceNames::Slide), first);
    EXPECT_GE(slide.Time(), position);

    // A chord change is the exception: it interrupts the running slide and plays at full volume
    // instead of half.
    g.PlayChordButtonSlide();
    EXPECT_EQ(slide.Volume(), 1.0f);
    EXPECT_LT(slide.Time(), position) << "started over";

    // Once the running slide has been stopped, a plain string slide may use the source again.
    g.StopAllSounds();
    Frames(1);
    g.PlayStringSlide();
    EXPECT_TRUE(ClipName(AudioSourceNames::Slide).starts_with("SlideFast"));
}

TEST_F(GuitarAudioManagerTest, ASecondLoadSoundsCreatesNothingAndLeavesTheVolumesAlone)
{
    GuitarAudioManager::LoadSounds();
    EXPECT_TRUE(Audio().IsAudioSourceGroupLoaded(AudioSoundsGroupNames::SlideSoundsGroup));
    for (const auto name : GuitarAudioManager::stringAudioSources) {
        EXPECT_TRUE(Source(name).IsValid()) << ToString(name);
    }
    EXPECT_TRUE(Source(AudioSourceNames::Slide).IsValid());
    // A level set behind the engine's back. A second set-up would apply the stored settings again
    // and overwrite it, so the value works as a tracer.
    ASSERT_TRUE(Audio().AudioMixerSetParameter(Params::MasterVolume, -10.0f));

    GuitarAudioManager::LoadSounds();
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0)
        << "a second set-up would warn of the loaded slides and refuse the sources it already has";
    EXPECT_EQ(Parameter(Params::MasterVolume), -10.0f);

    // Once per run, not once per manager: a new run sets up again.
    Restart();
    GuitarAudioManager::LoadSounds();
    EXPECT_TRUE(Audio().IsAudioSourceGroupLoaded(AudioSoundsGroupNames::SlideSoundsGroup));
}

// Walks through pairs of loads: the same package again, a switch, and two requests that fall back
// to LIGHT with a warning.
TEST_F(GuitarAudioManagerTest, PackageRules)
{
    struct Case {
        const char* name;
        Package first;
        Package second;
        Package active;
        const char* folder;  // where the playable notes come from
        const char* warning; // or nullptr
    };
    const Case cases[] = {
        {"LightTwice", Package::LIGHT, Package::LIGHT, Package::LIGHT, "Audio/Light", nullptr},
        {"FuzzAfterLight", Package::LIGHT, Package::FUZZ, Package::FUZZ, "Audio/Fuzz", nullptr},
        {"NoneAfterLight", Package::LIGHT, Package::NONE, Package::LIGHT, "Audio/Light",
         "Failed to load NONE. Default sounds package loaded."},
        {"UnknownAfterFuzz", Package::FUZZ, static_cast<Package>(7), Package::LIGHT, "Audio/Light",
         "Failed to load 7. Default sounds package loaded."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh run for each case, so no package is active and string 5 begins at slot 1, where
        // the clip is looked for below.
        Restart();
        GuitarAudioManager::LoadSounds();
        guitar->LoadGuitarSoundsPackage(c.first);
        const auto* before = Audio().GetAudioSoundsGroup(AudioSoundsGroupNames::FretSoundsGroup);
        log.Clear();
        guitar->LoadGuitarSoundsPackage(c.second);
        EXPECT_EQ(guitar->ActiveSoundsPackage(), c.active);
        if (c.warning) {
            EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1);
        }
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), c.warning ? 1 : 0);
        const auto* after = Audio().GetAudioSoundsGroup(AudioSoundsGroupNames::FretSoundsGroup);
        ASSERT_NE(after, nullptr);
        // The group's address tells whether a load took place. This holds for NONE after LIGHT as
        // well: the requests differ, so LIGHT is loaded anew although it ends up active both
        // times.
        EXPECT_EQ(after == before, c.first == c.second) << "the same package is not loaded again";
        EXPECT_EQ(after->audioSourceList.size(), PackageClips);
        guitar->Play({5, 0});
        // The package's first E2 uses variant 1. Loading the same path again gives the same clip
        // object, so comparing the handles proves the folder; the name alone is the same in both
        // packages.
        EXPECT_EQ(Source(AudioSourceNames::String51).Clip(),
                  Platform::Audio::Get().LoadClip(std::string(c.folder) + "/1/E2"));
        Frames(3);
        EXPECT_EQ(Audio().GetAudioSoundsGroup(AudioSoundsGroupNames::FretSoundsGroup), after);
    }
}

// The windowed app loads packages on the loader thread: the scene goes on at once, notes come as their
// clips arrive.
class GuitarAudioManagerBackgroundTest : public GuitarAudioManagerTest {
protected:
    // Runs after the base constructor, so the audio engine exists and the app's own start-up is
    // already done.
    GuitarAudioManagerBackgroundTest() { Platform::Audio::Get().SetLoadInBackground(true); }

    /// Waits for the loader thread, then runs the frame that hands its clips over.
    void LetTheLoaderFinish()
    {
        Platform::Audio::Get().FinishBackgroundLoads();
        Frames(1);
    }
};

TEST_F(GuitarAudioManagerBackgroundTest, ANoteTouchedBeforeItsClipArrivesIsSkippedSilentlyWithOneLine)
{
    GuitarAudioManager::LoadSounds();
    EXPECT_TRUE(Audio().GetAudioClip(SoundNames::SlideFast1)) << "small groups still load at once";
    guitar->LoadGuitarSoundsPackage(Package::LIGHT);
    // The group counts as loaded as soon as the load is requested, so this flag does not say that
    // a given clip can play yet.
    EXPECT_TRUE(Audio().IsAudioSourceGroupLoaded(AudioSoundsGroupNames::FretSoundsGroup)) << "at once";
    log.Clear();
    const std::size_t before = capture->Size();
    guitar->Play({5, 0});
    EXPECT_EQ(log.Count(LogLevel::Debug, "Sound E2 skipped: its clip is still loading"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // A skipped note still takes its turn: it used up slot 1 of string 5, which is why the next
    // one is looked for in slot 2.
    EXPECT_FALSE(Source(AudioSourceNames::String51).IsPlaying());
    Frames(1);
    const auto heard = capture->Since(before);
    EXPECT_TRUE(std::ranges::all_of(heard, [](float s) { return s == 0.0f; })) << "no click";

    LetTheLoaderFinish();
    EXPECT_EQ(Audio().GetAudioSoundsGroup(AudioSoundsGroupNames::FretSoundsGroup)->audioSourceList.size(),
              PackageClips);
    log.Clear();
    guitar->Play({5, 0});
    EXPECT_TRUE(Source(AudioSourceNames::String52).IsPlaying());
    // The variant is still the first. The skipped note moved the string's source on but did not
    // use up a recording.
    EXPECT_EQ(Source(AudioSourceNames::String52).Clip(), Platform::Audio::Get().LoadClip("Audio/Light/1/E2"));
    // No entry at any level, debug included, so the note was neither skipped nor reported.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(GuitarAudioManagerBackgroundTest, ASwitchWhileAPackageLoadsEndsWithOnlyTheNewPackage)
{
    GuitarAudioManager::LoadSounds();
    guitar->LoadGuitarSoundsPackage(Package::LIGHT);
    Frames(1); // a few Light clips may have arrived
    // Requested while the first package may still be arriving. Late clips of the old package must
    // not be added to the new group.
    guitar->LoadGuitarSoundsPackage(Package::FUZZ);
    LetTheLoaderFinish();
    Frames(2); // the Light clips nothing holds are released
    const auto* group = Audio().GetAudioSoundsGroup(AudioSoundsGroupNames::FretSoundsGroup);
    ASSERT_NE(group, nullptr);
    // Exactly one package's worth: leftovers from LIGHT would make it more, lost FUZZ clips fewer.
    ASSERT_EQ(group->audioSourceList.size(), PackageClips);
    // Clip names are shared by both packages, so each clip is matched by identity against the
    // three FUZZ variants of its name.
    for (const auto& sound : group->audioSourceList) {
        bool fuzz = false;
        for (const char* variant : {"1", "2", "3"}) {
            const std::string path = std::string("Audio/Fuzz/") + variant + "/" + sound.audioClip->Name();
            fuzz = fuzz || sound.audioClip == Platform::Audio::Get().LoadClip(path);
        }
        EXPECT_TRUE(fuzz) << sound.audioClip->Name();
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    guitar->Play({0, 0});
    EXPECT_EQ(Source(AudioSourceNames::String01).Clip(), Platform::Audio::Get().LoadClip("Audio/Fuzz/1/E4"));
}

TEST_F(GuitarAudioManagerTest, VolumeSettingsGoToTheMixerUnchanged)
{
    auto* settings = Quorvel::Guitar::Settings::Instance();
    ASSERT_NE(settings, nullptr);
    // Stored before the set-up, because LoadSounds is what carries the stored levels to the mixer.
    settings->SetValue(Names::MasterVolume, -12.5f);
    settings->SetValue(Names::GuitarVolume, -3.0f);
    GuitarAudioManager::LoadSounds();
    EXPECT_EQ(Parameter(Params::MasterVolume), -12.5f);
    EXPECT_EQ(Parameter(Params::GuitarVolume), -3.0f);

    // From here levels are set directly. They reach the mixer at once, while the stored setting
    // keeps its old value.
    GuitarAudioManager::SetVolume(Names::GuitarVolume, -20.0f);
    GuitarAudioManager::SetVolume(Names::MasterVolume, 0.0f);
    EXPECT_EQ(Parameter(Params::GuitarVolume), -20.0f);
    EXPECT_EQ(Parameter(Params::MasterVolume), 0.0f);
    EXPECT_EQ(settings->GetFloatValue(Names::GuitarVolume), -3.0f) << "storing is the caller's business";

    log.Clear();
    // A setting that is not a volume is refused with one warning, and both levels checked below
    // stay as they were.
    GuitarAudioManager::SetVolume(Names::Tempo, -20.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Tempo is not volume parameter"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(Parameter(Params::GuitarVolume), -20.0f);
    EXPECT_EQ(Parameter(Params::MasterVolume), 0.0f);

    // A level that is no number is refused by name and value; the level stays.
    log.Clear();
    // NaN compares false with every number, so a plain range check would not stop it; the refusal
    // has to test for finite values.
    GuitarAudioManager::SetVolume(Names::MasterVolume, std::numeric_limits<float>::quiet_NaN());
    GuitarAudioManager::SetVolume(Names::GuitarVolume, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(
        log.Count(LogLevel::Error, "Mixer parameter MasterVolume refused nan: a level must be a finite number of dB"),
        1);
    EXPECT_EQ(
        log.Count(LogLevel::Error, "Mixer parameter GuitarVolume refused -inf: a level must be a finite number of dB"),
        1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(Parameter(Params::GuitarVolume), -20.0f);
    EXPECT_EQ(Parameter(Params::MasterVolume), 0.0f);
}

TEST_F(GuitarAudioManagerTest, EverySceneLoadUndoesTheStringsDamping)
{
    // An empty scene, so nothing in the scene itself can reset the levels. Whatever restores them
    // must react to the load.
    engine->RegisterScene("Blank", [](Platform::Scene&) {});
    ReadyGuitar();
    // The first and the last string are damped by different amounts, so a reset that misses either
    // end of the range shows up.
    ASSERT_TRUE(Audio().AudioMixerSetParameter(Params::String0Volume, -40.0f));
    ASSERT_TRUE(Audio().AudioMixerSetParameter(Params::String5Volume, -80.0f));
    engine->LoadSceneImmediately("Blank");
    for (int i = 0; i < 6; ++i) {
        // Relies on the six string volume parameters having consecutive enum values, starting with
        // String0Volume.
        EXPECT_EQ(Parameter(static_cast<Params>(static_cast<int>(Params::String0Volume) + i)), 0.0f) << i;
    }
}

// No LoadSounds call comes first, so playing a jingle must not depend on the test having set up
// the guitar sounds.
TEST_F(GuitarAudioManagerTest, AJinglePlaysOneOfTheJinglesOnTheMusicSource)
{
    guitar->PlayRandomJingle();
    const std::string name = ClipName(AudioSourceNames::Music);
    EXPECT_TRUE(name == "Jingle_1" || name == "Jingle_2" || name == "Jingle_3") << name;
    EXPECT_EQ(Source(AudioSourceNames::Music).Volume(), 1.0f);
    Frames(20);
    // The last 10 of 20 frames are measured, which shows the jingle keeps sounding and that more
    // than its first moment reaches the output.
    EXPECT_GT(Rms(capture->Since(capture->Size() - 10 * FrameSamples)), 0.005);
    guitar->PlayRandomJingle();
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << "the jingles are loaded once";
}

TEST_F(GuitarAudioManagerTest, AStrummingEffectPlaysOnlyOnceItsGroupIsLoaded)
{
    TestSupport::TempDir extra;
    // Builds a small asset folder holding a single effect. With one clip in the group, the random
    // choice can only give Strumming_2.
    std::filesystem::create_directories(extra.Path() / "Audio/Strumming");
    std::string error;
    ASSERT_TRUE(Platform::WriteWavFile((extra.Path() / "Audio/Strumming/Strumming_2.wav").string(), Rate, 1,
                                       std::vector<float>(Rate / 2, 0.25f), Platform::WavSampleFormat::Float32, error));
    // The temporary folder is added to the usual roots, so the app's own content stays reachable.
    Platform::Resources::Get().SetRoots({QUORVEL_SOURCE_ASSETS, QUORVEL_GENERATED_ASSETS, extra.Path()});

    // The group has not been loaded yet, so the call must warn and leave the source silent even
    // though the file is already there.
    guitar->PlayRandomStrummingEffect();
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "AudioSourceGroup:StrummingSoundGroup which you're trying to access is not loaded"),
              1);
    EXPECT_FALSE(Source(AudioSourceNames::StrummingEffectSource).IsPlaying());

    Audio().LoadAudioSourceGroup("Audio/Strumming", AudioSoundsGroupNames::StrummingSoundGroup);
    guitar->PlayRandomStrummingEffect();
    EXPECT_EQ(ClipName(AudioSourceNames::StrummingEffectSource), "Strumming_2");
    Frames(2);
    // The clip is a constant 0.25 and lasts half a second, so after two frames it is still
    // playing. Any change of level on the way to the output would show in the last sample,
    // wherever the playback stands.
    EXPECT_FLOAT_EQ(capture->Left().back(), 0.25f);
}

// ------------------------------------------------------------------------------ on the real output

/// Where the note played at `onset` has settled: the pitch over half a second from 0.1 s in.
std::optional<double> PitchAt(const std::vector<float>& left, std::size_t onset, double from = 0.1, double length = 0.5)
{
    // The first 0.1 s by default is left out, as the pluck has no steady pitch yet.
    const auto start = onset + static_cast<std::size_t>(from * Rate);
    const auto count = static_cast<std::size_t>(length * Rate);
    // A window that runs past the captured output gives no value instead of a reading from a
    // shorter stretch, so callers must run the app long enough first.
    if (start + count > left.size()) {
        return std::nullopt;
    }
    return TestSupport::EstimateFrequency(std::span<const float>(left).subspan(start, count), Rate);
}

TEST_F(GuitarAudioManagerTest, EveryLightNoteFromE2ToE6SoundsInTuneThroughTheMixer)
{
    auto& g = ReadyGuitar();
    double worst = 0;
    std::string worstNote;
    // MIDI keys 40 (E2) to 88 (E6), 49 notes in all. Key 64 is still fret 24 of the low string;
    // key 65 is fret 1 of the high one.
    for (int key = 40; key <= 88; ++key) {
        // The low string up to E4, then the high string on to E6.
        const FretTouchResult result = key <= 64 ? FretTouchResult{5, key - 40} : FretTouchResult{0, key - 64};
        const std::string note = ToString(GuitarSounds::GetFretSoundName(result));
        SCOPED_TRACE(note);
        const std::size_t onset = capture->Size();
        g.Play(result);
        // The window ends 0.1 + 0.5 = 0.6 s after the onset, so 0.65 s leaves a small margin.
        RunFor(0.65);
        const auto frequency = PitchAt(capture->Left(), onset);
        ASSERT_TRUE(frequency.has_value());
        const double cents = TestSupport::CentsBetween(*frequency, TestSupport::EqualTemperedFrequency(key));
        // Ten cents are a tenth of a semitone, so a recording filed under the neighbouring note
        // would miss by far.
        EXPECT_LE(std::fabs(cents), 10.0) << *frequency << " Hz";
        // Compared by size but stored with its sign, so the printed summary tells whether the
        // worst note is sharp or flat.
        if (std::fabs(cents) > std::fabs(worst)) {
            worst = cents;
            worstNote = note;
        }
        // Ends the note before the next onset, so that its ringing does not mix into the next
        // measurement.
        g.StopAllSounds();
        Frames(1);
    }
    std::cout << "Light through the mixer: worst pitch error " << worst << " cents (" << worstNote << ")\n";
}

TEST_F(GuitarAudioManagerTest, AStringPulledByTwoSemitonesSoundsTwoSemitonesHigher)
{
    auto& g = ReadyGuitar();
    constexpr double PullAt = 0.5;
    constexpr double From = 0.05; // after the pull, where the new pitch has settled
    constexpr double Length = 0.35;
    // About 1.1225 for two semitones. A pulled recording runs through its samples faster by this
    // factor, which the window for the open note has to allow for.
    const double ratio = static_cast<double>(PitchConverter::SemitoneToPitch(2));

    // A recording's pitch drifts by a few cents as it rings, so the open string is measured over the
    // same stretch of the recording that the pulled one plays in its window.
    const std::size_t openOnset = capture->Size();
    g.Play({2, 2}); // A3
    RunFor(1.2);
    // After the pull, 0.05 s of output covers 0.0561 s of the recording and 0.35 s covers 0.393 s.
    // The open note is therefore measured from about 0.556 s to 0.949 s, within the 1.2 s that
    // were run.
    const auto open = PitchAt(capture->Left(), openOnset, PullAt + From * ratio, Length * ratio);
    g.StopAllSounds();
    Frames(2);

    const std::size_t onset = capture->Size();
    g.Play({2, 2});
    RunFor(PullAt);
    g.SetPitch(2, 2.0f);
    // The window closes 0.05 + 0.35 = 0.4 s after the pull; the extra 0.05 s makes sure it is
    // fully captured.
    RunFor(From + Length + 0.05);
    const auto pulled = PitchAt(capture->Left(), onset, PullAt + From, Length);
    ASSERT_TRUE(open && pulled);
    std::cout << "pulled by 2 semitones: " << TestSupport::CentsBetween(*pulled, *open) << " cents higher\n";
    // Measured against the open note, the recording's own tuning cancels out, so one cent is
    // enough. The rounded semitone factor accounts for only about 0.01 cent of it.
    EXPECT_NEAR(TestSupport::CentsBetween(*pulled, *open), 200.0, 1.0);
    // Against the ideal B3 (key 59) the recording's own deviation counts as well, hence the same
    // ten cents as in the tuning test.
    EXPECT_NEAR(TestSupport::CentsBetween(*pulled, TestSupport::EqualTemperedFrequency(59)), 0.0, 10.0) << "B3";
}

TEST_F(GuitarAudioManagerTest, AReplacedNoteIsSilentWithinFourFramesWhileTheNewOnePlaysAtFullLevel)
{
    // The same new note, heard once after another note on its string and once alone: what differs is
    // the old note's fade, and nothing once it is over.
    const auto hearNewNote = [this](bool afterOldNote) {
        auto& g = ReadyGuitar();
        if (afterOldNote) {
            g.Play({0, 0});
        }
        // Runs in both cases, so the new note starts at the same point of the run whether or not
        // an old one was played.
        Frames(20);
        const std::size_t onset = capture->Size();
        g.Play({0, 7});
        Frames(12);
        return capture->Since(onset);
    };
    const auto replaced = hearNewNote(true);
    // Gives the second hearing fresh turns, so that the new note uses the same recording as
    // before. Otherwise subtracting the two would not cancel it.
    Restart();
    const auto alone = hearNewNote(false);
    ASSERT_EQ(replaced.size(), alone.size());

    std::vector<double> oldNoteRms; // per frame after the new note's start
    for (std::size_t frame = 0; frame < 12; ++frame) {
        double sum = 0;
        for (std::size_t i = frame * FrameSamples; i < (frame + 1) * FrameSamples; ++i) {
            // Both signals hold the same new note, so the difference leaves just what the old note
            // added.
            const double d = static_cast<double>(replaced[i]) - alone[i];
            sum += d * d;
        }
        oldNoteRms.push_back(std::sqrt(sum / FrameSamples));
    }
    std::cout << "old note's level per frame after the new note:";
    for (double rms : oldNoteRms) {
        std::cout << " " << rms;
    }
    std::cout << "\n";
    EXPECT_GT(oldNoteRms[0], 0.005) << "the old note fades, it is not cut";
    EXPECT_GT(oldNoteRms[0], oldNoteRms[1]);
    EXPECT_GT(oldNoteRms[1], oldNoteRms[2]);
    // Index 3 is the fourth frame. The fade must still leave something here and be over from index
    // 4 on, so a shorter or longer fade fails one of these checks.
    EXPECT_GT(oldNoteRms[3], 0.0) << "still fading in the fourth frame";
    for (std::size_t frame = 4; frame < 12; ++frame) {
        // Not an exact zero, because the remainder comes from subtracting two mixed float signals.
        EXPECT_LT(oldNoteRms[frame], 1e-6) << "frame " << frame;
    }
    // Makes sure the quiet differences do not come from silence: the new note alone is clearly
    // audible over the same eight frames.
    EXPECT_GT(Rms(std::span<const float>(alone).subspan(4 * FrameSamples)), 0.01);
}

} // namespace
} // namespace GuitarAudioManagerTest
