#pragma once

// The tutorial's side of the game screen: it hides and reveals the HUD elements the advisors
// speak for, shows the presenting advisor's full portrait, and shows the presentation and tip
// dialogs under its own transform. A revealed element blinks through a UIBlinkCanvas added to
// it on its first reveal and kept, so the blinking lasts `blinkingDuration` seconds of shown
// time in all; an element without a canvas is shown still. Closing a presentation counts as
// choosing its advisor: the menu then announces AllAdvisorsExitCompletedEvent for it.

#include "foundation/EventMessage.h"
#include "foundation/MonoSingleton.h"
#include "platform/core/Ref.h"
#include "services/GameLocalizationIds.h"

#include <memory>
#include <string>

namespace tarnwick {
namespace engine {
class AudioClip;
class ComponentType;
class GameObject;
class Image;
}  // namespace engine

class AdvisorXmlModel;
class TutorialDialog;

class TutorialMenu : public MonoSingletonOf<TutorialMenu> {
public:
    static constexpr const char* NEXT_DAY_TIP_LOCALIZATION_ID =
        GameLocalizationIds::TUTORIAL_NEXT_DAY_TIP;

    static void DescribeType(engine::ComponentType& type);

    // The presenting advisor's full portrait.
    engine::Ref<engine::Image> advisorPortrait;
    std::string tutorialNextDayTextLocalizationId = NEXT_DAY_TIP_LOCALIZATION_ID;
    // The chart as a whole.
    engine::Ref<engine::GameObject> evolutionChart;
    engine::Ref<engine::GameObject> chartCapacityPanel;
    engine::Ref<engine::GameObject> chartGrowthPanel;
    engine::Ref<engine::GameObject> patientsPanelStraight;
    // Seconds per half-period of a reveal's blinking.
    float blinkingRate = 0.4f;
    float blinkingDuration = 2.5f;
    // Played each time a blinking element reappears; none plays nothing.
    std::shared_ptr<const engine::AudioClip> blinkingAudioClip;
    // The dialog the menu showed last.
    engine::Ref<TutorialDialog> tutorialDialog;

    // Reveals the advisor's HUD element, shows its portrait and its presentation.
    void ShowAdvisorPresentation(const std::shared_ptr<const AdvisorXmlModel>& advisor);
    void ShowNextDayTipDialog();
    void HideAdvisorPortrait();
    void ShowAdvisorHud(const AdvisorXmlModel& advisor);
    // The portrait shows the advisor's full portrait, or is hidden when the advisor has none.
    void TryShowAdvisorPortrait(const AdvisorXmlModel& advisor);

    void ShowEvolutionChart(bool shown);
    void ShowDayPanel(bool shown);
    void ShowMoneyPanel(bool shown);
    void ShowVaccineBar(bool shown);
    void ShowPublicOpinionPanel(bool shown);
    void ShowChartCapacityPanel(bool shown);
    void ShowChartGrowthPanel(bool shown);
    void ShowPatientsStraightPanel(bool shown);
    // Switches the blinking of `element` (which needs a canvas to blink) on or off.
    void EnableBlinkCanvasEffect(engine::GameObject* element, bool enabled);

    void OnTutorialDialogExitCompleted(const Messages::EventMessage& eventMessage);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Shows or hides the element, then switches its blinking.
    void ShowBlinking(engine::GameObject* element, bool shown);
};

}  // namespace tarnwick
