// The audio the build renders from data/audio: every score and every effect recipe has its
// output in the build's data folder, it decodes, it peaks near -3 dBFS, and the music is a
// 60-120 s streamed clip whose end runs into its start without a jump.

#include "platform/audio/AudioClip.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <vector>

namespace tarnwick::engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Stems(const fs::path& folder, const std::string& extension) {
    std::vector<std::string> stems;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == extension) {
            stems.push_back(entry.path().stem().string());
        }
    }
    std::sort(stems.begin(), stems.end());
    return stems;
}

// Every frame of a clip; a streamed one is decoded whole from its file.
std::vector<float> Decode(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip->isStreamed()) {
        return clip->data();
    }
    const auto whole = AudioClip::LoadFile(clip->file(), AudioClip::LoadType::DecompressOnLoad);
    return whole ? whole->data() : std::vector<float>{};
}

float PeakDbfs(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float sample : samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    return 20.0f * std::log10(peak);
}

class AudioAssetsTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(TARNWICK_TEST_BUILD_DATA); }
    void TearDown() override { Resources::ClearCache(); }
};

TEST_F(AudioAssetsTest, EveryEffectRecipeIsRenderedShortAndAtTheCommonPeak) {
    const auto recipes = Stems(fs::path(TARNWICK_TEST_AUDIO_SOURCES) / "sfx", ".sox");
    ASSERT_FALSE(recipes.empty());
    for (const std::string& name : recipes) {
        const auto clip = AudioClip::Load("audio/sfx/" + name);
        ASSERT_TRUE(clip) << name << " is not in the build's data folder";
        EXPECT_FALSE(clip->isStreamed()) << name;
        EXPECT_GT(clip->samples(), 0) << name;
        EXPECT_LT(clip->length(), 2.0) << name;
        EXPECT_NEAR(PeakDbfs(clip->data()), -3.0f, 0.3f) << name;
    }
}

TEST_F(AudioAssetsTest, EveryScoreIsRenderedAsAStreamedLoopAtTheCommonPeak) {
    const auto scores = Stems(fs::path(TARNWICK_TEST_AUDIO_SOURCES) / "music", ".abc");
    ASSERT_FALSE(scores.empty());
    for (const std::string& name : scores) {
        const auto clip = AudioClip::Load("audio/music/" + name);
        ASSERT_TRUE(clip) << name << " is not in the build's data folder";
        EXPECT_TRUE(clip->isStreamed()) << name;
        EXPECT_GE(clip->length(), 60.0) << name;
        EXPECT_LE(clip->length(), 120.0) << name;
        const std::vector<float> samples = Decode(clip);
        ASSERT_EQ(samples.size(), static_cast<std::size_t>(clip->samples()) * 2) << name;
        // Vorbis lets the peak wander a little from the -3 dBFS it was normalized to.
        EXPECT_NEAR(PeakDbfs(samples), -3.0f, 0.6f) << name;

        // The seam: the step from the last frame to the first is an ordinary step of the music,
        // and the level just before the loop point matches the level just after it.
        std::vector<float> steps;
        for (std::size_t i = 2; i < samples.size(); ++i) {
            steps.push_back(std::fabs(samples[i] - samples[i - 2]));
        }
        std::nth_element(steps.begin(),
                         steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000),
                         steps.end());
        const float usualLargestStep = steps[steps.size() * 999 / 1000];
        for (int channel = 0; channel < 2; ++channel) {
            const float seam = std::fabs(samples[static_cast<std::size_t>(channel)] -
                                         samples[samples.size() - 2 + channel]);
            EXPECT_LE(seam, usualLargestStep) << name << " jumps at its loop point";
        }
        const auto rms = [&samples](std::size_t from, std::size_t count) {
            double sum = 0.0;
            for (std::size_t i = from; i < from + count; ++i) {
                sum += static_cast<double>(samples[i]) * samples[i];
            }
            return std::sqrt(sum / static_cast<double>(count));
        };
        const std::size_t window = 2 * 2400;  // 50 ms
        const double head = rms(0, window);
        const double tail = rms(samples.size() - window, window);
        EXPECT_GT(head, 0.0) << name << " starts in silence, so its loop has a gap";
        EXPECT_LT(std::fabs(std::log2(head / tail)), 1.0)
            << name << ": the level jumps at the loop point (" << tail << " to " << head << ")";
    }
}

}  // namespace
}  // namespace tarnwick::engine
