/*
 * Decodes one clip into a ring of chunks on the producer's side while a consumer copies samples
 * out. Read and Seek touch only the ring, under the mutex, and note what is wanted; Fill picks
 * that up, decodes outside the lock and publishes the chunk under it. Each seek request raises
 * generation_, and a chunk decoded under an older value is thrown away. Methods ending in Locked
 * expect mutex_ to be held, and the refill signal is called after it is released.
 */
#include "platform/audio/AudioStream.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundFileReader.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cstring>

namespace tarnwick::engine {

// No file is touched here. seekPending_ starts out true, so the first Fill takes startFrame as a
// seek and opens the file on the producer's side.
AudioStream::AudioStream(std::shared_ptr<const AudioClip> clip, std::int64_t startFrame, bool loop,
                         std::function<void()> refill)
    : clip_(std::move(clip)),
      reader_(std::make_unique<SoundFileReader>()),
      seekTarget_(startFrame),
      refill_(std::move(refill)),
      loop_(loop) {}

// Defined here because destroying the unique_ptr needs the complete SoundFileReader, which the
// header only declares.
AudioStream::~AudioStream() = default;

// refillAsked_ stays set until the next Fill, so a consumer reading in small steps does not signal
// on each read below the mark.
bool AudioStream::TakeRefillLocked() {
    const bool wanted = seekPending_ || (count_ <= REFILL_CHUNKS && !atEnd_);
    if (!wanted || refillAsked_ || !refill_) {
        return false;
    }
    refillAsked_ = true;
    return true;
}

// Emptying the ring keeps chunks for the old position from being read, and the raised generation_
// makes a Fill in mid-decode discard its own.
void AudioStream::RequestSeekLocked(std::int64_t position) {
    seekPending_ = true;
    seekTarget_ = position;
    head_ = 0;
    count_ = 0;
    atEnd_ = false;
    ++generation_;
}

int AudioStream::Read(std::int64_t position, float* out, int frames) {
    bool refill = false;
    const int copied = ReadFromRing(position, out, frames, refill);
    if (refill) {
        refill_();
    }
    return copied;
}

int AudioStream::ReadFromRing(std::int64_t position, float* out, int frames, bool& refill) {
    std::lock_guard lock(mutex_);
    while (count_ > 0) {
        Chunk& chunk = ring_[static_cast<std::size_t>(head_)];
        if (position >= chunk.start && position < chunk.start + chunk.frames) {
            const int offset = static_cast<int>(position - chunk.start);
            const int copied = std::min(frames, chunk.frames - offset);
            std::memcpy(out, chunk.samples.data() + static_cast<std::size_t>(offset) * 2,
                        static_cast<std::size_t>(copied) * 2 * sizeof(float));
            // A chunk leaves the ring once its last frame is copied. One call serves at most one
            // chunk, so a range crossing a boundary comes back short and the caller asks again.
            if (offset + copied == chunk.frames) {
                head_ = (head_ + 1) % CHUNK_COUNT;
                --count_;
            }
            refill = TakeRefillLocked();
            return copied;
        }
        // Behind the play position (already played, or before a jump): drop it.
        head_ = (head_ + 1) % CHUNK_COUNT;
        --count_;
    }
    // An empty ring is no reason to seek when the producer is already bound for this frame: asking
    // again on every read would keep raising generation_ and discarding the chunk being decoded.
    const bool headingThere = seekPending_ ? seekTarget_ == position : nextDecode_ == position;
    if (!headingThere) {
        RequestSeekLocked(position);
    }
    refill = TakeRefillLocked();
    return 0;
}

bool AudioStream::HoldsLocked(std::int64_t position) const {
    for (int i = 0; i < count_; ++i) {
        const Chunk& chunk = ring_[static_cast<std::size_t>((head_ + i) % CHUNK_COUNT)];
        if (position >= chunk.start && position < chunk.start + chunk.frames) {
            return true;
        }
    }
    return false;
}

std::int64_t AudioStream::DecodedFrom(std::int64_t position) const {
    std::lock_guard lock(mutex_);
    std::int64_t decoded = 0;
    std::int64_t next = position;
    for (int i = 0; i < count_; ++i) {
        const Chunk& chunk = ring_[static_cast<std::size_t>((head_ + i) % CHUNK_COUNT)];
        // For a looped clip of 10000 frames read from 9000, with chunks 8192..9999 and 0..4095
        // waiting, this counts 1000, wraps next to 0 and adds 4096, giving 5096.
        if (next >= clip_->samples() && chunk.start == 0) {
            next = 0;  // the producer wrapped to the start
        }
        if (next >= chunk.start && next < chunk.start + chunk.frames) {
            decoded += chunk.start + chunk.frames - next;
            next = chunk.start + chunk.frames;
        } else if (decoded > 0) {
            break;
        }
    }
    return decoded;
}

void AudioStream::Seek(std::int64_t position) {
    bool refill = false;
    {
        std::lock_guard lock(mutex_);
        if (!HoldsLocked(position)) {
            RequestSeekLocked(position);
            refill = TakeRefillLocked();
        }
    }
    if (refill) {
        refill_();
    }
}

bool AudioStream::Fill() {
    if (abandoned_ || failed_) {
        return false;
    }
    std::int64_t position = 0;
    std::uint64_t generation = 0;
    bool seek = false;
    Chunk* slot = nullptr;
    {
        std::lock_guard lock(mutex_);
        // Cleared before the work, not after, so that a signal that falls due while this call
        // decodes can be given again.
        refillAsked_ = false;
        if (seekPending_) {
            seekPending_ = false;
            seek = true;
            nextDecode_ = std::clamp<std::int64_t>(seekTarget_, 0, clip_->samples());
        }
        if (count_ == CHUNK_COUNT || (atEnd_ && !seek)) {
            return seek;
        }
        position = nextDecode_;
        generation = generation_;
        // The consumer moves head_ up and count_ down together, so this slot stays the next free
        // one while chunks are read. Only a seek changes that, and it raises generation_.
        slot = &ring_[static_cast<std::size_t>((head_ + count_) % CHUNK_COUNT)];
    }
    if (!reader_->isOpen()) {
        std::string error;
        if (!reader_->Open(clip_->file(), error)) {
            Log::Warning("Audio clip {} does not stream: {}", clip_->file().string(), error);
            failed_ = true;
            return false;
        }
    }
    const std::int64_t length = clip_->samples();
    if (position >= length) {
        std::lock_guard lock(mutex_);
        // A seek that arrived since the first lock has set new state, which this end-of-clip
        // result must not overwrite.
        if (generation == generation_) {
            if (loop_ && length > 0) {
                nextDecode_ = 0;
            } else {
                atEnd_ = true;
            }
        }
        return true;
    }
    if (reader_->position() != position) {
        if (reader_->exactSeek()) {
            if (!reader_->Seek(position)) {
                Log::Warning("Audio clip {} does not seek to frame {}", clip_->file().string(),
                             position);
                failed_ = true;
                return false;
            }
        } else {
            // Compressed: from the start again if the target is behind, then decode forward a
            // bounded stretch per call until the target is reached.
            if (reader_->position() > position && !reader_->Rewind()) {
                Log::Warning("Audio clip {} does not reopen", clip_->file().string());
                failed_ = true;
                return false;
            }
            // With the reader at 10000 and the target at 120000, two calls skip 48000 frames each
            // and return; the third skips the last 14000 and goes on to decode.
            const std::int64_t wanted =
                std::min<std::int64_t>(position - reader_->position(), SKIP_FRAMES_PER_FILL);
            if (reader_->Skip(wanted) < wanted) {
                Log::Warning("Audio clip {} stops decoding at frame {}", clip_->file().string(),
                             reader_->position());
                failed_ = true;
                return false;
            }
            if (reader_->position() < position) {
                return true;
            }
        }
    }
    // The slot is outside the consumer's range [head, head + count) and only this producer
    // writes, so it fills without the lock.
    slot->samples.resize(static_cast<std::size_t>(CHUNK_FRAMES) * 2);
    // The final chunk holds what is left: a 10000-frame clip decoded from the start ends in one of
    // 1808.
    const auto wanted = static_cast<int>(std::min<std::int64_t>(CHUNK_FRAMES, length - position));
    const auto read = static_cast<int>(reader_->ReadStereo(slot->samples.data(), wanted));
    std::lock_guard lock(mutex_);
    if (generation != generation_) {
        return true;  // a seek came in while decoding: the chunk is for the old position
    }
    if (read <= 0) {
        Log::Warning("Audio clip {} stops decoding at frame {}", clip_->file().string(), position);
        failed_ = true;
        return false;
    }
    slot->start = position;
    slot->frames = read;
    ++count_;
    nextDecode_ = position + read;
    if (nextDecode_ >= length) {
        if (loop_) {
            nextDecode_ = 0;
        } else {
            atEnd_ = true;
        }
    }
    return true;
}

}  // namespace tarnwick::engine
