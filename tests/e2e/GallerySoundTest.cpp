// The galleries heard through the mixer's recording in virtual time. The engine gallery holds
// engine components only, so its buttons click and its theme loops on sources of its own; the
// recipe gallery plays through the audio manager: the theme on the music channel, the card's
// entrance sound on the sound-effect channel, silent when muted.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "services/AudioManager.h"
#include "shell/ComponentRegistration.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tarnwick {
namespace {

// Converts frame counts to the mixer's seconds when picking a stretch of the recording.
constexpr double FRAME_SECONDS = 1.0 / 60.0;

class GallerySoundTest : public testing::EngineFixture {
protected:
    void Load(const std::string& scene) {
        RegisterAllComponents(engine::ComponentRegistry::Instance());
        engine::Resources::SetRoot(TARNWICK_GAME_DATA);
        // Recording starts before the scene loads, so a sound made in the very first frame is
        // captured too.
        app->mixer().StartRecording();
        scenes().LoadScene(scene);
        RunFrames(1);
    }
    void LoadManaged(const std::string& scene) {
        Load(scene);
        // Fetched after the load because the manager arrives with the scene.
        manager = AudioManager::instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->oneShotAudioSource && manager->musicAudioSource);
    }
    const engine::AudioSource& SourceAt(const std::string& path) {
        const engine::GameObject* object = scenes().FindGameObject(path);
        if (object == nullptr || object->GetComponent<engine::AudioSource>() == nullptr) {
            // A function returning a reference cannot use ASSERT, so a wrong path throws, which
            // gtest reports as a failure.
            throw std::logic_error("no audio source at " + path);
        }
        return *object->GetComponent<engine::AudioSource>();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Cleared last, so no resource cached by one test is carried into the next.
        engine::Resources::ClearCache();
    }

    // The loudest a source was over the last `frames` frames.
    float Recent(const engine::AudioSource& source, int frames) const {
        // The window ends now and starts `frames` frames back, plus a microsecond to keep out the
        // edge of the frame before. At 2 s with 3 frames it runs from 1.950001 to 2. The peak is
        // that of the source's bus, so anything else on the bus counts too.
        const double now = app->mixer().timeSeconds();
        return app->mixer()
            .recording()
            .Bus(source.mixerBus(), now - frames * FRAME_SECONDS + 1e-6, now)
            .peak;
    }
    // This and Music read through the manager, so they need LoadManaged to have run.
    float Clicks(int frames) const { return Recent(*manager->oneShotAudioSource, frames); }
    float Music(int frames) const { return Recent(*manager->musicAudioSource, frames); }

    void Tap(const std::string& path) {
        const engine::GameObject* object = scenes().FindGameObject(path);
        ASSERT_NE(object, nullptr) << path;
        const engine::Vector2 at = engine::UiSystem::ScreenCenterOf(*object);
        // Press and release fall in separate frames, so a tap takes two frames, which the windows
        // measured after it must include.
        engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, at, 0});
        RunFrames(1);
        engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, at, 0});
        RunFrames(1);
    }

    // Stays null when a test uses plain Load.
    AudioManager* manager = nullptr;
};

TEST_F(GallerySoundTest, TheEngineGalleryClicksOnlyWhenTappedOverItsLoopingTheme) {
    Load("Gallery");
    const engine::AudioSource& click = SourceAt("GallerySound/Click");
    const engine::AudioSource& music = SourceAt("GallerySound/Music");
    RunFrames(60);
    // The one frame from Load plus these 60 make 61, so the window reaches back to the start of
    // the scene.
    EXPECT_EQ(Recent(click, 61), 0.0f) << "nothing clicks before a tap";
    EXPECT_GT(Recent(music, 60), 0.01f);

    Tap("GalleryCanvas/Panel/Buttons/One");
    RunFrames(3);
    // Two frames of tap and three more make five: the window opens with the press.
    EXPECT_GT(Recent(click, 5), 0.01f);
    RunFrames(30);
    // The last 20 of 30 frames leave the click ten frames to die away; a repeating click would
    // still be heard.
    EXPECT_EQ(Recent(click, 20), 0.0f) << "one click per tap";
    Tap("GalleryCanvas/Panel/Buttons/Five");
    RunFrames(3);
    EXPECT_EQ(Recent(click, 5), 0.0f) << "a disabled button does not click";

    ASSERT_TRUE(music.clip);
    // 101 frames have already run by now, so adding the clip's full length carries the theme past
    // its end even with the fraction cut off.
    RunFrames(static_cast<int>(music.clip->length() * 60.0));
    EXPECT_TRUE(music.isPlaying()) << "past its length, the theme has started over";
    EXPECT_GT(Recent(music, 60), 0.01f);
}

TEST_F(GallerySoundTest, TheMenuThemeLoopsOnTheMusicChannel) {
    LoadManaged("RecipeGallery");
    const engine::AudioSource& music = *manager->musicAudioSource;
    RunFrames(120);
    ASSERT_TRUE(music.clip);
    EXPECT_EQ(music.clip->name(), "menu");
    EXPECT_GT(Music(120), 0.01f);

    manager->MuteChannel(EAudioChannelType::Music, true);
    RunFrames(30);
    // One frame fewer than was run, which leaves out the frame in which the mute takes hold.
    EXPECT_EQ(Music(29), 0.0f) << "the channel's mute reaches the theme";
    manager->MuteChannel(EAudioChannelType::Music, false);

    // 151 frames have run, muted ones included, and this adds the clip's length less 30, ending
    // about 121 frames past the end. A 10 s clip gives 570 more, 721 in all, so the theme stands
    // near 2 s, under the limit of 3 below.
    const int toTheEnd = static_cast<int>(music.clip->length() * 60.0) + 120 - 150;
    RunFrames(toTheEnd);
    EXPECT_TRUE(music.isPlaying()) << "past its length, the theme has started over";
    EXPECT_LT(music.time(), 3.0f);
    EXPECT_GT(Music(60), 0.01f);
}

TEST_F(GallerySoundTest, TheCardSoundsEachTimeItEntersUnlessTheSfxChannelIsMuted) {
    LoadManaged("RecipeGallery");
    const engine::GameObject* card = scenes().FindGameObject("RecipeCanvas/Stage/Card");
    ASSERT_NE(card, nullptr);
    int entrances = 0;
    int heardEntrances = 0;
    // Taken from the card's present state, so a card already showing at the start is not counted
    // as an entrance.
    bool wasActive = card->activeSelf();
    for (int frame = 0; frame < 60 * 8; ++frame) {
        if (frame == 60 * 5) {
            manager->MuteChannel(EAudioChannelType::Sfx, true);
            // The counts start over, so the closing checks speak of muted entrances alone.
            entrances = heardEntrances = 0;
        }
        RunFrames(1);
        const bool entered = card->activeSelf() && !wasActive;
        wasActive = card->activeSelf();
        if (!entered) {
            // Checked only until the first entrance, since afterwards the tail of a sound may
            // still be ringing.
            if (frame < 60 * 5 && entrances == 0) {
                EXPECT_EQ(Clicks(1), 0.0f) << "silence before the card first enters";
            }
            continue;
        }
        ++entrances;
        // The entering frame and these three fill the four-frame window. The loop counter moves on
        // by the same three to stay in step with the frames run.
        RunFrames(3);
        frame += 3;
        heardEntrances += Clicks(4) > 0.01f ? 1 : 0;
        if (frame < 60 * 5) {
            EXPECT_EQ(heardEntrances, entrances) << "entrance " << entrances;
        }
    }
    // Without at least one entrance, hearing none would prove nothing about the mute.
    EXPECT_GE(entrances, 1) << "the card came in again while muted";
    EXPECT_EQ(heardEntrances, 0) << "muted, the entrance is silent";
    // Muting the effects must leave the music channel audible.
    EXPECT_GT(Music(60), 0.01f);
}

}  // namespace
}  // namespace tarnwick
