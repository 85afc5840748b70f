#pragma once

#include "platform/audio/AudioCommand.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>

namespace Platform {

class AudioRenderer;

/// The main thread's end of the command queue, shared by the engine's sources and its mixer. Commands
/// are staged and reach the renderer together at the next Publish, so the changes of one call (or of one
/// frame's setters) are applied in the same buffer. Main thread only.
///
/// When the queue is full, commands that must arrive wait here in order and go ahead of anything sent
/// later, as soon as the renderer has made room. Setters use TrySend instead and keep their own record of
/// what did not get through.
class AudioCommandSender {
public:
    explicit AudioCommandSender(AudioRenderer& renderer);

    /// Stages a command that must not be lost; returns its sequence number. If the queue is full it waits
    /// here until a later send or Publish finds room (a warning is logged once per run of full queues).
    std::uint64_t Send(AudioCommand command);
    /// Stages all of `commands` if they fit behind nothing waiting; false (and nothing staged) otherwise.
    bool TrySend(std::span<const AudioCommand> commands);
    /// Hands every staged command to the renderer, first moving as many waiting ones as fit.
    void Publish();
    /// Output frames produced so far.
    std::int64_t Now() const;
    /// Whether the renderer has applied (and rendered with) the command of this sequence number.
    bool Processed(std::uint64_t sequence) const;

private:
    /// Moves waiting commands into the queue, oldest first, while they fit; true if none is left.
    bool Flush();
    void WarnFull();

    AudioRenderer& renderer_;
    std::deque<AudioCommand> waiting_;
    std::uint64_t nextSequence_ = 1;
    bool full_ = false;
};

} // namespace Platform
