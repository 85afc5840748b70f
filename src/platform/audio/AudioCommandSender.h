#pragma once

#include "platform/audio/AudioCommand.h"

#include <cstdint>

namespace Platform {

class AudioRenderer;

/// The main thread's end of the command queue, shared by the engine's sources and its mixer. Commands
/// are staged and reach the renderer together at the next Publish, so the changes of one call (or of one
/// frame's setters) are applied in the same buffer. Main thread only.
class AudioCommandSender {
public:
    explicit AudioCommandSender(AudioRenderer& renderer);

    /// Stages a command; returns its sequence number, or 0 if the queue is full and it was dropped (a
    /// warning is logged once per run of dropped commands).
    std::uint64_t Send(AudioCommand command);
    /// Hands every staged command to the renderer.
    void Publish();
    /// Output frames produced so far.
    std::int64_t Now() const;
    /// Whether the renderer has applied (and rendered with) the command of this sequence number.
    bool Processed(std::uint64_t sequence) const;

private:
    AudioRenderer& renderer_;
    std::uint64_t nextSequence_ = 1;
    bool dropping_ = false;
};

} // namespace Platform
