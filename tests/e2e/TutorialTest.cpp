// The first game's tutorial, end to end through the UI on a fresh profile: day 0 presents the
// five advisors one by one, each revealing its HUD element blinking, each suggestion played
// through taps; after the fifth comes the tip, then the next-day summary, then day 1 in the
// first ordinary phase with the tutorial saved off. Quitting in the middle returns to the menu,
// and the next game, started from there, begins the tutorial again. Each presentation and the tip
// are written as screenshots.

#include "GameDriver.h"
#include "content/AdvisorXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "platform/render/Bitmap.h"
#include "platform/resources/SpriteLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/LocalPlayerData.h"
#include "screens/AdvisorEntry.h"
#include "screens/ChartManager.h"
#include "screens/GenericDialog.h"
#include "screens/Hud.h"
#include "screens/NextDayEntry.h"
#include "screens/QuitGameSessionButton.h"
#include "screens/SuggestionButton.h"
#include "screens/SuggestionEntry.h"
#include "screens/SuggestionResultEntry.h"
#include "screens/TutorialDialog.h"
#include "screens/TutorialMenu.h"
#include "screens/UIBlinkCanvas.h"
#include "screens/VaccineBar.h"
#include "simulation/GameSession.h"
#include "simulation/GameSessionFsm.h"
#include "simulation/IGamePhase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

// Drives the game through its real screens: the fixture builds on GameDriver, polls with RunUntil
// until a dialog or entry is active, and moves on by tapping buttons. A test must write its
// profile before it boots, and it reads the shared singletons (Hud, ChartManager, TutorialMenu)
// once the main scene is up. WaitForPresentation hands out the dialog of one advisor, and
// PlayPresentedAdvisor then closes it and plays the suggestion, which leads to the next
// presentation or the tip. The checks on what is shown therefore stand between these two calls.
constexpr const char* CHART_AREA = "MainSceneRoot/UIMainCanvas/Chart/ChartBounds/ChartArea";

// A profile that has never played: no game in progress, the tutorial on, English.
std::string FreshProfile() {
    // Starts from the driver's ready-made profile and changes just the tutorial flag, so the rest
    // of the data keeps the form the game loads.
    LocalPlayerData data =
        *JsonGameSerializer::Deserialize(testing::GameDriver::TutorialDoneProfile());
    data.playerSettingsData->showTutorial = true;
    return JsonGameSerializer::Serialize(data);
}

// The chart's picture as it stands, pixel by pixel.
std::vector<engine::Color> Pixels(const engine::Bitmap& picture) {
    std::vector<engine::Color> pixels;
    for (int x = 0; x < picture.width(); ++x) {
        // Columns run from 0 but rows from 1 to the height: a picture 2 wide and 3 high is read as
        // (0,1), (0,2), (0,3), (1,1), (1,2), (1,3). A pixel without a value is stored as clear, so
        // the vector has width times height entries and two pictures of one size compare position
        // by position.
        for (int y = 1; y <= picture.height(); ++y) {
            pixels.push_back(picture.GetPixel(x, y).value_or(engine::Color::Clear()));
        }
    }
    return pixels;
}

// The picture the chart draws `animationTime` into its animation.
std::vector<engine::Color> ChartAt(ChartManager& chart, float animationTime) {
    // Draws into the live chart, so the picture that was on show is lost; a caller that needs it
    // copies it with Pixels first.
    chart.UpdateChart(animationTime);
    return Pixels(*chart.clearTexture);
}

class TutorialTest : public testing::GameDriver {
protected:
    bool InState(const std::string& state) const {
        // The first two checks let this be polled while there is no session or state machine yet:
        // the answer is then false.
        return Player().HasSession() && Session().gameSessionFsm != nullptr &&
               Session().gameSessionFsm->IsInState(state);
    }
    engine::GameObject& Object(const std::string& path) {
        engine::GameObject* object = scenes().FindGameObject(path);
        // EXPECT and not ASSERT here and in the waits below, because a fatal assertion can stand
        // only in a function that returns void.
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    // The HUD elements the tutorial hides and reveals, in the order of HudShown().
    std::vector<engine::GameObject*> HudElements() {
        Hud& hud = *Hud::instance();
        // Opinion, money, vaccine, chart, day: the table of presentations lists its flags in the
        // same order, so both must change together.
        return {hud.publicOpinionPanel.Get(), hud.moneyPanel.Get(), &hud.vaccineBar->gameObject(),
                &Object("MainSceneRoot/UIMainCanvas/Chart"), hud.dayPanel.Get()};
    }
    std::vector<bool> HudShown() {
        std::vector<bool> shown;
        for (const engine::GameObject* element : HudElements()) {
            // Asks for the object's activity and not its canvas, so an element in the dark half of
            // its blink still counts as shown, while one under a hidden parent does not.
            shown.push_back(element->activeInHierarchy());
        }
        return shown;
    }
    static bool Blinking(const engine::GameObject& element) {
        const auto* blink = element.GetComponent<UIBlinkCanvas>();
        // The component alone proves nothing: it may be there but disabled, or sit on a hidden
        // element.
        return blink != nullptr && blink->enabled() && element.activeInHierarchy();
    }
    // Shown and, should it blink, in its visible half-period.
    static bool Visible(const engine::GameObject& element) {
        const auto* canvas = element.GetComponent<engine::Canvas>();
        // An element without a canvas of its own has nothing to blink with, so being active is
        // enough.
        return element.activeInHierarchy() && (canvas == nullptr || canvas->enabled());
    }
    // The path under `root` of the button the keyboard focus is on; empty when it is elsewhere.
    static std::string FocusUnder(const engine::GameObject& root) {
        const engine::Button* focused = engine::EventSystem::current()->focusedButton();
        std::string path;
        // Climbs from the focused button and puts each name in front of the path: Continue, then
        // Panel/Continue, then Region/Panel/Continue, returned when the climb reaches `root`,
        // whose own name is left out. A climb that runs out of parents means the focus is outside
        // `root`.
        for (const engine::GameObject* up = focused != nullptr ? &focused->gameObject() : nullptr;
             up != nullptr; up = up->parent()) {
            if (up == &root) {
                return path;
            }
            path = path.empty() ? up->name() : up->name() + "/" + path;
        }
        return "";
    }
    TutorialDialog* ShownDialog() const {
        // Goes through the active dialogs by index until there are no more, passing over those
        // already closing, so a dialog just tapped away is not taken for the next one.
        for (std::size_t i = 0; TutorialDialog* dialog = FindActive<TutorialDialog>(i); ++i) {
            if (!dialog->isClosing()) {
                return dialog;
            }
        }
        return nullptr;
    }
    // Waits for the presentation of `advisorId` to have come in, with `revealed` visible.
    TutorialDialog& WaitForPresentation(std::int32_t advisorId,
                                        const engine::GameObject& revealed) {
        // The id check keeps the dialog of another advisor from ending the wait, and the null
        // check does the same for the tip, which has no advisor model.
        EXPECT_TRUE(RunUntil([&] {
            const TutorialDialog* dialog = ShownDialog();
            return InState(GameSessionFsm::AdvisorsState) && dialog != nullptr &&
                   dialog->advisorXmlModel != nullptr && dialog->advisorXmlModel->id == advisorId;
        })) << "advisor "
            << advisorId;
        // The dialog is up but may still be coming in; after these frames the second wait catches
        // the blinking element in its visible half, so that the screenshot shows it.
        RunFrames(30);
        EXPECT_TRUE(RunUntil([&] { return Visible(revealed); }, 60));
        return *ShownDialog();
    }
    template <typename T>
    T& WaitFor() {
        EXPECT_TRUE(RunUntil([this] { return FindActive<T>() != nullptr; }));
        // Gives the screen time to settle before it is tapped; the entry is then looked up again
        // instead of being kept from the wait.
        RunFrames(90);
        return *FindActive<T>();
    }
    void TapFirstButton(const engine::GameObject& root) {
        const auto buttons = root.GetComponentsInChildren<engine::Button>();
        // A failure here ends only this helper; the calling test goes on with its next line.
        ASSERT_FALSE(buttons.empty()) << root.name();
        Tap(buttons.front()->gameObject());
    }
    // The presentation closed, the advisor's suggestion and its outcome played through.
    void PlayPresentedAdvisor(TutorialDialog& presentation, std::int32_t advisorId) {
        // `presentation` is not used after this tap, which closes it. Each wait needs the tap
        // before it: the suggestion follows the presentation, and the result follows option A.
        TapFirstButton(presentation.gameObject());
        SuggestionEntry& suggestion = WaitFor<SuggestionEntry>();
        ASSERT_NE(suggestion.suggestionXmlModel, nullptr);
        EXPECT_EQ(suggestion.suggestionXmlModel->advisorId, advisorId);
        Tap(suggestion.buttonOptionA->gameObject());
        TapFirstButton(WaitFor<SuggestionResultEntry>().gameObject());
    }
};

// One game is played from start to end, because what the HUD shows at a step is the sum of the
// steps before it.
TEST_F(TutorialTest, DayZeroPresentsTheFiveAdvisorsThenTheTipAndDayOneStartsThePhaseAfter) {
    WriteProfile(FreshProfile());
    BootIntoMainScene();
    ASSERT_TRUE(RunUntil([this] { return InState(GameSessionFsm::AdvisorsState); }));
    EXPECT_EQ(Session().day, 0);
    EXPECT_EQ(Session().GetGamePhase().GetPhaseId(), GameSession::TUTORIAL_GAME_PHASE_ID);
    EXPECT_EQ(FindActive<AdvisorEntry>(), nullptr) << "no cards in the tutorial";

    Hud& hud = *Hud::instance();
    engine::GameObject& growthPanel = Object(std::string(CHART_AREA) + "/GrowthPanel");
    engine::GameObject& capacity = Object(std::string(CHART_AREA) + "/CapacityMarker");
    engine::GameObject& patients =
        Object(std::string(CHART_AREA) + "/PatientsPanels/PatientsStraight");
    engine::GameObject& portrait = TutorialMenu::instance()->advisorPortrait->gameObject();
    ChartManager& chart = *ChartManager::instance();

    struct Presentation {
        std::int32_t advisorId;
        engine::GameObject* revealed;
        std::vector<bool> hudShown;  // opinion, money, vaccine, chart, day
    };
    // The flags add up from row to row. The last two rows are equal because the capacity marker
    // and the growth panel both lie inside the chart, which 2004 has already brought in; the day
    // panel stays hidden until the tip is closed.
    const std::vector<Presentation> presentations{
        {2001, hud.publicOpinionPanel.Get(), {true, false, false, false, false}},
        {2002, hud.moneyPanel.Get(), {true, true, false, false, false}},
        {2003, &hud.vaccineBar->gameObject(), {true, true, true, false, false}},
        {2004, &capacity, {true, true, true, true, false}},
        {2005, &growthPanel, {true, true, true, true, false}},
    };
    for (const Presentation& step : presentations) {
        // Names the advisor in failures raised inside the helpers too, which would otherwise look
        // alike for all five rounds.
        SCOPED_TRACE(step.advisorId);
        TutorialDialog& presentation = WaitForPresentation(step.advisorId, *step.revealed);
        Screenshot("tutorial-" + std::to_string(step.advisorId));
        EXPECT_EQ(FocusUnder(presentation.gameObject()), "Region/Panel/Continue")
            << "the presentation opens with the focus on its button";
        EXPECT_EQ(Session().day, 0);
        EXPECT_EQ(HudShown(), step.hudShown);
        EXPECT_TRUE(Blinking(*step.revealed));
        EXPECT_TRUE(portrait.activeSelf());
        EXPECT_EQ(
            TutorialMenu::instance()->advisorPortrait->overrideSprite(),
            engine::SpriteLoader::LoadSprite(*presentation.advisorXmlModel->portraitFullSprite));
        if (step.advisorId == 2004) {
            EXPECT_FALSE(growthPanel.activeSelf());
            EXPECT_TRUE(Blinking(patients));
            EXPECT_FALSE(chart.animating);
            // Copied before the calls to ChartAt below, which draw over it.
            const std::vector<engine::Color> shown = Pixels(*chart.clearTexture);
            // The finished chart must differ from what is shown, or the equality that follows
            // would hold for a chart drawn to its end as well. Drawing 0.1 s last also leaves the
            // chart looking as it was found.
            EXPECT_NE(shown, ChartAt(chart, chart.totalAnimationTime));
            EXPECT_EQ(shown, ChartAt(chart, 0.1f)) << "drawn as it looks 0.1 s in";
        }
        if (step.advisorId == 2005) {
            EXPECT_TRUE(chart.animating) << "the chart redraws as the commander speaks";
        }
        // Comes last in the round: it closes the dialog the checks above read and brings on the
        // next advisor.
        PlayPresentedAdvisor(presentation, step.advisorId);
    }

    ASSERT_TRUE(RunUntil([this] {
        const TutorialDialog* tip = ShownDialog();
        // The tip uses the same dialog type as the presentations; the missing advisor model tells
        // it apart.
        return tip != nullptr && tip->advisorXmlModel == nullptr;
    }));
    RunFrames(60);
    Screenshot("tutorial-tip");
    EXPECT_EQ(FocusUnder(ShownDialog()->gameObject()), "Screen/Modal/Continue");
    // The game already waits for the next day to be confirmed, yet the day is still 0 and the
    // summary is held back until the tip is tapped away.
    EXPECT_TRUE(InState(GameSessionFsm::NextDayConfirmationState));
    EXPECT_EQ(Session().day, 0);
    EXPECT_FALSE(portrait.activeSelf());
    EXPECT_FALSE(hud.dayPanel->activeSelf());
    EXPECT_EQ(FindActive<NextDayEntry>(), nullptr) << "the summary waits for the tip";

    TapFirstButton(ShownDialog()->gameObject());
    NextDayEntry& summary = WaitFor<NextDayEntry>();
    Screenshot("tutorial-next-day");
    EXPECT_TRUE(hud.dayPanel->activeSelf());
    EXPECT_EQ(summary.dayValue->text(), "0");
    EXPECT_EQ(summary.nextDayValue->text(), "1");

    TapFirstButton(summary.gameObject());
    // Index 2 asks for a third active card, so the wait ends when at least three advisors are on
    // offer.
    ASSERT_TRUE(RunUntil([this] { return FindActive<AdvisorEntry>(2) != nullptr; }));
    RunFrames(120);
    Screenshot("tutorial-day1");
    EXPECT_EQ(Session().day, 1);
    EXPECT_EQ(Session().GetGamePhase().GetPhaseId(), 1);
    // Five flags, all true: the count has to match HudElements.
    EXPECT_EQ(HudShown(), std::vector<bool>(5, true));
    EXPECT_TRUE(growthPanel.activeSelf());
    EXPECT_FALSE(Player().playerSettings.showTutorial);
    const std::optional<LocalPlayerData> saved = SavedProfile();
    ASSERT_TRUE(saved.has_value());
    EXPECT_FALSE(saved->playerSettingsData->showTutorial);
    // The saved phase is the new one too, so the save was made after the tutorial phase had ended.
    EXPECT_EQ(saved->gameSessionData->gamePhaseId, 1);
    // Exceptions the app catches do not stop the game, so each is turned into a failure here.
    for (const auto& caught : app->caughtExceptions()) {
        ADD_FAILURE() << caught.context << ": " << caught.message;
    }
}

TEST_F(TutorialTest, QuittingDuringTheTutorialReturnsToTheMenuAndTheNextGameStartsItAgain) {
    WriteProfile(FreshProfile());
    BootThroughTheMenuIntoAGame();
    // One advisor is played through before quitting, so that a game that went on from where it was
    // would present 2002 next and not 2001.
    PlayPresentedAdvisor(WaitForPresentation(2001, *Hud::instance()->publicOpinionPanel), 2001);
    WaitForPresentation(2002, *Hud::instance()->moneyPanel);

    Tap(FindActive<QuitGameSessionButton>()->gameObject());
    GenericDialog& dialog = WaitFor<GenericDialog>();
    ASSERT_TRUE(dialog.yesButton);
    // The quit button only opens the question; the session ends after the yes.
    Tap(dialog.yesButton->gameObject());
    ASSERT_TRUE(WaitUntilTheMenuTakesATap()) << "the player is left without the menu";
    EXPECT_FALSE(Player().HasSession());
    // Checked both in memory and in the saved file: the next game reads the flag to decide on the
    // tutorial, and the file must agree with it.
    EXPECT_TRUE(Player().playerSettings.showTutorial);
    const std::optional<LocalPlayerData> saved = SavedProfile();
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->playerSettingsData->showTutorial);
    EXPECT_TRUE(saved->gameSessionData->patients.empty()) << "no game in progress";

    PlayFromTheMenu();
    // Seeing 2001 again, on day 0 and in the tutorial phase, shows a new game and not the one that
    // was left at 2002.
    WaitForPresentation(2001, *Hud::instance()->publicOpinionPanel);
    EXPECT_EQ(Session().day, 0);
    EXPECT_EQ(Session().GetGamePhase().GetPhaseId(), GameSession::TUTORIAL_GAME_PHASE_ID);
    for (const auto& caught : app->caughtExceptions()) {
        ADD_FAILURE() << caught.context << ": " << caught.message;
    }
}

}  // namespace
}  // namespace tarnwick
