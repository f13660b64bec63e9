#pragma once

// Keeps every live AudioStream decoded ahead of its play position. With a worker it does so on a
// thread of its own, which sleeps until there is work: a new stream, a stream that has been read
// down to its refill mark or asked to seek (the mixer's audio thread signals it, see
// AudioStream), an abandoned one to drop. It then fills every ring and sleeps again, so a playing
// theme wakes it about once a second and a ring nobody reads (no device) never. Without one (no
// threads on the platform, or virtual time, where a run must be reproducible) the main loop calls
// Pump once a frame, which decodes at most one chunk (about 85 ms of sound) per stream, or a second
// of skipping towards a seek target, so no frame pays more than a couple of milliseconds. Abandoned
// streams are dropped, and their files closed, here and never on the audio thread.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tarnwick::engine {

class AudioStream;

class AudioStreamer {
public:
    // Starts the worker when asked; falls back to the main loop when the thread cannot start.
    explicit AudioStreamer(bool useWorker);
    ~AudioStreamer();
    AudioStreamer(const AudioStreamer&) = delete;
    AudioStreamer& operator=(const AudioStreamer&) = delete;

    bool hasWorker() const { return worker_.joinable(); }
    void Add(std::shared_ptr<AudioStream> stream);
    // There is work: the worker makes a pass over the streams. Callable from any thread.
    void Wake();
    // Passes the worker has made over the streams, since the start.
    std::uint64_t workerPasses() const;
    // The main-loop fallback; does nothing when a worker runs.
    void Pump();
    int streamCount() const;

private:
    void RunWorker();
    // One pass over the streams; true when any of them decoded something.
    bool FillAll();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::shared_ptr<AudioStream>> streams_;
    bool stopping_ = false;
    bool woken_ = false;
    std::uint64_t workerPasses_ = 0;
    std::thread worker_;
};

}  // namespace tarnwick::engine
