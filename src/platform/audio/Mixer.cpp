/*
 * Sums the voices of each bus with volume and mute applied, soft-limits the total and optionally
 * measures it. Render fills a caller's buffer and Advance one of the mixer's own, both through
 * RenderLocked. mutex_ guards voices, buses and the recording between the rendering thread and the
 * callers. Rendering and the stop calls only mark voices as ended; Update erases them and releases
 * their streams, which keeps that work out of rendering.
 */
#include "platform/audio/Mixer.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"

#include <algorithm>
#include <cmath>

namespace tarnwick::engine {
namespace {

// MixVoice adds clip samples without resampling or channel mapping, so the formats have to match.
static_assert(Mixer::SAMPLE_RATE == AudioClip::SAMPLE_RATE);
static_assert(Mixer::CHANNELS == AudioClip::CHANNELS);

// Shared by all mixers in the process, so a holder of bus ids can tell a new mixer from an old
// one.
std::atomic<std::uint64_t> nextSerial{1};

// Leaves samples up to the knee alone and squeezes the excess towards 1, joining the straight part
// with the same slope so that there is no kink. With a knee of 0.8, for example, 1.2 becomes 0.8 +
// 0.2 * tanh(2), about 0.993.
float SoftClip(float sample) {
    constexpr float knee = Mixer::SOFT_CLIP_KNEE;
    const float magnitude = std::fabs(sample);
    if (magnitude <= knee) {
        return sample;
    }
    const float bent = knee + (1.0f - knee) * std::tanh((magnitude - knee) / (1.0f - knee));
    return std::copysign(bent, sample);
}

MixRecording::Measure MeasureOf(const float* samples, int frames) {
    MixRecording::Measure measure;
    for (int i = 0; i < frames * Mixer::CHANNELS; ++i) {
        measure.peak = std::max(measure.peak, std::fabs(samples[i]));
        measure.sumSquares += static_cast<double>(samples[i]) * samples[i];
    }
    return measure;
}

void Accumulate(MixRecording::Measure& into, const MixRecording::Measure& more) {
    into.peak = std::max(into.peak, more.peak);
    into.sumSquares += more.sumSquares;
}

}  // namespace

Mixer::Mixer(MixerOptions options) : serial_(nextSerial++), streamer_(options.streamingWorker) {
    voices_.reserve(64);
}

Mixer::~Mixer() = default;

// Expects mutex_ to be held. Voices marked ended are passed over, so their ids stop working before
// Update erases them. The pointer holds only until voices_ changes.
Mixer::Voice* Mixer::FindVoice(VoiceId id) {
    for (Voice& voice : voices_) {
        if (voice.id == id && !voice.ended) {
            return &voice;
        }
    }
    return nullptr;
}

const Mixer::Voice* Mixer::FindVoice(VoiceId id) const {
    return const_cast<Mixer*>(this)->FindVoice(id);
}

Mixer::Bus* Mixer::FindBus(BusId id) {
    for (Bus& bus : buses_) {
        if (bus.id == id) {
            return &bus;
        }
    }
    return nullptr;
}

Mixer::BusId Mixer::CreateBus() {
    std::lock_guard lock(mutex_);
    buses_.push_back({nextBus_, 1.0f, false});
    return nextBus_++;
}

void Mixer::RemoveBus(BusId bus) {
    std::lock_guard lock(mutex_);
    // A voice left without its bus would no longer be mixed, so it would not reach its end and
    // Update would not erase it.
    for (Voice& voice : voices_) {
        if (voice.bus == bus) {
            voice.ended = true;
        }
    }
    std::erase_if(buses_, [bus](const Bus& b) { return b.id == bus; });
}

void Mixer::SetBusVolume(BusId bus, float volume) {
    std::lock_guard lock(mutex_);
    if (Bus* found = FindBus(bus)) {
        found->volume = std::max(volume, 0.0f);
    }
}

void Mixer::SetBusMuted(BusId bus, bool muted) {
    std::lock_guard lock(mutex_);
    if (Bus* found = FindBus(bus)) {
        found->muted = muted;
    }
}

void Mixer::SetBusPaused(BusId bus, bool paused) {
    std::lock_guard lock(mutex_);
    // Marks the voices the bus has now and stores nothing on the bus, so one started later is not
    // held.
    for (Voice& voice : voices_) {
        if (voice.bus == bus) {
            voice.paused = paused;
        }
    }
}

void Mixer::StopBus(BusId bus) {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        if (voice.bus == bus) {
            voice.ended = true;
        }
    }
}

int Mixer::VoiceCount(BusId bus) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [bus](const Voice& v) {
        return v.bus == bus && !v.ended;
    }));
}

Mixer::VoiceId Mixer::Play(BusId bus, std::shared_ptr<const AudioClip> clip,
                           VoiceSettings settings) {
    if (!clip) {
        return 0;
    }
    Voice voice;
    voice.bus = bus;
    voice.volume = std::max(settings.volume, 0.0f);
    voice.loop = settings.loop;
    voice.position = std::clamp<std::int64_t>(settings.startFrame, 0, clip->samples());
    if (clip->isStreamed()) {
        // MixVoice and Seek can trigger this signal with mutex_ held, so it must not call back
        // into the mixer; Wake takes only the streamer's own lock.
        voice.stream = std::make_shared<AudioStream>(clip, voice.position, voice.loop,
                                                     [this] { streamer_.Wake(); });
    }
    voice.clip = std::move(clip);
    {
        std::lock_guard lock(mutex_);
        // With an unknown bus the local voice takes its stream with it, which is why the stream
        // joins the streamer only after this check.
        if (FindBus(bus) == nullptr) {
            return 0;
        }
        voice.id = nextVoice_++;
        voices_.push_back(voice);
    }
    if (voice.stream) {
        streamer_.Add(voice.stream);
    }
    return voice.id;
}

void Mixer::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* found = FindVoice(voice)) {
        found->ended = true;
    }
}

void Mixer::SetPaused(VoiceId voice, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* found = FindVoice(voice)) {
        found->paused = paused;
    }
}

void Mixer::SetLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* found = FindVoice(voice)) {
        found->loop = loop;
        if (found->stream) {
            found->stream->SetLoop(loop);
        }
    }
}

void Mixer::Seek(VoiceId voice, std::int64_t frame) {
    std::lock_guard lock(mutex_);
    if (Voice* found = FindVoice(voice)) {
        found->position = std::clamp<std::int64_t>(frame, 0, found->clip->samples());
        if (found->stream) {
            found->stream->Seek(found->position);
        }
    }
}

std::optional<Mixer::VoiceStatus> Mixer::Status(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    if (const Voice* found = FindVoice(voice)) {
        return VoiceStatus{found->position, found->paused};
    }
    return std::nullopt;
}

// Adds up to `frames` frames of one voice into `out` and returns whether it wrote any. A looped
// clip of 1000 frames at position 900, asked for 256, gives 100, wraps to 0 and gives 156. The
// length test keeps an empty looped clip from spinning forever.
bool Mixer::MixVoice(Voice& voice, float* out, int frames, float gain) {
    const std::int64_t length = voice.clip->samples();
    int written = 0;
    while (written < frames && length > 0) {
        if (voice.position >= length) {
            if (!voice.loop) {
                break;
            }
            voice.position = 0;
        }
        const auto wanted =
            static_cast<int>(std::min<std::int64_t>(frames - written, length - voice.position));
        const float* source = nullptr;
        int got = wanted;
        if (voice.stream) {
            got = voice.stream->Read(voice.position, readScratch_.data(), wanted);
            if (got == 0) {
                underruns_ += frames - written;  // the voice waits where it is
                break;
            }
            source = readScratch_.data();
        } else {
            source = voice.clip->data().data() + voice.position * CHANNELS;
        }
        float* target = out + static_cast<std::ptrdiff_t>(written) * CHANNELS;
        for (int i = 0; i < got * CHANNELS; ++i) {
            target[i] += source[i] * gain;
        }
        voice.position += got;
        written += got;
    }
    if (voice.position >= length && !voice.loop) {
        voice.ended = true;  // the last frame has played
    }
    return written > 0;
}

void Mixer::RenderLocked(float* out, int frames) {
    MixRecording::Block block;
    block.startFrame = rendered_;
    block.frames = frames;
    for (int done = 0; done < frames;) {
        // Slices bound how much of the scratch buffers one pass uses, however large the block.
        const int slice = std::min(SLICE_FRAMES, frames - done);
        float* target = out + static_cast<std::ptrdiff_t>(done) * CHANNELS;
        std::fill(target, target + slice * CHANNELS, 0.0f);
        for (const Bus& bus : buses_) {
            bool sounded = false;
            // A muted bus is mixed with gain 0, not skipped, so its voices move on and end on
            // time.
            const float busGain = bus.muted ? 0.0f : bus.volume;
            std::fill(busScratch_.begin(), busScratch_.begin() + slice * CHANNELS, 0.0f);
            for (Voice& voice : voices_) {
                if (voice.bus == bus.id && !voice.ended && !voice.paused) {
                    sounded = MixVoice(voice, busScratch_.data(), slice, busGain * voice.volume) ||
                              sounded;
                }
            }
            if (!sounded) {
                continue;
            }
            for (int i = 0; i < slice * CHANNELS; ++i) {
                target[i] += busScratch_[static_cast<std::size_t>(i)];
            }
            if (recording_) {
                const auto measure = MeasureOf(busScratch_.data(), slice);
                // A bus can sound in several slices of one block; their measures are merged into a
                // single entry.
                auto it = std::find_if(block.buses.begin(), block.buses.end(),
                                       [&bus](const auto& entry) { return entry.first == bus.id; });
                if (it == block.buses.end()) {
                    block.buses.emplace_back(bus.id, measure);
                } else {
                    Accumulate(it->second, measure);
                }
            }
        }
        for (int i = 0; i < slice * CHANNELS; ++i) {
            target[i] = SoftClip(target[i]);
        }
        if (recording_) {
            Accumulate(block.mix, MeasureOf(target, slice));
        }
        done += slice;
    }
    rendered_ += frames;
    if (recording_) {
        recorded_.Append(std::move(block));
    }
}

void Mixer::Render(float* out, int frames) {
    // While suspended no voice moves and rendered_ stands still, so sound resumes where it
    // stopped.
    if (suspended_) {
        std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * CHANNELS, 0.0f);
        return;
    }
    std::lock_guard lock(mutex_);
    RenderLocked(out, frames);
}

void Mixer::Advance(int frames) {
    if (frames <= 0 || suspended_) {
        return;
    }
    std::lock_guard lock(mutex_);
    advanceBuffer_.resize(static_cast<std::size_t>(frames) * CHANNELS);
    // The same mixing as in Render, so voices advance, end and are recorded alike without a
    // device.
    RenderLocked(advanceBuffer_.data(), frames);
}

void Mixer::AdvanceClock(double seconds) {
    clockSeconds_ += seconds;
    // Rounds the running total, not each step, so fractions are not lost: steps of 1/144 s at
    // 48000 frames a second give 333, 334 and 333 frames, 1000 in all. The clock also moves on
    // while suspended, so no backlog is rendered afterwards.
    const auto target = static_cast<std::int64_t>(std::llround(clockSeconds_ * SAMPLE_RATE));
    const auto frames = static_cast<int>(target - clockFrames_);
    clockFrames_ = target;
    Advance(frames);
}

void Mixer::SetSuspended(bool suspended) {
    suspended_ = suspended;
}

void Mixer::Update() {
    // Ended voices move out under the lock, but their streams are abandoned and references dropped
    // after it, so rendering is not held up.
    std::vector<Voice> ended;
    {
        std::lock_guard lock(mutex_);
        const auto end = std::stable_partition(voices_.begin(), voices_.end(),
                                               [](const Voice& voice) { return !voice.ended; });
        ended.assign(std::make_move_iterator(end), std::make_move_iterator(voices_.end()));
        voices_.erase(end, voices_.end());
    }
    bool abandoned = false;
    for (const Voice& voice : ended) {
        if (voice.stream) {
            voice.stream->Abandon();
            abandoned = true;
        }
    }
    // Dropped before the wake-up, so the streamer's next pass can release the last reference.
    ended.clear();
    if (abandoned) {
        streamer_.Wake();  // the worker drops the stream and closes its file
    }
    streamer_.Pump();
}

bool Mixer::streamsReady(int frames) const {
    std::lock_guard lock(mutex_);
    return std::all_of(voices_.begin(), voices_.end(), [frames](const Voice& voice) {
        if (!voice.stream || voice.ended || voice.paused) {
            return true;
        }
        // A voice that does not loop needs only what remains: with 300 frames left, a request for
        // 800 asks for 300. A looped voice resting at the clip's end is checked from frame 0,
        // where it goes on.
        const std::int64_t left = voice.clip->samples() - voice.position;
        const std::int64_t needed = voice.loop ? frames : std::min<std::int64_t>(frames, left);
        const std::int64_t from = left > 0 ? voice.position : 0;
        return voice.stream->DecodedFrom(from) >= needed;
    });
}

void Mixer::StartRecording() {
    std::lock_guard lock(mutex_);
    recording_ = true;
}

void Mixer::StopRecording() {
    std::lock_guard lock(mutex_);
    // The recorded blocks are kept, and a later StartRecording appends to them.
    recording_ = false;
}

MixRecording Mixer::recording() const {
    // Copied under the lock, since rendering may append a block at the same moment.
    std::lock_guard lock(mutex_);
    return recorded_;
}

}  // namespace tarnwick::engine
