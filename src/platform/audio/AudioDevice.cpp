/*
 * Opens the default SDL audio output and has it pull samples from a Mixer. SDL calls Callback on
 * its own audio thread, which renders straight into SDL's buffer. If opening fails, device_ stays
 * 0, one warning is logged and the object remains usable but silent. The mixer is held by
 * reference and must outlive this object.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/Mixer.h"
#include "platform/core/WorkerThreads.h"
#include "platform/log/Log.h"

#include <SDL.h>

#include <atomic>
#include <system_error>

namespace tarnwick::engine {
namespace {
std::atomic<bool> silenceReported{false};
}  // namespace

AudioDevice::AudioDevice(Mixer& mixer) : mixer_(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ReportSilence(SDL_GetError());
        return;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::SAMPLE_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Mixer::CHANNELS;
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = &AudioDevice::Callback;
    wanted.userdata = &mixer_;
    SDL_AudioSpec obtained{};
    // Only the buffer size may differ from the request; SDL converts rate, format and channels
    // itself, so the mixer always renders in its own layout.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) {
        ReportSilence(SDL_GetError());
        ReleaseSubsystemInBackground();
        return;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver != nullptr ? driver : "";
    bufferFrames_ = obtained.samples;
    // SDL opens a device paused; the callbacks begin here.
    SDL_PauseAudioDevice(device_, 0);
    Log::Info("Audio: {} at {} Hz, {} frames a buffer", driver_, obtained.freq, bufferFrames_);
}

void AudioDevice::SetPaused(bool paused) {
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    }
}

void AudioDevice::ReleaseSubsystemInBackground() {
    // Cleared first so that the destructor does not quit the subsystem a second time.
    subsystemStarted_ = false;
    if (WORKER_THREADS_AVAILABLE) {
        try {
            releaser_ = std::thread([] { SDL_QuitSubSystem(SDL_INIT_AUDIO); });
            return;
        } catch (const std::system_error&) {
            // No thread to spare: the wait happens here instead.
        }
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioDevice::~AudioDevice() {
    if (releaser_.joinable()) {
        // A std::thread destroyed while joinable would terminate the program.
        releaser_.join();
    }
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a callback in progress
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::ReportSilence(const std::string& reason) {
    // exchange returns the old value, so just one caller logs, even across several devices or
    // threads.
    if (!silenceReported.exchange(true)) {
        Log::Warning("No audio device opened ({}); the game runs silent", reason);
    }
}

void AudioDevice::Callback(void* mixer, std::uint8_t* stream, int bytes) {
    // SDL counts bytes: with two float channels a frame is 8 bytes, so 4096 bytes are 512 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::CHANNELS);
    static_cast<Mixer*>(mixer)->Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace tarnwick::engine
