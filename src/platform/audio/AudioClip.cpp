/*
 * Turns sound files or code-made samples into shared, immutable clips. Load looks in a path-keyed
 * cache, then for a file, then asks for an on-demand fetch; LoadFile does the decoding and chooses
 * between whole and streamed. The cache is a function-local static that Resources can trim or
 * empty through two callbacks registered on first use.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/SoundFileReader.h"
#include "platform/log/Log.h"
#include "platform/resources/OnDemandFiles.h"
#include "platform/resources/Resources.h"

#include <cmath>
#include <unordered_map>

namespace tarnwick::engine {
namespace {

using ClipCache = std::unordered_map<std::string, std::shared_ptr<const AudioClip>>;

// Joins Resources' caches the first time any clip is asked for.
ClipCache& Cache() {
    static ClipCache cache;
    // A static initialiser runs once, so the callbacks are registered a single time however often
    // Cache() is called.
    static const bool registered = [] {
        Resources::RegisterCache(&AudioClip::UnloadUnused, &AudioClip::Clear);
        return true;
    }();
    static_cast<void>(registered);
    return cache;
}

// Linear interpolation from `rate` to the clip rate; good enough for the odd effect recorded at
// 44.1 kHz, which is all it is for.
std::vector<float> Resample(const std::vector<float>& stereo, int rate) {
    const std::int64_t sourceFrames = static_cast<std::int64_t>(stereo.size() / 2);
    // One second at 44100 Hz, 44100 frames, becomes 48000 frames, and step below is then 0.91875
    // source frames per output frame.
    const auto frames = static_cast<std::int64_t>(std::llround(
        static_cast<double>(sourceFrames) * AudioClip::SAMPLE_RATE / static_cast<double>(rate)));
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    const double step = static_cast<double>(rate) / AudioClip::SAMPLE_RATE;
    for (std::int64_t i = 0; i < frames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto left = static_cast<std::int64_t>(at);
        // The last output frames can fall beyond the final source frame: at 44100 Hz, output frame
        // 47999 of one second reads from about 44099.08, and frame 44100 does not exist. The clamp
        // repeats frame 44099 instead of reading past the end.
        const std::int64_t right = std::min(left + 1, sourceFrames - 1);
        const auto t = static_cast<float>(at - static_cast<double>(left));
        for (int c = 0; c < 2; ++c) {
            const float a = stereo[static_cast<std::size_t>(left * 2 + c)];
            const float b = stereo[static_cast<std::size_t>(right * 2 + c)];
            out[static_cast<std::size_t>(i * 2 + c)] = a + (b - a) * t;
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path) {
    ClipCache& cache = Cache();
    if (const auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    // The first extension that resolves settles the result: if that file does not decode, the
    // result is nullptr and the other extension is not tried.
    for (const char* extension : {".ogg", ".wav"}) {
        if (const auto file = Resources::Resolve(path + extension)) {
            auto clip = LoadFile(*file, std::nullopt, path);
            // Failures stay out of the cache, so the next Load of this path tries the file again
            // and warns again.
            if (clip) {
                cache.emplace(path, clip);
            }
            return clip;
        }
    }
    // Reached only when neither extension resolved, so a .wav already present wins over fetching
    // an .ogg.
    for (const char* extension : {".ogg", ".wav"}) {
        if (OnDemandFiles::Request(path + extension) == OnDemandFiles::State::Fetching) {
            std::shared_ptr<AudioClip> awaited(new AudioClip());
            awaited->name_ = std::filesystem::path(path).filename().string();
            awaited->path_ = path;
            awaited->awaited_ = true;
            return awaited;
        }
    }
    return nullptr;
}

std::shared_ptr<const AudioClip> AudioClip::LoadFile(const std::filesystem::path& file,
                                                     std::optional<LoadType> loadType,
                                                     std::string path) {
    SoundFileReader reader;
    std::string error;
    if (!reader.Open(file, error)) {
        Log::Warning("Audio clip {} does not decode: {}", file.string(), error);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = file.stem().string();
    clip->path_ = std::move(path);
    clip->file_ = file;
    clip->sourceChannels_ = reader.channels();
    const double seconds =
        static_cast<double>(reader.frames()) / static_cast<double>(reader.sampleRate());
    // An explicit loadType wins over the length. The comparison is strict, so a clip of exactly 5
    // seconds is decoded whole.
    LoadType type = loadType.value_or(seconds > STREAM_ABOVE_SECONDS ? LoadType::Streaming
                                                                     : LoadType::DecompressOnLoad);
    if (type == LoadType::Streaming && reader.sampleRate() != SAMPLE_RATE) {
        Log::Warning("Audio clip {} is at {} Hz; only {} Hz clips stream, so it is decoded whole",
                     file.string(), reader.sampleRate(), SAMPLE_RATE);
        type = LoadType::DecompressOnLoad;
    }
    clip->loadType_ = type;
    if (type == LoadType::Streaming) {
        // The file's own frame count serves unconverted, since the check above leaves only 48 kHz
        // files here. data_ stays empty.
        clip->frames_ = reader.frames();
        return clip;
    }
    std::vector<float> stereo(static_cast<std::size_t>(reader.frames()) * 2);
    const std::int64_t read = reader.ReadStereo(stereo.data(), reader.frames());
    if (read < reader.frames()) {
        Log::Warning("Audio clip {} ends early: {} of {} frames decode", file.string(), read,
                     reader.frames());
        // Cuts the zero-filled tail, so the clip's length covers only what was decoded.
        stereo.resize(static_cast<std::size_t>(read) * 2);
    }
    if (reader.sampleRate() != SAMPLE_RATE && !stereo.empty()) {
        stereo = Resample(stereo, reader.sampleRate());
    }
    // Counted after trimming and resampling, so that length() is right: 22050 frames at 44100 Hz
    // become 24000, which is 0.5 s.
    clip->frames_ = static_cast<std::int64_t>(stereo.size() / 2);
    clip->data_ = std::move(stereo);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name,
                                                        std::vector<float> stereoFrames) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    // Drops an odd last sample, so 5 floats become 4 and make 2 whole frames.
    stereoFrames.resize(stereoFrames.size() / 2 * 2);
    clip->frames_ = static_cast<std::int64_t>(stereoFrames.size() / 2);
    clip->data_ = std::move(stereoFrames);
    return clip;
}

int AudioClip::UnloadUnused() {
    return Resources::DropUnreferenced(Cache());
}

void AudioClip::Clear() {
    // Clips held elsewhere live on through their shared_ptr, but a later Load of the same path
    // builds a separate object.
    Cache().clear();
}

}  // namespace tarnwick::engine
