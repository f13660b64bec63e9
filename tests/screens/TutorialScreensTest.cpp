// The tutorial's screens on the real main scene: a revealed HUD element blinks for its duration
// and is still afterwards, even when hidden and shown again; an element without a canvas shows
// without blinking; the portrait follows the presenting advisor; closing a presentation counts
// as choosing its advisor once, however often it is pressed, and closing a tip chooses none,
// brings the next-day summary and cannot close again; a sixth advisor step is a clear error.

#include "content/AdvisorXmlModel.h"
#include "platform/resources/SpriteLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/AdvisorsManager.h"
#include "screens/Hud.h"
#include "screens/NextDayEntry.h"
#include "screens/ScreensFixture.h"
#include "screens/TutorialDialog.h"
#include "screens/TutorialMenu.h"
#include "screens/UIBlinkCanvas.h"
#include "simulation/AllAdvisorsExitCompletedEvent.h"
#include "simulation/IGamePhase.h"
#include "simulation/TutorialDialogExitCompletedEvent.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarnwick {
namespace {

// Starts the tutorial on the main scene, calls the tutorial menu's methods and watches the HUD,
// the portrait and the dialog frame by frame. Presentations and tips share the menu's
// tutorialDialog, and what tells them apart is whether it holds an advisor. Closing either one is
// seen through dialogLeft, while advisorChosen hears only of presentations. The last test drives
// the game phase through the session instead of calling the menu.
class TutorialScreensTest : public testing::ScreensFixture {
protected:
    TutorialMenu& menu() { return *TutorialMenu::instance(); }
    // Runs `frames` frames; whether the element's canvas was off in any of them.
    bool BlinksWithin(const engine::GameObject& element, int frames) {
        // Used without a null check, so the element must have a canvas of its own.
        const auto* canvas = element.GetComponent<engine::Canvas>();
        bool wentOff = false;
        for (int i = 0; i < frames; ++i) {
            // One frame at a time, since a canvas that went off and on again inside a larger batch
            // would be missed.
            RunFrames(1);
            wentOff = wentOff || !canvas->enabled();
        }
        return wentOff;
    }
    // Callers must run frames afterwards for the press to take effect. A failed assertion here
    // leaves only this helper, not the test that called it.
    void PressContinue(const TutorialDialog& dialog) {
        const auto buttons = dialog.gameObject().GetComponentsInChildren<engine::Button>();
        ASSERT_EQ(buttons.size(), 1u);
        QueueTap(buttons.front()->gameObject());
    }

    testing::EventRecorder<AllAdvisorsExitCompletedEvent> advisorChosen;
    testing::EventRecorder<TutorialDialogExitCompletedEvent> dialogLeft;
};

// The first reveal adds the blinking and must run it to its end; hiding and showing the panel
// afterwards must neither add a second blink component nor start the blinking again.
TEST_F(TutorialScreensTest, ARevealedPanelBlinksForItsDurationThenStaysStillWhenShownAgain) {
    StartTutorial();
    engine::GameObject& opinion = *Hud::instance()->publicOpinionPanel;
    ASSERT_FALSE(opinion.activeSelf()) << "hidden when the tutorial starts";

    menu().ShowAdvisorPresentation(Advisors({2001})[0]);
    ASSERT_TRUE(opinion.activeSelf());
    const UIBlinkCanvas* blink = opinion.GetComponent<UIBlinkCanvas>();
    ASSERT_NE(blink, nullptr);
    EXPECT_TRUE(blink->enabled());
    EXPECT_FLOAT_EQ(blink->blinkingRate, menu().blinkingRate);
    EXPECT_FLOAT_EQ(blink->blinkingDuration, menu().blinkingDuration);
    EXPECT_EQ(blink->blinkingAudioClip, menu().blinkingAudioClip);
    // Turns seconds into frames at 60 a second: a duration of 2 would give 120 frames. The 60
    // frames run after the check leave one more second for the blinking to finish.
    const int duration = static_cast<int>(menu().blinkingDuration * 60.0f);
    EXPECT_TRUE(BlinksWithin(opinion, duration));
    RunFrames(60);
    EXPECT_TRUE(opinion.GetComponent<engine::Canvas>()->enabled()) << "the blinking ends shown";

    menu().ShowPublicOpinionPanel(false);
    EXPECT_FALSE(opinion.activeSelf());
    menu().ShowPublicOpinionPanel(true);
    EXPECT_EQ(opinion.GetComponentsInChildren<UIBlinkCanvas>().size(), 1u) << "reused";
    EXPECT_FALSE(BlinksWithin(opinion, duration));
}

TEST_F(TutorialScreensTest, AnElementWithoutACanvasIsShownWithoutBlinking) {
    StartTutorial();
    engine::GameObject& plain = Find("MainSceneRoot/UIMainCanvas/Chart/ChartFrame");
    ASSERT_EQ(plain.GetComponent<engine::Canvas>(), nullptr);
    // Points the menu at an element known to have no canvas, so its usual show method goes down
    // the path without blinking.
    menu().chartCapacityPanel = &plain;
    menu().ShowChartCapacityPanel(false);
    EXPECT_FALSE(plain.activeSelf());
    menu().ShowChartCapacityPanel(true);
    EXPECT_TRUE(plain.activeSelf());
    EXPECT_EQ(plain.GetComponent<UIBlinkCanvas>(), nullptr);
}

TEST_F(TutorialScreensTest, ThePortraitShowsThePresentingAdvisorAndHidesForOneWithoutPortrait) {
    StartTutorial();
    const engine::Image& portrait = *menu().advisorPortrait;
    const auto doctor = Advisors({2004})[0];
    menu().ShowAdvisorPresentation(doctor);
    EXPECT_TRUE(portrait.gameObject().activeSelf());
    EXPECT_EQ(portrait.overrideSprite(),
              engine::SpriteLoader::LoadSprite(*doctor->portraitFullSprite));

    // Works on a copy, because the loaded advisor model is shared and must keep its portrait.
    auto faceless = std::make_shared<AdvisorXmlModel>(*doctor);
    faceless->portraitFullSprite = "";
    menu().ShowAdvisorPresentation(faceless);
    EXPECT_FALSE(portrait.gameObject().activeSelf());
}

TEST_F(TutorialScreensTest, AClosedPresentationChoosesItsAdvisorOnceTakesItsPortraitAndGoesBack) {
    StartTutorial();
    const auto scientist = Advisors({2003})[0];
    menu().ShowAdvisorPresentation(scientist);
    RunFrames(40);
    TutorialDialog& dialog = *menu().tutorialDialog;
    EXPECT_EQ(dialog.advisorXmlModel, scientist);
    PressContinue(dialog);
    RunFrames(1);
    // The second press comes one frame after the first, while the dialog is still leaving, so it
    // tests the guard during the exit.
    PressContinue(dialog);
    ASSERT_TRUE(RunUntil([&] { return !dialog.gameObject().activeSelf(); }));
    // Leaves time for a second event to arrive; the counts below would otherwise be taken too
    // early to notice it.
    RunFrames(30);

    ASSERT_EQ(dialogLeft.received.size(), 1u) << "one press per showing";
    ASSERT_EQ(advisorChosen.received.size(), 1u);
    EXPECT_EQ(advisorChosen.received[0]->selectedAdvisor, scientist);
    EXPECT_EQ(AdvisorsManager::instance()->selectedAdvisorXmlModel, scientist);
    EXPECT_FALSE(menu().advisorPortrait->gameObject().activeSelf())
        << "the portrait leaves with its presentation: the result screen shows its own";
}

TEST_F(TutorialScreensTest, AClosedTipChoosesNoAdvisorAndBringsTheDayPanelAndTheSummary) {
    StartTutorial();
    // An advisor is selected beforehand so that the null check further down proves the tip cleared
    // the choice, and not merely that none had been made.
    AdvisorsManager::instance()->selectedAdvisorXmlModel = Advisors({2005})[0];
    menu().ShowNextDayTipDialog();
    RunFrames(40);
    TutorialDialog& tip = *menu().tutorialDialog;
    EXPECT_EQ(tip.advisorXmlModel, nullptr);
    const std::string tipText = Localized("Tutorial_NextDay_Text");
    // rfind with position 0 tests for a prefix: it gives 0 only if the shown text starts with
    // those first 20 bytes. The rest of the text is not compared.
    EXPECT_EQ(TextOf(tip.presentationText->gameObject()).rfind(tipText.substr(0, 20), 0), 0u);
    PressContinue(tip);
    ASSERT_TRUE(RunUntil([&] { return !dialogLeft.received.empty(); }));
    RunFrames(30);

    EXPECT_TRUE(advisorChosen.received.empty());
    EXPECT_EQ(AdvisorsManager::instance()->selectedAdvisorXmlModel, nullptr);
    EXPECT_TRUE(Hud::instance()->dayPanel->activeSelf());
    EXPECT_FALSE(Find("MainSceneRoot/UIMainCanvas/SuggestionMenu")
                     .GetComponentsInChildren<NextDayEntry>()
                     .empty());
    EXPECT_FALSE(tip.gameObject().Find("Screen")->activeSelf())
        << "the closed tip leaves no layer over the game";

    // Called directly because the dialog's screen is already off; this reaches the dialog's own
    // guard without passing through hit testing.
    tip.OnClick();
    RunFrames(30);
    EXPECT_EQ(dialogLeft.received.size(), 1u) << "a closed tip does not close again";
}

// Each step discards the session's advisors before entering the phase, and the five must come in
// id order from 2001 to 2005.
TEST_F(TutorialScreensTest, AnAdvisorStepAfterTheFifthAdvisorIsAClearError) {
    GameSession& session = StartTutorial();
    IGamePhase& phase = session.GetGamePhase();
    for (const int id : {2001, 2002, 2003, 2004, 2005}) {
        session.DiscardAdvisors();
        phase.Advisor_Enter();
        EXPECT_EQ(menu().tutorialDialog->advisorXmlModel->id, id);
        // Lets go of the dialog without closing it, so the next step can present its advisor
        // straight away, with no exit to wait for.
        menu().tutorialDialog->Release();
    }
    session.DiscardAdvisors();
    EXPECT_THROW(phase.Advisor_Enter(), std::logic_error);
}

}  // namespace
}  // namespace tarnwick
