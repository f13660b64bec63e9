#pragma once

// A day-turn view for games played where nobody looks (the simulator, a replayed daily code):
// everything that only draws — the sky, the HUD, the chart and the tutorial's HUD elements — does
// nothing, and the chart is never redrawing. A subclass plays the steps that need an answer.

#include "simulation/IDayTurnView.h"

namespace tarnwick {

class UnseenDayTurnView : public IDayTurnView {
public:
    void TurnSky(bool /*night*/) override {}
    void UpdateDayValues() override {}
    void UpdateSuggestionOptions() override {}
    void RestartChartAnimation(bool /*drawPrediction*/) override {}
    void RestartCurrentDayChartAnimation(bool /*drawPrediction*/) override {}
    bool IsChartRedrawing() const override { return false; }
    void ShowEvolutionChart(bool /*shown*/) override {}
    void ShowDayPanel(bool /*shown*/) override {}
    void ShowMoneyPanel(bool /*shown*/) override {}
    void ShowVaccineBar(bool /*shown*/) override {}
    void ShowPublicOpinionPanel(bool /*shown*/) override {}
    void HideAdvisorPortrait() override {}
};

}  // namespace tarnwick
