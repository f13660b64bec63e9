#pragma once

// Mixes every playing voice into 48 kHz stereo float. Voices belong to buses (one per audio
// source, which gives them its volume and mute); one-shots are voices of their own on the same
// bus. The audio device's SDL callback pulls Render on SDL's audio thread; without a device the
// application advances the mixer by the frame clock instead (exactly a frame's samples in virtual
// time), so voices move on and end the same way silent or not. Every call takes one lock; the
// audio thread only marks voices ended, and Update (main loop, once a frame) removes them, so no
// clip is freed and no file closed on the audio thread. Above SOFT_CLIP_KNEE the mix bends
// smoothly towards full scale, so overlapping effects never clip hard.

#include "platform/audio/AudioStreamer.h"
#include "platform/audio/MixRecording.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace tarnwick::engine {

class AudioClip;
class AudioStream;

struct MixerOptions {
    // Decode streamed clips on a worker thread; otherwise Update decodes them on the main loop.
    bool streamingWorker = true;
};

class Mixer {
public:
    static constexpr int SAMPLE_RATE = 48000;
    static constexpr int CHANNELS = 2;
    static constexpr float SOFT_CLIP_KNEE = 0.8f;

    using BusId = std::uint32_t;
    using VoiceId = std::uint64_t;

    struct VoiceSettings {
        float volume = 1.0f;
        bool loop = false;
        std::int64_t startFrame = 0;
    };
    struct VoiceStatus {
        std::int64_t position = 0;  // the next frame of the clip it plays
        bool paused = false;
    };

    explicit Mixer(MixerOptions options = {});
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // A process-unique number, so a holder of a bus can tell this mixer from a later one.
    std::uint64_t serial() const { return serial_; }
    bool hasStreamingWorker() const { return streamer_.hasWorker(); }
    // Passes the streaming worker has made over its streams, since the start.
    std::uint64_t streamingWorkerPasses() const { return streamer_.workerPasses(); }

    BusId CreateBus();
    // Stops the bus's voices and forgets it.
    void RemoveBus(BusId bus);
    void SetBusVolume(BusId bus, float volume);
    // A muted bus's voices play on silently.
    void SetBusMuted(BusId bus, bool muted);
    // Pauses (or resumes) every voice the bus has now.
    void SetBusPaused(BusId bus, bool paused);
    void StopBus(BusId bus);
    int VoiceCount(BusId bus) const;

    // Starts the clip on the bus; 0 when there is no clip or no such bus.
    VoiceId Play(BusId bus, std::shared_ptr<const AudioClip> clip, VoiceSettings settings);
    void Stop(VoiceId voice);
    void SetPaused(VoiceId voice, bool paused);
    void SetLoop(VoiceId voice, bool loop);
    // Moves the voice to a frame of its clip (clamped to the clip).
    void Seek(VoiceId voice, std::int64_t frame);
    // The voice's state; nullopt once it has ended or been stopped.
    std::optional<VoiceStatus> Status(VoiceId voice) const;

    // Mixes `frames` stereo frames into `out`, overwriting it. Called by the audio thread.
    void Render(float* out, int frames);
    // Once a frame on the main loop: removes ended voices and, without a worker, decodes streams.
    void Update();
    // Renders `frames` and drops them (the frame clock standing in for a device).
    void Advance(int frames);
    // While suspended (the application paused in the background) every voice holds where it is,
    // renders give silence and the mixer's clock stands still; resuming goes on from there.
    void SetSuspended(bool suspended);
    bool isSuspended() const { return suspended_; }
    // Advances to the total of the seconds given so far, rounded to whole frames.
    void AdvanceClock(double seconds);
    std::int64_t renderedFrames() const { return rendered_; }
    double timeSeconds() const { return static_cast<double>(rendered_) / SAMPLE_RATE; }
    // Frames a streamed voice had to wait for its decoder, since the start.
    std::int64_t underrunFrames() const { return underruns_; }
    // Whether every playing streamed voice has its next `frames` decoded (or as many as are
    // left of a clip that does not loop).
    bool streamsReady(int frames) const;

    // Records the levels of each render from now on, for tests.
    void StartRecording();
    void StopRecording();
    MixRecording recording() const;

private:
    struct Voice {
        VoiceId id = 0;
        BusId bus = 0;
        std::shared_ptr<const AudioClip> clip;
        std::shared_ptr<AudioStream> stream;
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
        bool ended = false;
        std::int64_t position = 0;
    };
    struct Bus {
        BusId id = 0;
        float volume = 1.0f;
        bool muted = false;
    };
    static constexpr int SLICE_FRAMES = 1024;

    void RenderLocked(float* out, int frames);
    // Adds the voice's next `frames` at `gain` into `out`; false when it had nothing to give.
    bool MixVoice(Voice& voice, float* out, int frames, float gain);
    Voice* FindVoice(VoiceId id);
    const Voice* FindVoice(VoiceId id) const;
    Bus* FindBus(BusId id);

    const std::uint64_t serial_;
    AudioStreamer streamer_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<Bus> buses_;
    BusId nextBus_ = 1;
    VoiceId nextVoice_ = 1;
    std::atomic<std::int64_t> rendered_{0};
    std::atomic<std::int64_t> underruns_{0};
    std::atomic<bool> suspended_{false};
    double clockSeconds_ = 0.0;
    std::int64_t clockFrames_ = 0;
    std::vector<float> advanceBuffer_;
    std::array<float, SLICE_FRAMES * CHANNELS> busScratch_{};
    std::array<float, SLICE_FRAMES * CHANNELS> readScratch_{};
    bool recording_ = false;
    MixRecording recorded_{SAMPLE_RATE};
};

}  // namespace tarnwick::engine
