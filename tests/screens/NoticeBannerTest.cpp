// The notice of the game's own first scene over the game screen, with the scene flow held (so
// nothing covers the screen): notices come one at a time in the order asked, an id showing or
// waiting is not queued again, each fades in, stays for its time in frames and fades out, the one
// showing follows a change of language, a tap on it puts it away for the next one, and a tap
// beside it reaches the screen under it. That its time waits for an uncovered menu or game is
// shown through the real scene flow in tests/e2e/ProfileNoticeTest.

#include "content/LocalizationXmlModel.h"
#include "content/XmlModelManager.h"
#include "foundation/EventMessageManager.h"
#include "platform/ui/Graphic.h"
#include "screens/AdvisorEntry.h"
#include "screens/AdvisorEntryEnterCompletedEvent.h"
#include "screens/AdvisorSelectedEvent.h"
#include "screens/AdvisorsManager.h"
#include "screens/AdvisorsMenu.h"
#include "screens/NoticeBanner.h"
#include "screens/ScreensFixture.h"
#include "services/LanguageSelectedEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tarnwick {
namespace {

constexpr const char* SAVE_FAILED = GameManager::SAVE_FAILED_NOTICE_ID;
constexpr const char* RESTORED = GameManager::PROFILE_RESTORED_NOTICE_ID;
constexpr const char* RESET = GameManager::PROFILE_RESET_NOTICE_ID;
constexpr const char* BOX = "InitSceneRoot/NoticeBanner/Box";
constexpr const char* BOX_TEXT = "InitSceneRoot/NoticeBanner/Box/Message";

class NoticeBannerTest : public testing::ScreensFixture {
protected:
    NoticeBannerTest() { languageId = "English"; }

    NoticeBanner& Banner() { return *manager().noticeBanner.Get(); }
    std::string ShownText() { return TextOf(Find(BOX_TEXT)); }
    bool BoxShown() { return Find(BOX).activeInHierarchy(); }
    // The alpha the box is drawn with; its graphics are authored opaque and fade together.
    float Opacity() {
        const float box = Find(BOX).GetComponent<engine::Graphic>()->color().a;
        EXPECT_FLOAT_EQ(Find(BOX_TEXT).GetComponent<engine::Graphic>()->color().a, box);
        return box;
    }
    // The frames of one notice's time, at the virtual clock's sixty frames a second.
    int FramesShown() { return static_cast<int>(std::lround(Banner().displaySeconds * 60.0f)); }
    // Runs until the notice `id` has gone, at most a few frames; how many it took.
    int FramesUntilGone(const char* id) {
        int frames = 0;
        while (Banner().ShowingLocalizationId() == id && frames < 4) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(NoticeBannerTest, NoticesComeOneAtATimeInOrderEachOnlyOnceForItsTime) {
    ASSERT_NE(manager().noticeBanner.Get(), nullptr);
    EXPECT_FALSE(Banner().IsShowing());
    EXPECT_FALSE(BoxShown());

    Banner().Show(SAVE_FAILED);
    Banner().Show(RESTORED);
    Banner().Show(SAVE_FAILED);  // showing
    Banner().Show(RESTORED);     // waiting
    Banner().Show(RESET);

    for (const char* expected : {SAVE_FAILED, RESTORED, RESET}) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(Banner().ShowingLocalizationId(), expected);
        EXPECT_TRUE(BoxShown());
        EXPECT_EQ(ShownText(), Localized(expected));
        RunFrames(FramesShown() - 2);
        EXPECT_EQ(Banner().ShowingLocalizationId(), expected) << "still within its time";
        EXPECT_GT(FramesUntilGone(expected), 0);
        EXPECT_NE(Banner().ShowingLocalizationId(), expected) << "gone once its time is up";
    }
    EXPECT_FALSE(Banner().IsShowing()) << "each notice came once";
    EXPECT_FALSE(BoxShown());

    Banner().Show(SAVE_FAILED);
    EXPECT_EQ(Banner().ShowingLocalizationId(), SAVE_FAILED) << "a notice gone can come again";
}

TEST_F(NoticeBannerTest, ANoticeFadesInStaysAndFadesOut) {
    Banner().Show(SAVE_FAILED);
    RunFrames(1);
    const float first = Opacity();
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 1.0f) << "fading in";
    RunFrames(FramesShown() / 2);
    EXPECT_FLOAT_EQ(Opacity(), 1.0f) << "faded in by the middle of its time";
    RunFrames(FramesShown() / 2 - 4);
    EXPECT_TRUE(Banner().IsShowing());
    EXPECT_LT(Opacity(), 1.0f) << "fading out";

    // A notice after it fades in afresh.
    Banner().Hide();
    Banner().Show(RESET);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Opacity(), first);
}

TEST_F(NoticeBannerTest, TheNoticeShowingFollowsTheLanguage) {
    Banner().Show(RESET);
    EXPECT_EQ(ShownText(), Localized(RESET));
    for (const char* language : {"French", "Arabic"}) {
        SCOPED_TRACE(language);
        const std::string before = ShownText();
        const auto record = LocalizationManager::instance()->FindLocalizationXmlModelWithLanguageId(
            std::string(language));
        ASSERT_NE(record, nullptr);

        Messages::Broadcast(nullptr, LanguageSelectedEvent::CreateInstance(record));
        RunFrames(2);  // the choice is taken at one pump, the change announced at the next

        EXPECT_EQ(manager().localPlayer->GetLanguageId(), std::optional<std::string>(language));
        EXPECT_EQ(ShownText(), Localized(RESET));
        EXPECT_NE(ShownText(), before);
    }
}

TEST_F(NoticeBannerTest, ATapOnTheNoticePutsItAwayAndATapBesideItReachesTheScreen) {
    StartGame();
    testing::EventRecorder<AdvisorEntryEnterCompletedEvent> entered;
    testing::EventRecorder<AdvisorSelectedEvent> selected;
    AdvisorsManager::instance()->ShowAdvisors(Advisors({2004, 2005, 2003}));
    ASSERT_TRUE(RunUntil([&] { return entered.received.size() == 3; }));
    Banner().Show(SAVE_FAILED);
    Banner().Show(RESTORED);

    Tap(Find(BOX));
    EXPECT_EQ(Banner().ShowingLocalizationId(), RESTORED) << "the next one follows at once";
    EXPECT_EQ(ShownText(), Localized(RESTORED));

    const AdvisorsMenu& menu =
        *Find("MainSceneRoot/UIMainCanvas/AdvisorsMenu").GetComponent<AdvisorsMenu>();
    AdvisorEntry* card = (*menu.currentAdvisorEntries)[0].Get();
    Tap(card->gameObject());
    RunFrames(1);
    ASSERT_EQ(selected.received.size(), 1u) << "the card under the screen took the tap";
    EXPECT_EQ(selected.received[0]->advisorEntrySelected.Get(), card);
    EXPECT_EQ(Banner().ShowingLocalizationId(), RESTORED) << "and the notice stayed";

    Tap(Find(BOX));
    EXPECT_FALSE(Banner().IsShowing());
    EXPECT_FALSE(BoxShown());
}

}  // namespace
}  // namespace tarnwick
