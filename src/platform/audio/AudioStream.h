#pragma once

// The decoder of one play of a streamed clip: a ring of decoded chunks that runs ahead of the
// play position. One producer fills it (the streaming worker, or the main loop when there is no
// worker), one consumer reads it (the mixer, on the audio thread). The consumer never waits: what
// is not decoded yet reads as nothing, and a read at a position the ring does not hold asks the
// producer to seek there. Chunks carry the clip position they start at, so a loop back to the
// start, a seek and a late chunk are all told apart by position. The ring holds about 2.7 s.
// A compressed file cannot seek exactly (see SoundFileReader), so a jump to a frame not decoded
// yet decodes its way there from the start or from where the decoder is, SKIP_FRAMES_PER_FILL
// at a time (about 2 ms of work a second of sound); meanwhile the voice waits. The producer is
// not polled: the stream calls its refill signal when the consumer has brought the ring down to
// REFILL_CHUNKS (about 1.4 s of sound left) or asked for a seek, once until the producer fills.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace tarnwick::engine {

class AudioClip;
class SoundFileReader;

class AudioStream {
public:
    static constexpr int CHUNK_FRAMES = 4096;
    static constexpr int CHUNK_COUNT = 32;
    static constexpr std::int64_t SKIP_FRAMES_PER_FILL = 48000;
    static constexpr int REFILL_CHUNKS = CHUNK_COUNT / 2;

    // `refill` (may be empty) is called, on whichever thread reads or seeks, when the producer
    // has work; it must not call back into the stream.
    AudioStream(std::shared_ptr<const AudioClip> clip, std::int64_t startFrame, bool loop,
                std::function<void()> refill = {});
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Consumer side. Copies up to `frames` stereo frames starting at clip frame `position` into
    // `out` without crossing the clip's end; the number copied (0 when not decoded yet).
    int Read(std::int64_t position, float* out, int frames);
    // How many frames from `position` on are decoded and waiting, in play order (across the
    // loop point when the producer has wrapped).
    std::int64_t DecodedFrom(std::int64_t position) const;
    // The play position jumped: unless that frame is decoded already, the producer starts over
    // from there.
    void Seek(std::int64_t position);
    // Whether the producer wraps to the start at the clip's end.
    void SetLoop(bool loop) { loop_ = loop; }
    // The play ended: the producer drops the stream.
    void Abandon() { abandoned_ = true; }
    bool abandoned() const { return abandoned_; }

    // Producer side: handles a pending seek and decodes at most one chunk; false when there was
    // nothing to do (ring full, end reached, abandoned or failed).
    bool Fill();
    // The file did not open or decode; the stream reads as silence from then on.
    bool failed() const { return failed_; }

private:
    struct Chunk {
        std::int64_t start = 0;
        int frames = 0;
        std::vector<float> samples;
    };

    int ReadFromRing(std::int64_t position, float* out, int frames, bool& refill);
    void RequestSeekLocked(std::int64_t position);
    // Whether the refill signal is due now; marks it given.
    bool TakeRefillLocked();
    bool HoldsLocked(std::int64_t position) const;

    std::shared_ptr<const AudioClip> clip_;
    std::unique_ptr<SoundFileReader> reader_;  // producer only
    mutable std::mutex mutex_;
    std::array<Chunk, CHUNK_COUNT> ring_;
    int head_ = 0;
    int count_ = 0;
    std::int64_t nextDecode_ = 0;
    std::int64_t seekTarget_ = 0;
    bool seekPending_ = true;
    bool atEnd_ = false;
    std::uint64_t generation_ = 0;
    std::function<void()> refill_;
    bool refillAsked_ = false;
    std::atomic<bool> loop_;
    std::atomic<bool> abandoned_{false};
    std::atomic<bool> failed_{false};
};

}  // namespace tarnwick::engine
