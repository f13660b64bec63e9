#include "screens/SwipeRule.h"

#include <gtest/gtest.h>

#include <optional>

namespace tarnwick {
namespace {

constexpr float WIDTH = 800.0f;

struct SwipeCase {
    const char* name = "";
    float offset = 0.0f;
    float velocity = 0.0f;
    bool rightToLeft = false;
    std::optional<std::size_t> option;
};

// Offsets and speeds in the card's units, screen right positive; the card is 800 wide, so a
// quarter is 200 and the fling speed 1200 per second.
const SwipeCase CASES[] = {
    {"past a quarter to the left, slowly", -201.0f, 0.0f, false, 0},
    {"past a quarter to the right, slowly", 240.0f, 10.0f, false, 1},
    {"exactly a quarter to the left", -200.0f, 0.0f, false, 0},
    {"short of a quarter, slowly", -190.0f, -300.0f, false, std::nullopt},
    {"short of a quarter to the right, slowly", 150.0f, 1000.0f, false, std::nullopt},
    {"a short fling to the right", 60.0f, 1300.0f, false, 1},
    {"a short fling to the left", -60.0f, -1250.0f, false, 0},
    {"a fling back against the drag", 150.0f, -2000.0f, false, std::nullopt},
    {"a flick too short to count", 30.0f, 3000.0f, false, std::nullopt},
    {"not moved", 0.0f, 0.0f, false, std::nullopt},
    // Right to left the first option stands on the right.
    {"right to left: past a quarter to the left", -300.0f, 0.0f, true, 1},
    {"right to left: past a quarter to the right", 300.0f, 0.0f, true, 0},
    {"right to left: a short fling to the left", -60.0f, -1300.0f, true, 1},
    {"right to left: short of a quarter", 120.0f, 100.0f, true, std::nullopt},
};

TEST(SwipeRuleTest, ADragPicksTheOptionOnItsSideOnlyPastAQuarterOrAtFlingSpeed) {
    const SwipeRule rule;
    for (const SwipeCase& swipe : CASES) {
        EXPECT_EQ(SwipeRule::OptionOnSide(rule.Decide(swipe.offset, swipe.velocity, WIDTH),
                                          swipe.rightToLeft),
                  swipe.option)
            << swipe.name;
    }
}

TEST(SwipeRuleTest, ACardWithoutAWidthPicksNothing) {
    EXPECT_EQ(SwipeRule{}.Decide(-500.0f, -5000.0f, 0.0f), SwipeSide::None);
}

}  // namespace
}  // namespace tarnwick
