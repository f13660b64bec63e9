// Every screen of a day, of the tutorial and of a game's end laid out as a player sees it, at 16:9,
// 4:3 and 21:9 and in the offered languages: each text fits its field at 28 canvas units or more
// and stays on the screen, and the parts a player must tell apart (a card's name and its portrait,
// the bubble and the options, the tiles and OK, a notice and the cards) keep clear of each other.
// Each screen is written as a screenshot to <build>/screenshots/layout for a person to look at.

#include "content/SuggestionOptionXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlModelManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "screens/AdvisorEntry.h"
#include "screens/AdvisorsManager.h"
#include "screens/AdvisorsMenu.h"
#include "screens/GenericDialog.h"
#include "screens/NoticeBanner.h"
#include "screens/OptionParameterEntry.h"
#include "screens/QuitGameSessionButton.h"
#include "screens/ScreensFixture.h"
#include "screens/SuggestionButton.h"
#include "screens/SuggestionEntry.h"
#include "screens/SuggestionMenu.h"
#include "screens/SuggestionResultEntry.h"
#include "screens/TutorialDialog.h"
#include "screens/TutorialMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string_view>

namespace tarnwick {
namespace {

// Compared with a text's font size after its object's scale has been applied, so a large font in a
// shrunken panel can still fall short.
constexpr float MIN_TEXT_SIZE = 28.0f;
// Rounding of the layout and of the rectangles' corners.
constexpr float SLACK = 0.5f;

// One run's screen size and language. The name ends up in both the test's name and its
// screenshots' file names, so it must be unique among the cases and keep to letters, digits and
// underscores, as GoogleTest demands.
struct LayoutCase {
    const char* name;
    int width;
    int height;
    const char* languageId;
};

// GoogleTest prints a parameter through this operator; without it a failing case would be
// described by the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const LayoutCase& c) {
    return out << c.name;
}

// The upright box around the object's four world corners, with x and y at its lower left. Taking
// the least and greatest of all corners makes the result independent of their order, and a turned
// object gives the box that encloses it. The object must have a RectTransform.
engine::Rect WorldRect(const engine::GameObject& object) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&object.transform());
    const auto corners = rect->WorldCorners();
    float left = corners[0].x;
    float right = corners[0].x;
    float bottom = corners[0].y;
    float top = corners[0].y;
    for (const auto& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return {left, bottom, right - left, top - bottom};
}

// True when the boxes share more than SLACK on both axes; touching edges count as apart. With a
// spanning 0 to 100, a b that starts at 99.6 is still clear of it (99.6 + 0.5 is not below 100),
// while one that starts at 99 overlaps (99.5 is).
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x + SLACK < b.x + b.width && b.x + SLACK < a.x + a.width &&
           a.y + SLACK < b.y + b.height && b.y + SLACK < a.y + a.height;
}

// Each edge of the inner box may stick out by up to SLACK, so a child that fills its parent
// exactly passes in spite of rounding.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x + SLACK >= outer.x && inner.y + SLACK >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width + SLACK &&
           inner.y + inner.height <= outer.y + outer.height + SLACK;
}

// Runs each test below once per LayoutCase. The Expect helpers use non-fatal checks, so one run
// reports every text and pair that fails rather than stopping at the first.
class ScreenLayoutTest : public testing::ScreensFixture,
                         public ::testing::WithParamInterface<LayoutCase> {
protected:
    // The fixture's SetUp reads these three fields when it makes the headless window and sets the
    // profile's language. GoogleTest calls SetUp after the constructor, so this is the place to
    // choose them; a test body would be too late.
    ScreenLayoutTest() {
        screenWidth = GetParam().width;
        screenHeight = GetParam().height;
        languageId = GetParam().languageId;
    }

    engine::GameObject& canvas() { return Find("MainSceneRoot/UIMainCanvas"); }

    // Every text on show under `root` fits its field at a readable size inside the screen.
    void ExpectReadable(const engine::GameObject& root) {
        // The canvas stands for the screen, so the comparison is made in world units and not in
        // window pixels.
        const engine::Rect screen = WorldRect(canvas());
        for (engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
            if (text->text().empty()) {
                continue;
            }
            // Lays the text out at once, so that fits and fontSize belong to the present string
            // even when no frame has run since it was set, as in the loop over the suggestions.
            text->ForceLayout();
            const engine::Rect field = WorldRect(text->gameObject());
            // World height over the field's own height is the scale gathered from its parents. A
            // font of 40 under a scale of 0.7 counts as 28 and passes; one of 39 counts as 27.3
            // and fails.
            const float scale = field.height / text->rectTransform()->rect().height;
            const std::string what = text->gameObject().name() + " \"" + text->text() + "\"";
            EXPECT_TRUE(text->layout().fits) << what;
            // The hundredth absorbs float error in the product, so a size of exactly 28 is not
            // turned down. SLACK would be too generous here, as it would let 27.5 through.
            EXPECT_GE(text->layout().fontSize * scale, MIN_TEXT_SIZE - 0.01f) << what;
            EXPECT_TRUE(Inside(field, screen)) << what << " leaves the screen";
        }
    }
    // Compares enclosing boxes, not drawn shapes: two pictures whose transparent corners cross
    // count as overlapping. The order of the arguments matters only for the message.
    void ExpectApart(const engine::GameObject& a, const engine::GameObject& b) {
        EXPECT_FALSE(Overlap(WorldRect(a), WorldRect(b))) << a.name() << " and " << b.name();
    }
    void ExpectInside(const engine::GameObject& inner, const engine::GameObject& outer) {
        EXPECT_TRUE(Inside(WorldRect(inner), WorldRect(outer)))
            << inner.name() << " in " << outer.name();
    }
    engine::GameObject& hud() { return Find("MainSceneRoot/UIMainCanvas/Hud"); }

    // The case's name is appended so that runs don't overwrite each other's pictures: "cards"
    // becomes layout/cards_16x9_en.png.
    void Shoot(const std::string& screenName) {
        Screenshot("layout/" + screenName + "_" + GetParam().name);
    }
};

TEST_P(ScreenLayoutTest, EveryCardShowsItsWholeNameInItsStripClearOfThePortrait) {
    StartGame();
    AdvisorsMenu& menu =
        *Find("MainSceneRoot/UIMainCanvas/AdvisorsMenu").GetComponent<AdvisorsMenu>();
    // The two longest names first, then the other three.
    for (const std::vector<int>& row : {std::vector<int>{2004, 2005, 2003}, {2001, 2002}}) {
        AdvisorsManager::instance()->ShowAdvisors(Advisors(row));
        // A second of frames lets the cards come to rest, since the checks below measure where
        // they stand at that moment.
        RunFrames(60);
        const auto& cards = *menu.currentAdvisorEntries;
        // Also shows that the second row replaced the first: two cards are expected then, not
        // five. It is fatal because the loop would otherwise measure the wrong row.
        ASSERT_EQ(cards.size(), row.size());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const AdvisorEntry& card = *cards[i];
            const engine::GameObject& face = card.background->gameObject();
            ExpectReadable(face);
            ExpectInside(card.advisorName->gameObject(), face);
            ExpectApart(card.advisorName->gameObject(), card.portrait->gameObject());
            ExpectApart(face, hud());
            ExpectInside(face, canvas());
            // Neighbours are enough to compare, as the cards stand in a row in the order of the
            // list.
            if (i > 0) {
                ExpectApart(cards[i - 1]->background->gameObject(), face);
            }
        }
        if (row.size() == 3) {
            Shoot("cards");
        }
    }
}

TEST_P(ScreenLayoutTest, EveryNoticeFitsUnderTheTopBarClearOfTheChartAndTheCards) {
    StartGame();
    AdvisorsManager::instance()->ShowAdvisors(Advisors({2004, 2005, 2003}));
    NoticeBanner& notices = *manager().noticeBanner;
    const AdvisorsMenu& menu =
        *Find("MainSceneRoot/UIMainCanvas/AdvisorsMenu").GetComponent<AdvisorsMenu>();
    for (const char* id :
         {GameManager::SAVE_FAILED_NOTICE_ID, GameManager::PROFILE_RESTORED_NOTICE_ID,
          GameManager::PROFILE_RESET_NOTICE_ID}) {
        SCOPED_TRACE(id);
        // Shown while another notice is up, an id would wait its turn and the previous notice
        // would be measured again. Hiding first makes the new one show at once.
        notices.Hide();
        notices.Show(id);
        RunFrames(60);
        // Fatal, because the rectangles of a panel that is missing or switched off would say
        // nothing about the notice.
        ASSERT_TRUE(notices.panel && notices.panel->activeInHierarchy());
        const engine::GameObject& notice = *notices.panel;
        ExpectReadable(notice);
        ExpectInside(notice, canvas());
        ExpectApart(notice, hud());
        ExpectApart(notice, Find("MainSceneRoot/UIMainCanvas/Chart/ChartFrame"));
        for (const engine::Ref<AdvisorEntry>& card : *menu.currentAdvisorEntries) {
            ExpectApart(notice, card->background->gameObject());
        }
        // The view compares the characters; comparing the two pointers would depend on where the
        // constants are stored.
        if (std::string_view(id) == GameManager::SAVE_FAILED_NOTICE_ID) {
            Shoot("save-failed-notice");  // the longest of them
        }
    }
}

TEST_P(ScreenLayoutTest, EverySuggestionOfTheContentFitsItsBubbleAndItsButtons) {
    StartGame();
    SuggestionMenu& menu =
        *Find("MainSceneRoot/UIMainCanvas/SuggestionMenu").GetComponent<SuggestionMenu>();
    const auto suggestions = XmlModelManager::instance().FindModels<SuggestionXmlModel>();
    ASSERT_FALSE(suggestions.empty());
    const auto advisor = [](const SuggestionXmlModel& suggestion) {
        return XmlModelManager::instance().FindModel<AdvisorXmlModel>(suggestion.advisorId);
    };
    // The menu is opened once, with the first suggestion, and given time to settle. The loop then
    // refills that same entry in place, which spares a second of frames for each suggestion.
    menu.ShowSuggestion(suggestions.front(), advisor(*suggestions.front()));
    RunFrames(60);
    SuggestionEntry& entry = *menu.suggestionEntry;
    const engine::GameObject& panel = entry.background->gameObject();
    std::shared_ptr<const SuggestionXmlModel> longest;
    std::size_t longestText = 0;
    for (const auto& suggestion : suggestions) {
        SCOPED_TRACE(suggestion->id);
        entry.SetSuggestion(suggestion, advisor(*suggestion));
        ExpectReadable(panel);
        // The size counts bytes, not letters, which is good enough to rank texts of one language.
        // The strict comparison keeps the first of equally long ones.
        if (const std::size_t length = entry.description->text().size(); length > longestText) {
            longestText = length;
            longest = suggestion;
        }
    }
    // The loop ends on the last suggestion of the content, so the longest is put back before the
    // parts are compared and the picture is taken.
    entry.SetSuggestion(longest, advisor(*longest));
    const engine::GameObject& bubble = entry.advisorBubble->gameObject();
    ExpectApart(entry.advisorIcon->gameObject(), bubble);
    ExpectApart(bubble, entry.buttonOptionA->gameObject());
    ExpectApart(bubble, entry.buttonOptionB->gameObject());
    ExpectApart(entry.buttonOptionA->gameObject(), entry.buttonOptionB->gameObject());
    ExpectInside(entry.buttonOptionA->gameObject(), panel);
    ExpectInside(entry.buttonOptionB->gameObject(), panel);
    ExpectApart(panel, hud());
    ExpectInside(panel, canvas());
    Shoot("suggestion");
}

TEST_P(ScreenLayoutTest, TheOutcomeStandsThePortraitOnThePanelAndKeepsTheTilesClearOfIt) {
    StartGame();
    // All five modifiers are non-zero, matching the five tiles asserted below, and mix signs and
    // widths, from 3 to -1250.
    auto option = std::make_shared<SuggestionOptionXmlModel>();
    option->publicOpinionModifier = -12;
    option->moneyModifier = -1250;
    option->growthRateModifier = 3;
    option->capacityModifier = 400;
    option->vaccineModifier = 15;
    // ShowAdvisorSuggestionResult is given the option alone, and no suggestion was shown first in
    // this test, so the advisor is placed on the menu by hand.
    Find("MainSceneRoot/UIMainCanvas/SuggestionMenu")
        .GetComponent<SuggestionMenu>()
        ->advisorXmlModel = Advisors({2005})[0];
    AdvisorsManager::instance()->ShowAdvisorSuggestionResult(option);
    RunFrames(60);
    const SuggestionResultEntry& entry = *Find("MainSceneRoot/UIMainCanvas/SuggestionMenu")
                                              .GetComponent<SuggestionMenu>()
                                              ->suggestionResultEntry;
    const engine::GameObject& panel = entry.background->gameObject();
    const engine::GameObject& portrait = entry.advisorPortrait->gameObject();
    const engine::GameObject& ok = *panel.Find("Column/Ok");
    ExpectReadable(panel);
    const auto tiles = entry.parametersGridLayoutGroup->gameObject()
                           .GetComponentsInChildren<OptionParameterEntry>();
    ASSERT_EQ(tiles.size(), 5u);
    for (const OptionParameterEntry* tile : tiles) {
        ExpectInside(tile->gameObject(), panel);
        ExpectApart(tile->gameObject(), portrait);
        ExpectApart(tile->gameObject(), ok);
    }
    ExpectApart(portrait, ok);
    // Both y values are bottom edges, so the portrait's foot must lie 27.5 to 28.5 units above the
    // panel's.
    EXPECT_NEAR(WorldRect(portrait).y - WorldRect(panel).y, 28.0f, SLACK)
        << "the waist stands on the rule above the panel's foot";
    ExpectApart(panel, hud());
    Shoot("result");
}

TEST_P(ScreenLayoutTest, TheNextDaySummaryKeepsAllSixTilesInItsModal) {
    GameSession& session = StartGame();
    // No day is played here, so the day and the patient counts of it and the day before are
    // written straight into the session. They must be in place before the entry is filled.
    session.day = 37;
    session.patients[36] = 1480;
    session.patients[37] = 1612;
    const NightlyIncrementSet increments{.money = -150,
                                         .vaccineDevelopment = 2,
                                         .growthRate = -1,
                                         .publicOpinion = -2,
                                         .capacity = -25};
    NextDayEntry& entry = ShowNextDay(increments, 37);
    const engine::GameObject& modal = *entry.gameObject().Find("Screen/Modal");
    ExpectReadable(modal);
    const auto tiles = entry.parametersGridLayoutGroup->gameObject()
                           .GetComponentsInChildren<OptionParameterEntry>();
    // One tile more than the five increments passed in.
    ASSERT_EQ(tiles.size(), 6u);
    for (const OptionParameterEntry* tile : tiles) {
        ExpectInside(tile->gameObject(), modal);
        ExpectApart(tile->gameObject(), *modal.Find("Next"));
        ExpectApart(tile->gameObject(), *modal.Find("Days"));
    }
    ExpectInside(modal, canvas());
    Shoot("next-day");
}

TEST_P(ScreenLayoutTest, EveryEndingFitsItsModal) {
    // The values put into the session before an ending is shown; the name labels its failures and
    // its screenshot.
    struct Ending {
        const char* name;
        bool won;
        std::int32_t capacity;
        std::int32_t money;
        std::int32_t publicOpinion;
    };
    GameSession& session = StartGame();
    session.day = 45;
    session.patients[45] = 400;
    manager().newDayHighScore = true;
    // Measured against the 400 patients set above, a capacity of 500 or 100000 is ample and 1 is
    // far short. Each defeat thus has a single value run out, with the other two left healthy.
    for (const Ending& ending :
         {Ending{"victory", true, 500, 300, 50}, Ending{"defeat-capacity", false, 1, 300, 50},
          Ending{"defeat-money", false, 100000, 0, 50},
          Ending{"defeat-opinion", false, 100000, 300, 0}}) {
        SCOPED_TRACE(ending.name);
        session.capacity = ending.capacity;
        session.money = ending.money;
        session.publicOpinion = ending.publicOpinion;
        GameOverEntry& entry = ShowGameOver(ending.won, session);
        const engine::GameObject& modal = *entry.gameObject().Find("Screen/Modal");
        ExpectReadable(modal);
        ExpectApart(entry.messageText->gameObject(), *modal.Find("Ok"));
        if (ending.won) {
            ExpectApart(entry.daysText->gameObject(), *entry.newHighScoreGroup.Get());
            ExpectApart(*entry.newHighScoreGroup.Get(), *modal.Find("Ok"));
        }
        ExpectInside(modal, canvas());
        Shoot(ending.name);
        // Takes this ending off the screen, so that the next one's screenshot shows its own modal
        // alone.
        entry.gameObject().SetActive(false);
    }
}

TEST_P(ScreenLayoutTest, TheQuitDialogKeepsItsQuestionAndItsTwoAnswersApart) {
    StartGame();
    // Opens the dialog as a player would, by a tap through hit testing, so the button must also be
    // uncovered at this screen size. The dialog is read from the button after the frames have run.
    Tap(Find("MainSceneRoot/UIMainCanvas/QuitButton"));
    RunFrames(40);
    const GenericDialog* dialog = Find("MainSceneRoot/UIMainCanvas/QuitButton")
                                      .GetComponent<QuitGameSessionButton>()
                                      ->quitGameSessionDialog.Get();
    ASSERT_NE(dialog, nullptr);
    const engine::GameObject& modal = *dialog->gameObject().Find("Screen/Modal");
    ExpectReadable(modal);
    ExpectApart(dialog->messageText->gameObject(), dialog->yesButton->gameObject());
    ExpectApart(dialog->yesButton->gameObject(), dialog->noButton->gameObject());
    ExpectInside(modal, canvas());
    Shoot("quit-dialog");
}

TEST_P(ScreenLayoutTest, EveryPresentationFitsItsBubbleBesideItsPortraitOffTheChart) {
    StartTutorial();
    TutorialMenu& menu = *TutorialMenu::instance();
    // The portrait belongs to the menu and not to the dialog, so one reference serves the whole
    // loop, while the dialog is fetched anew for each advisor.
    const engine::GameObject& portrait = menu.advisorPortrait->gameObject();
    for (const int id : {2001, 2002, 2003, 2004, 2005}) {
        SCOPED_TRACE(id);
        menu.ShowAdvisorPresentation(Advisors({id})[0]);
        RunFrames(60);
        TutorialDialog& dialog = *menu.tutorialDialog;
        const engine::GameObject& panel = dialog.background->gameObject();
        const engine::GameObject& bubble = dialog.advisorBubble->gameObject();
        const engine::GameObject& button = *panel.Find("Continue");
        ExpectReadable(panel);
        ExpectInside(dialog.presentationText->gameObject(), bubble);
        ExpectApart(dialog.advisorIcon->gameObject(), bubble);
        ExpectApart(bubble, button);
        ExpectInside(button, panel);
        ExpectApart(panel, hud());
        ExpectInside(panel, canvas());
        // The portrait stands in the panel's free corner, off the chart.
        ExpectInside(portrait, panel);
        ExpectApart(portrait, bubble);
        ExpectApart(portrait, button);
        ExpectApart(portrait, dialog.advisorIcon->gameObject());
        ExpectApart(portrait, Find("MainSceneRoot/UIMainCanvas/Chart/ChartFrame"));
        if (id == 2004 || id == 2005) {
            Shoot("tutorial-presentation-" + std::to_string(id));
        }
        // Gives the dialog up before the next advisor is presented, so that presentations don't
        // pile up on the screen.
        dialog.Release();
    }
}

TEST_P(ScreenLayoutTest, TheTipKeepsItsTitleTextAndButtonApartInItsModal) {
    StartTutorial();
    TutorialMenu::instance()->ShowNextDayTipDialog();
    RunFrames(60);
    // The tip is reached through the same menu field as the presentations, but its parts are
    // looked up under Screen/Modal.
    const TutorialDialog& tip = *TutorialMenu::instance()->tutorialDialog;
    const engine::GameObject& modal = *tip.gameObject().Find("Screen/Modal");
    ExpectReadable(modal);
    ExpectApart(*modal.Find("Title"), tip.presentationText->gameObject());
    ExpectApart(tip.presentationText->gameObject(), *modal.Find("Continue"));
    ExpectApart(*modal.Find("Moon"), *modal.Find("Title"));
    ExpectInside(modal, canvas());
    // The moon is held to the canvas and not to the modal, so it may reach over the modal's edge
    // but not off the screen.
    ExpectInside(*modal.Find("Moon"), canvas());
    Shoot("tutorial-tip");
}

// Twelve cases over nine tests give 108 runs, named like
// Screens/ScreenLayoutTest.EveryEndingFitsItsModal/4x3_de. The height stays at 1080 while the
// width changes; French and Portuguese run at 16:9 alone. A new case needs nothing more than a
// line here.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenLayoutTest,
    ::testing::Values(
        LayoutCase{"16x9_en", 1920, 1080, "English"}, LayoutCase{"16x9_es", 1920, 1080, "Spanish"},
        LayoutCase{"16x9_fr", 1920, 1080, "French"}, LayoutCase{"16x9_de", 1920, 1080, "German"},
        LayoutCase{"16x9_pt", 1920, 1080, "Portuguese"},
        LayoutCase{"16x9_ar", 1920, 1080, "Arabic"}, LayoutCase{"4x3_en", 1440, 1080, "English"},
        LayoutCase{"4x3_es", 1440, 1080, "Spanish"}, LayoutCase{"4x3_de", 1440, 1080, "German"},
        LayoutCase{"4x3_ar", 1440, 1080, "Arabic"}, LayoutCase{"21x9_en", 2560, 1080, "English"},
        LayoutCase{"21x9_es", 2560, 1080, "Spanish"}),
    [](const ::testing::TestParamInfo<LayoutCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace tarnwick
