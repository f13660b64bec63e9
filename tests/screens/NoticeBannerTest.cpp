// The notice banner of the first scene: notices asked for while one shows follow it in order (the
// same one never twice in a row), each stays for its time in frames and then leaves, and the one
// showing follows a change of language.

#include "content/LocalizationXmlModel.h"
#include "content/XmlModelManager.h"
#include "foundation/EventMessageManager.h"
#include "screens/NoticeBanner.h"
#include "screens/ScreensFixture.h"
#include "services/LanguageSelectedEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

constexpr const char* RESTORED = GameManager::PROFILE_RESTORED_NOTICE_ID;
constexpr const char* RESET = GameManager::PROFILE_RESET_NOTICE_ID;

class NoticeBannerTest : public testing::ScreensFixture {
protected:
    NoticeBannerTest() { languageId = "English"; }

    NoticeBanner& Banner() { return *manager().noticeBanner.Get(); }
    std::string ShownText() { return TextOf(Find("InitSceneRoot/NoticeBanner/Strip/Message")); }
    bool StripShown() { return Find("InitSceneRoot/NoticeBanner/Strip").activeInHierarchy(); }
    static std::string Localized(const char* id) {
        return LocalizationManager::instance()->GetText(std::string(id)).value_or("");
    }
    // The frames of one notice's time, at the virtual clock's sixty frames a second.
    int FramesShown() { return static_cast<int>(std::lround(Banner().displaySeconds * 60.0f)); }
};

TEST_F(NoticeBannerTest, NoticesFollowOneAnotherEachForItsTime) {
    ASSERT_NE(manager().noticeBanner.Get(), nullptr);
    EXPECT_FALSE(Banner().IsShowing());
    EXPECT_FALSE(StripShown());

    Banner().Show(RESTORED);
    Banner().Show(RESET);
    Banner().Show(RESET);
    Banner().Show(RESTORED);

    for (const char* expected : {RESTORED, RESET, RESTORED}) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(Banner().ShowingLocalizationId(), expected);
        EXPECT_TRUE(StripShown());
        EXPECT_EQ(ShownText(), Localized(expected));
        RunFrames(FramesShown() - 2);
        EXPECT_EQ(Banner().ShowingLocalizationId(), expected) << "still within its time";
        int frames = 0;
        while (Banner().ShowingLocalizationId() == expected && frames < 4) {
            RunFrames(1);
            ++frames;
        }
        EXPECT_NE(Banner().ShowingLocalizationId(), expected) << "gone once its time is up";
    }
    EXPECT_FALSE(Banner().IsShowing());
    EXPECT_FALSE(StripShown());
}

TEST_F(NoticeBannerTest, TheNoticeShowingFollowsTheLanguage) {
    Banner().Show(RESET);
    EXPECT_EQ(ShownText(), Localized(RESET));
    const std::string english = ShownText();

    Messages::Broadcast(nullptr,
                        LanguageSelectedEvent::CreateInstance(
                            XmlModelManager::instance().FindModel<LocalizationXmlModel>(12)));
    RunFrames(2);

    EXPECT_EQ(manager().localPlayer->GetLanguageId(), std::optional<std::string>("French"));
    EXPECT_EQ(ShownText(), Localized(RESET));
    EXPECT_NE(ShownText(), english);
}

}  // namespace
}  // namespace tarnwick
