#pragma once

// How long the real-time frame loop may wait between frames. While frames keep changing what is
// on screen (or leave a scene load or a Start for the next frame) the loop runs at the display
// rate. Once QUIET_FRAMES_BEFORE_IDLE frames in a row have changed nothing, it waits for input
// between frames, up to MAX_IDLE_WAIT_SECONDS, so a still screen costs a few cheap frames a
// second instead of sixty. Whatever times itself (a recipe's delay, a blinking warning) still
// advances on those slower frames: the first change it makes shows at most one idle wait late,
// and brings the full rate back. Virtual-time runs never wait, so they do not see this.

#include <cstdint>

namespace tarnwick::engine {

class IdlePacing {
public:
    static constexpr int QUIET_FRAMES_BEFORE_IDLE = 10;
    static constexpr double MAX_IDLE_WAIT_SECONDS = 0.05;

    // Records a finished frame from the change count after it and whether it left work queued
    // for the next frame.
    void NoteFrame(std::uint64_t changeCount, bool workPending);
    // Seconds from the start of the last frame to the start of the next one, at the least.
    double SecondsBetweenFrames(double displayFrameSeconds) const;
    bool isIdle() const { return quietFrames_ >= QUIET_FRAMES_BEFORE_IDLE; }

private:
    std::uint64_t lastChangeCount_ = 0;
    int quietFrames_ = 0;
};

}  // namespace tarnwick::engine
