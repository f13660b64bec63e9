// The audio manager over real engine sources in virtual time, heard through the mixer's
// recording: channel mutes and volumes and when they apply, one-shots, stopping only what a
// channel started, the default button click, the error lines for a missing channel, and the
// manager authored in a scene as the Init scene holds it.

#include "platform/app/Application.h"
#include "platform/app/PlatformComponents.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/Mixer.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/log/LogCapture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "services/AudioManager.h"
#include "services/PlayAudioClip.h"
#include "services/ServicesComponents.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

namespace tarnwick {
namespace {

using engine::AudioSource;
using testing::Constant;
using testing::MakeClip;
using testing::Ramp;

// Samples in one frame of virtual time: the clips here run at 48000 samples a second and
// RecentPeak counts 60 frames a second, so 48000 / 60 = 800. Positions in the tests are written as
// multiples of it.
constexpr std::int64_t FRAME = 800;

// Each test gets one manager on an "Audio" object with three child sources, one for each role. The
// sources and the default click are assigned only after AddComponent has returned, so nothing the
// manager does inside that call can rely on them.
class AudioManagerTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& registry = engine::ComponentRegistry::Instance();
        engine::RegisterPlatformComponents(registry);
        RegisterServicesComponents(registry);
        engine::GameObject& root = scenes().CreateGameObject("Audio");
        oneShot = &MakeSource(root, "OneShot");
        sfx = &MakeSource(root, "Sfx");
        music = &MakeSource(root, "Music");
        manager = &root.AddComponent<AudioManager>();
        manager->oneShotAudioSource = oneShot;
        manager->sfxAudioSource = sfx;
        manager->musicAudioSource = music;
        manager->defaultButtonClickAudioClip = click;
        // RecentPeak reads this recording, so it has to be running before a test plays its first
        // sound.
        app->mixer().StartRecording();
    }

    // With playOnAwake off, a source sounds only when a test or the manager starts it, so a level
    // heard on its bus can be put down to that call.
    static AudioSource& MakeSource(engine::GameObject& root, const std::string& name) {
        auto& source = root.CreateChild(name).AddComponent<AudioSource>();
        source.playOnAwake = false;
        return source;
    }
    // The loudest the source was over the last `frames` frames.
    float RecentPeak(const AudioSource& source, int frames = 1) {
        // The window ends now and reaches back the given number of frames, less a microsecond.
        // That is far shorter than a sample (about 21 microseconds), and it keeps the window's
        // start just inside the wanted frames, so the end of the frame before does not count. The
        // result is a maximum: one loud sample in the window is enough to raise it.
        const double now = app->mixer().timeSeconds();
        return app->mixer()
            .recording()
            .Bus(source.mixerBus(), now - frames / 60.0 + 1e-6, now)
            .peak;
    }
    // Compares by identity, through the pointer each entry yields. The channel itself must exist,
    // because at() throws for a missing key; the tests that erase channels do not call this.
    bool Listed(EAudioChannelType type, const AudioSource* source) {
        const auto& listed = manager->channels.at(type).audioSources;
        return std::any_of(listed.begin(), listed.end(),
                           [source](const auto& entry) { return entry.Get() == source; });
    }
    // Replaces both channels with newly built ones, which also forgets the sources they had listed
    // and the volumes and mutes they had been given.
    void ResetChannels() {
        manager->channels.clear();
        for (const EAudioChannelType type : {EAudioChannelType::Music, EAudioChannelType::Sfx}) {
            manager->channels.emplace(type, AudioChannel(type));
        }
    }

public:  // the tables of cases below reach these through the fixture
    AudioManager* manager = nullptr;
    AudioSource* oneShot = nullptr;
    AudioSource* sfx = nullptr;
    AudioSource* music = nullptr;
    // Two frames long, so a voice started by mistake is still there after one frame and a proper
    // one has ended after three. At 0.1 two of them overlap to 0.2, which tells one play from two.
    const std::shared_ptr<const engine::AudioClip> click =
        MakeClip("click", 2 * FRAME, Constant(0.1f));
    // Two seconds rising from 0 to 1: the level heard says where in the clip a source is.
    const std::shared_ptr<const engine::AudioClip> ramp =
        MakeClip("ramp", 96000, Ramp(96000, 1.0f));
    // A constant level makes the peak a direct reading of the volume in force: 0.5 at full volume,
    // 0.25 at half, 0.125 at a quarter.
    const std::shared_ptr<const engine::AudioClip> theme = MakeClip("theme", 96000, Constant(0.5f));
};

// No frame is run between adding the manager and these checks, so the channels have to be in place
// by the time AddComponent returns.
TEST_F(AudioManagerTest, BothChannelsExistFromAwakeAtFullVolumeUnmuted) {
    for (const EAudioChannelType type : {EAudioChannelType::Music, EAudioChannelType::Sfx}) {
        // Stops the test here if the channel is missing, since at() on the next line would throw.
        ASSERT_EQ(manager->channels.count(type), 1u) << ToString(type);
        const AudioChannel& channel = manager->channels.at(type);
        EXPECT_EQ(channel.audioChannelType, type);
        EXPECT_FLOAT_EQ(manager->GetChannelVolume(type), 1.0f);
        EXPECT_FALSE(channel.IsMuted());
        EXPECT_FALSE(channel.IsPaused());
        EXPECT_TRUE(channel.audioSources.empty());
    }
    EXPECT_EQ(AudioManager::instance(), manager);
}

TEST_F(AudioManagerTest, MutedSfxDropsOneShotsButStartsPlayAudioMutedAndUnmutingIsHeardWhereItGot) {
    manager->MuteChannel(EAudioChannelType::Sfx, true);
    manager->PlayOneShot(click, EAudioChannelType::Sfx);
    manager->PlayOneShot(sfx, click, EAudioChannelType::Sfx);
    // One frame is enough to tell: the click lasts two, so a voice that had been started would
    // still be counted below.
    RunFrames(1);
    EXPECT_EQ(oneShot->voiceCount(), 0) << "a muted channel plays no one-shot at all";
    EXPECT_EQ(sfx->voiceCount(), 0);

    // Unlike a one-shot, a clip played through PlayAudio is started on a muted channel as well:
    // the source takes the clip, runs silently and can be heard later. The call returns the source
    // it used.
    EXPECT_EQ(manager->PlayAudio(sfx, ramp, EAudioChannelType::Sfx), sfx);
    EXPECT_EQ(sfx->clip, ramp);
    EXPECT_TRUE(sfx->isPlaying());
    EXPECT_TRUE(sfx->mute());
    RunFrames(30);
    EXPECT_EQ(RecentPeak(*sfx, 30), 0.0f);
    EXPECT_EQ(sfx->timeSamples(), 30 * FRAME) << "muted, it plays on";

    manager->MuteChannel(EAudioChannelType::Sfx, false);
    RunFrames(1);
    // After 31 frames the last sample heard has index 31 * 800 - 1 = 24799, and the ramp is at
    // 24799 / 96000, about 0.258, there. Had the clip started over on unmuting, the frame would
    // peak at 799 / 96000, about 0.008. The tolerance of 1e-4 is worth roughly ten samples of the
    // ramp.
    EXPECT_NEAR(RecentPeak(*sfx), (31.0f * FRAME - 1.0f) / 96000.0f, 1e-4f)
        << "heard where it has got to, not from the start";
    manager->PlayOneShot(click, EAudioChannelType::Sfx);
    RunFrames(1);
    EXPECT_FLOAT_EQ(RecentPeak(*oneShot), 0.1f);
}

TEST_F(AudioManagerTest, AChannelVolumeAppliesFromTheNextPlayAndPlayMusicWithAVolumeAtOnce) {
    struct Case {
        EAudioChannelType type;
        // A pointer to a fixture member, turned into the actual source with this->* inside the
        // loop, so a row can name its source without holding the object.
        AudioSource* AudioManagerTest::*source;
        std::function<void(AudioManager&, const std::shared_ptr<const engine::AudioClip>&)> play;
    };
    const Case cases[] = {
        {EAudioChannelType::Music, &AudioManagerTest::music,
         [](AudioManager& m, const auto& clip) { m.PlayMusic(clip); }},
        {EAudioChannelType::Sfx, &AudioManagerTest::sfx,
         [](AudioManager& m, const auto& clip) { m.PlaySfx(clip); }},
    };
    for (const Case& c : cases) {
        AudioSource& source = *(this->*c.source);
        manager->SetChannelVolume(c.type, 1.0f);
        c.play(*manager, theme);
        RunFrames(1);
        EXPECT_FLOAT_EQ(RecentPeak(source), 0.5f) << ToString(c.type);
        // Changed while the theme is playing. The five frames measured next lie wholly after this
        // call, so a volume applied at once would show there as a peak of 0.25 instead of 0.5.
        manager->SetChannelVolume(c.type, 0.5f);
        EXPECT_FLOAT_EQ(manager->GetChannelVolume(c.type), 0.5f);
        RunFrames(5);
        EXPECT_FLOAT_EQ(RecentPeak(source, 5), 0.5f)
            << ToString(c.type) << ": what plays keeps its volume";
        c.play(*manager, theme);
        RunFrames(1);
        EXPECT_FLOAT_EQ(RecentPeak(source), 0.25f)
            << ToString(c.type) << ": the next play takes it";
        // One frame into the new play the position is 800. A source that had merely gone on would
        // be at 5600 by now, after 1 + 5 + 1 frames.
        EXPECT_EQ(source.timeSamples(), FRAME) << "played again from the start";
    }

    // The theme's 0.5 times the volume of 0.25 gives the 0.125 expected below. The effects channel
    // still has the 0.5 that the second row of the loop left on it, which shows that the music
    // call did not touch it.
    manager->PlayMusic(theme, 0.25f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(RecentPeak(*music), 0.125f) << "PlayMusic with a volume sets it, then plays";
    EXPECT_FLOAT_EQ(manager->GetChannelVolume(EAudioChannelType::Music), 0.25f);
    EXPECT_FLOAT_EQ(manager->GetChannelVolume(EAudioChannelType::Sfx), 0.5f) << "channels apart";
}

TEST_F(AudioManagerTest, StopOnlyStopsWhatTheChannelStarted) {
    // Started on the source itself, behind the manager's back, so the channel never lists it. The
    // three stop calls that follow go in by source and channel, by the default effects source and
    // by one-shot source, and each has to leave it playing.
    sfx->clip = theme;
    sfx->Play();
    manager->StopAudio(sfx, EAudioChannelType::Sfx);
    manager->StopSfx();
    manager->StopOneShot(sfx);
    EXPECT_TRUE(sfx->isPlaying()) << "never played through the channel, so never stopped by it";
    EXPECT_FALSE(Listed(EAudioChannelType::Sfx, sfx));

    // From here the same source is played through the channel, twice, and must still take a single
    // entry in its list.
    manager->PlaySfx(theme);
    manager->PlaySfx(theme);
    EXPECT_EQ(manager->channels.at(EAudioChannelType::Sfx).audioSources.size(), 1u)
        << "listed once however often it plays";
    // Names a source that is listed, but on the other channel: a stop looks only at the list of
    // its own channel.
    manager->StopMusic(sfx);
    EXPECT_TRUE(sfx->isPlaying()) << "the music channel did not start it";
    // Now the channel did start the source, so the stop takes effect and also removes the entry.
    manager->StopSfx();
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_FALSE(Listed(EAudioChannelType::Sfx, sfx));

    EXPECT_EQ(manager->PlayMusic(theme), music);
    manager->StopMusic();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioManagerTest, ASourceThatEndsByItselfStaysListedSoALaterMuteReachesIt) {
    manager->PlaySfx(click);
    // The click lasts two frames, so the third runs past its end and the source stops without any
    // stop call. That is what separates this case from StopSfx, which removes the entry.
    RunFrames(3);
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_TRUE(Listed(EAudioChannelType::Sfx, sfx));
    // The mute reaches a source through the channel's list. It lands on this one, though silent at
    // the moment, only because the entry has outlived the clip.
    manager->MuteChannel(EAudioChannelType::Sfx, true);
    EXPECT_TRUE(sfx->mute());
}

TEST_F(AudioManagerTest, PausingAChannelHoldsItsSourcesAndResumingGoesOn) {
    manager->PlayMusic(ramp);
    RunFrames(10);
    AudioChannel& channel = manager->channels.at(EAudioChannelType::Music);
    // Pausing is done on the channel object itself, not through a call on the manager.
    channel.SetPause(true);
    RunFrames(10);
    EXPECT_TRUE(channel.IsPaused());
    EXPECT_FALSE(music->isPlaying());
    // isPlaying is false for a stopped source too, so the position is what shows a pause: it stays
    // at 10 * 800 = 8000 through ten more frames, and one frame after resuming it is 8800, not
    // 800.
    EXPECT_EQ(music->timeSamples(), 10 * FRAME);
    channel.SetPause(false);
    RunFrames(1);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->timeSamples(), 11 * FRAME);
}

TEST_F(AudioManagerTest, AMissingChannelLogsItsErrorLineAndPlaysNothing) {
    // Each row names the channel to take away, the call to make without it and the exact error
    // line. The calls get the fixture as an argument because the clips and sources they use are
    // its members.
    struct Case {
        EAudioChannelType missing;
        std::function<void(AudioManagerTest&)> call;
        std::string line;
    };
    // The line names the manager method that found the channel missing, not always the one called:
    // PlaySfx and PlayMusic report as PlayAudio, and StopSfx reports as StopAudio. Both forms of
    // PlayOneShot give the same line. Lines for plays end with the clip's name, those for mute and
    // stop do not.
    const Case cases[] = {
        {EAudioChannelType::Sfx,
         [](AudioManagerTest& t) { t.manager->PlayOneShot(t.click, EAudioChannelType::Sfx); },
         "AudioManager.PlayOneShot - audioChannel:Sfx not set! - clip:click"},
        {EAudioChannelType::Sfx,
         [](AudioManagerTest& t) {
             t.manager->PlayOneShot(t.sfx, t.click, EAudioChannelType::Sfx);
         },
         "AudioManager.PlayOneShot - audioChannel:Sfx not set! - clip:click"},
        {EAudioChannelType::Sfx,
         [](AudioManagerTest& t) { EXPECT_EQ(t.manager->PlaySfx(t.click), nullptr); },
         "AudioManager.PlayAudio - audioChannel:Sfx not set! - clip:click"},
        {EAudioChannelType::Music,
         [](AudioManagerTest& t) { EXPECT_EQ(t.manager->PlayMusic(t.theme, 0.3f), nullptr); },
         "AudioManager.PlayAudio - audioChannel:Music not set! - clip:theme"},
        {EAudioChannelType::Music,
         [](AudioManagerTest& t) { t.manager->MuteChannel(EAudioChannelType::Music, true); },
         "AudioManager.MuteChannel - audioChannel:Music not set!"},
        {EAudioChannelType::Sfx, [](AudioManagerTest& t) { t.manager->StopSfx(); },
         "AudioManager.StopAudio - audioChannel:Sfx not set!"},
        {EAudioChannelType::Music,
         [](AudioManagerTest& t) { t.manager->StopAudio(t.music, EAudioChannelType::Music); },
         "AudioManager.StopAudio - audioChannel:Music not set!"},
    };
    for (const Case& c : cases) {
        // The row before took a channel away, so both are built anew and then just the one under
        // test is erased.
        ResetChannels();
        manager->channels.erase(c.missing);
        // Made anew for each row and after the erase, so it holds only what the call and the frame
        // after it log.
        engine::LogCapture log;
        c.call(*this);
        RunFrames(1);
        const auto entries = log.Entries();
        // Exactly one entry also covers PlayMusic with a volume: setting the volume of the absent
        // channel must add no line of its own to the one from playing.
        ASSERT_EQ(entries.size(), 1u) << c.line;
        EXPECT_EQ(entries[0].level, engine::LogLevel::Error);
        EXPECT_EQ(entries[0].message, c.line);
        for (const AudioSource* source : {oneShot, sfx, music}) {
            EXPECT_EQ(source->voiceCount(), 0) << c.line;
        }
    }

    engine::LogCapture log;
    manager->channels.clear();
    manager->SetChannelVolume(EAudioChannelType::Music, 0.2f);
    // Reading the volume of a missing channel gives the default of 1, not the 0.2 just offered, so
    // the value set is dropped and not kept for a channel made later.
    EXPECT_FLOAT_EQ(manager->GetChannelVolume(EAudioChannelType::Music), 1.0f);
    EXPECT_TRUE(log.Entries().empty()) << "volumes of a missing channel are silent";
}

TEST_F(AudioManagerTest, PlayAudioClipPlaysItsClipAsAOneShotEffect) {
    // The cue sits on an object with no source of its own: what it plays comes out of the
    // manager's one-shot source, so that is where the test listens.
    auto& cue = scenes().CreateGameObject("Cue").AddComponent<PlayAudioClip>();
    cue.Play();
    RunFrames(1);
    EXPECT_EQ(RecentPeak(*oneShot), 0.0f) << "no clip, no sound";
    cue.audioClip = click;
    cue.Play();
    cue.Play();
    RunFrames(1);
    EXPECT_FLOAT_EQ(RecentPeak(*oneShot), 0.2f) << "two overlapping one-shots";
    manager->MuteChannel(EAudioChannelType::Sfx, true);
    cue.Play();
    // The two earlier clicks still have one frame to run. RecentPeak looks at the second frame
    // only, when they are over, so a sound there could come only from the cue played under the
    // mute.
    RunFrames(2);
    EXPECT_EQ(RecentPeak(*oneShot), 0.0f);
}

// Buttons made in code, selected through the event system the way a press selects them.
class DefaultClickTest : public AudioManagerTest {
protected:
    // Three kinds of object to select: a button without a click sound, a button that brings its
    // own, and an object that is not a button at all.
    void SetUp() override {
        AudioManagerTest::SetUp();
        scenes().CreateGameObject("Events").AddComponent<engine::EventSystem>();
        plain = &scenes().CreateGameObject("Plain");
        plain->AddComponent<engine::Button>();
        authored = &scenes().CreateGameObject("Authored");
        authored->AddComponent<engine::Button>();
        authored->AddComponent<PlayAudioClip>().audioClip = chime;
        label = &scenes().CreateGameObject("Label");
    }
    // The frame after the selection gives the manager its turn to react, so callers can check the
    // outcome at once.
    void Select(engine::GameObject* object) {
        engine::EventSystem::current()->SetSelectedGameObject(object);
        RunFrames(1);
    }
    static std::size_t ClickSounds(const engine::GameObject& object) {
        return object.GetComponents<PlayAudioClip>().size();
    }
    // The object must have a Button, since the result of GetComponent is used without a check.
    // That is why the steps below count listeners on the two buttons and not on the label.
    static std::size_t Listeners(const engine::GameObject& object) {
        return object.GetComponent<engine::Button>()->onClick.listenerCount();
    }

public:  // the table of steps reaches these through the fixture
    const std::shared_ptr<const engine::AudioClip> chime =
        MakeClip("chime", 2 * FRAME, Constant(0.3f));
    engine::GameObject* plain = nullptr;
    engine::GameObject* authored = nullptr;
    engine::GameObject* label = nullptr;
};

TEST_F(DefaultClickTest, AButtonGetsTheDefaultClickOnceAndNeverOverAnAuthoredOne) {
    // The steps are not independent: each goes on from the selection and the components the one
    // before left behind, so their order matters.
    struct Step {
        const char* name;
        engine::GameObject* DefaultClickTest::*select;  // nullptr member: select nothing
        engine::GameObject* DefaultClickTest::*expectedLast;
        std::size_t plainListeners;
    };
    const Step steps[] = {
        {"first selection", &DefaultClickTest::plain, &DefaultClickTest::plain, 1},
        {"the same again", &DefaultClickTest::plain, &DefaultClickTest::plain, 1},
        {"nothing", nullptr, &DefaultClickTest::plain, 1},
        {"not a button", &DefaultClickTest::label, &DefaultClickTest::label, 1},
        {"an authored click", &DefaultClickTest::authored, &DefaultClickTest::authored, 1},
        {"back to the first", &DefaultClickTest::plain, &DefaultClickTest::plain, 1},
    };
    for (const Step& step : steps) {
        Select(step.select != nullptr ? this->*step.select : nullptr);
        // Selecting nothing leaves the last selected object as it was, whereas an object that is
        // not a button does replace it.
        EXPECT_EQ(manager->lastSelectedGameObject.Get(), this->*step.expectedLast) << step.name;
        // The count must stay at one even in the last step. By then the last selected object is
        // the authored button, so a check for the same object again would not be enough to prevent
        // a second click sound on the plain one.
        EXPECT_EQ(ClickSounds(*plain), 1u) << step.name;
        EXPECT_EQ(Listeners(*plain), step.plainListeners) << step.name;
        EXPECT_EQ(ClickSounds(*authored), 1u) << step.name;
        // The authored sound is not hooked to onClick in this test, so zero listeners shows that
        // the manager adds neither a component nor a listener to such a button.
        EXPECT_EQ(Listeners(*authored), 0u) << step.name << ": the authored click wins";
        EXPECT_EQ(ClickSounds(*label), 0u) << step.name;
    }
    EXPECT_EQ(plain->GetComponent<PlayAudioClip>()->audioClip, click);
    EXPECT_EQ(authored->GetComponent<PlayAudioClip>()->audioClip, chime);

    // Goes through onClick, so it proves that the added listener really plays the added clip. The
    // level of 0.1 is the default click's; the chime would give 0.3.
    plain->GetComponent<engine::Button>()->Click();
    RunFrames(1);
    EXPECT_FLOAT_EQ(RecentPeak(*oneShot), 0.1f) << "the default click sounds on the click";
}

// The manager as the Init scene authors it, and a real press and release on a button.
class AuthoredAudioManagerTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        folder = std::filesystem::path(::testing::TempDir()) / "tarnwick_audio_manager";
        // Clears whatever an interrupted earlier run may have left, so the sound written next is
        // the only one in the folder.
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(testing::WriteSound(folder / "audio/sfx/click.wav", testing::WAV_16, 1, 48000,
                                        2400, Constant(0.25f)));
        engine::Resources::SetRoot(folder);
        engine::Screen::SetSize(1920, 1080);
        auto& registry = engine::ComponentRegistry::Instance();
        engine::RegisterPlatformComponents(registry);
        RegisterServicesComponents(registry);
        RegisterServicesComponents(registry);
    }
    // The engine goes down first, while the files and the cached clips its objects may use are
    // still there; then the cache is emptied and the folder deleted.
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Resources::ClearCache();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(AuthoredAudioManagerTest, APressSelectsTheButtonAndItsClickSoundsTheDefaultClick) {
    const auto parsed = engine::ObjectTemplate::Parse("inline.xml", R"xml(<scene>
  <object name="Audio">
    <AudioManager oneShotAudioSource="OneShot" sfxAudioSource="Sfx" musicAudioSource="Music"
                  defaultButtonClickAudioClip="audio/sfx/click"/>
    <object name="OneShot"><AudioSource playOnAwake="false" volume="0.5"/></object>
    <object name="Sfx"><AudioSource playOnAwake="false"/></object>
    <object name="Music"><AudioSource playOnAwake="false" loop="true"/></object>
  </object>
  <object name="Events"><EventSystem/></object>
  <object name="Canvas">
    <RectTransform/><Canvas/><CanvasScaler/>
    <object name="Play"><RectTransform size="400,200"/><Image/><Button/></object>
  </object>
</scene>)xml",
                                                      engine::ObjectTemplate::Kind::Scene);
    engine::Scene& scene = scenes().CreateScene("Init");
    // The template is built in the staging scene, and each root it returns (Audio, Events and
    // Canvas) is then moved to the Init scene.
    for (engine::GameObject* root : parsed->Build(scenes().StagingScene())) {
        scenes().MoveGameObjectToScene(*root, scene);
    }
    app->mixer().StartRecording();
    RunFrames(1);
    AudioManager* manager = AudioManager::instance();
    ASSERT_NE(manager, nullptr);
    // Both were authored as plain strings, an object's name and a resource path without an
    // extension, and must have been resolved to a source and a clip by now.
    ASSERT_TRUE(manager->oneShotAudioSource && manager->defaultButtonClickAudioClip);
    EXPECT_EQ(manager->defaultButtonClickAudioClip->name(), "click");

    // The middle of the 1920 by 1080 screen, where the Play button lies, as it is given a size but
    // no offset.
    const engine::Vector2 center{960.0f, 540.0f};
    // Press and release are a frame apart. The press selects the button, and the manager can then
    // attach the default click before the release sets off the button's own click.
    engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, center, 0});
    RunFrames(1);
    engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, center, 0});
    RunFrames(1);
    const double now = app->mixer().timeSeconds();
    // The window of 0.01 seconds fits inside the last frame, which is about 0.0167 long. The
    // clip's 0.25 times the source's authored volume of 0.5 gives 0.125.
    EXPECT_FLOAT_EQ(
        app->mixer().recording().Bus(manager->oneShotAudioSource->mixerBus(), now - 0.01, now).peak,
        0.125f)
        << "the click, at the one-shot source's own volume, in the frame of the release";
}

}  // namespace
}  // namespace tarnwick
