// The recipe gallery from its data alone: an animation event starts the card's recipe, which
// scales and fades the card in, waits, sends it away and starts over; a pooled entry comes and
// goes, reusing the same instance.

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "services/PooledEntryCycle.h"
#include "shell/ComponentRegistration.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace tarnwick {
namespace {

class RecipeGalleryTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterAllComponents(engine::ComponentRegistry::Instance());
        engine::Resources::SetRoot(TARNWICK_GAME_DATA);
        scenes().LoadScene("RecipeGallery");
        card = scenes().FindGameObject("RecipeCanvas/Stage/Card");
        ASSERT_NE(card, nullptr);
    }
    engine::GameObject* card = nullptr;
};

TEST_F(RecipeGalleryTest, TheCardEntersWaitsLeavesAndComesBack) {
    EXPECT_FALSE(card->activeSelf());
    // Watch three seconds: the card must appear faded out and small, reach full opacity and
    // size, and disappear again, then reappear.
    bool sawSmallAndClear = false;
    bool sawWholeAndOpaque = false;
    int appearances = 0;
    bool wasActive = false;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        RunFrames(1);
        const bool active = card->activeSelf();
        if (active && !wasActive) {
            ++appearances;
        }
        wasActive = active;
        if (!active) {
            continue;
        }
        const float alpha = card->GetComponent<engine::Image>()->color().a;
        const float scale = card->transform().localScale().x;
        sawSmallAndClear = sawSmallAndClear || (alpha < 0.2f && scale < 0.75f);
        sawWholeAndOpaque = sawWholeAndOpaque || (alpha == 1.0f && scale == 1.0f);
    }
    EXPECT_TRUE(sawSmallAndClear);
    EXPECT_TRUE(sawWholeAndOpaque);
    EXPECT_GE(appearances, 2) << "the loop brings the card back";
    EXPECT_TRUE(app->caughtExceptions().empty());
}

TEST_F(RecipeGalleryTest, ThePooledEntryComesAndGoesAsTheSameInstance) {
    auto* cycle =
        scenes().FindGameObject("RecipeCanvas/PoolArea")->GetComponent<PooledEntryCycle>();
    std::set<const engine::GameObject*> instances;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        RunFrames(1);
        if (const engine::GameObject* shown = cycle->shown()) {
            instances.insert(shown);
            EXPECT_TRUE(shown->activeSelf());
            EXPECT_EQ(shown->parent()->name(), "PoolArea");
        }
    }
    EXPECT_GE(cycle->cycles(), 3);
    EXPECT_EQ(instances.size(), 1u) << "every showing after the first reuses the parked instance";
}

}  // namespace
}  // namespace tarnwick
