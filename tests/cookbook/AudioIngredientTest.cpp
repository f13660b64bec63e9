// The audio steps heard through the mixer's recording in virtual time: the source step in each
// of its modes and its warnings, the random clip step's shuffle bag, the one-shot step with and
// without a clip, and the instant playing test. Steps are prepared and used by hand, one use per
// frame, so that what a source plays lines up with the frames counted here.

#include "cookbook/AudioSourceIngredient.h"
#include "cookbook/CookbookFixture.h"
#include "cookbook/CookbookStatus.h"
#include "cookbook/IsAudioSourcePlayingIngredient.h"
#include "cookbook/PlayAudioClipIngredient.h"
#include "cookbook/PlayRandomAudioClipIngredient.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/Mixer.h"
#include "platform/core/GameObject.h"
#include "platform/log/LogCapture.h"
#include "services/AudioManager.h"
#include "services/ServicesComponents.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

using engine::AudioSource;
using engine::LogLevel;
using testing::Constant;
using testing::MakeClip;

// Plays sounds through the real step objects and judges them by what the mixer recorded, not by
// calls made. Stage builds the sources and the step from XML, Run prepares the step and uses it
// once per frame, and Heard or OneShotPeak then reads the loudest level in a window of frames. The
// windows count from the mixer time that Run stores, so they have to be read before the next Run.
// Each source gets its own constant level, which lets a peak tell which source sounded and at what
// volume.
constexpr int FRAME_SAMPLES = 800;
// The two constants belong together: 800 samples in a sixtieth of a second is 48,000 samples a
// second, and a clip of n * FRAME_SAMPLES samples lasts n frames only at that rate.
constexpr float FRAME_SECONDS = 1.0f / 60.0f;

// One authored source: its clip's length in frames and constant level, its volume, and whether
// it loops.
struct SourceSpec {
    // The defaults give a sound that can be heard, so the warning tests, which use them unchanged,
    // would notice a source that was played by mistake.
    int frames = 10;
    float level = 0.5f;
    float volume = 1.0f;
    bool loop = false;
};

class AudioIngredientTest : public testing::CookbookFixture {
protected:
    // The base set-up goes first because the app it provides is used here. Registering and
    // recording come before any stage is built, so no sound of a test is missed.
    void SetUp() override {
        CookbookFixture::SetUp();
        RegisterServicesComponents(engine::ComponentRegistry::Instance());
        app->mixer().StartRecording();
    }

    // A stage with sources S0.., each playing nothing yet, and a "Step" object carrying `step`.
    // With `stepActive` false the step is not awoken until it is switched on.
    engine::GameObject& Stage(const std::vector<SourceSpec>& specs, const std::string& step,
                              bool stepActive = true) {
        // Volume and loop go into the XML because an active step awakes while the stage is built
        // and records the volumes then. The clips are made in code and are attached afterwards.
        std::string xml = R"(<object name="Stage">)";
        for (std::size_t i = 0; i < specs.size(); ++i) {
            xml += R"(<object name="S)" + std::to_string(i) +
                   R"("><AudioSource playOnAwake="false" volume=")" +
                   std::to_string(specs[i].volume) + R"(" loop=")" +
                   (specs[i].loop ? "true" : "false") + R"("/></object>)";
        }
        // The step is a sibling of the sources, so a path such as ../S0 goes up to Stage and down
        // to the source.
        xml += std::string(R"(<object name="Step" active=")") + (stepActive ? "true" : "false") +
               R"(">)" + step + "</object></object>";
        engine::GameObject& stage = Build(xml);
        // The pointers of an earlier stage are dropped, so that index i is the source Si of the
        // stage just built.
        sources.clear();
        for (std::size_t i = 0; i < specs.size(); ++i) {
            AudioSource& source = Get<AudioSource>(stage, "S" + std::to_string(i));
            // Lengths are given in frames and turned into samples: 10 frames become 8000 samples.
            source.clip = MakeClip("s" + std::to_string(i), specs[i].frames * FRAME_SAMPLES,
                                   Constant(specs[i].level));
            sources.push_back(&source);
        }
        return stage;
    }

public:  // the tables of cases below reach these through the fixture
    void Advance(int frames) { RunFrames(frames); }

    // Prepares the step, then runs `frames` frames using it once after each; the frame (from 1)
    // on which it first answered something other than Running, 0 when Prepare already ended it,
    // or -1 when it never did. `start` is the mixer time of the run's first frame.
    int Run(Ingredient& step, int frames, const std::function<void(int frame)>& eachFrame = {}) {
        // Read before Prepare, because some steps already start or stop sounds there and frame 0
        // has to include that.
        start = app->mixer().timeSeconds();
        step.Prepare();
        int ended = step.status() == CookbookStatus::Running ? -1 : 0;
        for (int frame = 1; frame <= frames; ++frame) {
            app->RunOneFrame();
            // Use stands first in the condition so that it is still called in each frame after the
            // step has ended; the test of ended only keeps the first such frame. Swapping the two
            // would hide a step that plays again on later uses.
            if (step.Use(FRAME_SECONDS) != CookbookStatus::Running && ended < 0) {
                ended = frame;
            }
            // Called after Use, so a callback for frame 60 sees the volumes as the sixtieth use
            // left them.
            if (eachFrame) {
                eachFrame(frame);
            }
        }
        return ended;
    }

    // The loudest source `index` sounded over frames [from, to) of the last run.
    float Heard(std::size_t index, int from, int to) const {
        // The window is drawn in by a microsecond at each end, so that rounding in the times does
        // not let in a sample of the neighbouring frame. The peak is clip level times volume:
        // level 0.2 at volume 0.5 reads 0.1.
        return app->mixer()
            .recording()
            .Bus(sources[index]->mixerBus(),
                 start + static_cast<float>(from) * FRAME_SECONDS + 1e-6,
                 start + static_cast<float>(to) * FRAME_SECONDS - 1e-6)
            .peak;
    }

protected:
    // Messages logged as warnings, whole.
    static int Warned(const engine::LogCapture& log, const std::string& message) {
        // The text must be equal and not merely contained, which keeps apart two messages that
        // differ in a single word.
        int count = 0;
        for (const auto& entry : log.Entries()) {
            count += entry.level == LogLevel::Warning && entry.message == message ? 1 : 0;
        }
        return count;
    }

public:
    // Plain pointers to components that belong to the stage. A test that destroys a source leaves
    // its entry here alone afterwards.
    std::vector<AudioSource*> sources;
    double start = 0.0;
};

// One mode of the source step: the sources, the step's XML and a check that does its own running,
// since the modes differ in what must be playing beforehand and how long they take.
struct ModeCase {
    const char* name;
    std::vector<SourceSpec> sources;
    const char* step;
    std::function<void(AudioIngredientTest&, AudioSourceIngredient&)> check;
};

// GoogleTest finds this by argument type and prints the name in reports; without it the parameter
// would be shown as raw bytes.
void PrintTo(const ModeCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class AudioSourceModes : public AudioIngredientTest,
                         public ::testing::WithParamInterface<ModeCase> {};

// A cross-fade from S0 (already playing at 0.8, 40 frames in) to S1 over two seconds, up to 0.6.
void CheckCrossFade(AudioIngredientTest& t, AudioSourceIngredient& step, bool secondGoesOn) {
    // At frame 60 of 120 the second source has reached half of 0.6, which is 0.3. The first is
    // lowered by that same amount, 0.8 - 0.3 = 0.5, where a straight fade to silence would have
    // given 0.4.
    t.sources[0]->SetVolume(0.8f);
    t.sources[0]->Play();
    t.Advance(40);
    float firstAtHalf = -1.0f;
    float secondAtHalf = -1.0f;
    const int ended = t.Run(step, 150, [&](int frame) {
        if (frame == 60) {
            firstAtHalf = t.sources[0]->volume();
            secondAtHalf = t.sources[1]->volume();
        }
    });
    EXPECT_NEAR(secondAtHalf, 0.3f, 1e-3f) << "half of the end volume after one of two seconds";
    EXPECT_NEAR(firstAtHalf, 0.5f, 1e-3f) << "the first's start volume minus the second's";
    // Level times volume again: 0.5 * 0.3 = 0.15 here and 0.25 * 0.5 = 0.125 below. The tolerance
    // is wider because the volumes move during the two frames of the window.
    EXPECT_NEAR(t.Heard(1, 59, 61), 0.5f * 0.3f, 0.02f);
    EXPECT_NEAR(t.Heard(0, 59, 61), 0.25f * 0.5f, 0.02f);
    EXPECT_NEAR(ended, 120, 1);
    EXPECT_FALSE(t.sources[0]->isPlaying());
    EXPECT_EQ(t.sources[1]->isPlaying(), secondGoesOn);
    // The window starts one frame after the end, since the frame in which the step stops a source
    // may still hold some of its sound.
    EXPECT_EQ(t.Heard(0, ended + 1, 150), 0.0f);
    EXPECT_EQ(t.Heard(1, ended + 1, 150) > 0.0f, secondGoesOn);
}

// In these cases actionId 0 plays, 1 stops, 2 cross-fades and 3 fades out. For playing, typeId 0
// picks one source, 1 goes through them in turn and 2 plays them together. With audioType Music
// the last source is left playing in the sequence and the cross-fade, while SoundFX ends in
// silence.
const ModeCase modeCases[] = {
    {"RandomNeverPicksTheLastOfSeveral",
     {{4, 0.1f, 0.5f}, {4, 0.2f, 0.5f}, {4, 0.3f, 0.5f}},
     R"(<AudioSourceIngredient actionId="0" typeId="0" audioSources="../S0; ../S1; ../S2"/>)",
     [](AudioIngredientTest& t, AudioSourceIngredient& step) {
         std::set<int> picked;
         // Many runs, so that both possible picks turn up and a third would have shown itself.
         for (int run = 0; run < 40; ++run) {
             for (AudioSource* source : t.sources) {
                 source->SetVolume(0.9f);  // the step plays at the volume recorded at creation
             }
             // Eight frames are twice the clip's length, so each run is silent again before the
             // next one starts.
             const int ended = t.Run(step, 8);
             EXPECT_NEAR(ended, 4, 1);
             int heard = 0;
             for (int i = 0; i < 3; ++i) {
                 const float peak = t.Heard(static_cast<std::size_t>(i), 0, 8);
                 if (peak > 0.0f) {
                     ++heard;
                     picked.insert(i);
                     // The expected peaks are 0.05, 0.1 and 0.15. If the 0.9 set above were used,
                     // the first would read 0.09.
                     EXPECT_NEAR(peak, (i + 1) * 0.1f * 0.5f, 1e-4f);
                 }
             }
             EXPECT_EQ(heard, 1);
         }
         EXPECT_EQ(picked, (std::set<int>{0, 1}));
     }},
    {"RandomWithOneSourcePlaysItAndStopsItAtTheEnd",
     {{6, 0.4f, 1.0f, true}},
     R"(<AudioSourceIngredient actionId="0" typeId="0" audioSources="../S0"/>)",
     [](AudioIngredientTest& t, AudioSourceIngredient& step) {
         // The clip lasts 6 frames and loops, so 20 frames go past its end several times. The -1
         // means that the step was still running after the last use.
         EXPECT_EQ(t.Run(step, 20), -1) << "a looping source never stops by itself";
         EXPECT_NEAR(t.Heard(0, 1, 20), 0.4f, 1e-4f);
     }},
    {"SequenceOfSoundFXPlaysEachInTurnAndEndsWhenTheLastStops",
     {{10, 0.1f}, {10, 0.2f}, {10, 0.3f}},
     R"(<AudioSourceIngredient audioType="SoundFX" actionId="0" typeId="1"
                              audioSources="../S0; ../S1; ../S2"/>)",
     [](AudioIngredientTest& t, AudioSourceIngredient& step) {
         const int ended = t.Run(step, 50);
         for (int i = 0; i < 3; ++i) {
             // The window begins two frames into each turn of ten and is six long: the second
             // source is read over frames 12 to 18. That leaves room for a late start and stays
             // clear of the change to the next.
             const int from = i * 10 + 2;  // each starts on the use that finds the last stopped
             SCOPED_TRACE(i);
             for (int j = 0; j < 3; ++j) {
                 // All three sources are read in each turn, so an overlap fails as well as a
                 // missing sound.
                 EXPECT_NEAR(t.Heard(static_cast<std::size_t>(j), from, from + 6),
                             i == j ? (j + 1) * 0.1f : 0.0f, 1e-4f);
             }
         }
         EXPECT_NEAR(ended, 30, 1);
         // The index stays on the last source and does not run past the end of the list.
         EXPECT_EQ(step.currentIndex(), 2);
     }},
    {"SequenceOfMusicEndsWhenTheLastStartsAndLeavesItPlaying",
     {{10, 0.1f}, {10, 0.2f, 1.0f, true}},
     R"(<AudioSourceIngredient audioType="Music" actionId="0" typeId="1"
                              audioSources="../S0; ../S1"/>)",
     [](AudioIngredientTest& t, AudioSourceIngredient& step) {
         const int ended = t.Run(step, 60);
         // The first clip lasts 10 frames and the step ends as soon as the second starts. The
         // second loops, so a step that waited for it would still be running at frame 60.
         EXPECT_NEAR(ended, 11, 2);
         EXPECT_NEAR(t.Heard(0, 1, 9), 0.1f, 1e-4f);
         EXPECT_NEAR(t.Heard(1, ended + 1, 60), 0.2f, 1e-4f) << "the last track plays on";
         EXPECT_TRUE(t.sources[1]->isPlaying());
     }},
    {"ParallelPlaysEveryoneTogetherUntilNoneIsLeft",
     {{10, 0.1f}, {20, 0.2f, 0.5f}},
     R"(<AudioSourceIngredient actionId="0" typeId="2" audioSources="../S0; ../S1"/>)",
     [](AudioIngredientTest& t, AudioSourceIngredient& step) {
         const int ended = t.Run(step, 40);
         EXPECT_NEAR(t.Heard(0, 1, 9), 0.1f, 1e-4f);
         // The second source's level of 0.2 is halved by its volume, so it reads the same 0.1 as
         // the first.
         EXPECT_NEAR(t.Heard(1, 1, 9), 0.1f, 1e-4f);
         EXPECT_NEAR(t.Heard(1, 12, 19), 0.1f, 1e-4f) << "the longer one goes on alone";
         // The longer clip, 20 frames, sets the end, not the first one to stop.
         EXPECT_NEAR(ended, 20, 2);
         EXPECT_EQ(t.Heard(1, ended + 1, 40), 0.0f);
     }},
    {"ParallelWithoutSourcesEndsAtItsFirstUse",
     {},
     R"(<AudioSourceIngredient actionId="0" typeId="2"/>)",
     [](AudioIngredientTest& t, AudioSourceIngredient& step) { EXPECT_EQ(t.Run(step, 3), 1); }},
    {"StopSilencesEverySourceAtOnce",
     {{10, 0.1f, 1.0f, true}, {10, 0.2f, 1.0f, true}},
     R"(<AudioSourceIngredient actionId="1" typeId="7" audioSources="../S0; ../S1"/>)",
     [](AudioIngredientTest& t, AudioSourceIngredient& step) {
         // Both sources loop, so they would still sound during the run if the step did not stop
         // them.
         t.sources[0]->Play();
         t.sources[1]->Play();
         t.Advance(1);
         // Prepare alone does the stopping and ends the step, so even the first frame of the run
         // is silent. The typeId of 7, which no playing case uses, does not get in the way.
         EXPECT_EQ(t.Run(step, 10), 0);
         EXPECT_EQ(t.Heard(0, 0, 10), 0.0f);
         EXPECT_EQ(t.Heard(1, 0, 10), 0.0f);
     }},
    {"CrossFadeOfSoundFXReachesHalfAtHalfTimeAndStopsBoth",
     {{600, 0.25f, 1.0f, true}, {600, 0.5f, 1.0f, true}},
     R"(<AudioSourceIngredient audioType="SoundFX" actionId="2" audioDuration="2"
                              secondAudioEndVolume="0.6" audioSources="../S0; ../S1"/>)",
     [](AudioIngredientTest& t, AudioSourceIngredient& step) { CheckCrossFade(t, step, false); }},
    {"CrossFadeOfMusicLeavesTheSecondPlaying",
     {{600, 0.25f, 1.0f, true}, {600, 0.5f, 1.0f, true}},
     R"(<AudioSourceIngredient audioType="Music" actionId="2" audioDuration="2"
                              secondAudioEndVolume="0.6" audioSources="../S0; ../S1"/>)",
     [](AudioIngredientTest& t, AudioSourceIngredient& step) { CheckCrossFade(t, step, true); }},
    {"FadeOutFromTheCurrentVolumeThenStops",
     {{30, 0.5f, 1.0f, true}},
     R"(<AudioSourceIngredient actionId="3" audioDuration="1" audioSources="../S0"/>)",
     [](AudioIngredientTest& t, AudioSourceIngredient& step) {
         // Set after the step recorded its volumes. Half of the current 0.8 is 0.4, whereas a fade
         // from the recorded 1.0 would be at 0.5 by frame 30.
         t.sources[0]->SetVolume(0.8f);
         t.sources[0]->Play();
         float atHalf = -1.0f;
         const int ended = t.Run(step, 80, [&](int frame) {
             if (frame == 30) {
                 atHalf = t.sources[0]->volume();
             }
         });
         EXPECT_NEAR(atHalf, 0.4f, 1e-3f);
         // One second of fading is 60 frames.
         EXPECT_NEAR(ended, 60, 1);
         EXPECT_FALSE(t.sources[0]->isPlaying());
         EXPECT_EQ(t.Heard(0, ended + 1, 80), 0.0f);
     }},
};

TEST_P(AudioSourceModes, PlayAsTheModeSays) {
    const ModeCase& testCase = GetParam();
    engine::GameObject& stage = Stage(testCase.sources, testCase.step);
    testCase.check(*this, Get<AudioSourceIngredient>(stage, "Step"));
    // Exceptions caught by the app do not fail a test by themselves, so they are asked for here.
    EXPECT_TRUE(app->caughtExceptions().empty());
}

// The case names become part of the test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, AudioSourceModes, ::testing::ValuesIn(modeCases),
                         [](const auto& param) { return std::string(param.param.name); });

struct WarningCase {
    const char* name;
    // Sets both how many sources the stage gets and how many paths the step lists.
    int sourceCount;
    const char* attributes;
    const char* warning;
};

void PrintTo(const WarningCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class AudioSourceWarnings : public AudioIngredientTest,
                            public ::testing::WithParamInterface<WarningCase> {};

// The counts lie on either side of what each action needs: two sources for a cross-fade, one for a
// fade-out. The texts are compared whole, so they have to match the step's messages to the letter.
const WarningCase warningCases[] = {
    {"CrossFadeWithOneSource", 1, R"(actionId="2" audioDuration="1")",
     "AudioSourceIngredient - Cross Fade selected but no Audio Sources! - Setting IsOver = true"},
    {"CrossFadeWithThreeSources", 3, R"(actionId="2" audioDuration="1")",
     "AudioSourceIngredient - Cross Fade selected but no Audio Sources! - Setting IsOver = true"},
    {"FadeOutWithTwoSources", 2, R"(actionId="3" audioDuration="1")",
     "AudioSourceIngredient - Cross Fade selected but no Audio Source! - Setting IsOver = true"},
    {"FadeOutWithoutSources", 0, R"(actionId="3" audioDuration="1")",
     "AudioSourceIngredient - Cross Fade selected but no Audio Source! - Setting IsOver = true"},
    {"ActionThatDoesNotExist", 2, R"(actionId="7")",
     "AudioSourceIngredient : Type 7 not implemented!"},
};

TEST_P(AudioSourceWarnings, WarnPlayNothingAndEnd) {
    const WarningCase& testCase = GetParam();
    std::string list;
    for (int i = 0; i < testCase.sourceCount; ++i) {
        // Three sources give ../S0; ../S1; ../S2 and none gives an empty list.
        list += (i == 0 ? "../S" : "; ../S") + std::to_string(i);
    }
    // Captured from before the stage is built, so a warning counts whether it is logged on
    // creation or during the run.
    engine::LogCapture log;
    engine::GameObject& stage =
        Stage(std::vector<SourceSpec>(static_cast<std::size_t>(testCase.sourceCount)),
              std::string("<AudioSourceIngredient ") + testCase.attributes + " audioSources=\"" +
                  list + "\"/>");
    const int ended = Run(Get<AudioSourceIngredient>(stage, "Step"), 5);
    // The step may end in Prepare, giving 0, or at its first use, giving 1; both are accepted.
    EXPECT_GE(ended, 0);
    EXPECT_LE(ended, 1);
    // Exactly one, although the step is used five times: the warning must not be repeated with
    // each use.
    EXPECT_EQ(Warned(log, testCase.warning), 1);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        EXPECT_EQ(Heard(i, 0, 5), 0.0f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioSourceWarnings, ::testing::ValuesIn(warningCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AudioIngredientTest, AGoneSourceIsReportedWhenCreatedAndMakesEveryRunEndSilently) {
    engine::LogCapture log;
    engine::GameObject& stage = Stage(
        {{10, 0.3f}, {10, 0.3f}},
        R"(<AudioSourceIngredient actionId="0" typeId="2" audioSources="../S0; ../S1"/>)", false);
    // The source goes while the step is still switched off, so the step awakes to a list that
    // already has a gone element.
    engine::Object::DestroyImmediate(stage.Find("S0"));
    stage.Find("Step")->SetActive(true);
    EXPECT_EQ(Warned(log,
                     "AudioSource list is not empty but an element is null! Name is:Step - "
                     "Parent:Stage"),
              1);
    auto& step = Get<AudioSourceIngredient>(stage, "Step");
    // The gone source keeps its place in the list with a volume of 1, so volumes and sources still
    // share their indices.
    ASSERT_EQ(step.originalVolumes().size(), 2u);
    EXPECT_EQ(step.originalVolumes()[0], 1.0f);

    // One gone element ends the whole run in Prepare, before anything is started.
    EXPECT_EQ(Run(step, 5), 0);
    // The message of the run is spelt differently from the one logged on creation, so each is
    // counted once on its own.
    EXPECT_EQ(Warned(log,
                     "AudioSuorce list is not empty but an element is null! Name is:Step - "
                     "Parent:Stage"),
              1);
    EXPECT_EQ(Heard(1, 0, 5), 0.0f) << "the live source is not played either";
}

// An audio manager with its one-shot source, for the steps that play through it.
class ManagedAudioTest : public AudioIngredientTest {
protected:
    // The steps' XML names no manager or source, so the sound is expected through the manager made
    // here, whose one-shot source is the one OneShotPeak reads.
    void SetUp() override {
        AudioIngredientTest::SetUp();
        engine::GameObject& root = scenes().CreateGameObject("Audio");
        oneShot = &root.CreateChild("OneShot").AddComponent<AudioSource>();
        oneShot->playOnAwake = false;
        manager = &root.AddComponent<AudioManager>();
        manager->oneShotAudioSource = oneShot;
    }
    // The same window as in Heard, for the one-shot source, which is not in the list of stage
    // sources.
    float OneShotPeak(int from, int to) const {
        return app->mixer()
            .recording()
            .Bus(oneShot->mixerBus(), start + static_cast<float>(from) * FRAME_SECONDS + 1e-6,
                 start + static_cast<float>(to) * FRAME_SECONDS - 1e-6)
            .peak;
    }

    AudioManager* manager = nullptr;
    AudioSource* oneShot = nullptr;
};

TEST_F(ManagedAudioTest, PlayAudioClipPlaysItsClipOnceOnTheSfxChannelAndSucceedsWithoutOne) {
    const auto blip = MakeClip("blip", 3 * FRAME_SAMPLES, Constant(0.3f));
    struct Case {
        const char* name;
        std::shared_ptr<const engine::AudioClip> clip;
        bool sfxMuted;
        float heard;
    };
    const Case cases[] = {
        {"with a clip", blip, false, 0.3f},
        {"without a clip", nullptr, false, 0.0f},
        {"on a muted channel", blip, true, 0.0f},
    };
    engine::GameObject& stage = Stage({}, "<PlayAudioClipIngredient/>");
    auto& step = Get<PlayAudioClipIngredient>(stage, "Step");
    // One step serves all cases. Run prepares it anew each time, so it has to play again after
    // having succeeded, and the mute is written in each case so that none inherits it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        step.audioClip = c.clip;
        manager->MuteChannel(EAudioChannelType::Sfx, c.sfxMuted);
        // The step ends at its first use, though the clip goes on for about two frames more: it
        // starts the sound and does not wait for it.
        EXPECT_EQ(Run(step, 8), 1);
        EXPECT_NEAR(OneShotPeak(0, 2), c.heard, 1e-4f);
        // The clip is 3 frames long, so one play is over by frame 4. The step is used in all 8
        // frames, and a play on each use would still be heard here.
        EXPECT_EQ(OneShotPeak(4, 8), 0.0f) << "played once, not once per use";
    }
}

TEST_F(ManagedAudioTest, PlayRandomAudioClipSoundsEveryClipOncePerCycle) {
    // Built switched off, so that the clips can be added before the step awakes.
    engine::GameObject& stage = Stage({}, "<PlayRandomAudioClipIngredient/>", false);
    auto& step = Get<PlayRandomAudioClipIngredient>(stage, "Step");
    const float levels[] = {0.1f, 0.2f, 0.3f};
    for (int i = 0; i < 3; ++i) {
        // One frame long, so that a sound is over within its three-frame run, and each at its own
        // level, so that the peak names the clip drawn.
        step.audioClips.push_back(
            MakeClip("clip" + std::to_string(i), FRAME_SAMPLES, Constant(levels[i])));
    }
    stage.Find("Step")->SetActive(true);  // the bag is filled when the step awakes

    std::vector<std::vector<float>> cycles;
    for (int cycle = 0; cycle < 6; ++cycle) {
        std::vector<float> order;
        for (int draw = 0; draw < 3; ++draw) {
            EXPECT_EQ(Run(step, 3), 1);
            order.push_back(OneShotPeak(0, 3));
        }
        // Sorted, the three peaks must be 0.1, 0.2 and 0.3. A clip drawn twice in a cycle would
        // give something like 0.1, 0.1, 0.3. The unsorted order is kept for the check below.
        std::vector<float> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(sorted[static_cast<std::size_t>(i)], levels[i], 1e-4f) << "cycle " << cycle;
        }
        cycles.push_back(order);
    }
    // Three clips have only six orders, so a single repeat proves nothing. One cycle out of the
    // later five that differs from the first is enough.
    bool orderChanged = false;
    for (const auto& order : cycles) {
        orderChanged = orderChanged || order != cycles.front();
    }
    EXPECT_TRUE(orderChanged) << "each cycle is shuffled anew";
}

TEST_F(ManagedAudioTest, PlayRandomAudioClipWithoutClipsSucceedsSilently) {
    // The step may awake at once here, because its list of clips is meant to be empty. It still
    // ends at its first use instead of waiting for a sound.
    engine::GameObject& stage = Stage({}, "<PlayRandomAudioClipIngredient/>");
    EXPECT_EQ(Run(Get<PlayRandomAudioClipIngredient>(stage, "Step"), 3), 1);
    EXPECT_EQ(OneShotPeak(0, 3), 0.0f);
}

TEST_F(AudioIngredientTest, IsAudioSourcePlayingAnswersAtOnceAndKeepsItsAnswer) {
    engine::GameObject& stage =
        Stage({{5, 0.2f}}, R"(<IsAudioSourcePlayingIngredient audioSource="../S0"/>)");
    auto& step = Get<IsAudioSourcePlayingIngredient>(stage, "Step");
    // The source has to be playing before Run, since the step only asks about it and does not
    // start it.
    sources[0]->Play();
    std::vector<CookbookStatus> answers;
    // The clip lasts 5 frames and the run 10, so the later answers are taken when the source has
    // already stopped.
    Run(step, 10, [&](int) { answers.push_back(step.status()); });
    EXPECT_EQ(answers.front(), CookbookStatus::Success);
    EXPECT_EQ(answers.back(), CookbookStatus::Success) << "the answer holds until prepared again";

    // Prepare clears the old answer, and one use is enough for the new one.
    Run(step, 1);
    EXPECT_FALSE(sources[0]->isPlaying());
    EXPECT_EQ(step.status(), CookbookStatus::Failure) << "a stopped source fails the test";

    engine::Object::DestroyImmediate(stage.Find("S0"));
    // A gone source is not treated like a stopped one: the step still ends at its first use, but
    // with Success.
    EXPECT_EQ(Run(step, 1), 1);
    EXPECT_EQ(step.status(), CookbookStatus::Success) << "a gone source ends the step";
}

}  // namespace
}  // namespace tarnwick
