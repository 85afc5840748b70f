/*
 * Renders the frames due into a scratch buffer in chunks of at most 256, recording each chunk with
 * the clock.
 */
#include "platform/audio/SilentAudioOutput.h"

#include <algorithm>

namespace Platform {

void SilentAudioOutput::EndOfFrame(double frameSeconds)
{
    for (std::int64_t due = clock_.Advance(frameSeconds); due > 0;) {
        const auto n = static_cast<int>(std::min<std::int64_t>(kBufferFrames, due));
        renderer_.Render(scratch_.data(), n);
        clock_.Rendered(n);
        due -= n;
    }
}

} // namespace Platform
