/*
 * Carries out the day turn's display requests by passing them to the screens concerned, looked up
 * afresh on each call through a singleton or one of the two virtual hooks. Since no screen is
 * cached, one may appear or go between two calls. A request whose screen is absent is dropped,
 * except for the advisor presentation and the next-day tip, which throw. The next-day and
 * game-over entries take more than forwarding: they are spawned here from a template, filled with
 * the turn's data and started in a fixed order.
 */
#include "screens/DayTurnScreens.h"

#include "cookbook/MainSceneChef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "screens/AdvisorsManager.h"
#include "screens/ChartManager.h"
#include "screens/GameOverEntry.h"
#include "screens/Hud.h"
#include "screens/NextDayEntry.h"
#include "screens/TutorialMenu.h"
#include "services/GameObjectFactory.h"

#include <stdexcept>

namespace tarnwick {
namespace {

// A missing menu is an error here, where WithTutorialMenu treats it as nothing to do.
TutorialMenu& RequiredTutorialMenu() {
    TutorialMenu* menu = TutorialMenu::instance();
    if (menu == nullptr) {
        throw std::logic_error("DayTurnScreens - the scene holds no tutorial menu");
    }
    return *menu;
}

// Applies `show` to the tutorial menu when the scene holds one.
template <typename Show>
void WithTutorialMenu(Show&& show) {
    // The callable runs before this function returns and is not stored, so what it captures needs
    // to live no longer than the call.
    if (TutorialMenu* menu = TutorialMenu::instance()) {
        show(*menu);
    }
}

}  // namespace

AdvisorList DayTurnScreens::PickAdvisors() {
    AdvisorsManager* advisors = AdvisorsManager::instance();
    return advisors != nullptr ? advisors->PickAdvisors() : AdvisorList{};
}

void DayTurnScreens::ShowAdvisors(const AdvisorList& advisors) {
    if (AdvisorsManager* manager = AdvisorsManager::instance()) {
        manager->ShowAdvisors(advisors);
    }
}

void DayTurnScreens::ShowAdvisorSuggestion() {
    if (AdvisorsManager* manager = AdvisorsManager::instance()) {
        manager->ShowAdvisorSuggestion();
    }
}

void DayTurnScreens::ShowAdvisorSuggestionResult(
    const std::shared_ptr<const SuggestionOptionXmlModel>& option) {
    if (AdvisorsManager* manager = AdvisorsManager::instance()) {
        manager->ShowAdvisorSuggestionResult(option);
    }
}

void DayTurnScreens::ShowNextDayEntry(const NightlyIncrementSet& increments, std::int32_t day) {
    engine::Transform* place = DayEntriesPlace();
    if (place == nullptr) {
        return;
    }
    GameObjectFactory& factory = GameObjectFactory::instance();
    // Clears the place before spawning, so summaries of earlier days do not pile up under the new
    // one. The template path given on release is the same one used to instantiate the entries.
    for (NextDayEntry* shown : place->gameObject().GetComponentsInChildren<NextDayEntry>()) {
        factory.ReleaseGameObject(shown->gameObject(), NextDayEntry::TEMPLATE_PATH);
    }
    engine::GameObject* instance =
        factory.InstantiateGameObject(NextDayEntry::TEMPLATE_PATH, place);
    if (instance == nullptr) {
        return;
    }
    instance->transform().SetParent(place, true);
    auto* entry = instance->GetComponent<NextDayEntry>();
    if (entry == nullptr) {
        engine::Log::Error("DayTurnScreens - the template {} has no NextDayEntry",
                           NextDayEntry::TEMPLATE_PATH);
        return;
    }
    // The entry is filled first, then activated and scaled, and only then animated, so the
    // entrance plays on an active object that already shows this day's values. The scale is
    // written after the parenting and so replaces whatever scale that left.
    entry->SetParameters(increments, day);
    instance->SetActive(true);
    instance->transform().SetLocalScale(engine::Vector3::One());
    entry->PlayEnterRecipe();
}

void DayTurnScreens::ShowGameOverEntry(bool hasPlayerWon, GameSession& gameSession) {
    engine::Transform* place = DayEntriesPlace();
    if (place == nullptr) {
        return;
    }
    engine::GameObject* instance =
        GameObjectFactory::instance().InstantiateGameObject(GameOverEntry::TEMPLATE_PATH, place);
    if (instance == nullptr) {
        return;
    }
    instance->transform().SetParent(place, true);
    auto* entry = instance->GetComponent<GameOverEntry>();
    if (entry == nullptr) {
        engine::Log::Error("DayTurnScreens - the template {} has no GameOverEntry",
                           GameOverEntry::TEMPLATE_PATH);
        return;
    }
    // The order matters: SetParameters stores the outcome and fills the texts, RefreshCanvas
    // activates the entry and lays those texts out, and the entrance follows. PlayAudioClip
    // chooses its clip from the stored outcome, so it cannot come before SetParameters.
    entry->SetParameters(hasPlayerWon, gameSession);
    entry->RefreshCanvas();
    entry->PlayEnterRecipe();
    entry->PlayAudioClip();
}

void DayTurnScreens::TurnSky(bool night) {
    if (MainSceneChef* chef = SkyChef()) {
        chef->Cook(night ? chef->skyChangeToNightRecipe : chef->skyChangeToDayRecipe, true);
    }
}

void DayTurnScreens::UpdateDayValues() {
    if (Hud* hud = Hud::instance()) {
        hud->UpdateDayValues();
    }
}

void DayTurnScreens::UpdateSuggestionOptions() {
    if (Hud* hud = Hud::instance()) {
        hud->UpdateSuggestionOptions();
    }
}

void DayTurnScreens::RestartChartAnimation(bool drawPrediction) {
    if (ChartManager* chart = ChartManager::instance()) {
        chart->RestartChartAnimation(drawPrediction);
    }
}

void DayTurnScreens::RestartCurrentDayChartAnimation(bool drawPrediction) {
    if (ChartManager* chart = ChartManager::instance()) {
        chart->RestartCurrentDayChartAnimation(drawPrediction);
    }
}

bool DayTurnScreens::IsChartRedrawing() const {
    const ChartManager* chart = ChartManager::instance();
    // A missing chart counts as finished, so a caller waiting for the redraw to end is not held up
    // in a scene without one.
    return chart != nullptr && chart->animating;
}

void DayTurnScreens::ShowEvolutionChart(bool shown) {
    WithTutorialMenu([shown](TutorialMenu& menu) { menu.ShowEvolutionChart(shown); });
}

void DayTurnScreens::ShowDayPanel(bool shown) {
    WithTutorialMenu([shown](TutorialMenu& menu) { menu.ShowDayPanel(shown); });
}

void DayTurnScreens::ShowMoneyPanel(bool shown) {
    WithTutorialMenu([shown](TutorialMenu& menu) { menu.ShowMoneyPanel(shown); });
}

void DayTurnScreens::ShowVaccineBar(bool shown) {
    WithTutorialMenu([shown](TutorialMenu& menu) { menu.ShowVaccineBar(shown); });
}

void DayTurnScreens::ShowPublicOpinionPanel(bool shown) {
    WithTutorialMenu([shown](TutorialMenu& menu) { menu.ShowPublicOpinionPanel(shown); });
}

void DayTurnScreens::HideAdvisorPortrait() {
    WithTutorialMenu([](TutorialMenu& menu) { menu.HideAdvisorPortrait(); });
}

// The caller must make sure that the tutorial menu exists before asking for this or for the
// next-day tip.
void DayTurnScreens::ShowAdvisorPresentation(
    const std::shared_ptr<const AdvisorXmlModel>& advisor) {
    RequiredTutorialMenu().ShowAdvisorPresentation(advisor);
}

void DayTurnScreens::ShowNextDayTipDialog() {
    RequiredTutorialMenu().ShowNextDayTipDialog();
}

}  // namespace tarnwick
