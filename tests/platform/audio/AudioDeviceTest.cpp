// The device and the cost of starting music. A device that does not open leaves the game silent
// with one warning; one that opens pulls the mixer from SDL's audio thread. Starting a long clip
// never pays for its decode inside a frame, with the worker or on the main loop; those timings
// are taken with the engine's stopwatch on the real clock.

#include "platform/app/Application.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/Mixer.h"
#include "platform/core/GameObject.h"
#include "platform/log/LogCapture.h"
#include "platform/resources/Resources.h"
#include "platform/time/Stopwatch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

namespace tarnwick::engine {
namespace {

// Sets SDL's audio driver for the life of the object.
class AudioDriverOverride {
public:
    explicit AudioDriverOverride(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    ~AudioDriverOverride() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(AudioDeviceTest, NoDeviceMeansSilenceSaidOnceAndTheClockStillMovesTheMixer) {
    LogCapture log;
    AudioDriverOverride driver("tarnwick-no-such-driver");
    Mixer mixer(MixerOptions{false});
    for (int attempt = 0; attempt < 2; ++attempt) {
        AudioDevice device(mixer);
        EXPECT_FALSE(device.isOpen());
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, "No audio device opened"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "the game runs silent"), 1);

    const auto bus = mixer.CreateBus();
    const auto voice =
        mixer.Play(bus, testing::MakeClip("tone", 4800, testing::Constant(0.5f)), {});
    for (int frame = 0; frame < 6; ++frame) {
        mixer.Update();
        mixer.AdvanceClock(1.0 / 60.0);
    }
    EXPECT_FALSE(mixer.Status(voice)) << "0.1 s of sound has played out in 6 silent frames";
}

// A driver that starts but whose device does not open (ALSA asked for a PCM that does not
// exist) leaves the subsystem to be shut down behind the device's back; a device made right after
// still opens and plays, and once both are gone nothing of SDL audio is left running.
TEST(AudioDeviceTest, AfterAFailedOpenTheNextDeviceOpensAndAudioEndsWithTheDevices) {
    LogCapture log;
    Mixer mixer(MixerOptions{false});
    {
        AudioDriverOverride alsa("alsa");
        setenv("AUDIODEV", "tarnwick-no-such-pcm", 1);
        AudioDevice failed(mixer);
        unsetenv("AUDIODEV");
        EXPECT_FALSE(failed.isOpen());
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the failed device released audio";

    const auto bus = mixer.CreateBus();
    mixer.Play(bus, testing::MakeClip("tone", 48000, testing::Constant(0.5f)), {1.0f, true, 0});
    {
        AudioDriverOverride dummy("dummy");
        AudioDevice device(mixer);
        ASSERT_TRUE(device.isOpen());
        for (int wait = 0; wait < 200 && mixer.renderedFrames() < 2 * device.bufferFrames();
             ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_GE(mixer.renderedFrames(), 2 * device.bufferFrames());
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(AudioDeviceTest, AnOpenDevicePullsTheMixer) {
    AudioDriverOverride driver("dummy");
    Mixer mixer(MixerOptions{false});
    const auto bus = mixer.CreateBus();
    mixer.Play(bus, testing::MakeClip("tone", 48000, testing::Constant(0.5f)), {1.0f, true, 0});
    AudioDevice device(mixer);
    ASSERT_TRUE(device.isOpen());
    EXPECT_EQ(device.driver(), "dummy");
    for (int wait = 0; wait < 200 && mixer.renderedFrames() < 4 * device.bufferFrames(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(mixer.renderedFrames(), 4 * device.bufferFrames());
}

// The menu theme rendered by the build: a long Ogg whose whole decode is the cost to avoid.
class MusicStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(TARNWICK_TEST_BUILD_DATA);
        file = std::filesystem::path(TARNWICK_TEST_BUILD_DATA) / "audio/music/menu.ogg";
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        Stopwatch watch;
        ASSERT_TRUE(AudioClip::LoadFile(file, AudioClip::LoadType::DecompressOnLoad));
        wholeDecodeMicroseconds = watch.ElapsedMicroseconds();
    }
    void TearDown() override { Resources::ClearCache(); }

    std::filesystem::path file;
    std::int64_t wholeDecodeMicroseconds = 0;
};

TEST_F(MusicStartTest, StartingAThemeInAFrameCostsAFractionOfItsDecode) {
    ApplicationOptions options;
    options.headless = true;
    options.realtime = true;  // the engine clock is the real one, and streams use the worker
    Application app(options);
    ASSERT_TRUE(app.mixer().hasStreamingWorker());
    app.mixer().StartRecording();
    auto& source = app.sceneManager().CreateGameObject("Music").AddComponent<AudioSource>();
    source.playOnAwake = false;

    Stopwatch start;
    source.clip = AudioClip::Load("audio/music/menu");
    source.Play();
    const std::int64_t startMicroseconds = start.ElapsedMicroseconds();
    ASSERT_TRUE(source.clip && source.clip->isStreamed());
    std::int64_t slowestFrame = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Stopwatch watch;
        app.RunOneFrame();
        slowestFrame = std::max(slowestFrame, watch.ElapsedMicroseconds());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_LT(startMicroseconds, wholeDecodeMicroseconds / 4)
        << "load and play took " << startMicroseconds << " us; a whole decode takes "
        << wholeDecodeMicroseconds << " us";
    EXPECT_LT(slowestFrame, wholeDecodeMicroseconds / 4)
        << "the slowest frame took " << slowestFrame << " us";
    EXPECT_TRUE(source.isPlaying());
    EXPECT_GE(app.mixer().recording().FirstAudible(source.mixerBus()), 0.0)
        << "the theme was heard";
}

TEST_F(MusicStartTest, WithoutAWorkerEachFrameDecodesOnlyAChunk) {
    Mixer mixer(MixerOptions{false});
    const auto bus = mixer.CreateBus();
    const auto clip = AudioClip::LoadFile(file);
    ASSERT_TRUE(clip && clip->isStreamed());
    mixer.StartRecording();
    mixer.Play(bus, clip, {});
    std::int64_t slowestUpdate = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Stopwatch watch;
        mixer.Update();
        slowestUpdate = std::max(slowestUpdate, watch.ElapsedMicroseconds());
        mixer.Advance(800);
    }
    EXPECT_LT(slowestUpdate, wholeDecodeMicroseconds / 10)
        << "the slowest update took " << slowestUpdate << " us; a whole decode takes "
        << wholeDecodeMicroseconds << " us";
    EXPECT_EQ(mixer.underrunFrames(), 0);
    EXPECT_DOUBLE_EQ(mixer.recording().FirstAudible(bus), 0.0) << "heard from the first frame";
}

}  // namespace
}  // namespace tarnwick::engine
