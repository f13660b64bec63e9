#pragma once

// The sound output: SDL's default playback device, asked for 48 kHz float stereo with SDL
// converting to whatever the hardware wants, pulling the mixer from SDL's audio callback. SDL does
// not fall back to silence by itself, so when no device opens (no sound server, no card, the
// audio subsystem will not start) the device stays closed, the game runs silent with the mixer on
// the frame clock, and the log says so once per process. After a failed open the audio subsystem
// is shut down on a thread of its own: shutting it down waits for SDL's device-watching thread,
// which only looks at its stop flag every tenth of a second, and that wait has no business on the
// main thread at start-up. The device joins that thread before it goes, so no other use of SDL
// audio ever overlaps the shutdown.

#include <cstdint>
#include <string>
#include <thread>

namespace tarnwick::engine {

class Mixer;

class AudioDevice {
public:
    // Frames per device buffer asked for (about 21 ms); SDL may choose another size.
    static constexpr int BUFFER_FRAMES = 1024;

    explicit AudioDevice(Mixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isOpen() const { return device_ != 0; }
    // Stops (or restarts) pulling the mixer; nothing happens while the device is closed.
    void SetPaused(bool paused);
    // The SDL driver in use ("pulseaudio", "alsa", ...), empty when closed.
    const std::string& driver() const { return driver_; }
    int bufferFrames() const { return bufferFrames_; }

private:
    static void Callback(void* mixer, std::uint8_t* stream, int bytes);
    void ReportSilence(const std::string& reason);
    // Shuts the audio subsystem down off the calling thread where threads exist.
    void ReleaseSubsystemInBackground();

    Mixer& mixer_;
    std::uint32_t device_ = 0;
    bool subsystemStarted_ = false;
    std::string driver_;
    int bufferFrames_ = 0;
    std::thread releaser_;
};

}  // namespace tarnwick::engine
