/*
 * Turns clock time into a number of frames, renders them in buffers of limited size into one
 * reused vector, and appends the result to the recording if one is open. Advance and direct
 * RenderFrames calls share this path, so both are counted and recorded.
 */
#include "platform/headless/OfflineAudio.h"

#include "platform/audio/AudioRenderer.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Platform {

// At least one frame per buffer, or the loop in RenderFrames would never move forward.
OfflineAudio::OfflineAudio(AudioRenderer& renderer, int bufferFrames)
    : renderer_(renderer),
      bufferFrames_(std::max(1, bufferFrames))
{ }

OfflineAudio::~OfflineAudio()
{
    // Goes through StopRecording so that a failure to finish the file is still logged.
    if (recorder_.IsOpen()) {
        StopRecording();
    }
    Log::Info("Audio output closed");
}

const std::vector<float>& OfflineAudio::Advance(double seconds) { return RenderFrames(clock_.Advance(seconds)); }

const std::vector<float>& OfflineAudio::RenderFrames(std::int64_t frames)
{
    output_.resize(static_cast<std::size_t>(frames) * AudioRenderer::kChannels);
    for (std::int64_t done = 0; done < frames;) {
        // The last buffer may be shorter: 600 frames with 256-frame buffers are rendered as 256,
        // 256 and 88.
        const auto n = static_cast<int>(std::min<std::int64_t>(bufferFrames_, frames - done));
        renderer_.Render(output_.data() + done * AudioRenderer::kChannels, n);
        done += n;
    }
    clock_.Rendered(frames);
    if (recorder_.IsOpen() && !recorder_.Write(output_)) {
        Log::Error("Recording to " + recordPath_ + " failed: cannot write the file");
        recorder_.Close();
    }
    return output_;
}

bool OfflineAudio::StartRecording(const std::string& path, WavSampleFormat format)
{
    std::string error;
    if (!recorder_.Open(path, AudioRenderer::kSampleRate, AudioRenderer::kChannels, format, error)) {
        Log::Error("Cannot record the audio output: " + error);
        return false;
    }
    // Kept for the messages of later write failures, and replaced only once the new file is open.
    recordPath_ = path;
    return true;
}

bool OfflineAudio::StopRecording()
{
    if (!recorder_.IsOpen()) {
        return false;
    }
    if (!recorder_.Close()) {
        Log::Error("Recording to " + recordPath_ + " failed: cannot write the file");
        return false;
    }
    return true;
}

} // namespace Platform
