#include "BenchApp.h"
#include "PlainHermiteLoop.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;

namespace {

constexpr int kRate = AudioRenderer::kSampleRate;

// A plucked-string-like note: a few decaying harmonics, 44.1 kHz mono, like the note recordings.
std::shared_ptr<const AudioClip> Note(double hz, double seconds = 3.0)
{
    constexpr int rate = 44100;
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double v = 0;
        for (int h = 1; h <= 6; ++h) {
            v += std::sin(2 * std::numbers::pi * hz * h * t) * std::exp(-t * (1.0 + h)) / h;
        }
        samples[i] = static_cast<float>(0.2 * v);
    }
    return AudioClip::FromSamples("note", rate, 1, std::move(samples));
}

// A noisy stereo effect at the output rate (slide noise, strumming effect).
std::shared_ptr<const AudioClip> Effect(double seconds = 2.0)
{
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate) * 2);
    std::uint32_t state = 12345;
    for (float& s : samples) {
        state = state * 1664525u + 1013904223u;
        s = 0.05f * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f);
    }
    return AudioClip::FromSamples("effect", kRate, 2, std::move(samples));
}

// The app's mixer: Guitar with six strings under it, and Effects.
struct GuitarRig {
    explicit GuitarRig(AudioEngine& engine, int effectCount = 2)
    {
        AudioMixer& mixer = engine.Mixer();
        AudioMixerGroup* guitar = mixer.CreateGroup("Guitar", mixer.Master());
        AudioMixerGroup* effects = mixer.CreateGroup("Effects", mixer.Master());
        AudioMixerGroup* strings[6];
        for (int s = 0; s < 6; ++s) {
            strings[s] = mixer.CreateGroup("String" + std::to_string(s), *guitar);
        }
        const double open[6] = {329.63, 246.94, 196.0, 146.83, 110.0, 82.41};
        for (int i = 0; i < 24; ++i) {
            const int s = i % 6;
            notes.push_back(engine.CreateSource());
            AudioSource& source = notes.back();
            source.SetClip(Note(open[s] * std::pow(2.0, (i / 6) / 12.0)));
            source.SetOutputGroup(strings[s]);
            source.SetLoop(true);
            // Bent notes: every source resamples at a rate of its own.
            source.SetPitch(1.0f + 0.003f * static_cast<float>(i));
            source.Play();
        }
        for (int i = 0; i < effectCount; ++i) {
            effectSources.push_back(engine.CreateSource());
            effectSources.back().SetClip(Effect());
            effectSources.back().SetOutputGroup(effects);
            effectSources.back().SetLoop(true);
            effectSources.back().Play();
        }
        engine.Update();
    }
    std::vector<AudioSource> notes;
    std::vector<AudioSource> effectSources;
};

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Mixing cost of 24 playing string sources plus 2 effects, as the share of one core that real-time output
// takes (target: under 2 %).
void MixStringsAndEffects(benchmark::State& state)
{
    Log::SetEchoToStderr(false);
    const auto frames = static_cast<int>(state.range(0));
    AudioEngine engine;
    GuitarRig rig(engine);
    std::vector<float> buffer(static_cast<std::size_t>(frames) * 2);
    const double cpuStart = ThreadCpuSeconds();
    for (auto _ : state) {
        engine.Renderer().Render(buffer.data(), frames);
        benchmark::DoNotOptimize(buffer.data());
    }
    const double cpu = ThreadCpuSeconds() - cpuStart;
    const double audioSeconds = static_cast<double>(state.iterations()) * frames / kRate;
    state.counters["percent_of_realtime"] = 100.0 * cpu / audioSeconds;
    engine.Update();
    for (const AudioSource& s : rig.notes) {
        if (!s.IsPlaying()) {
            state.SkipWithError("a source stopped during the run");
        }
    }
}
BENCHMARK(MixStringsAndEffects)->Arg(256)->Arg(1024);

// What one voice costs per output frame on the nylon recordings (the Light package rendered into the
// build tree), as the whole renderer plays them (voices, group tree, limiter), beside the plain scalar
// Hermite loop (no auto-vectorisation) reading the same clips at the same rates in the same iteration.
// Each case keeps the voices in one state for every frame: steady; a gain ramp; a bend (a pitch ramp);
// replaced notes (the old one fades out under the new); looping clips that bend and swell at once.
// Buffers of kSmoothFrames, so that a ramp started before a buffer runs through all of it.
enum class VoiceMotion { Steady, GainRamp, Bend, Replaced, LoopingBendAndSwell };

std::vector<std::shared_ptr<const AudioClip>> NylonClips()
{
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(Bench::GeneratedAssets() / "Audio" / "Light")) {
        paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    std::vector<std::shared_ptr<const AudioClip>> clips;
    // Every other note: 24 of them, low strings to high.
    for (std::size_t i = 0; i < paths.size() && clips.size() < 24; i += 2) {
        std::string error;
        if (auto clip = AudioClip::Load(paths[i].string(), error)) {
            clips.push_back(std::move(clip));
        }
    }
    return clips;
}

void MixNylonVoices(benchmark::State& state, VoiceMotion motion)
{
    Log::SetEchoToStderr(false);
    constexpr int frames = AudioRenderer::kSmoothFrames;
    const auto clips = NylonClips();
    if (clips.size() < 24) {
        state.SkipWithError("the Light package is not in the build tree");
        return;
    }
    AudioEngine engine;
    AudioMixer& mixer = engine.Mixer();
    AudioMixerGroup* guitar = mixer.CreateGroup("Guitar", mixer.Master());
    std::vector<AudioMixerGroup*> strings;
    for (int s = 0; s < 6; ++s) {
        strings.push_back(mixer.CreateGroup("String" + std::to_string(s), *guitar));
    }
    std::vector<AudioSource> sources;
    std::vector<float> pitches;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        sources.push_back(engine.CreateSource());
        sources.back().SetClip(clips[i]);
        sources.back().SetOutputGroup(strings[i % 6]);
        sources.back().SetLoop(motion == VoiceMotion::LoopingBendAndSwell);
        pitches.push_back(1.0f + 0.003f * static_cast<float>(i));
        sources.back().SetPitch(pitches.back());
    }
    std::vector<float> buffer(2 * frames);
    // The plain loop's own copy of each voice, where it reads and how fast.
    struct PlainVoice {
        const AudioClip* clip;
        double step;
        double position;
    };
    std::vector<PlainVoice> plainVoices;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        plainVoices.push_back({clips[i].get(), clips[i]->SampleRate() / double{kRate} * pitches[i], 1.0});
    }
    const auto restart = [&] {
        for (AudioSource& s : sources) {
            s.Stop();
        }
        engine.Update();
        // The stopped notes' fades run out here, untimed.
        for (int k = 0; k < 2; ++k) {
            engine.Renderer().Render(buffer.data(), frames);
        }
        for (AudioSource& s : sources) {
            s.Play();
        }
        engine.Update();
    };
    restart();
    const double tailShare =
        motion == VoiceMotion::Replaced ? static_cast<double>(AudioRenderer::kStopFadeFrames) / frames : 0.0;
    double plain = 0;
    double mixing = 0;
    std::int64_t rendered = 0;
    int flip = 0;
    for (auto _ : state) {
        // Three seconds in, the notes start again (untimed) before the shortest has ended.
        rendered += frames;
        if (motion != VoiceMotion::Replaced && motion != VoiceMotion::LoopingBendAndSwell && rendered >= 3 * kRate) {
            restart();
            rendered = 0;
        }
        flip ^= 1;
        // Each buffer sets new targets, so that the ramps run through the whole of it.
        for (std::size_t i = 0; i < sources.size(); ++i) {
            AudioSource& s = sources[i];
            if (motion == VoiceMotion::GainRamp || motion == VoiceMotion::LoopingBendAndSwell) {
                s.SetVolume(flip ? 0.5f : 0.8f);
            }
            if (motion == VoiceMotion::Bend || motion == VoiceMotion::LoopingBendAndSwell) {
                s.SetPitch(pitches[i] * (flip ? 1.03f : 1.0f));
            }
            if (motion == VoiceMotion::Replaced) {
                s.Play();
            }
        }
        engine.Update();
        const double t0 = ThreadCpuSeconds();
        engine.Renderer().Render(buffer.data(), frames);
        benchmark::DoNotOptimize(buffer.data());
        const double t1 = ThreadCpuSeconds();
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        for (PlainVoice& v : plainVoices) {
            if (v.position + (frames + 1) * v.step >= static_cast<double>(v.clip->Samples()) - 3) {
                v.position = 1.0;
            }
            v.position = Bench::PlainHermiteLoop(v.clip->Data(), v.position, v.step, 0.5f, buffer.data(), frames);
        }
        benchmark::DoNotOptimize(buffer.data());
        const double t2 = ThreadCpuSeconds();
        mixing += t1 - t0;
        plain += t2 - t1;
    }
    const double buffers = static_cast<double>(state.iterations());
    const double voices = static_cast<double>(sources.size());
    const double mixerNs = 1e9 * mixing / (buffers * frames * voices * (1.0 + tailShare));
    const double plainNs = 1e9 * plain / (buffers * frames * voices);
    state.counters["mixer_ns"] = mixerNs;
    state.counters["plain_ns"] = plainNs;
    state.counters["mixer_vs_plain"] = mixerNs / plainNs;
    engine.Update();
    for (const AudioSource& s : sources) {
        if (!s.IsPlaying()) {
            state.SkipWithError("a source stopped during the run");
            break;
        }
    }
}
BENCHMARK_CAPTURE(MixNylonVoices, Steady, VoiceMotion::Steady);
BENCHMARK_CAPTURE(MixNylonVoices, GainRamp, VoiceMotion::GainRamp);
BENCHMARK_CAPTURE(MixNylonVoices, Bend, VoiceMotion::Bend);
BENCHMARK_CAPTURE(MixNylonVoices, Replaced, VoiceMotion::Replaced);
BENCHMARK_CAPTURE(MixNylonVoices, LoopingBendAndSwell, VoiceMotion::LoopingBendAndSwell);

// A device thread that calls the renderer every buffer period, as a sound card does, and notes when the
// first non-silent sample of a play appears in the output, in output time.
class PacedDevice {
public:
    PacedDevice(AudioRenderer& renderer, int frames) : renderer_(renderer), frames_(frames)
    {
        thread_ = std::thread([this] { Run(); });
    }
    ~PacedDevice()
    {
        running_ = false;
        thread_.join();
    }
    /// Starts looking for sound in the output (while it is still silent).
    void Arm()
    {
        heard_ = false;
        armed_.store(true, std::memory_order_release);
    }
    /// Waits until a buffer with sound has been produced; returns the time of its first sound sample.
    std::chrono::steady_clock::time_point WaitForSound()
    {
        while (!heard_.load(std::memory_order_acquire)) {
            std::this_thread::yield();
        }
        return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(soundAt_.load()));
    }

    /// The longest the thread has woken up after its buffer was due, in seconds.
    double WorstLateness() const { return lateness_.load(); }

private:
    void Run()
    {
        std::vector<float> buffer(static_cast<std::size_t>(frames_) * 2);
        const auto period = std::chrono::nanoseconds(static_cast<std::int64_t>(1e9 * frames_ / kRate));
        auto next = std::chrono::steady_clock::now();
        while (running_) {
            const auto start = std::chrono::steady_clock::now();
            lateness_ = std::max(lateness_.load(), std::chrono::duration<double>(start - next).count());
            renderer_.Render(buffer.data(), frames_);
            if (armed_.load(std::memory_order_acquire)) {
                for (int f = 0; f < frames_; ++f) {
                    if (buffer[static_cast<std::size_t>(2 * f)] != 0.0f) {
                        const auto at = start + std::chrono::nanoseconds(static_cast<std::int64_t>(1e9 * f / kRate));
                        soundAt_ = at.time_since_epoch().count();
                        armed_ = false;
                        heard_.store(true, std::memory_order_release);
                        break;
                    }
                }
            }
            next += period;
            std::this_thread::sleep_until(next);
        }
    }

    AudioRenderer& renderer_;
    int frames_;
    std::atomic<bool> running_{true};
    std::atomic<bool> armed_{false};
    std::atomic<bool> heard_{false};
    std::atomic<std::int64_t> soundAt_{0};
    std::atomic<double> lateness_{0};
    std::thread thread_;
};

// Delay from Play on the main thread to the output sample where the note begins, with the device pacing
// the renderer in real time. The reported time is the mean delay; the counters give it, and the worst, in
// buffer periods (target: at most 1).
void PlayToFirstSample(benchmark::State& state)
{
    Log::SetEchoToStderr(false);
    const auto frames = static_cast<int>(state.range(0));
    AudioEngine engine;
    AudioSource source = engine.CreateSource();
    source.SetClip(AudioClip::FromSamples("click", kRate, 1, std::vector<float>(kRate / 100, 0.5f)));
    engine.Update();
    PacedDevice device(engine.Renderer(), frames);
    double worst = 0;
    double total = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        // A main thread's frame lands anywhere within a device period.
        seed = seed * 1664525u + 1013904223u;
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + seed % 8000));
        device.Arm();
        const auto asked = std::chrono::steady_clock::now();
        source.Play();
        const auto heard = device.WaitForSound();
        const double delay = std::chrono::duration<double>(heard - asked).count();
        state.SetIterationTime(delay);
        worst = std::max(worst, delay);
        total += delay;
        source.Stop();
        engine.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        engine.Update();
    }
    const double period = static_cast<double>(frames) / kRate;
    state.counters["mean_buffers"] = total / static_cast<double>(state.iterations()) / period;
    state.counters["worst_buffers"] = worst / period;
    // A worst case above one buffer is the device thread waking late (scheduling), shown here.
    state.counters["worst_wakeup_late_buffers"] = device.WorstLateness() / period;
}
BENCHMARK(PlayToFirstSample)->Arg(256)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

// The same through SDL's callback (dummy driver): delay from Play until the callback that applied it has
// run. Only a bound, since SDL's dummy driver paces itself in whole milliseconds.
void PlayToCallbackSdlDummy(benchmark::State& state)
{
    Log::SetEchoToStderr(false);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    AudioEngine engine;
    AudioSource source = engine.CreateSource();
    source.SetClip(AudioClip::FromSamples("click", kRate, 1, std::vector<float>(kRate / 100, 0.5f)));
    engine.Update();
    SdlAudioDevice device(engine.Renderer());
    if (!device.Open(static_cast<int>(state.range(0)))) {
        state.SkipWithError("no SDL audio device");
        return;
    }
    double worst = 0;
    double total = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        seed = seed * 1664525u + 1013904223u;
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + seed % 8000));
        const std::uint64_t before = engine.Renderer().ProcessedSequence();
        const auto asked = std::chrono::steady_clock::now();
        source.Play();
        while (engine.Renderer().ProcessedSequence() == before) {
            std::this_thread::yield();
        }
        const double delay = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
        state.SetIterationTime(delay);
        worst = std::max(worst, delay);
        total += delay;
        source.Stop();
        engine.Update();
    }
    const double period = static_cast<double>(device.BufferFrames()) / kRate;
    state.counters["mean_buffers"] = total / static_cast<double>(state.iterations()) / period;
    state.counters["worst_buffers"] = worst / period;
    device.Close();
}
BENCHMARK(PlayToCallbackSdlDummy)->Arg(256)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace
