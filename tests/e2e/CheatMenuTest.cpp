// The developers' cheat menu on the running game screen: F9 opens it over the day's cards and
// closes it again, its toggle coloured by the flag; it pages through every suggestion of the
// content from the one after the start index, each option bringing the next, without touching
// the day; and it never pages while the day waits for the player's suggestion choice, neither
// when asked then nor when the day starts waiting while it pages.

#include "GameDriver.h"
#include "content/AdvisorXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlModelManager.h"
#include "foundation/EventMessageManager.h"
#include "platform/log/LogCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AdvisorEntry.h"
#include "screens/AdvisorsManager.h"
#include "screens/AdvisorsMenu.h"
#include "screens/CheatManager.h"
#include "screens/CheatMenu.h"
#include "screens/SuggestionButton.h"
#include "screens/SuggestionEntry.h"
#include "screens/SuggestionMenu.h"
#include "services/LocalizationManager.h"
#include "simulation/AllAdvisorsExitCompletedEvent.h"
#include "simulation/GameSession.h"
#include "simulation/GameSessionFsm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

namespace tarnwick {
namespace {

// Drives the booted game through key presses, taps and frames, then reads the cheat menu, the
// advisors' screen and the session's state machine to see what each input changed. Every fixture
// test starts from the same point: a profile with the tutorial done, the day in AdvisorsState and
// three settled cards collected in the fixture. From there the tests open, page or close the menu
// and check whether the day moved. The closing test needs no game, since it calls the index
// arithmetic directly.
class CheatMenuTest : public testing::GameDriver {
protected:
    // The profile has to be on disk before the game boots into the main scene. A failed ASSERT
    // here keeps the test body from running, so the tests may index the three cards without
    // checking again.
    void SetUp() override {
        GameDriver::SetUp();
        WriteProfile(TutorialDoneProfile());
        BootIntoMainScene();
        ASSERT_TRUE(RunUntil([this] { return InState(GameSessionFsm::AdvisorsState); }));
        // Gives the cards time to settle, so that they are all active when collected and can take
        // taps.
        RunFrames(120);
        for (std::size_t i = 0; AdvisorEntry* card = FindActive<AdvisorEntry>(i); ++i) {
            cards.push_back(card);
        }
        ASSERT_EQ(cards.size(), 3u);
        ASSERT_NE(CheatManager::instance(), nullptr) << "the main scene holds the cheat manager";
    }

    // Checks for the session and its state machine first, so it can serve as a RunUntil condition
    // while neither exists yet and simply answers false.
    bool InState(const std::string& state) const {
        return Player().HasSession() && Session().gameSessionFsm != nullptr &&
               Session().gameSessionFsm->IsInState(state);
    }
    // The key is only queued; the frame that follows is what lets the game handle it.
    void PressF9() {
        engine::Input::QueueKey(engine::NavigationKey::F9);
        RunFrames(1);
    }
    // F9, then the time the menu's panel takes to drop in.
    CheatMenu& OpenMenu() {
        PressF9();
        RunFrames(40);
        CheatMenu* menu = FindActive<CheatMenu>();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    // An unset reference counts as not shown. Only the object's own active flag is read, so a
    // hidden parent does not make this false.
    static bool IsShown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeSelf();
    }
    // Takes references to components and looks at the object that carries them; a reference to a
    // GameObject picks the overload above.
    static bool IsShown(const auto& component) {
        return component && component->gameObject().activeSelf();
    }
    // A missing text becomes a visible placeholder, so a comparison with a title fails readably
    // instead of reading an empty optional.
    static std::string Localized(const std::optional<std::string>& id) {
        return LocalizationManager::instance()->GetText(id).value_or("<no text>");
    }

    // Kept in FindActive order, so an index here can later be compared with the same index in a
    // new search.
    std::vector<AdvisorEntry*> cards;
    engine::LogCapture log;
};

TEST_F(CheatMenuTest, F9OpensTheMenuOverTheCardsWithItsToggleColouredAndClosesIt) {
    struct Case {
        bool showSuggestionParameters = false;
        engine::Color toggle;
    };
    for (const Case& c : {Case{false, {1, 0, 0, 1}}, Case{true, {0, 1, 0, 1}}}) {
        // Set before the menu opens, so the colours checked below are those it opens with: red for
        // false, green for true.
        CheatManager::instance()->showSuggestionParameters = c.showSuggestionParameters;
        CheatMenu& menu = OpenMenu();
        EXPECT_EQ(menu.gameObject().parent(), &MainScene::instance()->uiWorldCanvas->gameObject());
        EXPECT_TRUE(IsShown(menu.layout));
        EXPECT_FALSE(IsShown(menu.suggestionsPanel));
        const engine::Button& toggle = *menu.showSuggestionParametersButton;
        EXPECT_EQ(toggle.normalColor, c.toggle);
        EXPECT_EQ(toggle.pressedColor, c.toggle);
        EXPECT_EQ(toggle.gameObject().GetComponent<engine::Image>()->color(), c.toggle);
        if (!c.showSuggestionParameters) {
            Screenshot("cheat-menu");
        }
        // The menu's dim layer keeps taps from the cards below it.
        Tap(cards[1]->button->gameObject());
        RunFrames(2);
        EXPECT_EQ(AdvisorsManager::instance()->selectedAdvisorXmlModel, nullptr);

        PressF9();
        EXPECT_EQ(FindActive<CheatMenu>(), nullptr);
    }
    // Its own Close button closes it too.
    Tap(*OpenMenu().gameObject().Find("Screen/Modal/Close"));
    EXPECT_EQ(FindActive<CheatMenu>(), nullptr);

    // The same card that ignored the tap under the menu now moves the day on, which shows that the
    // menu held the tap back and the card itself was working.
    Tap(cards[1]->button->gameObject());
    EXPECT_TRUE(RunUntil([this] { return InState(GameSessionFsm::SuggestionState); }))
        << "the day goes on once the menu has closed";
    EXPECT_TRUE(app->caughtExceptions().empty());
}

TEST_F(CheatMenuTest, PagingFortySuggestionsFromIndex39StartsAtTheFirstAndEitherOptionMovesOn) {
    XmlModelManager& registry = XmlModelManager::instance();
    const auto content = registry.FindModels<SuggestionXmlModel>();
    ASSERT_GE(content.size(), 40u);
    // Cuts the content to exactly 40 suggestions, so the expected indexes don't depend on how many
    // the game ships. The loop walks the list fetched earlier, and the registry is queried again
    // afterwards for what remains.
    for (std::size_t i = 40; i < content.size(); ++i) {
        registry.RemoveModel(content[i]->id);
    }
    const auto fixture = registry.FindModels<SuggestionXmlModel>();
    ASSERT_EQ(fixture.size(), 40u);
    // 39 is the last index of 40, so the entry after it is (39 + 1) mod 40 = 0.
    CheatManager::instance()->suggestionTextsStartIndex = 39;

    CheatMenu& menu = OpenMenu();
    Tap(*menu.gameObject().Find("Screen/Modal/SuggestionTexts"));
    RunFrames(60);
    EXPECT_EQ(menu.suggestionEntryIndex, 0);
    ASSERT_TRUE(menu.suggestionEntry);
    SuggestionEntry* entry = menu.suggestionEntry.Get();
    EXPECT_EQ(entry->suggestionXmlModel, fixture[0]);
    EXPECT_EQ(entry->title->text(), Localized(fixture[0]->title));
    EXPECT_EQ(entry->gameObject().parent(), menu.suggestionsPanel.Get());
    EXPECT_TRUE(IsShown(menu.suggestionsPanel));
    EXPECT_FALSE(IsShown(menu.layout));
    EXPECT_FALSE(IsShown(AdvisorsManager::instance()->advisorMenu));
    EXPECT_FALSE(IsShown(AdvisorsManager::instance()->suggestionMenu));
    Screenshot("cheat-menu-paging");

    // Called directly because the layout with its button is hidden by now. A second request must
    // neither advance the index nor replace the entry.
    menu.ShowSuggestionsText();
    EXPECT_EQ(menu.suggestionEntryIndex, 0) << "the pager does nothing while an entry shows";
    EXPECT_EQ(menu.suggestionEntry.Get(), entry);

    // The first round taps option A to reach index 1, the second taps option B to reach index 2,
    // so both options are shown to advance by one.
    for (const std::size_t next : {1u, 2u}) {
        SuggestionButton& option = next == 1 ? *entry->buttonOptionA : *entry->buttonOptionB;
        Tap(option.gameObject());
        ASSERT_TRUE(RunUntil([&] {
            // The reference is tested before use, as it may be empty between one entry and the
            // next.
            return menu.suggestionEntry &&
                   menu.suggestionEntry->suggestionXmlModel == fixture[next];
        }));
        RunFrames(60);
        // Read again on each round, because the next tap and the title check must use the entry
        // now on show.
        entry = menu.suggestionEntry.Get();
        EXPECT_EQ(menu.suggestionEntryIndex, static_cast<std::int32_t>(next));
        EXPECT_EQ(entry->title->text(), Localized(fixture[next]->title));
    }
    EXPECT_TRUE(InState(GameSessionFsm::AdvisorsState)) << "a paged option is no choice";
    EXPECT_EQ(Session().gameSessionFsm->selectedSuggestionOption, nullptr);

    // Closing from the paging view has to undo what paging hid: both of the day's menus are shown
    // again, with the same card objects as before.
    PressF9();
    EXPECT_EQ(FindActive<CheatMenu>(), nullptr);
    EXPECT_EQ(FindActive<SuggestionEntry>(), nullptr) << "the paged entry went back to its pool";
    EXPECT_TRUE(IsShown(AdvisorsManager::instance()->advisorMenu));
    EXPECT_TRUE(IsShown(AdvisorsManager::instance()->suggestionMenu));
    EXPECT_EQ(FindActive<AdvisorEntry>(2), cards[2]) << "the day's cards are back";
    EXPECT_TRUE(app->caughtExceptions().empty());
}

TEST_F(CheatMenuTest, ItDoesNotOpenWhileTheDayWaitsForTheSuggestionChoice) {
    Tap(cards[0]->button->gameObject());
    ASSERT_TRUE(RunUntil([this] { return FindActive<SuggestionEntry>() != nullptr; }));
    RunFrames(90);
    ASSERT_TRUE(InState(GameSessionFsm::SuggestionState));
    SuggestionEntry& suggestion = *FindActive<SuggestionEntry>();

    PressF9();
    RunFrames(40);
    EXPECT_EQ(FindActive<CheatMenu>(), nullptr);
    // The missing menu alone could also mean that the key never arrived; the log line proves that
    // the request was received and refused.
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info,
                     "CheatMenu - not opened while the day waits for the suggestion choice"));

    // After the refusal the day still takes the player's choice: option B is entry 1 of the
    // suggestion's option list.
    Tap(suggestion.buttonOptionB->gameObject());
    ASSERT_TRUE(RunUntil([this] { return InState(GameSessionFsm::SuggestionResultState); }));
    EXPECT_EQ(Session().gameSessionFsm->selectedSuggestionOption,
              suggestion.suggestionXmlModel->suggestionOptionsList[1]);
}

// Sets up the overlap by hand: the menu must open and start paging while the state is still
// AdvisorsState, and only then may the day move on. Hence the single frames here instead of
// OpenMenu, whose 40 frames could let the day advance first.
TEST_F(CheatMenuTest, ItClosesWhenTheDayStartsWaitingForTheSuggestionChoiceWhileItPages) {
    // A card tapped just before the menu opened: its day moves on while the menu pages.
    const std::shared_ptr<const AdvisorXmlModel> chosen = cards[0]->advisorXmlModel;
    Tap(cards[0]->button->gameObject());
    PressF9();
    CheatMenu* menu = FindActive<CheatMenu>();
    ASSERT_NE(menu, nullptr);
    menu->ShowSuggestionsText();
    RunFrames(1);
    ASSERT_TRUE(menu->suggestionEntry);
    ASSERT_TRUE(InState(GameSessionFsm::AdvisorsState));
    // Announces by hand that the advisors have left, with the tapped card's model, so the state
    // changes at a known moment while the menu is paging.
    Messages::Broadcast(nullptr, AllAdvisorsExitCompletedEvent::CreateInstance(chosen));
    ASSERT_TRUE(RunUntil([this] { return InState(GameSessionFsm::SuggestionState); }, 2));
    RunFrames(1);
    EXPECT_EQ(FindActive<CheatMenu>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "CheatMenu - closed: the day waits for the suggestion choice"));

    // The game's own suggestion, under the game's menu, is the one the day takes.
    ASSERT_TRUE(RunUntil([this] { return FindActive<SuggestionEntry>() != nullptr; }));
    RunFrames(90);
    SuggestionEntry& suggestion = *FindActive<SuggestionEntry>();
    // The parent tells the two kinds of entry apart: paged ones hang under the cheat menu's
    // suggestionsPanel, the day's own under the suggestion menu. The advisor id then ties this one
    // to the tapped card.
    EXPECT_EQ(suggestion.gameObject().parent(),
              &AdvisorsManager::instance()->suggestionMenu->gameObject());
    EXPECT_EQ(suggestion.suggestionXmlModel->advisorId, chosen->id);
    Tap(suggestion.buttonOptionA->gameObject());
    ASSERT_TRUE(RunUntil([this] { return InState(GameSessionFsm::SuggestionResultState); }));
    EXPECT_EQ(Session().gameSessionFsm->selectedSuggestionOption,
              suggestion.suggestionXmlModel->suggestionOptionsList[0]);
    EXPECT_TRUE(app->caughtExceptions().empty());
}

// The result is (index + 1) modulo count, always brought into 0 to count - 1. For 100 of 40, 101
// leaves 21. For -5 of 3, -4 must give 2, although C++'s % yields -1. The largest index plus one
// is 2147483648, which leaves 8 and no longer fits 32 bits, so the sum needs a wider type.
TEST(CheatMenuPaging, TheNextIndexWrapsAroundFromAnyIndex) {
    struct Case {
        std::int32_t index;
        std::size_t count;
        std::int32_t next;
    };
    for (const Case& c :
         {Case{39, 40, 0}, Case{-1, 40, 0}, Case{0, 40, 1}, Case{38, 40, 39}, Case{100, 40, 21},
          Case{-5, 3, 2}, Case{0, 1, 0}, Case{std::numeric_limits<std::int32_t>::max(), 40, 8},
          Case{std::numeric_limits<std::int32_t>::min(), 40, 33}}) {
        EXPECT_EQ(CheatMenu::NextSuggestionIndex(c.index, c.count), c.next)
            << c.index << " of " << c.count;
    }
    // With no suggestions there is no valid index to return, and the modulo would divide by zero,
    // so an empty count is rejected with an exception.
    EXPECT_THROW(CheatMenu::NextSuggestionIndex(0, 0), std::invalid_argument);
}

}  // namespace
}  // namespace tarnwick
