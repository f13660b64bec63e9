#pragma once

// The game screen's side of the day-turn port: what the rules ask to be shown, done by the
// screens of the main scene (the advisors manager, the HUD, the chart, the tutorial menu and the
// day entries), each reached through its singleton and skipped when the scene lacks it. Saving
// the profile and leaving for the menu are the shell's, which completes this class with them and
// says where the day entries appear and which chef turns the sky.

#include "simulation/IDayTurnView.h"

namespace tarnwick {
namespace engine {
class Transform;
}

class MainSceneChef;

class DayTurnScreens : public IDayTurnView {
public:
    // The advisors manager's pick; none without the advisors screen.
    AdvisorList PickAdvisors() override;
    void ShowAdvisors(const AdvisorList& advisors) override;
    void ShowAdvisorSuggestion() override;
    void ShowAdvisorSuggestionResult(
        const std::shared_ptr<const SuggestionOptionXmlModel>& option) override;
    // A pooled entry at the day entries' place, replacing any summary still shown there.
    void ShowNextDayEntry(const NightlyIncrementSet& increments, std::int32_t day) override;
    void ShowGameOverEntry(bool hasPlayerWon, GameSession& gameSession) override;
    // The sky chef cooks its recipe, aborting one in progress.
    void TurnSky(bool night) override;

    void UpdateDayValues() override;
    void UpdateSuggestionOptions() override;
    void RestartChartAnimation(bool drawPrediction) override;
    void RestartCurrentDayChartAnimation(bool drawPrediction) override;
    // The chart's animation; false without a chart.
    bool IsChartRedrawing() const override;

    void ShowEvolutionChart(bool shown) override;
    void ShowDayPanel(bool shown) override;
    void ShowMoneyPanel(bool shown) override;
    void ShowVaccineBar(bool shown) override;
    void ShowPublicOpinionPanel(bool shown) override;
    void HideAdvisorPortrait() override;
    // std::logic_error when the scene holds no tutorial menu.
    void ShowAdvisorPresentation(const std::shared_ptr<const AdvisorXmlModel>& advisor) override;
    // std::logic_error when the scene holds no tutorial menu.
    void ShowNextDayTipDialog() override;

protected:
    // Where the next-day and game-over entries appear, under it; none shows neither.
    virtual engine::Transform* DayEntriesPlace() const = 0;
    // The chef of the sky; none leaves the sky as it is.
    virtual MainSceneChef* SkyChef() const = 0;
};

}  // namespace tarnwick
