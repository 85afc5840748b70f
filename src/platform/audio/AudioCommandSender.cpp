#include "platform/audio/AudioCommandSender.h"

#include "platform/audio/AudioRenderer.h"
#include "platform/core/Log.h"

namespace Platform {

namespace {

// Whether `next` makes `last` pointless when nothing lies between them: a later seek of the same source,
// a later level override of the same group, a later pause state of the output.
bool Replaces(const AudioCommand& next, const AudioCommand& last)
{
    using T = AudioCommand::Type;
    const auto isOverride = [](T type) { return type == T::OverrideGroup || type == T::ClearGroupOverride; };
    if (next.type == T::Seek) {
        return last.type == T::Seek && last.slot == next.slot;
    }
    if (isOverride(next.type)) {
        return isOverride(last.type) && last.group == next.group;
    }
    return next.type == T::PauseOutput && last.type == T::PauseOutput;
}

} // namespace

AudioCommandSender::AudioCommandSender(AudioRenderer& renderer) : renderer_(renderer) { }

std::uint64_t AudioCommandSender::Send(AudioCommand command)
{
    command.sequence = nextSequence_++;
    if (Flush() && renderer_.Commands().Push(command)) {
        full_ = false;
        return command.sequence;
    }
    WarnFull();
    // The replaced command was the last one sent, so the renderer sees sequence numbers still rising.
    if (!waiting_.empty() && Replaces(command, waiting_.back())) {
        waiting_.back() = command;
    } else {
        waiting_.push_back(command);
    }
    return command.sequence;
}

bool AudioCommandSender::TrySend(std::span<const AudioCommand> commands)
{
    if (!Flush() || renderer_.Commands().FreeSpace() < commands.size()) {
        WarnFull();
        return false;
    }
    for (AudioCommand command : commands) {
        command.sequence = nextSequence_++;
        renderer_.Commands().Push(command);
    }
    full_ = false;
    return true;
}

void AudioCommandSender::Publish()
{
    Flush();
    renderer_.Commands().Publish();
}

bool AudioCommandSender::Flush()
{
    if (waiting_.empty()) {
        return true;
    }
    while (!waiting_.empty() && renderer_.Commands().Push(waiting_.front())) {
        waiting_.pop_front();
    }
    if (!waiting_.empty()) {
        return false;
    }
    // Everything held up has gone: a queue that fills again is a new run worth a warning.
    full_ = false;
    return true;
}

void AudioCommandSender::WarnFull()
{
    if (!full_) {
        // The renderer has stopped taking commands (no device running, or it stalled).
        Log::Warning("Audio command queue is full: commands wait for the audio thread");
        full_ = true;
    }
}

std::int64_t AudioCommandSender::Now() const { return renderer_.FramesRendered(); }

bool AudioCommandSender::Processed(std::uint64_t sequence) const { return renderer_.ProcessedSequence() >= sequence; }

} // namespace Platform
