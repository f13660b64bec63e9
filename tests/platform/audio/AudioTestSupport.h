#pragma once

// Small helpers for audio tests: sound files written with libsndfile, clips made in code, and a
// mixer rendered into a buffer.

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarnwick::testing {

// A sample of the test signal: frame index and channel in, value out.
using Signal = std::function<float(std::int64_t frame, int channel)>;

inline Signal Tone(double frequency, float amplitude, int rate = 48000) {
    return [=](std::int64_t frame, int channel) {
        constexpr double pi = 3.14159265358979323846;
        const double phase = 2.0 * pi * frequency * static_cast<double>(frame) / rate;
        return amplitude * static_cast<float>(std::sin(phase + channel * 0.5));
    };
}

// A slow ramp from 0 up to `top` over `frames`, the same on both channels: its level says where
// in the clip a moment is.
inline Signal Ramp(std::int64_t frames, float top) {
    return [=](std::int64_t frame, int) {
        return top * static_cast<float>(frame) / static_cast<float>(frames);
    };
}

inline Signal Constant(float level) {
    return [=](std::int64_t, int) { return level; };
}

// Writes `frames` of the signal; `format` is a libsndfile major|subtype pair.
inline bool WriteSound(const std::filesystem::path& file, int format, int channels, int rate,
                       std::int64_t frames, const Signal& signal) {
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (out == nullptr) {
        return false;
    }
    if ((format & SF_FORMAT_SUBMASK) == SF_FORMAT_VORBIS) {
        double quality = 0.6;
        sf_command(out, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    }
    std::vector<float> block;
    for (std::int64_t start = 0; start < frames; start += 4096) {
        const std::int64_t count = std::min<std::int64_t>(4096, frames - start);
        block.resize(static_cast<std::size_t>(count * channels));
        for (std::int64_t i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c) {
                block[static_cast<std::size_t>(i * channels + c)] = signal(start + i, c);
            }
        }
        sf_writef_float(out, block.data(), count);
    }
    return sf_close(out) == 0;
}

inline constexpr int WAV_16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
inline constexpr int WAV_FLOAT = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
inline constexpr int OGG_VORBIS = SF_FORMAT_OGG | SF_FORMAT_VORBIS;

// A stereo clip of the signal at 48 kHz, made in code.
inline std::shared_ptr<const engine::AudioClip> MakeClip(const std::string& name,
                                                         std::int64_t frames,
                                                         const Signal& signal) {
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    for (std::int64_t i = 0; i < frames; ++i) {
        for (int c = 0; c < 2; ++c) {
            samples[static_cast<std::size_t>(i * 2 + c)] = signal(i, c);
        }
    }
    return engine::AudioClip::FromSamples(name, std::move(samples));
}

// Renders `frames` from the mixer in device-sized pulls.
inline std::vector<float> RenderFrames(engine::Mixer& mixer, int frames, int pull = 800) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    for (int done = 0; done < frames; done += pull) {
        mixer.Render(out.data() + static_cast<std::ptrdiff_t>(done) * 2,
                     std::min(pull, frames - done));
    }
    return out;
}

}  // namespace tarnwick::testing
