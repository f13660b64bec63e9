// Audio sources in a headless application in virtual time, where the frame clock moves the mixer
// by exactly 800 frames a frame: play, pause, stop and positions, one-shots, loops, volume and
// mute, the component's lifecycle and its authored fields.

#include "platform/app/Application.h"
#include "platform/app/PlatformComponents.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/Mixer.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectTemplate.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace tarnwick::engine {
namespace {

using testing::Constant;
using testing::MakeClip;
using testing::Ramp;

// Sample frames rendered per engine frame: 48000 a second at 60 engine frames a second. Expected
// positions below are counted in it, so ten frames of play end at 8000.
constexpr std::int64_t FRAME = 800;

// Each test drives sources through the application's own mixer. The recording starts in SetUp,
// before a source can sound, because RecentPeak reads what was heard from it rather than from the
// sources.
class AudioSourceTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterPlatformComponents(ComponentRegistry::Instance());
        mixer().StartRecording();
    }

    Mixer& mixer() { return app->mixer(); }
    AudioSource& MakeSource(const std::shared_ptr<const AudioClip>& clip) {
        auto& source = scenes().CreateGameObject("Speaker").AddComponent<AudioSource>();
        // Turned off before a clip is assigned, so a source sounds when the test calls Play or
        // PlayOneShot and positions count from that call.
        source.playOnAwake = false;
        source.clip = clip;
        return source;
    }
    // The loudest the source was over the last `frames` frames.
    float RecentPeak(const AudioSource& source, int frames = 1) {
        const double now = mixer().timeSeconds();
        // The window covers whole engine frames ending now. The extra microsecond moves its start
        // past the boundary, so rounding cannot draw in the block before: with frames = 1 at 11/60
        // s it begins just after 10/60 s.
        return mixer().recording().Bus(source.mixerBus(), now - frames / 60.0 + 1e-6, now).peak;
    }

    // Two seconds rising from 0 to 1: the level heard says where in the clip the source is.
    const std::shared_ptr<const AudioClip> ramp = MakeClip("ramp", 96000, Ramp(96000, 1.0f));
};

TEST_F(AudioSourceTest, HeadlessRunsHaveNoDeviceAndTheFrameClockMovesTheMixer) {
    EXPECT_EQ(app->audioDevice(), nullptr);
    EXPECT_FALSE(mixer().hasStreamingWorker()) << "virtual time decodes on the main loop";
    RunFrames(90);
    EXPECT_EQ(mixer().renderedFrames(), 90 * FRAME);
}

TEST_F(AudioSourceTest, PlayPauseUnPauseStopAndTimeSamples) {
    AudioSource& source = MakeSource(ramp);
    source.Play();
    RunFrames(10);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.timeSamples(), 10 * FRAME);
    EXPECT_NEAR(source.time(), 10.0f / 60.0f, 1e-6f);

    // The position stays at 8000 through five paused frames, and those frames must be silent as
    // well. One frame after UnPause it is 8800, which shows that the pause neither rewound the
    // clip nor let it run on.
    source.Pause();
    RunFrames(5);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.timeSamples(), 10 * FRAME) << "a paused clip holds its place";
    EXPECT_EQ(RecentPeak(source, 5), 0.0f);

    source.UnPause();
    RunFrames(1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.timeSamples(), 11 * FRAME);
    // The last sample frame heard is 8799, or 8799/96000 on the ramp. That is about 0.00001 below
    // the expected 8800/96000 and well inside the tolerance.
    EXPECT_NEAR(RecentPeak(source), 11.0f * FRAME / 96000.0f, 1e-4f) << "it goes on from there";

    source.Stop();
    RunFrames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.timeSamples(), 0);
    EXPECT_EQ(RecentPeak(source), 0.0f);
}

// Each case sets a position, renders one frame and reads the ramp's level to learn where the sound
// really came from. A set position has to survive until the next Play, and setting it must not
// start a stopped source.
TEST_F(AudioSourceTest, TimeSamplesMovesAPlayingClipAndSetsWhereTheNextPlayStarts) {
    struct Case {
        const char* name;
        bool playFirst;
        std::int64_t set;
        std::int64_t expectedAfterOneFrame;
    };
    for (const Case c : {Case{"while stopped", false, 48000, 48000 + FRAME},
                         Case{"while playing", true, 24000, 24000 + FRAME},
                         Case{"past the end is clamped", false, 10'000'000, 96000}}) {
        AudioSource& source = MakeSource(ramp);
        if (c.playFirst) {
            source.Play();
            RunFrames(3);
        }
        source.SetTimeSamples(c.set);
        if (!c.playFirst) {
            EXPECT_FALSE(source.isPlaying()) << c.name;
            source.Play();
        }
        RunFrames(1);
        // The ramp rises, so the peak belongs to the last sample frame played, one before the
        // resulting position: 48800 gives 48799/96000. The past-the-end case stops at 96000 and
        // expects 95999/96000, so the clip's end is still heard before the source finishes.
        const float expectedPeak =
            static_cast<float>(std::min<std::int64_t>(c.expectedAfterOneFrame, 96000) - 1) /
            96000.0f;
        EXPECT_NEAR(RecentPeak(source), expectedPeak, 1e-4f) << c.name;
        if (c.expectedAfterOneFrame < 96000) {
            EXPECT_EQ(source.timeSamples(), c.expectedAfterOneFrame) << c.name;
        } else {
            EXPECT_FALSE(source.isPlaying()) << c.name << ": the last frame has played";
        }
        // Removes this case's source at once, so it does not play on into the next case.
        Object::DestroyImmediate(&source.gameObject());
    }
}

TEST_F(AudioSourceTest, LoopingClipsGoRoundAndOthersEnd) {
    const auto clip = MakeClip("half", 24000, Constant(0.3f));  // half a second
    AudioSource& looping = MakeSource(clip);
    looping.SetLoop(true);
    AudioSource& once = MakeSource(clip);
    looping.Play();
    once.Play();
    RunFrames(75);  // 1.25 s
    EXPECT_TRUE(looping.isPlaying());
    // 75 frames are 60000 sample frames, two and a half rounds of the 24000-frame clip, which
    // leaves the position at 12000.
    EXPECT_EQ(looping.timeSamples(), (75 * FRAME) % 24000);
    EXPECT_FLOAT_EQ(RecentPeak(looping, 30), 0.3f);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(once.timeSamples(), 0);
    // The plain source ended after 30 of the 75 frames, so the last 30 hold nothing from it.
    EXPECT_EQ(RecentPeak(once, 30), 0.0f);

    // Half a round, 12000 sample frames or 15 engine frames, is left when the loop is cleared. The
    // 30 frames run here are enough to reach the end.
    looping.SetLoop(false);
    RunFrames(30);
    EXPECT_FALSE(looping.isPlaying()) << "without the loop it ends this time round";
}

TEST_F(AudioSourceTest, OneShotsOverlapFollowTheSourceAndEndWithStop) {
    // Four frames long, so three clicks started one frame apart all sound during the third frame,
    // giving 3 x 0.1. The last one then has three frames left, after which the voice count must be
    // zero.
    const auto click = MakeClip("click", 4 * FRAME, Constant(0.1f));
    AudioSource& source = MakeSource(ramp);
    for (int i = 0; i < 3; ++i) {
        source.PlayOneShot(click, 1.0f);
        RunFrames(1);
    }
    EXPECT_EQ(source.voiceCount(), 3) << "each one-shot is a voice of its own";
    EXPECT_FALSE(source.isPlaying()) << "isPlaying is about the clip";
    EXPECT_FLOAT_EQ(RecentPeak(source), 0.3f) << "all three sound together";
    RunFrames(3);
    EXPECT_EQ(source.voiceCount(), 0);

    source.PlayOneShot(click, 0.5f);
    source.SetVolume(0.5f);
    RunFrames(1);
    // Clip level 0.1, one-shot scale 0.5 and source volume 0.5 give 0.025. The volume is set after
    // the one-shot started, so it must also reach voices already playing.
    EXPECT_FLOAT_EQ(RecentPeak(source), 0.025f) << "volume scale and source volume multiply";
    source.SetMute(true);
    RunFrames(1);
    EXPECT_EQ(RecentPeak(source), 0.0f);
    source.SetMute(false);
    source.Play();
    source.PlayOneShot(click, 1.0f);
    // Three voices are live here: the clip, the new click and the half-played click from before
    // the mute.
    source.Stop();
    RunFrames(1);
    EXPECT_EQ(source.voiceCount(), 0) << "Stop ends the clip and the one-shots";
    EXPECT_EQ(RecentPeak(source), 0.0f);
}

TEST_F(AudioSourceTest, VolumeAndMuteApplyAtOnceAndMutedClipsPlayOn) {
    const auto level = MakeClip("level", 96000, Constant(0.8f));
    AudioSource& source = MakeSource(level);
    source.SetVolume(0.5f);
    source.Play();
    RunFrames(1);
    EXPECT_FLOAT_EQ(RecentPeak(source), 0.4f);
    source.SetVolume(1.5f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f) << "volume is 0..1";
    source.SetMute(true);
    RunFrames(10);
    EXPECT_EQ(RecentPeak(source, 10), 0.0f);
    EXPECT_TRUE(source.isPlaying());
    // One audible frame and ten muted ones: muting silences the output but does not hold the
    // position.
    EXPECT_EQ(source.timeSamples(), 11 * FRAME);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabledAndDisablingStops) {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    const auto parsed =
        ObjectTemplate::Parse("inline.xml",
                              "<template><object name=\"Jingle\">"
                              "<AudioSource volume=\"0.25\" loop=\"true\" mute=\"false\"/>"
                              "</object></template>",
                              ObjectTemplate::Kind::Template);
    // SetUp registered the platform components. Without that registration the AudioSource element
    // could not be built and the dereference below would have nothing to point at.
    ASSERT_NE(registry.Find("AudioSource"), nullptr);
    GameObject& built = Resources::Instantiate(*parsed);
    AudioSource& source = *built.GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(source.volume(), 0.25f);
    EXPECT_TRUE(source.loop());
    EXPECT_TRUE(source.playOnAwake) << "the default";
    EXPECT_FALSE(source.isPlaying()) << "nothing to play without a clip";

    source.clip = ramp;
    // The object was enabled before it had a clip, so it is switched off and on to be enabled
    // again, this time with something to play.
    built.SetActive(false);
    built.SetActive(true);
    RunFrames(1);
    EXPECT_TRUE(source.isPlaying()) << "enabling plays the clip";
    built.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    source.PlayOneShot(ramp, 1.0f);
    RunFrames(1);
    EXPECT_EQ(source.voiceCount(), 0) << "an inactive source plays nothing";
}

TEST_F(AudioSourceTest, DestroyingASourceStopsWhatItPlays) {
    AudioSource& source = MakeSource(ramp);
    source.Play();
    source.PlayOneShot(ramp, 1.0f);
    // Read before the destruction, since the source can no longer be asked for its bus afterwards.
    const auto bus = source.mixerBus();
    RunFrames(1);
    Object::DestroyImmediate(&source.gameObject());
    RunFrames(1);
    EXPECT_EQ(mixer().VoiceCount(bus), 0);
    // One millisecond back lies inside the block of the frame run after the destruction, clear of
    // the boundary at its end.
    EXPECT_EQ(mixer().recording().BusAt(bus, mixer().timeSeconds() - 0.001).peak, 0.0f);
}

}  // namespace
}  // namespace tarnwick::engine
