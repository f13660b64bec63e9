/*
 * Wraps one libsndfile handle and turns whatever it decodes into stereo float. Open fills in the
 * format and decides whether the file can seek; ReadStereo is the single place that decodes, and
 * Skip goes through it, so position_ follows both. A caller reaches a frame with Seek where
 * exactSeek_ allows it, and otherwise with Rewind followed by Skip.
 */
#include "platform/audio/SoundFileReader.h"

#include <sndfile.h>

#include <algorithm>

namespace tarnwick::engine {
namespace {
constexpr std::int64_t SKIP_BLOCK_FRAMES = 8192;
}  // namespace

SoundFileReader::~SoundFileReader() {
    Close();
}

bool SoundFileReader::Open(const std::filesystem::path& file, std::string& error) {
    Close();
    // libsndfile reads the format field when opening, so it has to start at zero.
    SF_INFO info{};
    file_ = sf_open(file.c_str(), SFM_READ, &info);
    if (file_ == nullptr) {
        // A failed open leaves no handle to ask, and a null one gives the error of the last open.
        error = sf_strerror(nullptr);
        return false;
    }
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        error = "no sound in the file";
        Close();
        return false;
    }
    path_ = file;
    channels_ = info.channels;
    sampleRate_ = info.samplerate;
    frames_ = info.frames;
    position_ = 0;
    // Goes by how samples are coded, not by the container; Vorbis, for one, falls to the default.
    switch (info.format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
        case SF_FORMAT_PCM_16:
        case SF_FORMAT_PCM_24:
        case SF_FORMAT_PCM_32:
        case SF_FORMAT_FLOAT:
        case SF_FORMAT_DOUBLE:
            exactSeek_ = true;
            break;
        default:
            exactSeek_ = false;
            break;
    }
    return true;
}

void SoundFileReader::Close() {
    if (file_ != nullptr) {
        sf_close(file_);
        file_ = nullptr;
    }
    channels_ = 0;
    sampleRate_ = 0;
    frames_ = 0;
    position_ = 0;
}

bool SoundFileReader::Seek(std::int64_t frame) {
    if (file_ == nullptr || !exactSeek_) {
        return false;
    }
    frame = std::clamp<std::int64_t>(frame, 0, frames_);
    // Staying in place needs no library call. On failure position_ keeps its old value.
    if (frame != position_ && sf_seek(file_, frame, SEEK_SET) < 0) {
        return false;
    }
    position_ = frame;
    return true;
}

bool SoundFileReader::Rewind() {
    if (file_ == nullptr) {
        return false;
    }
    if (exactSeek_) {
        return Seek(0);
    }
    // Copied because Open takes a reference and assigns path_ itself.
    const std::filesystem::path path = path_;
    std::string error;
    return Open(path, error);
}

// Decodes in blocks to bound the memory: 20000 frames take 8192, 8192 and 3616. The result is
// smaller than asked when the file ends or decoding fails, and 0 for a negative count.
std::int64_t SoundFileReader::Skip(std::int64_t frameCount) {
    std::int64_t skipped = 0;
    skipped_.resize(static_cast<std::size_t>(SKIP_BLOCK_FRAMES) * 2);
    while (skipped < frameCount) {
        const std::int64_t read =
            ReadStereo(skipped_.data(), std::min(SKIP_BLOCK_FRAMES, frameCount - skipped));
        if (read == 0) {
            break;
        }
        skipped += read;
    }
    return skipped;
}

std::int64_t SoundFileReader::ReadStereo(float* stereo, std::int64_t frameCount) {
    if (file_ == nullptr || frameCount <= 0) {
        return 0;
    }
    sf_count_t read = 0;
    if (channels_ == 2) {
        read = sf_readf_float(file_, stereo, frameCount);
    } else {
        // Other layouts are decoded whole into scratch_ first, since libsndfile writes every
        // channel of a frame and `stereo` has room for only two.
        scratch_.resize(static_cast<std::size_t>(frameCount) * static_cast<std::size_t>(channels_));
        read = sf_readf_float(file_, scratch_.data(), frameCount);
        for (sf_count_t i = 0; i < read; ++i) {
            const float* frame = scratch_.data() + i * channels_;
            stereo[2 * i] = frame[0];
            stereo[2 * i + 1] = channels_ == 1 ? frame[0] : frame[1];
        }
    }
    if (read < 0) {
        return 0;
    }
    position_ += read;
    return read;
}

}  // namespace tarnwick::engine
