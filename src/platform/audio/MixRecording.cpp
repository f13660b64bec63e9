/*
 * Answers questions about loudness over time from the recorded blocks. Mix and Bus both go through
 * Gather and differ only in the function that picks a measure from a block. Blocks count whole, so
 * no answer is finer than one block.
 */
#include "platform/audio/MixRecording.h"

#include <algorithm>
#include <cmath>

namespace tarnwick::engine {
namespace {
const MixRecording::Measure* FindBus(const MixRecording::Block& block, std::uint32_t bus) {
    for (const auto& [id, measure] : block.buses) {
        if (id == bus) {
            return &measure;
        }
    }
    return nullptr;
}
}  // namespace

template <typename Pick>
MixRecording::Levels MixRecording::Gather(double fromSeconds, double toSeconds, Pick pick) const {
    // Rounds outward to whole frames. With 1024-frame blocks at 48 kHz, 1/64 s to 1/32 s is frames
    // 750 to 1500, which takes in the blocks at 0 and 1024.
    const auto from = static_cast<std::int64_t>(std::floor(fromSeconds * sampleRate_));
    const auto to = static_cast<std::int64_t>(std::ceil(toSeconds * sampleRate_));
    float peak = 0.0f;
    double sumSquares = 0.0;
    std::int64_t frames = 0;
    for (const Block& block : blocks_) {
        if (block.startFrame + block.frames <= from || block.startFrame >= to) {
            continue;
        }
        if (const Measure* measure = pick(block)) {
            peak = std::max(peak, measure->peak);
            sumSquares += measure->sumSquares;
        }
        // Counted even when the bus has no measure, so blocks where it was silent lower its rms.
        frames += block.frames;
    }
    if (frames == 0) {
        return {};
    }
    // The squares cover two channels, hence 2 * frames: 100 frames at 0.5 on both sum to 50, and
    // sqrt(50 / 200) is 0.5.
    return {peak, static_cast<float>(std::sqrt(sumSquares / (2.0 * static_cast<double>(frames))))};
}

MixRecording::Levels MixRecording::Mix(double fromSeconds, double toSeconds) const {
    return Gather(fromSeconds, toSeconds, [](const Block& block) { return &block.mix; });
}

MixRecording::Levels MixRecording::Bus(std::uint32_t bus, double fromSeconds,
                                       double toSeconds) const {
    return Gather(fromSeconds, toSeconds,
                  [bus](const Block& block) { return FindBus(block, bus); });
}

MixRecording::Levels MixRecording::MixAt(double seconds) const {
    return Mix(seconds, seconds + 0.5 / sampleRate_);
}

MixRecording::Levels MixRecording::BusAt(std::uint32_t bus, double seconds) const {
    return Bus(bus, seconds, seconds + 0.5 / sampleRate_);
}

double MixRecording::FirstAudible(std::uint32_t bus, double fromSeconds, float threshold) const {
    const auto from = static_cast<std::int64_t>(std::floor(fromSeconds * sampleRate_));
    for (const Block& block : blocks_) {
        // A block already under way at fromSeconds still counts, so the time returned can be a
        // little earlier. "First" relies on blocks having been appended in time order.
        if (block.startFrame + block.frames <= from) {
            continue;
        }
        if (const Measure* measure = FindBus(block, bus);
            measure != nullptr && measure->peak > threshold) {
            return static_cast<double>(block.startFrame) / sampleRate_;
        }
    }
    return -1.0;
}

}  // namespace tarnwick::engine
