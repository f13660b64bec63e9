/*
 * Runs Fill over a shared list of streams, either in the worker's loop or from Pump on the main
 * loop. mutex_ guards the list and the flags but is not held while streams decode, so Add and Wake
 * wait only briefly. Add, Wake and the destructor set a flag under the mutex and then notify, and
 * the worker's wait checks those flags.
 */
#include "platform/audio/AudioStreamer.h"

#include "platform/audio/AudioStream.h"
#include "platform/core/WorkerThreads.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <system_error>

namespace tarnwick::engine {

AudioStreamer::AudioStreamer(bool useWorker) {
    if (!useWorker) {
        return;
    }
    if (!WORKER_THREADS_AVAILABLE) {
        Log::Info("Music streams on the main loop: this build has no threads");
        return;
    }
    try {
        worker_ = std::thread([this] { RunWorker(); });
    } catch (const std::system_error& error) {
        Log::Info("Music streams on the main loop: no worker thread ({})", error.what());
    }
}

AudioStreamer::~AudioStreamer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void AudioStreamer::Add(std::shared_ptr<AudioStream> stream) {
    {
        std::lock_guard lock(mutex_);
        streams_.push_back(std::move(stream));
        woken_ = true;
    }
    wake_.notify_all();
}

void AudioStreamer::Wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wake_.notify_all();
}

std::uint64_t AudioStreamer::workerPasses() const {
    std::lock_guard lock(mutex_);
    return workerPasses_;
}

int AudioStreamer::streamCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(streams_.size());
}

bool AudioStreamer::FillAll() {
    // The copied pointers keep each stream alive while it decodes without the lock, even if the
    // list changes meanwhile.
    std::vector<std::shared_ptr<AudioStream>> streams;
    {
        std::lock_guard lock(mutex_);
        streams = streams_;
    }
    bool worked = false;
    for (const auto& stream : streams) {
        if (!stream->abandoned()) {
            // Fill stands first so that || cannot skip it once an earlier stream has worked.
            worked = stream->Fill() || worked;
        }
    }
    std::vector<std::shared_ptr<AudioStream>> dropped;
    {
        std::lock_guard lock(mutex_);
        const auto end = std::stable_partition(streams_.begin(), streams_.end(),
                                               [](const auto& s) { return !s->abandoned(); });
        dropped.assign(std::make_move_iterator(end), std::make_move_iterator(streams_.end()));
        streams_.erase(end, streams_.end());
    }
    return worked;  // `dropped` and `streams` close their files here, off the audio thread
}

void AudioStreamer::Pump() {
    if (!hasWorker()) {
        FillAll();
    }
}

void AudioStreamer::RunWorker() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // Cleared before the pass, so a Wake that comes during FillAll stays set and the wait
        // below returns at once. After a pass that did work, the worker goes round again without
        // sleeping.
        woken_ = false;
        ++workerPasses_;
        lock.unlock();
        const bool worked = FillAll();
        lock.lock();
        if (!worked) {
            wake_.wait(lock, [this] { return stopping_ || woken_; });
        }
    }
}

}  // namespace tarnwick::engine
