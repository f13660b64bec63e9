// The game's own data through the game's own start-up: the Init scene loads, its content loader
// reads every document, and the records the code relies on are there in load order.

#include "content/AdvisorXmlModel.h"
#include "content/GamePhaseXmlModel.h"
#include "content/LocalizationXmlModel.h"
#include "content/XmlModelManager.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "shell/ComponentRegistration.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

class BootTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterAllComponents(engine::ComponentRegistry::Instance());
        engine::Resources::SetRoot(TARNWICK_GAME_DATA);
    }
};

TEST_F(BootTest, InitSceneLoadsEveryContentDocument) {
    scenes().LoadScene("Init");
    RunFrames(2);
    EXPECT_TRUE(app->caughtExceptions().empty());

    const XmlModelManager& registry = XmlModelManager::instance();
    const auto advisors = registry.FindModels<AdvisorXmlModel>();
    ASSERT_EQ(advisors.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(advisors[static_cast<std::size_t>(i)]->id, 2001 + i);
    }
    EXPECT_NE(registry.FindModel<GamePhaseXmlModel>(0), nullptr);
    EXPECT_EQ(registry.FindModel<GamePhaseXmlModel>(0)->nextPhaseId, 1);
    EXPECT_EQ(registry.FindModel<LocalizationXmlModel>()->languageId, "Spanish")
        << "Spanish is the first language offered";
}

}  // namespace
}  // namespace tarnwick
