// Clips from files: what decodes and how (whole or streamed, resampled, mono doubled), the cache
// by resource path and its release, and clip fields in templates.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/core/Component.h"
#include "platform/log/LogCapture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/ObjectTreeDump.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace tarnwick::engine {
namespace {

using testing::Constant;
using testing::OGG_VORBIS;
using testing::Tone;
using testing::WAV_16;
using testing::WAV_FLOAT;
using testing::WriteSound;

// Writes small sound files with known contents into a temporary folder, makes that folder the
// resource root, and checks what loading them by path gives back. The fixture builds the folder
// afresh for each test, so expected lengths and peaks follow from the arguments the files were
// written with. Loads share one cache, which is emptied after each test because the next test uses
// the same paths in another folder. The component gives templates a clip field to bind: its
// description ties the attribute to the member, and the last test follows it from markup through
// instantiation to the tree dump.
class ClipProbe : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;
    static void DescribeType(ComponentType& type) {
        type.Field("clip", &ClipProbe::clip, "a clip");
    }
};

// A data folder of its own:
//   audio/tone.wav    16-bit stereo 48 kHz, 0.5 s of 1 kHz at 0.5
//   audio/mono.wav    float mono 48 kHz, 0.25 s of a constant 0.25
//   audio/slow.wav    float stereo 24 kHz, 0.5 s of a constant 0.5 (resampled to 48 kHz)
//   audio/vorbis.ogg  Ogg Vorbis stereo 48 kHz, 0.5 s of 1 kHz at 0.5
//   audio/long.wav    16-bit stereo 48 kHz, 6 s (streams)
//   audio/both.ogg and audio/both.wav  (the Ogg wins)
//   audio/broken.wav  not a sound file
class AudioClipTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The test's own name is part of the folder name, so tests running at the same time in
        // separate processes do not overwrite each other's files.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("tarnwick_clips_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted earlier run may have left, since a stray file could change which
        // clip a path finds.
        std::filesystem::remove_all(folder);
        const auto audio = folder / "audio";
        ASSERT_TRUE(WriteSound(audio / "tone.wav", WAV_16, 2, 48000, 24000, Tone(1000, 0.5f)));
        ASSERT_TRUE(WriteSound(audio / "mono.wav", WAV_FLOAT, 1, 48000, 12000, Constant(0.25f)));
        // 12000 frames at 24 kHz last 0.5 s, so at the mixer's 48 kHz the clip must come out as
        // 24000 frames.
        ASSERT_TRUE(WriteSound(audio / "slow.wav", WAV_FLOAT, 2, 24000, 12000, Constant(0.5f)));
        ASSERT_TRUE(
            WriteSound(audio / "vorbis.ogg", OGG_VORBIS, 2, 48000, 24000, Tone(1000, 0.5f)));
        ASSERT_TRUE(WriteSound(audio / "long.wav", WAV_16, 2, 48000, 6 * 48000, Tone(300, 0.3f)));
        // The two files differ in length, 4800 against 9600 frames, so the length of the loaded
        // clip tells which one was taken.
        ASSERT_TRUE(WriteSound(audio / "both.ogg", OGG_VORBIS, 2, 48000, 4800, Constant(0.1f)));
        ASSERT_TRUE(WriteSound(audio / "both.wav", WAV_16, 2, 48000, 9600, Constant(0.1f)));
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test tries to load it.
        std::ofstream(audio / "broken.wav") << "RIFF, but not really";
        Resources::SetRoot(folder);
    }
    void TearDown() override {
        Resources::ClearCache();
        EngineFixture::TearDown();
        std::filesystem::remove_all(folder);
    }

    // Largest absolute sample over both channels. A streamed clip holds no samples, so it would
    // give 0 here.
    static float Peak(const AudioClip& clip) {
        float peak = 0.0f;
        for (float sample : clip.data()) {
            peak = std::max(peak, std::fabs(sample));
        }
        return peak;
    }

    std::filesystem::path folder;
};

TEST_F(AudioClipTest, DecodesWavAndOggToStereoAtTheMixerRate) {
    struct Case {
        const char* path;
        std::int64_t frames;
        int sourceChannels;
        float peak;
        float tolerance;
    };
    // The tolerance follows the format: float constants must come back exactly, even after
    // resampling, 16-bit samples may be off by rounding, and Vorbis is lossy, so its peak may move
    // by 0.05.
    for (const Case c :
         {Case{"audio/tone", 24000, 2, 0.5f, 1e-3f}, Case{"audio/mono", 12000, 1, 0.25f, 0.0f},
          Case{"audio/slow", 24000, 2, 0.5f, 0.0f}, Case{"audio/vorbis", 24000, 2, 0.5f, 0.05f}}) {
        const auto clip = AudioClip::Load(c.path);
        ASSERT_TRUE(clip) << c.path;
        EXPECT_EQ(clip->samples(), c.frames) << c.path;
        EXPECT_EQ(clip->frequency(), 48000);
        EXPECT_EQ(clip->sourceChannels(), c.sourceChannels) << c.path;
        EXPECT_FALSE(clip->isStreamed()) << c.path;
        // Samples are interleaved stereo, two floats a frame: 24000 frames make 48000 values, and
        // the mono file's 12000 frames make 24000.
        ASSERT_EQ(clip->data().size(), static_cast<std::size_t>(c.frames) * 2) << c.path;
        EXPECT_NEAR(Peak(*clip), c.peak, c.tolerance) << c.path;
        EXPECT_EQ(clip->path(), c.path);
    }
    // Mono is doubled onto both channels.
    const auto mono = AudioClip::Load("audio/mono");
    // Indices 1000 and 1001 are the left and right samples of frame 500.
    EXPECT_EQ(mono->data()[1000], mono->data()[1001]);
    // The decoded Ogg is the tone it was made from, not just as loud.
    const auto wav = AudioClip::Load("audio/tone");
    const auto ogg = AudioClip::Load("audio/vorbis");
    double difference = 0.0;
    // Compares 14400 values, frames 2400 to 9599, which keeps clear of both ends of the clip. The
    // root mean square of the difference must stay under 0.01; a 0.5 tone has one of about 0.35,
    // so silence or a shifted wave would fail.
    for (std::size_t i = 4800; i < 19200; ++i) {
        difference += std::pow(ogg->data()[i] - wav->data()[i], 2.0);
    }
    EXPECT_LT(std::sqrt(difference / 14400.0), 0.01) << "the Ogg decodes to the same wave";
}

TEST_F(AudioClipTest, LongClipsStreamAndKeepOnlyTheirLength) {
    const auto clip = AudioClip::Load("audio/long");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->isStreamed());
    EXPECT_EQ(clip->samples(), 6 * 48000);
    EXPECT_DOUBLE_EQ(clip->length(), 6.0);
    // The length is known without decoded samples in memory: 288000 frames at 48 kHz give the 6 s
    // above.
    EXPECT_TRUE(clip->data().empty());
    EXPECT_EQ(clip->name(), "long");
}

TEST_F(AudioClipTest, CachesByPathPrefersOggAndUnloadFreesOnlyWhatNothingHolds) {
    const auto both = AudioClip::Load("audio/both");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->samples(), 4800) << "the .ogg is taken before the .wav";
    EXPECT_EQ(AudioClip::Load("audio/both"), both) << "cached";
    { const auto dropped = AudioClip::Load("audio/tone"); }
    // A raw pointer does not count as a holder; here `both` is what keeps the clip alive through
    // the unload.
    const auto* first = both.get();
    EXPECT_GE(Resources::UnloadUnusedAssets(), 1);
    EXPECT_EQ(AudioClip::Load("audio/both").get(), first) << "a held clip stays cached";

    // The shared pointer returned by the load dies with this statement, leaving the weak one, so
    // only the cache can still own the clip until the unload.
    std::weak_ptr<const AudioClip> tone = AudioClip::Load("audio/tone");
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(tone.expired()) << "an unheld clip is freed";
}

TEST_F(AudioClipTest, MissingClipsAreNullAndBrokenOnesAreReported) {
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("audio/absent"), nullptr);
    // Must be checked before the broken file is loaded, because that load does write a warning.
    EXPECT_TRUE(log.Entries().empty()) << "a missing clip is the caller's to report";
    EXPECT_EQ(AudioClip::Load("audio/broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "broken.wav does not decode"));
    // A path that climbs out of the data folder gives null too.
    EXPECT_EQ(AudioClip::Load("../outside"), nullptr);
}

TEST_F(AudioClipTest, TemplateFieldsBindClipsByPath) {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // The registry is a shared instance that can outlive one test, so the probe is registered only
    // if its name is not there yet.
    if (!registry.IsRegistered("ClipProbe")) {
        registry.Register<ClipProbe>("ClipProbe");
    }
    // Capturing starts before the parse, so the warning is caught whether parsing or instantiating
    // raises it.
    LogCapture log;
    // The line breaks in the text matter: the absent clip stands on the fifth line, and the
    // warning is expected to name inline.xml:5.
    const auto parsed = ObjectTemplate::Parse("inline.xml",
                                              "<template>\n<object name=\"A\">\n"
                                              "<ClipProbe clip=\"audio/tone\"/>\n"
                                              "<object name=\"B\">\n"
                                              "<ClipProbe clip=\"audio/absent\"/>\n"
                                              "</object></object></template>",
                                              ObjectTemplate::Kind::Template);
    GameObject& built = Resources::Instantiate(*parsed);
    // Comparing pointers works because the field and this load get the same cached clip.
    EXPECT_EQ(built.GetComponent<ClipProbe>()->clip, AudioClip::Load("audio/tone"));
    EXPECT_FALSE(built.Find("B")->GetComponent<ClipProbe>()->clip);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inline.xml:5: no audio clip at 'audio/absent'"));
    EXPECT_NE(DumpObjectTree(built).find("    clip = audio/tone\n"), std::string::npos);
}

}  // namespace
}  // namespace tarnwick::engine
