/*
 * Counts consecutive quiet frames and picks the wait between frames from that count.
 */
#include "platform/app/IdlePacing.h"

#include <algorithm>

namespace tarnwick::engine {

void IdlePacing::NoteFrame(std::uint64_t changeCount, bool workPending) {
    const bool busy = workPending || changeCount != lastChangeCount_;
    lastChangeCount_ = changeCount;
    // Capping at the threshold keeps isIdle() true without letting the count grow towards
    // overflow.
    quietFrames_ = busy ? 0 : std::min(quietFrames_ + 1, QUIET_FRAMES_BEFORE_IDLE);
}

double IdlePacing::SecondsBetweenFrames(double displayFrameSeconds) const {
    return isIdle() ? std::max(displayFrameSeconds, MAX_IDLE_WAIT_SECONDS) : displayFrameSeconds;
}

}  // namespace tarnwick::engine
