// The mixer on its own, rendered by hand: overlapping voices and the soft limit, loops, pause,
// mute and seek, the recording of what was audible, the frame clock, and streamed clips, which
// must deliver exactly what a whole decode does, through the worker or the main loop.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace tarnwick::engine {
namespace {

using testing::Constant;
using testing::MakeClip;
using testing::Ramp;
using testing::RenderFrames;

// The buffer is interleaved stereo, so the left sample of a frame sits at twice its index: frame
// 50 is element 100. The frame must lie inside the buffer, as nothing checks it.
float Left(const std::vector<float>& stereo, int frame) {
    return stereo[static_cast<std::size_t>(frame) * 2];
}

// The sums are 0.5, 0.75, 1.0 and 2.0. Up to the knee the output must equal the sum exactly; above
// it, the output must stay between the knee and 1, even where the plain sum is twice full scale.
TEST(MixerTest, OverlappingVoicesAddUpAndOnlyLoudMixesAreBent) {
    struct Case {
        int voices;
        float level;
    };
    for (const Case c : {Case{1, 0.5f}, Case{3, 0.25f}, Case{2, 0.5f}, Case{4, 0.5f}}) {
        Mixer mixer(MixerOptions{false});
        const auto bus = mixer.CreateBus();
        const auto clip = MakeClip("level", 1000, Constant(c.level));
        for (int i = 0; i < c.voices; ++i) {
            ASSERT_NE(mixer.Play(bus, clip, {}), 0u);
        }
        // Only 100 of the clip's 1000 frames are rendered, so every voice is still sounding at
        // frame 50.
        const auto out = RenderFrames(mixer, 100);
        const float sum = static_cast<float>(c.voices) * c.level;
        const float heard = Left(out, 50);
        if (sum <= Mixer::SOFT_CLIP_KNEE) {
            EXPECT_FLOAT_EQ(heard, sum) << c.voices << " x " << c.level;
        } else {
            EXPECT_GT(heard, Mixer::SOFT_CLIP_KNEE) << c.voices << " x " << c.level;
            EXPECT_LT(heard, 1.0f) << c.voices << " x " << c.level;
        }
    }
}

TEST(MixerTest, AVoiceStartedLaterOverlapsFromWhereItStarts) {
    Mixer mixer(MixerOptions{false});
    const auto bus = mixer.CreateBus();
    const auto clip = MakeClip("quarter", 1000, Constant(0.25f));
    mixer.Play(bus, clip, {});
    auto first = RenderFrames(mixer, 500);
    // The first voice has 500 frames left when the second starts with its full 1000. In the second
    // buffer they therefore overlap over frames 0 to 499, the second is alone over 500 to 999, and
    // silence begins at 1000.
    mixer.Play(bus, clip, {});
    const auto rest = RenderFrames(mixer, 1100);
    EXPECT_FLOAT_EQ(Left(first, 499), 0.25f);
    EXPECT_FLOAT_EQ(Left(rest, 0), 0.5f) << "both sound together";
    EXPECT_FLOAT_EQ(Left(rest, 499), 0.5f);
    EXPECT_FLOAT_EQ(Left(rest, 500), 0.25f) << "the first has ended";
    EXPECT_FLOAT_EQ(Left(rest, 1000), 0.0f) << "both have ended";
    mixer.Update();
    EXPECT_EQ(mixer.VoiceCount(bus), 0);
}

TEST(MixerTest, LoopsWrapSampleExactAndPlainVoicesEnd) {
    Mixer mixer(MixerOptions{false});
    const auto bus = mixer.CreateBus();
    const auto clip = MakeClip("ramp", 1000, Ramp(1000, 0.5f));
    const auto looping = mixer.Play(bus, clip, {1.0f, true, 0});
    // Pulls of 333 do not divide the 1000-frame clip, so the loop has to wrap inside a pull. The
    // fourth pull starts at frame 999 and wraps after a single frame.
    const auto out = RenderFrames(mixer, 2500, 333);
    for (int frame : {0, 999, 1000, 1001, 2499}) {
        EXPECT_FLOAT_EQ(Left(out, frame), clip->data()[static_cast<std::size_t>(frame % 1000) * 2])
            << frame;
    }
    ASSERT_TRUE(mixer.Status(looping));
    // 2500 frames are two full rounds and 500 frames. With the loop cleared, those remaining 500
    // frames end within the 600 rendered next.
    EXPECT_EQ(mixer.Status(looping)->position, 500);

    mixer.SetLoop(looping, false);
    RenderFrames(mixer, 600);
    EXPECT_FALSE(mixer.Status(looping)) << "without the loop it ends at the clip's end";
}

// One voice goes through every step, so each expected position builds on the one before: 300 after
// the first render, still 300 after the pause, 400 after resuming, and 600 after 200 muted frames.
// The ramp gives each frame its own value, so a wrong position shows in the sample heard.
TEST(MixerTest, PauseHoldsTheVoiceMuteSilencesItAndSeekMovesIt) {
    Mixer mixer(MixerOptions{false});
    const auto bus = mixer.CreateBus();
    const auto clip = MakeClip("ramp", 48000, Ramp(48000, 1.0f));
    const auto voice = mixer.Play(bus, clip, {});
    const auto sample = [&clip](std::int64_t frame) {
        return clip->data()[static_cast<std::size_t>(frame) * 2];
    };
    RenderFrames(mixer, 300);

    mixer.SetPaused(voice, true);
    auto out = RenderFrames(mixer, 200);
    EXPECT_FLOAT_EQ(Left(out, 100), 0.0f);
    EXPECT_EQ(mixer.Status(voice)->position, 300) << "paused in place";
    mixer.SetPaused(voice, false);
    out = RenderFrames(mixer, 100);
    EXPECT_FLOAT_EQ(Left(out, 0), sample(300));

    mixer.SetBusMuted(bus, true);
    out = RenderFrames(mixer, 200);
    EXPECT_FLOAT_EQ(Left(out, 100), 0.0f);
    EXPECT_EQ(mixer.Status(voice)->position, 600) << "a muted voice plays on";
    mixer.SetBusMuted(bus, false);
    mixer.SetBusVolume(bus, 0.5f);
    out = RenderFrames(mixer, 1);
    EXPECT_FLOAT_EQ(Left(out, 0), 0.5f * sample(600));

    // The bus volume of 0.5 set above still applies after the seek, so half of the sample at frame
    // 40000 is expected.
    mixer.Seek(voice, 40000);
    out = RenderFrames(mixer, 1);
    EXPECT_FLOAT_EQ(Left(out, 0), 0.5f * sample(40000));
}

TEST(MixerTest, RecordingTellsWhatEachBusMadeAudibleAndWhen) {
    Mixer mixer(MixerOptions{false});
    const auto music = mixer.CreateBus();
    const auto effect = mixer.CreateBus();
    const auto muted = mixer.CreateBus();
    mixer.SetBusMuted(muted, true);
    mixer.StartRecording();
    mixer.Play(music, MakeClip("music", 4800, Constant(0.5f)), {});  // 0.1 s
    mixer.Play(muted, MakeClip("hidden", 48000, Constant(0.9f)), {});
    for (int frame = 0; frame < 12; ++frame) {
        // Three blocks of 800 frames have gone by, so the blip starts at 0.05 s. It fills one
        // block and ends near 0.0667 s, which is why it is looked for at 0.06 s and must be gone
        // at 0.07 s.
        if (frame == 3) {
            mixer.Play(effect, MakeClip("blip", 800, Constant(0.2f)), {});
        }
        mixer.Advance(800);
    }
    const MixRecording recording = mixer.recording();
    ASSERT_EQ(recording.blocks().size(), 12u);
    EXPECT_FLOAT_EQ(recording.Bus(music, 0.0, 0.1).peak, 0.5f);
    // A constant signal has the same RMS as its level, here 0.5.
    EXPECT_NEAR(recording.Bus(music, 0.0, 0.1).rms, 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(recording.Bus(music, 0.1, 0.2).peak, 0.0f);
    EXPECT_DOUBLE_EQ(recording.FirstAudible(effect), 0.05);
    EXPECT_FLOAT_EQ(recording.BusAt(effect, 0.06).peak, 0.2f);
    EXPECT_FLOAT_EQ(recording.BusAt(effect, 0.07).peak, 0.0f);
    // Music at 0.5 and the blip at 0.2 sound together here. The muted bus, playing at 0.9, must
    // add nothing to the mix.
    EXPECT_FLOAT_EQ(recording.MixAt(0.06).peak, 0.7f);
    // A negative time means the bus was not heard at any point in the recording.
    EXPECT_LT(recording.FirstAudible(muted), 0.0) << "a muted bus is never audible";
}

TEST(MixerTest, TheFrameClockAdvancesExactlyAFramesSamplesEachFrame) {
    Mixer mixer(MixerOptions{false});
    for (int frame = 1; frame <= 3600; ++frame) {
        mixer.AdvanceClock(1.0 / 60.0);
        // 1/60 has no exact binary value, so rounding each step on its own could lose or gain a
        // sample. Checking after every frame of this simulated minute names the first frame that
        // drifts, where a check at the end could miss errors that cancel.
        ASSERT_EQ(mixer.renderedFrames(), frame * 800LL) << "frame " << frame;
    }
}

// A six-second clip written as a file, loaded both whole and streamed.
class StreamedClipTest : public ::testing::TestWithParam<int> {
protected:
    // The odd 123 frames keep the clip's length from being a multiple of the 800-frame render
    // block.
    static constexpr std::int64_t FRAMES = 6 * 48000 + 123;

    void SetUp() override {
        // Named after the test: ctest runs the tests of one executable side by side.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterized test's name contains a slash before its suffix, which would otherwise be
        // taken as a directory in the file's path.
        std::replace(name.begin(), name.end(), '/', '_');
        file = std::filesystem::path(::testing::TempDir()) /
               ("tarnwick_stream_" + name + (GetParam() == testing::OGG_VORBIS ? ".ogg" : ".wav"));
        const auto tone = testing::Tone(440.0, 0.4f);
        ASSERT_TRUE(testing::WriteSound(
            file, GetParam(), 2, 48000, FRAMES, [&tone](std::int64_t frame, int channel) {
                // The tone's level climbs from zero again every 9000 frames. A plain tone repeats,
                // so data taken from the wrong place could match by chance; with the changing
                // level it differs.
                return tone(frame, channel) * static_cast<float>(frame % 9000) / 9000.0f;
            }));
        // The whole decode of the same file is the reference, not the generated signal, because
        // Vorbis is lossy and does not give back the samples that were written.
        whole = AudioClip::LoadFile(file, AudioClip::LoadType::DecompressOnLoad);
        streamed = AudioClip::LoadFile(file, AudioClip::LoadType::Streaming);
        ASSERT_TRUE(whole && streamed);
        ASSERT_TRUE(streamed->isStreamed());
        ASSERT_EQ(streamed->samples(), whole->samples());
    }
    void TearDown() override { std::filesystem::remove(file); }

    // Plays the clip looping from frame 1000, seeks twice, and renders 9 s in frames of 800,
    // calling Update before each frame as the main loop does; `beforeRender` may wait.
    static std::vector<float> Play(Mixer& mixer, const std::shared_ptr<const AudioClip>& clip,
                                   const std::function<void()>& beforeRender = {}) {
        const auto bus = mixer.CreateBus();
        const auto voice = mixer.Play(bus, clip, {1.0f, true, 1000});
        std::vector<float> out;
        // Frames 0 to 89 play 1000 up to 73000, and frames 90 to 199 play 200000 up to 288000,
        // just short of the end. From 30011 the clip's end comes 512 samples into frame 522, so
        // the loop wraps in the middle of a block, and playback finishes at 13888.
        for (int frame = 0; frame < 9 * 60; ++frame) {
            if (frame == 90) {
                mixer.Seek(voice, 200000);  // ahead, possibly decoded already
            } else if (frame == 200) {
                mixer.Seek(voice, 30011);  // back, never decoded ahead: the file itself seeks
            }
            // Without a worker, streams are decoded on the main loop, so Update has to come after
            // a seek and before the render that needs the new data.
            mixer.Update();
            if (beforeRender) {
                beforeRender();
            }
            const auto block = RenderFrames(mixer, 800);
            out.insert(out.end(), block.begin(), block.end());
        }
        return out;
    }

    std::filesystem::path file;
    std::shared_ptr<const AudioClip> whole;
    std::shared_ptr<const AudioClip> streamed;
};

TEST_P(StreamedClipTest, MainLoopStreamingDeliversExactlyTheWholeDecode) {
    Mixer reference(MixerOptions{false});
    Mixer mixer(MixerOptions{false});
    ASSERT_FALSE(mixer.hasStreamingWorker());
    // Both mixers run the same sequence of seeks and renders and differ only in where the samples
    // come from, which is why the comparison can demand exact equality.
    const auto expected = Play(reference, whole);
    const auto heard = Play(mixer, streamed);
    // Checked before the samples, so a stream that ran short is reported as such and not only as a
    // mismatch.
    EXPECT_EQ(mixer.underrunFrames(), 0);
    ASSERT_EQ(heard.size(), expected.size());
    for (std::size_t i = 0; i < heard.size(); ++i) {
        ASSERT_EQ(heard[i], expected[i]) << "sample " << i << " (frame " << i / 2 << ")";
    }
}

TEST_P(StreamedClipTest, WorkerStreamingDeliversExactlyTheWholeDecode) {
    Mixer reference(MixerOptions{false});
    Mixer mixer(MixerOptions{true});
    ASSERT_TRUE(mixer.hasStreamingWorker());
    const auto expected = Play(reference, whole);
    const auto heard = Play(mixer, streamed, [&mixer] {
        // Rendering here runs much faster than real time and could overtake the worker, so each
        // frame waits until 800 frames are ready. The wait gives up after about two seconds, and
        // the checks below then report the shortfall.
        for (int wait = 0; wait < 2000 && !mixer.streamsReady(800); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    EXPECT_EQ(mixer.underrunFrames(), 0);
    ASSERT_EQ(heard.size(), expected.size());
    for (std::size_t i = 0; i < heard.size(); ++i) {
        ASSERT_EQ(heard[i], expected[i]) << "sample " << i << " (frame " << i / 2 << ")";
    }
}

// The worker sleeps while nobody reads (no device, a paused voice) and is woken by the reader
// once the ring is down to its refill mark, well before it runs dry.
TEST_P(StreamedClipTest, TheWorkerSleepsUntilTheReaderDrainsTheRing) {
    Mixer mixer(MixerOptions{true});
    ASSERT_TRUE(mixer.hasStreamingWorker());
    // The ring's full capacity in frames. Asking streamsReady for this many is how the test tells
    // that the worker has nothing left to fill.
    constexpr int ring = AudioStream::CHUNK_FRAMES * AudioStream::CHUNK_COUNT;
    const auto waitForFullRing = [&mixer] {
        for (int wait = 0; wait < 2000 && !mixer.streamsReady(ring); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return mixer.streamsReady(ring);
    };
    // Looping lets the stream keep supplying frames past the clip's end, so the ring can be filled
    // completely again.
    mixer.Play(mixer.CreateBus(), streamed, {1.0f, true, 0});
    ASSERT_TRUE(waitForFullRing());
    // The last pass after the ring filled up may still be under way.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The baseline is taken only once the worker has settled. Nothing renders during the next 150
    // ms, so any further pass would mean that it wakes without a reader.
    const std::uint64_t asleep = mixer.streamingWorkerPasses();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(mixer.streamingWorkerPasses(), asleep) << "nothing was read, nothing to do";

    // Reads just enough to leave REFILL_CHUNKS chunks in the ring, the mark at which the reader
    // wakes the worker. The frames read were already buffered, so no underrun is expected.
    RenderFrames(
        mixer, (AudioStream::CHUNK_COUNT - AudioStream::REFILL_CHUNKS) * AudioStream::CHUNK_FRAMES);
    EXPECT_TRUE(waitForFullRing()) << "the reader woke the worker";
    EXPECT_GT(mixer.streamingWorkerPasses(), asleep);
    EXPECT_EQ(mixer.underrunFrames(), 0);
}

// Runs each streaming test once per format, uncompressed and Vorbis, with a readable suffix in
// place of the numeric format value.
INSTANTIATE_TEST_SUITE_P(Formats, StreamedClipTest,
                         ::testing::Values(testing::WAV_16, testing::OGG_VORBIS),
                         [](const auto& format) {
                             return format.param == testing::OGG_VORBIS ? std::string("Ogg")
                                                                        : std::string("Wav");
                         });

}  // namespace
}  // namespace tarnwick::engine
