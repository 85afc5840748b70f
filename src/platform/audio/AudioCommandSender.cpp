#include "platform/audio/AudioCommandSender.h"

#include "platform/audio/AudioRenderer.h"
#include "platform/core/Log.h"

namespace Platform {

AudioCommandSender::AudioCommandSender(AudioRenderer& renderer) : renderer_(renderer) {}

std::uint64_t AudioCommandSender::Send(AudioCommand command)
{
    command.sequence = nextSequence_;
    if (!renderer_.Commands().Push(command)) {
        if (!dropping_) {
            // The renderer has stopped taking commands (no device running, or it stalled).
            Log::Warning("Audio command queue is full: audio commands are being dropped");
            dropping_ = true;
        }
        return 0;
    }
    dropping_ = false;
    return nextSequence_++;
}

void AudioCommandSender::Publish() { renderer_.Commands().Publish(); }

std::int64_t AudioCommandSender::Now() const { return renderer_.FramesRendered(); }

bool AudioCommandSender::Processed(std::uint64_t sequence) const
{
    return renderer_.ProcessedSequence() >= sequence;
}

} // namespace Platform
