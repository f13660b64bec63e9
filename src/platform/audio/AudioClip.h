#pragma once

// Clips load by resource path without extension ("audio/sfx/click" → audio/sfx/click.ogg, else
// .wav) and are cached by that path; Resources::UnloadUnusedAssets frees the ones nothing holds.
// Every clip is held at the mixer's rate, 48 kHz stereo float. A clip of up to
// STREAM_ABOVE_SECONDS is decoded whole when loaded (a file at another rate is resampled
// linearly, mono is doubled); a longer one keeps only its length and file, and each play of it
// streams through its own decoder (AudioStream). Streaming needs the file at 48 kHz: a long file
// at another rate is decoded whole, with a warning, which blocks the load. Loads run on the main
// thread; a loaded clip is immutable and may be read from any thread.
// A clip whose file is fetched on demand (OnDemandFiles) and has not arrived loads as an awaited
// clip: no length, no file; an AudioSource told to play it starts the clip once the file is
// there, and Load gives the real clip from then on.

#include "platform/scene/FieldBinder.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::engine {

class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 48000;
    static constexpr int CHANNELS = 2;
    static constexpr double STREAM_ABOVE_SECONDS = 5.0;

    enum class LoadType { DecompressOnLoad, Streaming };

    // The clip at `path`, or nullptr when no file exists (silently) or it does not decode
    // (logged); an awaited clip while its file is being fetched.
    static std::shared_ptr<const AudioClip> Load(const std::string& path);
    // A clip from a file outside the cache; without `loadType` its length decides.
    static std::shared_ptr<const AudioClip> LoadFile(const std::filesystem::path& file,
                                                     std::optional<LoadType> loadType = {},
                                                     std::string path = {});
    // A clip made in code from interleaved stereo frames at 48 kHz.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name,
                                                        std::vector<float> stereoFrames);

    // Frees cached clips nothing else holds; the number freed.
    static int UnloadUnused();
    static void Clear();

    // The file name without extension ("click"), or the name given in code.
    const std::string& name() const { return name_; }
    // The resource path it was loaded by; empty for clips made in code or loaded by file.
    const std::string& path() const { return path_; }
    const std::filesystem::path& file() const { return file_; }
    int frequency() const { return SAMPLE_RATE; }
    // The channel count of the source file (the clip itself is always stereo).
    int sourceChannels() const { return sourceChannels_; }
    // The length in frames at 48 kHz.
    std::int64_t samples() const { return frames_; }
    double length() const { return static_cast<double>(frames_) / SAMPLE_RATE; }
    LoadType loadType() const { return loadType_; }
    bool isStreamed() const { return loadType_ == LoadType::Streaming; }
    // True for a stand-in whose file is still being fetched (see the note at the top).
    bool isAwaited() const { return awaited_; }
    // The decoded frames of a whole clip, interleaved stereo; empty when streamed.
    const std::vector<float>& data() const { return data_; }

private:
    AudioClip() = default;

    std::string name_;
    std::string path_;
    std::filesystem::path file_;
    int sourceChannels_ = CHANNELS;
    std::int64_t frames_ = 0;
    LoadType loadType_ = LoadType::DecompressOnLoad;
    bool awaited_ = false;
    std::vector<float> data_;
};

template <>
struct AssetLoader<AudioClip> {
    static constexpr const char* KIND = "audio clip";
    static std::shared_ptr<const AudioClip> Load(const std::string& path) {
        return AudioClip::Load(path);
    }
    static std::string PathOf(const AudioClip& clip) {
        return clip.path().empty() ? clip.name() : clip.path();
    }
};

}  // namespace tarnwick::engine
