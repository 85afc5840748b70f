#include "platform/audio/TakeRecorder.h"

#include "platform/audio/AudioRenderer.h"

#include <chrono>
#include <span>

namespace Platform {

namespace {

// The writer wakes this often: far inside the ring's seconds, and cheap.
constexpr auto WriterPeriod = std::chrono::milliseconds(20);
constexpr std::size_t ChunkSamples = 16384;

} // namespace

TakeRecorder::TakeRecorder(AudioRenderer& renderer)
    : renderer_(renderer),
      ring_(static_cast<std::size_t>(kRingSeconds) * AudioRenderer::kSampleRate * AudioRenderer::kChannels),
      chunk_(ChunkSamples)
{
    renderer_.SetTap(this);
}

TakeRecorder::~TakeRecorder()
{
    Stop();
    renderer_.SetTap(nullptr);
    WaitForBufferInFlight();
}

bool TakeRecorder::Start(const std::string& path, std::string& error)
{
    if (IsRecording()) {
        error = "a take is being recorded already";
        return false;
    }
    if (!file_.Open(path, AudioRenderer::kSampleRate, AudioRenderer::kChannels, WavSampleFormat::Pcm16, error)) {
        return false;
    }
    // What an earlier take left in the ring belongs to it.
    while (ring_.PopMany(chunk_.data(), chunk_.size()) > 0) { }
    firstFrame_.store(-1, std::memory_order_relaxed);
    dropped_.store(0, std::memory_order_relaxed);
    writeFailed_.store(false, std::memory_order_relaxed);
    stopWriting_.store(false);
    writer_ = std::thread([this] { WriteLoop(); });
    recording_.store(true, std::memory_order_release);
    return true;
}

bool TakeRecorder::Stop()
{
    if (!IsRecording()) {
        return false;
    }
    // Sequentially consistent with Hear: a buffer either saw the take stopped, or Stop sees it hearing.
    recording_.store(false);
    while (hearing_.load()) {
        std::this_thread::yield();
    }
    stopWriting_.store(true);
    writer_.join();
    bool written = !writeFailed_.load();
    while (written && ring_.HasItems()) {
        written = Drain();
    }
    return file_.Close() && written;
}

void TakeRecorder::Hear(const float* interleaved, int frames, std::int64_t firstFrame)
{
    hearing_.store(true);
    if (!recording_.load()) {
        hearing_.store(false);
        return;
    }
    if (firstFrame_.load(std::memory_order_relaxed) < 0) {
        firstFrame_.store(firstFrame, std::memory_order_release);
    }
    const auto samples = static_cast<std::size_t>(frames) * AudioRenderer::kChannels;
    std::size_t taken = ring_.PushMany(interleaved, samples);
    while (taken < samples && waitWhenFull_.load(std::memory_order_relaxed) && !writeFailed_.load()) {
        std::this_thread::yield();
        taken += ring_.PushMany(interleaved + taken, samples - taken);
    }
    if (taken < samples) {
        dropped_.fetch_add(samples - taken, std::memory_order_relaxed);
    }
    hearing_.store(false);
}

void TakeRecorder::WriteLoop()
{
    auto lastHeader = std::chrono::steady_clock::now();
    while (!stopWriting_.load()) {
        std::this_thread::sleep_for(WriterPeriod);
        if (!Drain()) {
            writeFailed_.store(true);
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now - lastHeader >= std::chrono::duration<double>(kHeaderSeconds)) {
            file_.UpdateHeader();
            lastHeader = now;
        }
    }
}

bool TakeRecorder::Drain()
{
    // Whole frames only, so that the file never holds half of one. At most a ring's worth a call, so
    // that a producer faster than the disk (an offline mix) cannot keep the header from its updates.
    const std::size_t wholeFrames = chunk_.size() / AudioRenderer::kChannels * AudioRenderer::kChannels;
    for (std::size_t taken = 0; taken < ring_.Capacity();) {
        const std::size_t n = ring_.PopMany(chunk_.data(), wholeFrames);
        if (n == 0) {
            return true;
        }
        if (!file_.Write(std::span<const float>(chunk_.data(), n))) {
            return false;
        }
        taken += n;
    }
    return true;
}

void TakeRecorder::WaitForBufferInFlight()
{
    // The clock is published after the tap has heard, so once it moves on, the buffer that may have
    // found the old tap is done. A renderer that is not running (no device, or one mixed on this
    // thread) has none in flight, so the wait gives up after a short while.
    const std::int64_t seen = renderer_.FramesRendered();
    for (int i = 0; i < 50 && renderer_.FramesRendered() == seen; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace Platform
