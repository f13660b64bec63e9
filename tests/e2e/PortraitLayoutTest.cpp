// The game screen turned upright in the middle of a day: a game started from the menu, its
// suggestion on screen, the window resized to a phone held upright and back. The same session
// and the same suggestion stay on screen, re-laid out in the portrait arrangement with every
// button and panel inside the canvas, and the suggestion still takes its answer there.

#include "GameDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutVariant.h"
#include "screens/AdvisorEntry.h"
#include "screens/SuggestionButton.h"
#include "screens/SuggestionEntry.h"
#include "screens/SuggestionResultEntry.h"
#include "simulation/GameSession.h"
#include "simulation/GameSessionFsm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

// Starts a game through the menu, opens an advisor's suggestion, then resizes the window to
// portrait and back while comparing the session, the suggestion and the chart's size with what was
// recorded before the turn. InState tells when the day has reached a given step, and FindActive
// tells when an entry is on screen. OutsideTheCanvas goes through the fixed panels and the buttons
// and returns the names of those that leave the canvas, so a failed check can print them.
class PortraitLayoutTest : public testing::GameDriver {
protected:
    bool InState(const std::string& state) const {
        // HasSession comes first, so that Session() is only asked for once there is one.
        return Player().HasSession() && Session().gameSessionFsm != nullptr &&
               Session().gameSessionFsm->IsInState(state);
    }
    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* found = scenes().FindGameObject(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // The names of the objects under the main canvas that the player must see or touch and that
    // reach past the canvas's edges.
    std::vector<std::string> OutsideTheCanvas(engine::GameObject& suggestion) {
        engine::GameObject& canvas = Find("MainSceneRoot/UIMainCanvas");
        const engine::Rect area = dynamic_cast<engine::RectTransform&>(canvas.transform()).rect();
        std::vector<engine::GameObject*> shown = {
            &Find("MainSceneRoot/UIMainCanvas/Hud/TopBar"),
            &Find("MainSceneRoot/UIMainCanvas/Chart"),
            &Find("MainSceneRoot/UIMainCanvas/SuggestionMenu"),
            &Find("MainSceneRoot/UIMainCanvas/AdvisorsMenu"),
            suggestion.transform().Find("Panel") != nullptr
                ? &suggestion.transform().Find("Panel")->gameObject()
                : nullptr};
        for (engine::Button* button : canvas.GetComponentsInChildren<engine::Button>(false)) {
            shown.push_back(&button->gameObject());
        }
        std::vector<std::string> outside;
        // Half a unit absorbs rounding: with an area from x 0 to 1080, a corner at 1080.4 still
        // counts as inside and one at 1080.6 doesn't.
        constexpr float SLACK = 0.5f;
        for (engine::GameObject* object : shown) {
            EXPECT_NE(object, nullptr);
            // The pointer cast gives null for an object with another kind of transform, which is
            // then passed over; the reference cast used on the canvas would throw instead.
            const auto* rect = dynamic_cast<engine::RectTransform*>(&object->transform());
            if (rect == nullptr) {
                continue;
            }
            for (const engine::Vector3& corner : rect->WorldCorners()) {
                if (corner.x < area.x - SLACK || corner.x > area.x + area.width + SLACK ||
                    corner.y < area.y - SLACK || corner.y > area.y + area.height + SLACK) {
                    outside.push_back(object->name());
                    // One corner outside is enough; stopping here keeps the object from being
                    // listed again for its other corners.
                    break;
                }
            }
        }
        return outside;
    }
};

TEST_F(PortraitLayoutTest, TurningThePhoneMidDayKeepsTheDayAndReLaysOutItsScreen) {
    WriteProfile(TutorialDoneProfile());
    BootThroughTheMenuIntoAGame();
    ASSERT_TRUE(RunUntil([this] { return InState(GameSessionFsm::AdvisorsState); }));
    RunFrames(120);
    AdvisorEntry* card = FindActive<AdvisorEntry>(0);
    ASSERT_NE(card, nullptr);
    Tap(card->button->gameObject());
    ASSERT_TRUE(RunUntil([this] { return FindActive<SuggestionEntry>() != nullptr; }));
    RunFrames(90);
    SuggestionEntry* suggestion = FindActive<SuggestionEntry>();
    // Kept as an address, so the later check can tell the same session from an equal copy of it.
    // The chart's size below is a plain value, to be compared after both turns.
    const GameSession* session = &Session();
    const std::int32_t day = Session().day;
    const auto shownSuggestion = suggestion->suggestionXmlModel;
    const engine::Vector2 chartSizeLandscape =
        dynamic_cast<engine::RectTransform&>(Find("MainSceneRoot/UIMainCanvas/Chart").transform())
            .rect()
            .size();
    EXPECT_EQ(engine::LayoutVariants::Current(), engine::LayoutVariant::Landscape);

    app->ResizeScreen(1080, 2340);
    RunFrames(30);
    EXPECT_EQ(engine::LayoutVariants::Current(), engine::LayoutVariant::Portrait);
    EXPECT_EQ(&Session(), session) << "the same session plays on";
    EXPECT_EQ(Session().day, day);
    EXPECT_TRUE(InState(GameSessionFsm::SuggestionState));
    // Ends the test if another entry has taken its place, because the old pointer is used from
    // here on.
    ASSERT_EQ(FindActive<SuggestionEntry>(), suggestion) << "the same suggestion stays on screen";
    EXPECT_EQ(suggestion->suggestionXmlModel, shownSuggestion);
    const engine::Vector2 chartSizePortrait =
        dynamic_cast<engine::RectTransform&>(Find("MainSceneRoot/UIMainCanvas/Chart").transform())
            .rect()
            .size();
    // Read from the canvas rather than taken as 1080, since canvas units need not be pixels. In
    // landscape the chart must stay below 0.7 * 1920 = 1344 units, so it doesn't fill the width
    // there.
    const float canvasWidth =
        dynamic_cast<engine::RectTransform&>(Find("MainSceneRoot/UIMainCanvas").transform())
            .rect()
            .width;
    EXPECT_EQ(chartSizePortrait.x, canvasWidth) << "the chart takes the whole width";
    EXPECT_LT(chartSizeLandscape.x, 0.7f * 1920.0f);
    // The second call runs only on failure, to name the objects.
    EXPECT_TRUE(OutsideTheCanvas(suggestion->gameObject()).empty())
        << ::testing::PrintToString(OutsideTheCanvas(suggestion->gameObject()));

    Tap(suggestion->buttonOptionB->gameObject());
    ASSERT_TRUE(RunUntil([this] { return FindActive<SuggestionResultEntry>() != nullptr; }))
        << "the option button takes a tap where the portrait layout put it";
    RunFrames(90);
    EXPECT_EQ(Session().day, day);

    app->ResizeScreen(1920, 1080);
    RunFrames(30);
    EXPECT_EQ(engine::LayoutVariants::Current(), engine::LayoutVariant::Landscape);
    // Compared exactly, so the turn to portrait and back must restore the chart's size without
    // drift.
    EXPECT_EQ(
        dynamic_cast<engine::RectTransform&>(Find("MainSceneRoot/UIMainCanvas/Chart").transform())
            .rect()
            .size(),
        chartSizeLandscape);
    EXPECT_NE(FindActive<SuggestionResultEntry>(), nullptr);
}

}  // namespace
}  // namespace tarnwick
