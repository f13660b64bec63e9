// The notice panel of the game's own first scene: notices come one at a time in the order asked,
// each only once while it is up or waiting, fade in and out over their time, take no taps, and a
// notice on screen is written again when the player changes the language.

#include "content/LocalizationXmlModel.h"
#include "content/XmlModelManager.h"
#include "foundation/EventMessageManager.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "services/LanguageSelectedEvent.h"
#include "services/LocalizationManager.h"
#include "shell/ComponentRegistration.h"
#include "shell/GameManager.h"
#include "shell/NoticePanel.h"
#include "support/EngineFixture.h"
#include "support/TestDataFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tarnwick {
namespace {

constexpr const char* OTHER_NOTICE_ID = "OkText";

class NoticePanelTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterAllComponents(engine::ComponentRegistry::Instance());
        engine::Resources::SetRoot(TARNWICK_GAME_DATA);
        scenes().LoadScene("Init");
        scenes().FindGameObject("ScenesFlowManager")->SetActive(false);
        RunFrames(1);
        ASSERT_NE(NoticePanel::instance(), nullptr);
    }

    NoticePanel& Notices() const { return *NoticePanel::instance(); }
    // Frames of the virtual clock a notice stays up.
    int ShownFrames() const { return static_cast<int>(Notices().shownSeconds * 60.0f) + 1; }
    float Opacity() const {
        return Notices().notice->GetComponentsInChildren<engine::Graphic>().front()->tint().a;
    }
    std::string ShownText() const { return Notices().noticeText->text(); }

    testing::TestDataFolder dataFolder{"tarnwick-notice"};
};

TEST_F(NoticePanelTest, NoticesComeOneAtATimeInOrderEachOnlyOnce) {
    Notices().Show(GameManager::SAVE_FAILED_NOTICE_ID);
    Notices().Show(OTHER_NOTICE_ID);
    Notices().Show(GameManager::SAVE_FAILED_NOTICE_ID);
    Notices().Show(OTHER_NOTICE_ID);

    EXPECT_EQ(Notices().CurrentNotice(), GameManager::SAVE_FAILED_NOTICE_ID);
    EXPECT_TRUE(Notices().notice->activeInHierarchy());
    EXPECT_EQ(ShownText(), LocalizationManager::instance()->GetText(
                               std::string(GameManager::SAVE_FAILED_NOTICE_ID)));
    RunFrames(ShownFrames() / 2);
    EXPECT_FLOAT_EQ(Opacity(), 1.0f) << "faded in by the middle of its time";
    for (engine::Graphic* graphic :
         Notices().notice->GetComponentsInChildren<engine::Graphic>(true)) {
        EXPECT_FALSE(graphic->raycastTarget) << graphic->gameObject().name();
    }

    RunFrames(ShownFrames() - ShownFrames() / 2);
    EXPECT_EQ(Notices().CurrentNotice(), OTHER_NOTICE_ID);
    EXPECT_EQ(ShownText(), LocalizationManager::instance()->GetText(std::string(OTHER_NOTICE_ID)));

    RunFrames(ShownFrames());
    EXPECT_FALSE(Notices().CurrentNotice().has_value()) << "each notice came once";
    EXPECT_FALSE(Notices().notice->activeInHierarchy());
}

TEST_F(NoticePanelTest, ANoticeOnScreenFollowsAChangeOfLanguage) {
    Notices().Show(GameManager::SAVE_FAILED_NOTICE_ID);
    const std::string before = ShownText();
    const auto arabic = LocalizationManager::instance()->FindLocalizationXmlModelWithLanguageId(
        std::string("Arabic"));
    ASSERT_NE(arabic, nullptr);

    Messages::Broadcast(nullptr, LanguageSelectedEvent::CreateInstance(arabic));
    RunFrames(2);  // the choice is taken at one pump, the change announced at the next

    EXPECT_NE(ShownText(), before);
    EXPECT_EQ(ShownText(), LocalizationManager::instance()->GetText(
                               std::string(GameManager::SAVE_FAILED_NOTICE_ID)));
}

}  // namespace
}  // namespace tarnwick
