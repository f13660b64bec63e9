#pragma once

// What the mixer made audible, block by block (one block per render: a frame's samples in virtual
// time, a device buffer otherwise): the peak and energy of the mix after limiting and of each
// bus (one bus per audio source) after its volume and mute. Tests ask it what was heard and when;
// times are seconds of mixer time, which starts at 0 with the mixer.

#include <cstdint>
#include <utility>
#include <vector>

namespace tarnwick::engine {

class MixRecording {
public:
    struct Levels {
        float peak = 0.0f;
        float rms = 0.0f;
    };
    struct Measure {
        float peak = 0.0f;
        double sumSquares = 0.0;  // over both channels
    };
    struct Block {
        std::int64_t startFrame = 0;
        int frames = 0;
        Measure mix;
        std::vector<std::pair<std::uint32_t, Measure>> buses;
    };

    explicit MixRecording(int sampleRate = 48000) : sampleRate_(sampleRate) {}

    const std::vector<Block>& blocks() const { return blocks_; }
    void Append(Block block) { blocks_.push_back(std::move(block)); }
    void Clear() { blocks_.clear(); }

    // The levels of the mix over the blocks that overlap [fromSeconds, toSeconds).
    Levels Mix(double fromSeconds, double toSeconds) const;
    // The same for one bus; silence where the bus did not sound.
    Levels Bus(std::uint32_t bus, double fromSeconds, double toSeconds) const;
    // The levels of the block that holds the moment `seconds`.
    Levels MixAt(double seconds) const;
    Levels BusAt(std::uint32_t bus, double seconds) const;
    // The start of the first block at or after `fromSeconds` in which the bus peaked above
    // `threshold`; negative when it never did.
    double FirstAudible(std::uint32_t bus, double fromSeconds = 0.0, float threshold = 1e-4f) const;

private:
    template <typename Pick>
    Levels Gather(double fromSeconds, double toSeconds, Pick pick) const;

    int sampleRate_;
    std::vector<Block> blocks_;
};

}  // namespace tarnwick::engine
