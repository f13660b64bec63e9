/*
 * Introduces the advisors one at a time, revealing the parts of the screen that belong to each.
 * ShowAdvisorPresentation switches on the matching panels, shows the portrait and opens a
 * TutorialDialog, kept in tutorialDialog. Most panels pass through ShowBlinking, which sets their
 * visibility and switches a blink effect to match. When the dialog's exit event arrives, the
 * handler checks that it belongs to the presentation on show, announces the end, releases the
 * dialog and hides the portrait. Next-day tips use the same tutorialDialog reference but are
 * ignored by that handler.
 */
#include "screens/TutorialMenu.h"

#include "content/AdvisorXmlModel.h"
#include "content/TarnwickGameConstants.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/resources/SpriteLoader.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "screens/ChartManager.h"
#include "screens/Hud.h"
#include "screens/ScreenEntryUtils.h"
#include "screens/TutorialDialog.h"
#include "screens/UIBlinkCanvas.h"
#include "screens/VaccineBar.h"
#include "simulation/AllAdvisorsExitCompletedEvent.h"
#include "simulation/TutorialDialogExitCompletedEvent.h"

namespace tarnwick {
namespace {

// The doctor's chart is drawn as it looks this far into its animation: the day's start and
// the first stretch of the forecast.
constexpr float DOCTOR_CHART_TIME = 0.1f;

void SetActive(engine::GameObject* element, bool shown) {
    if (element != nullptr) {
        element->SetActive(shown);
    }
}

}  // namespace

void TutorialMenu::DescribeType(engine::ComponentType& type) {
    type.Field("advisorPortrait", &TutorialMenu::advisorPortrait,
               "the presenting advisor's full portrait")
        .Field("tutorialNextDayTextLocalizationId",
               &TutorialMenu::tutorialNextDayTextLocalizationId,
               "localization id of the next-day tip")
        .Field("evolutionChart", &TutorialMenu::evolutionChart, "the chart as a whole")
        .Field("chartCapacityPanel", &TutorialMenu::chartCapacityPanel,
               "the chart's capacity panel")
        .Field("chartGrowthPanel", &TutorialMenu::chartGrowthPanel, "the chart's growth panel")
        .Field("patientsPanelStraight", &TutorialMenu::patientsPanelStraight,
               "the straight patients panel")
        .Field("blinkingRate", &TutorialMenu::blinkingRate,
               "seconds per half-period of a reveal's blinking")
        .Field("blinkingDuration", &TutorialMenu::blinkingDuration,
               "seconds a revealed element blinks")
        .Field("blinkingAudioClip", &TutorialMenu::blinkingAudioClip,
               "tick played when a blinking element reappears (optional)");
}

void TutorialMenu::OnEnable() {
    Subscribe(TutorialDialogExitCompletedEvent::EVENT_NAME, this,
              &TutorialMenu::OnTutorialDialogExitCompleted);
}

void TutorialMenu::OnDisable() {
    Unsubscribe(TutorialDialogExitCompletedEvent::EVENT_NAME, this);
}

// The panels and portrait change before the dialog is created, so they stay changed even if its
// template is missing and tutorialDialog ends up empty.
void TutorialMenu::ShowAdvisorPresentation(const std::shared_ptr<const AdvisorXmlModel>& advisor) {
    if (!advisor) {
        return;
    }
    ShowAdvisorHud(*advisor);
    TryShowAdvisorPortrait(*advisor);
    tutorialDialog = TutorialDialog::ShowAdvisorPresentation(advisor, transform());
}

// This replaces the reference to any earlier dialog without releasing that dialog.
void TutorialMenu::ShowNextDayTipDialog() {
    tutorialDialog =
        TutorialDialog::ShowTutorialTip(tutorialNextDayTextLocalizationId, transform());
}

void TutorialMenu::HideAdvisorPortrait() {
    if (engine::Image* portrait = advisorPortrait.Get()) {
        portrait->gameObject().SetActive(false);
    }
}

// Advisors with other ids reveal nothing here, but their portrait and dialog still follow.
void TutorialMenu::ShowAdvisorHud(const AdvisorXmlModel& advisor) {
    switch (advisor.id) {
        case TarnwickGameConstants::PR_ADVISOR_ID:
            ShowPublicOpinionPanel(true);
            break;
        case TarnwickGameConstants::TREASURER_ADVISOR_ID:
            ShowMoneyPanel(true);
            break;
        case TarnwickGameConstants::LAB_SCIENTIST_ADVISOR_ID:
            ShowVaccineBar(true);
            break;
        case TarnwickGameConstants::HOSPITAL_DOCTOR_ADVISOR_ID:
            ShowEvolutionChart(true);
            ShowChartCapacityPanel(true);
            // The growth panel is kept hidden at this stage; the commander's case below reveals
            // it.
            ShowChartGrowthPanel(false);
            // There may be no chart manager; the panels are switched all the same, and just the
            // drawing is skipped.
            if (ChartManager* chart = ChartManager::instance()) {
                chart->UpdateChart(DOCTOR_CHART_TIME);
            }
            ShowPatientsStraightPanel(true);
            break;
        case TarnwickGameConstants::COMMANDER_ADVISOR_ID:
            // This case does not activate evolutionChart itself; the doctor's case is the one that
            // does.
            ShowChartGrowthPanel(true);
            if (ChartManager* chart = ChartManager::instance()) {
                chart->RestartCurrentDayChartAnimation(true);
            }
            break;
        default:
            break;
    }
}

void TutorialMenu::TryShowAdvisorPortrait(const AdvisorXmlModel& advisor) {
    engine::Image* portrait = advisorPortrait.Get();
    if (portrait == nullptr) {
        return;
    }
    std::shared_ptr<const engine::Sprite> sprite;
    // The sprite name may be absent or empty; both count as having no portrait, and no load is
    // tried.
    if (advisor.portraitFullSprite && !advisor.portraitFullSprite->empty()) {
        sprite = engine::SpriteLoader::LoadSprite(*advisor.portraitFullSprite);
    }
    // The result is stored first because the move below empties sprite, and the last line still
    // needs the answer. A failed load hides the portrait, so the previous advisor's picture does
    // not remain beside the new dialog.
    const bool shown = sprite != nullptr;
    if (shown) {
        portrait->SetOverrideSprite(std::move(sprite));
    }
    portrait->gameObject().SetActive(shown);
}

// The chart as a whole is switched without blinking, unlike the panels on it.
void TutorialMenu::ShowEvolutionChart(bool shown) {
    SetActive(evolutionChart.Get(), shown);
}

void TutorialMenu::ShowDayPanel(bool shown) {
    if (Hud* hud = Hud::instance()) {
        ShowBlinking(hud->dayPanel.Get(), shown);
    }
}

void TutorialMenu::ShowMoneyPanel(bool shown) {
    if (Hud* hud = Hud::instance()) {
        ShowBlinking(hud->moneyPanel.Get(), shown);
    }
}

void TutorialMenu::ShowVaccineBar(bool shown) {
    Hud* hud = Hud::instance();
    // The HUD can exist without a vaccine bar, so the reference is tested before its game object
    // is taken.
    if (hud != nullptr && hud->vaccineBar) {
        ShowBlinking(&hud->vaccineBar->gameObject(), shown);
    }
}

void TutorialMenu::ShowPublicOpinionPanel(bool shown) {
    if (Hud* hud = Hud::instance()) {
        ShowBlinking(hud->publicOpinionPanel.Get(), shown);
    }
}

void TutorialMenu::ShowChartCapacityPanel(bool shown) {
    ShowBlinking(chartCapacityPanel.Get(), shown);
}

void TutorialMenu::ShowChartGrowthPanel(bool shown) {
    ShowBlinking(chartGrowthPanel.Get(), shown);
}

void TutorialMenu::ShowPatientsStraightPanel(bool shown) {
    ShowBlinking(patientsPanelStraight.Get(), shown);
}

void TutorialMenu::ShowBlinking(engine::GameObject* element, bool shown) {
    if (element == nullptr) {
        return;
    }
    // Hiding also turns the blinking off, so a later reveal does not start from an effect left
    // enabled.
    element->SetActive(shown);
    EnableBlinkCanvasEffect(element, shown);
}

void TutorialMenu::EnableBlinkCanvasEffect(engine::GameObject* element, bool enabled) {
    // Blinking needs a Canvas on the element itself. An element without one is still shown or
    // hidden by ShowBlinking, just without the effect.
    if (element == nullptr || element->GetComponent<engine::Canvas>() == nullptr) {
        return;
    }
    auto* blink = element->GetComponent<UIBlinkCanvas>();
    if (blink == nullptr) {
        // The component is added once and found again on later calls. The rate, duration and sound
        // are copied at that moment only, so later changes to this menu's fields do not reach an
        // element that already has it.
        blink = &element->AddComponent<UIBlinkCanvas>();
        blink->blinkingRate = blinkingRate;
        blink->blinkingDuration = blinkingDuration;
        blink->blinkingAudioClip = blinkingAudioClip;
    }
    blink->SetEnabled(enabled);
}

void TutorialMenu::OnTutorialDialogExitCompleted(const Messages::EventMessage& eventMessage) {
    const auto payload =
        EventObject::GetInstance<TutorialDialogExitCompletedEvent>(eventMessage.eventObject);
    // The event is broadcast for any tutorial dialog, so it is checked against the one this menu
    // holds.
    TutorialDialog* shown = tutorialDialog.Get();
    if (!payload || shown == nullptr) {
        return;
    }
    const TutorialDialog* closed = payload->tutorialDialog.Get();
    // A tip has no advisor and stops here, so it is neither announced nor released. The advisors
    // are compared by pointer: two models with equal contents but different objects do not match.
    if (closed == nullptr || closed->advisorXmlModel == nullptr ||
        closed->advisorXmlModel != shown->advisorXmlModel) {
        return;
    }
    // This goes out after each presentation that closes, not once after the last advisor. The
    // event is built before the release, while the dialog still belongs to this menu.
    Messages::Broadcast(this,
                        AllAdvisorsExitCompletedEvent::CreateInstance(shown->advisorXmlModel));
    // The release uses the pointer read before the broadcast, so a listener that makes the menu
    // open another dialog does not change which one is given back.
    shown->Release();
    // The portrait stands beside the presentation only: the result screen that follows shows
    // the advisor's portrait itself.
    HideAdvisorPortrait();
}

}  // namespace tarnwick
