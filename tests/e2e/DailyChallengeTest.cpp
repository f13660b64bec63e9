// Today's daily challenge through the game's own screens: the menu shows the day's challenge as
// not played yet; its button starts the day's game; a cheat empties the treasury on the second
// night and the game-over dialog shows the game's code with a button that copies it; back on the
// menu the challenge reads as played and lost, and its button starts nothing more.

#include "GameDriver.h"
#include "platform/device/Clipboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/AdvisorEntry.h"
#include "screens/GameOverEntry.h"
#include "screens/NextDayEntry.h"
#include "screens/SuggestionButton.h"
#include "screens/SuggestionEntry.h"
#include "screens/SuggestionResultEntry.h"
#include "services/LocalizationManager.h"
#include "shell/DailyChallengeButton.h"
#include "shell/MenuScene.h"
#include "simulation/DailyChallenge.h"
#include "simulation/GameSession.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwick {
namespace {

// The one date the whole test turns on: it is parsed into the day override and compared as text
// with the title, the session, the code and the saved result, so it has to be written the way
// FormatDate writes it.
constexpr const char* TODAY = "2027-01-02";

class DailyChallengeTest : public testing::GameDriver {
protected:
    // EXPECT_TRUE rather than ASSERT_TRUE, because a gtest ASSERT can only leave a function that
    // returns void. The screen is looked up again after the 90 extra frames, so the caller gets
    // the one that is active then.
    template <typename T>
    T& WaitFor() {
        EXPECT_TRUE(RunUntil([this] { return FindActive<T>() != nullptr; }, 3000));
        RunFrames(90);
        return *FindActive<T>();
    }
    // An ASSERT that fails here leaves only this helper; the test that called it goes on with its
    // failure recorded.
    void TapFirstButton(const engine::GameObject& root) {
        const auto buttons = root.GetComponentsInChildren<engine::Button>();
        ASSERT_FALSE(buttons.empty()) << root.name();
        Tap(buttons.front()->gameObject());
    }
    // From the day's cards to its next-day summary, choosing the first card and option A.
    NextDayEntry& PlayTheDayToItsSummary() {
        // Index 2 is the third card, so the wait ends only when three cards are active at once.
        EXPECT_TRUE(RunUntil([this] { return FindActive<AdvisorEntry>(2) != nullptr; }, 3000));
        RunFrames(120);
        Tap(FindActive<AdvisorEntry>()->button->gameObject());
        Tap(WaitFor<SuggestionEntry>().buttonOptionA->gameObject());
        TapFirstButton(WaitFor<SuggestionResultEntry>().gameObject());
        // Returns with the summary still open: the day has been played, but the next one starts
        // only when the caller taps the summary's button. The cheat below needs that gap.
        return WaitFor<NextDayEntry>();
    }
    MenuScene& WaitForTheMenu() {
        // The instance is read after the wait, so a return from a game gives the menu that is up
        // now and not one seen earlier.
        EXPECT_TRUE(WaitUntilTheMenuTakesATap());
        RunFrames(60);
        return *MenuScene::instance();
    }
    static std::string Text(const std::string& id, const std::string& day = "") {
        std::string text = LocalizationManager::instance()->GetText(id).value_or("<none>");
        if (const auto at = text.find(DailyChallengeButton::DAY_PARAMETER);
            at != std::string::npos) {
            text.replace(at, std::string(DailyChallengeButton::DAY_PARAMETER).size(), day);
        }
        return text;
    }
};

TEST_F(DailyChallengeTest, TodaysChallengeIsPlayedFromTheMenuAndTheMenuThenShowsItPlayed) {
    WriteProfile(TutorialDoneProfile());
    scenes().LoadScene("Init");
    // Set once Init is loaded and before the first frame runs, so the frames that bring up the
    // menu already see the fixed day.
    GameManager::instance()->dailyDayNumberOverride = DailyChallenge::ParseDate(TODAY);
    RunFrames(1);

    DailyChallengeButton& daily = *WaitForTheMenu().dailyChallengeButton;
    EXPECT_NE(daily.titleText->text().find(TODAY), std::string::npos) << daily.titleText->text();
    EXPECT_EQ(daily.statusText->text(), Text("Menu_Daily_NotPlayed"));
    EXPECT_TRUE(daily.button->interactable());
    Screenshot("menu-daily-not-played");

    Tap(daily.gameObject());
    ASSERT_TRUE(RunUntil([this] { return Player().HasSession(); }));
    ASSERT_TRUE(Session().dailyChallenge.has_value()) << "the menu's daily button starts it";
    EXPECT_EQ(DailyChallenge::FormatDate(Session().dailyChallenge->dayNumber), TODAY);
    EXPECT_EQ(Session().day, 1) << "a daily game has no tutorial";

    // The inner call plays day 1 and the tap on its summary starts day 2, whose summary is then
    // left open. The money is emptied there, after the day's option has been applied, so the tap
    // that ends the night meets an empty treasury.
    TapFirstButton(PlayTheDayToItsSummary().gameObject());
    NextDayEntry& secondNight = PlayTheDayToItsSummary();
    Session().money = 0;  // the cheat
    TapFirstButton(secondNight.gameObject());

    GameOverEntry& gameOver = WaitFor<GameOverEntry>();
    const std::string code = gameOver.dailyCode();
    const DailyCodeContent content = DailyChallenge::DecodeCode(code);
    EXPECT_EQ(DailyChallenge::FormatDate(content.dayNumber), TODAY);
    // Two days were played, so the code holds two choices, one a day. The remainder by
    // OPTIONS_PER_ADVISOR is the option, whichever advisor was picked, and 0 stands for A.
    EXPECT_EQ(content.choices.size(), 2u);
    EXPECT_EQ(content.choices[0] % DailyChallenge::OPTIONS_PER_ADVISOR, 0) << "option A";
    ASSERT_TRUE(gameOver.dailyCodeGroup && gameOver.dailyCodeGroup->activeInHierarchy());
    EXPECT_NE(gameOver.dailyCodeText->text().find(code), std::string::npos)
        << gameOver.dailyCodeText->text();
    Screenshot("daily-game-over");
    // Searched from the code's group and not from the dialog, so the first button found is the one
    // that copies.
    TapFirstButton(*gameOver.dailyCodeGroup);
    EXPECT_EQ(engine::Clipboard::lastText(), code) << "the copy button copies the code";
    EXPECT_TRUE(gameOver.gameObject().activeInHierarchy()) << "copying leaves the dialog up";

    Tap(*gameOver.gameObject().Find("Screen/Modal/Menu"));
    MenuScene& menu = WaitForTheMenu();
    Screenshot("menu-daily-played");
    DailyChallengeButton& played = *menu.dailyChallengeButton;
    // Days 1 and 2 were played to their summaries and the loss came on leaving the second, so the
    // day in the text is 3.
    EXPECT_EQ(played.statusText->text(), Text("Menu_Daily_LostMoney", "3"));
    EXPECT_FALSE(played.button->interactable()) << "today's challenge is played once";
    const auto saved = SavedProfile();
    ASSERT_TRUE(saved && saved->dailyChallengeResultData);
    EXPECT_EQ(saved->dailyChallengeResultData->date, TODAY);
    EXPECT_EQ(saved->dailyChallengeResultData->code, code);

    // The button is not interactable by now; the 120 frames leave time for a game to appear if the
    // tap were taken after all.
    Tap(played.gameObject());
    RunFrames(120);
    EXPECT_FALSE(Player().HasSession()) << "a played challenge starts no game";
    EXPECT_NE(MenuScene::instance(), nullptr);
}

}  // namespace
}  // namespace tarnwick
