// Clips whose files are fetched on demand (the web build's music): the first load starts the
// fetch and gives an awaited clip, a source told to play it waits without blocking and starts it
// on the first frame after the file arrives, and a fetch that fails leaves the source silent.
// Fetches held at start-up go out only when released. The fetcher here is a fake the test answers
// by hand, as the page answers on a later frame.

#include "platform/app/PlatformComponents.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/Mixer.h"
#include "platform/log/LogCapture.h"
#include "platform/resources/OnDemandFiles.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace tarnwick::engine {
namespace {

using testing::Constant;
using testing::WAV_16;
using testing::WriteSound;

// A fake fetcher only notes each request in `fetches`, so a test decides when its file arrives.
// Arrive writes a WAV file to the noted destination and then calls the stored callback. Tests load
// clips through AudioClip::Load, play them on a source, step the app with RunFrames and read the
// sound back from the mixer's recording. A fetch must have gone out before it can be answered, and
// frames must run before the arrival can be heard. The late clip lasts six seconds at 48000 frames
// a second, so it is still playing when the few frames of a test are measured.
constexpr std::int64_t LATE_FRAMES = 6 * 48000;

// Data folder: audio/late.wav and audio/lost.wav are listed as fetched on demand and absent;
// audio/here.wav is listed but already in the folder.
class OnDemandClipTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterPlatformComponents(ComponentRegistry::Instance());
        // RecentPeak reads this recording, so it has to be running before a test plays anything.
        app->mixer().StartRecording();
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("tarnwick_on_demand_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        // An ofstream does not create directories and the folder was just removed, so this write
        // comes before the list file is opened.
        ASSERT_TRUE(WriteSound(folder / "audio/here.wav", WAV_16, 2, 48000, 4800, Constant(0.5f)));
        std::ofstream(folder / OnDemandFiles::LIST_FILE)
            << "audio/late.wav\naudio/lost.wav\naudio/here.wav\n";
        Resources::SetRoot(folder);
        // The on-demand state is reached through static functions and outlives a fixture, so it is
        // reset both here and in TearDown.
        OnDemandFiles::Reset();
        OnDemandFiles::SetFetcher([this](const std::string& path,
                                         const std::filesystem::path& destination,
                                         std::function<void(bool)> done) {
            // Nothing is answered here: `done` stays uncalled until the test calls it, which keeps
            // the file pending.
            fetches[path] = {destination, std::move(done)};
        });
    }
    void TearDown() override {
        OnDemandFiles::Reset();
        Resources::ClearCache();
        EngineFixture::TearDown();
        std::filesystem::remove_all(folder);
    }

    // Answers the fetch of `path` as the page would: the file written, then the call back.
    void Arrive(const std::string& path) {
        // `at` throws for a path that was never fetched, so a test cannot answer a request that
        // did not go out.
        auto& [destination, done] = fetches.at(path);
        ASSERT_TRUE(WriteSound(destination, WAV_16, 2, 48000, LATE_FRAMES, Constant(0.5f)));
        done(true);
    }

    AudioSource& MakeSource(std::shared_ptr<const AudioClip> clip) {
        auto& source = scenes().CreateGameObject("Speaker").AddComponent<AudioSource>();
        // With this off, a test's own Play call decides when the source starts.
        source.playOnAwake = false;
        source.clip = std::move(clip);
        return source;
    }
    // Measures the loudest sample on the source's bus over the last `frames` frames of 1/60
    // second. At time 1.0 with 3 frames the window runs from just after 0.95 to 1.0; the added
    // 1e-6 keeps it off the frame before.
    float RecentPeak(const AudioSource& source, int frames = 1) {
        const double now = app->mixer().timeSeconds();
        return app->mixer()
            .recording()
            .Bus(source.mixerBus(), now - frames / 60.0 + 1e-6, now)
            .peak;
    }

    std::filesystem::path folder;
    std::map<std::string, std::pair<std::filesystem::path, std::function<void(bool)>>> fetches;
};

TEST_F(OnDemandClipTest, ALoadStartsOneFetchAndTheRealClipLoadsOnceTheFileArrives) {
    const auto awaited = AudioClip::Load("audio/late");
    ASSERT_TRUE(awaited);
    EXPECT_TRUE(awaited->isAwaited());
    EXPECT_EQ(awaited->path(), "audio/late");
    EXPECT_TRUE(AudioClip::Load("audio/late")->isAwaited());
    EXPECT_EQ(fetches.size(), 1u) << "asked for twice, fetched once";
    EXPECT_EQ(fetches.begin()->second.first, folder / "audio/late.wav");

    Arrive("audio/late.wav");
    const auto arrived = AudioClip::Load("audio/late");
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(arrived->isAwaited());
    EXPECT_EQ(arrived->samples(), LATE_FRAMES);

    EXPECT_FALSE(AudioClip::Load("audio/here")->isAwaited()) << "a listed file already there";
    EXPECT_EQ(AudioClip::Load("audio/absent"), nullptr) << "a file not listed is only missing";
    EXPECT_EQ(fetches.size(), 1u);
}

TEST_F(OnDemandClipTest, HeldFetchesStartOnlyWhenReleased) {
    OnDemandFiles::HoldFetches();
    AudioSource& source = MakeSource(AudioClip::Load("audio/late"));
    source.Play();
    EXPECT_TRUE(AudioClip::Load("audio/lost")->isAwaited());
    RunFrames(3);
    EXPECT_TRUE(fetches.empty()) << "nothing goes out while held";
    EXPECT_TRUE(source.isPlaying());

    OnDemandFiles::ReleaseFetches();
    // No frame runs between the release and this check, so both held requests, late and lost, must
    // go out within the call itself.
    EXPECT_EQ(fetches.size(), 2u);
    Arrive("audio/late.wav");
    RunFrames(2);
    // The clip is a constant 0.5, so a peak above 0.4 means it is sounding at about its full
    // level.
    EXPECT_GT(RecentPeak(source), 0.4f);
}

TEST_F(OnDemandClipTest, ASourceWaitsForTheFileAndStartsTheClipWhenItArrives) {
    AudioSource& source = MakeSource(AudioClip::Load("audio/late"));
    // Looping is set while the clip is still awaited; the last check shows that it survives the
    // change to the real clip.
    source.SetLoop(true);
    source.Play();
    RunFrames(5);
    EXPECT_TRUE(source.isPlaying()) << "waiting counts as playing, so nobody starts it again";
    EXPECT_EQ(RecentPeak(source, 5), 0.0f);

    Arrive("audio/late.wav");
    RunFrames(2);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(source.clip->isAwaited()) << "the source now holds the real clip";
    EXPECT_GT(RecentPeak(source), 0.4f);
    EXPECT_TRUE(source.loop());
}

TEST_F(OnDemandClipTest, AOneShotOfAnAwaitedClipIsHeardOnceTheFileHasArrived) {
    const auto awaited = AudioClip::Load("audio/late");
    AudioSource& source = MakeSource(nullptr);
    // Unlike Play, a one-shot of an awaited clip is not queued: it makes no voice, and has to be
    // asked for again after the arrival.
    source.PlayOneShot(awaited);
    RunFrames(2);
    EXPECT_EQ(source.voiceCount(), 0);
    EXPECT_EQ(RecentPeak(source, 2), 0.0f);

    Arrive("audio/late.wav");
    source.PlayOneShot(awaited);
    RunFrames(1);
    EXPECT_EQ(source.voiceCount(), 1) << "the holder of the awaited clip is heard now";
    EXPECT_GT(RecentPeak(source), 0.4f);
}

TEST_F(OnDemandClipTest, StopEndsTheWaitAndAFailedFetchStaysSilent) {
    AudioSource& stopped = MakeSource(AudioClip::Load("audio/late"));
    stopped.Play();
    stopped.Stop();
    EXPECT_FALSE(stopped.isPlaying());

    // The capture has to exist before the fetch fails, or the warning would be logged unseen.
    LogCapture log;
    AudioSource& lost = MakeSource(AudioClip::Load("audio/lost"));
    lost.Play();
    // Answers with failure and writes no file, so the later Load finds nothing in the folder
    // either.
    fetches.at("audio/lost.wav").second(false);
    Arrive("audio/late.wav");
    RunFrames(3);
    EXPECT_FALSE(stopped.isPlaying()) << "a stopped source does not start on arrival";
    EXPECT_EQ(RecentPeak(stopped, 3), 0.0f);
    EXPECT_FALSE(lost.isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "audio/lost.wav could not be fetched"));
    EXPECT_EQ(AudioClip::Load("audio/lost"), nullptr) << "and it is not fetched again";
    EXPECT_EQ(fetches.size(), 2u);
}

}  // namespace
}  // namespace tarnwick::engine
