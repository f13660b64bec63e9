#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct sf_private_tag;

namespace tarnwick::engine {

// One open sound file read through libsndfile (WAV, Ogg Vorbis and the other formats it knows),
// delivered as interleaved stereo float whatever the file holds: mono is doubled, channels past
// the second are dropped. libsndfile seeks PCM files exactly but lands some hundred frames off
// in Ogg Vorbis files, so only PCM files seek (exactSeek); a compressed file is read from the
// start again (Rewind) and decoded forward (Skip). Not shared between threads; each reader has
// its own handle.
class SoundFileReader {
public:
    SoundFileReader() = default;
    ~SoundFileReader();
    SoundFileReader(const SoundFileReader&) = delete;
    SoundFileReader& operator=(const SoundFileReader&) = delete;

    // False, with libsndfile's reason in `error`, when the file does not open as sound.
    bool Open(const std::filesystem::path& file, std::string& error);
    void Close();
    bool isOpen() const { return file_ != nullptr; }

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::int64_t frames() const { return frames_; }
    // The frame the next read starts at.
    std::int64_t position() const { return position_; }

    // Whether Seek lands exactly (uncompressed files).
    bool exactSeek() const { return exactSeek_; }
    // Moves to `frame`; only for files that seek exactly.
    bool Seek(std::int64_t frame);
    // Back to the first frame, reopening a compressed file.
    bool Rewind();
    // Decodes and drops up to `frameCount` frames; how many.
    std::int64_t Skip(std::int64_t frameCount);
    // Reads up to `frameCount` frames into `stereo` (2 floats a frame); the number read, 0 at the
    // end of the file or on a decoding error.
    std::int64_t ReadStereo(float* stereo, std::int64_t frameCount);

private:
    sf_private_tag* file_ = nullptr;
    std::filesystem::path path_;
    int channels_ = 0;
    int sampleRate_ = 0;
    std::int64_t frames_ = 0;
    std::int64_t position_ = 0;
    bool exactSeek_ = false;
    std::vector<float> scratch_;
    std::vector<float> skipped_;
};

}  // namespace tarnwick::engine
