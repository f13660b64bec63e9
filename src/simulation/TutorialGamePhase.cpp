/*
 * Runs the tutorial, where the advisors come one after another and only the last one leads to the
 * next-day confirmation. Advisor_Enter() records who is presented in currentAdvisor, and the
 * result steps use it to tell whether the round is over. The confirmation first shows a tip
 * dialog; its completion event, received on the bus, then opens the next-day entry. Starting or
 * resuming hides the HUD elements and stopping shows them again.
 */
#include "simulation/TutorialGamePhase.h"

#include "content/AdvisorXmlModel.h"
#include "foundation/EventMessage.h"
#include "foundation/EventMessageHandler.h"
#include "foundation/EventMessageManager.h"
#include "platform/log/Log.h"
#include "player/LocalPlayer.h"
#include "screens/AdvisorsManager.h"
#include "screens/ChartManager.h"
#include "screens/Hud.h"
#include "screens/NextDayEntry.h"
#include "screens/TutorialDialog.h"
#include "screens/TutorialDialogExitCompletedEvent.h"
#include "screens/TutorialMenu.h"
#include "shell/GameManager.h"
#include "simulation/GameSession.h"
#include "simulation/GameSessionFsm.h"
#include "simulation/TutorialAdvisorSpawnPolicy.h"

#include <stdexcept>

namespace tarnwick {

// The bus handler captures this phase by bare pointer and must not outlast it.
TutorialGamePhase::~TutorialGamePhase() {
    UnregisterEventSubscribers();
}

void TutorialGamePhase::Start(GameSession& session, std::int32_t gamePhaseId, std::int32_t day) {
    GamePhase::Start(session, gamePhaseId, day);
    RegisterEventSubscribers();
    ShowHudElements(false);
}

void TutorialGamePhase::Resume(GameSession& session) {
    GamePhase::Resume(session);
    RegisterEventSubscribers();
    ShowHudElements(false);
}

void TutorialGamePhase::Stop() {
    // Every element is shown here, however many the tutorial had already unveiled, so the next
    // phase starts with a full HUD.
    ShowHudElements(true);
    UnregisterEventSubscribers();
    if (TutorialMenu* menu = TutorialMenu::instance()) {
        menu->HideAdvisorPortrait();
    }
    StopMusic();
}

// Unlike Stop(), this leaves the HUD and the portrait alone, as no other phase takes over.
void TutorialGamePhase::Dispose() {
    UnregisterEventSubscribers();
    StopMusic();
}

void TutorialGamePhase::RegisterEventSubscribers() {
    // Once only, however often the phase is started or resumed.
    UnregisterEventSubscribers();
    Messages::EventMessageManager::instance().AddHandler(
        TutorialDialogExitCompletedEvent::EVENT_NAME,
        std::make_shared<Messages::EventMessageHandler>(
            this, [this](const Messages::EventMessage& eventMessage) {
                OnTutorialDialogExitCompleted(eventMessage);
            }));
}

void TutorialGamePhase::UnregisterEventSubscribers() {
    Messages::EventMessageManager::instance().RemoveHandler(
        TutorialDialogExitCompletedEvent::EVENT_NAME, this);
}

// A missing menu is tolerated here, so the phase can start and stop without screens; Menu() throws
// instead.
void TutorialGamePhase::ShowHudElements(bool shown) {
    TutorialMenu* menu = TutorialMenu::instance();
    if (menu == nullptr) {
        return;
    }
    menu->ShowEvolutionChart(shown);
    menu->ShowDayPanel(shown);
    menu->ShowMoneyPanel(shown);
    menu->ShowVaccineBar(shown);
    menu->ShowPublicOpinionPanel(shown);
}

void TutorialGamePhase::DayStart_Enter() {
    if (Hud* hud = Hud::instance()) {
        hud->UpdateDayValues();
    }
    // Until the next advisor is presented, IsLastAdvisor() is false.
    currentAdvisor.reset();
}

void TutorialGamePhase::ChangeGamePhase_Enter() {
    if (GameManager* manager = GameManager::instance();
        manager != nullptr && manager->localPlayer) {
        // The setting is changed and saved before the base class carries out the phase change.
        manager->localPlayer->playerSettings.showTutorial = false;
        manager->SavePlayer();
    }
    GamePhase::ChangeGamePhase_Enter();
}

void TutorialGamePhase::Advisor_Enter() {
    GameSession& session = Session();
    // Advisors the session already holds are presented again without a draw, so the queue does not
    // move on and none is skipped.
    if (!session.HasAdvisors()) {
        session.advisors = PickAdvisor();
    }
    if (!session.HasAdvisors()) {
        throw std::logic_error(
            "TutorialGamePhase - every tutorial advisor has been presented, but the phase has not "
            "ended: its end conditions must hold at the day start after the last advisor");
    }
    currentAdvisor = session.advisors.front();
    Menu().ShowAdvisorPresentation(currentAdvisor);
}

void TutorialGamePhase::UpdateResult_Enter() {
    Hud* hud = Hud::instance();
    if (hud != nullptr) {
        hud->UpdateSuggestionOptions();
    }
    ChartManager* chart = ChartManager::instance();
    // The chart restarts only after the last advisor, since the earlier ones do not end the day.
    if (chart != nullptr && IsLastAdvisor()) {
        chart->RestartCurrentDayChartAnimation(true);
    }
    if (hud != nullptr) {
        hud->UpdateDayValues();
    }
}

// Going back to the day start runs the win, loss and phase tests again before the next advisor
// appears.
void TutorialGamePhase::UpdateResult_Update(GameSessionFsm& gameSessionFsm) {
    gameSessionFsm.TriggerState(IsLastAdvisor() ? GameSessionFsm::NextDayConfirmationState
                                                : GameSessionFsm::DayStartState);
}

// The session moves to its next-day values before the tip opens. The machine is already listening
// for the next-day entry by then.
void TutorialGamePhase::NextDayConfirmation_Enter() {
    Session().UpdateNextDayValues();
    TutorialMenu& menu = Menu();
    menu.HideAdvisorPortrait();
    menu.ShowNextDayTipDialog();
}

void TutorialGamePhase::OnTutorialDialogExitCompleted(const Messages::EventMessage& eventMessage) {
    const auto payload =
        std::dynamic_pointer_cast<TutorialDialogExitCompletedEvent>(eventMessage.eventObject);
    if (!payload) {
        engine::Log::Error(
            "TutorialGamePhase - OnTutorialDialogExitCompleted: the payload is not a "
            "TutorialDialogExitCompletedEvent");
        return;
    }
    // Presentations are the tutorial menu's; a dialog already destroyed went with its scene.
    const TutorialDialog* dialog = payload->tutorialDialog.Get();
    if (dialog == nullptr || dialog->advisorXmlModel != nullptr) {
        return;
    }
    // Only a dialog without an advisor gets this far, which is how the tip differs from a
    // presentation. The entry opened here sends the machine on when it closes.
    Menu().ShowDayPanel(true);
    if (NextDayEntry* entry = Session().ShowNextDayEntry()) {
        entry->PlayEnterRecipe();
    }
}

// Initializing fills the queue, so a newly built policy begins with the first advisor again.
void TutorialGamePhase::CreateAdvisorSpawnPolicy() {
    advisorSpawnPolicy = std::make_unique<TutorialAdvisorSpawnPolicy>();
    advisorSpawnPolicy->Initialize();
}

bool TutorialGamePhase::IsLastAdvisor() const {
    return currentAdvisor != nullptr && currentAdvisor->id == LAST_ADVISOR_ID;
}

AdvisorList TutorialGamePhase::PickAdvisor() {
    // The advisors manager keeps the pick as the advisor to avoid, as on any day; without the
    // game screen (the rules alone) the policy is asked directly.
    if (AdvisorsManager* advisors = AdvisorsManager::instance()) {
        return advisors->PickAdvisors();
    }
    return GetAdvisorSpawnPolicy().GetAdvisors();
}

// For steps that cannot go on without the menu; the caller gets a reference and needs no null
// test.
TutorialMenu& TutorialGamePhase::Menu() {
    TutorialMenu* menu = TutorialMenu::instance();
    if (menu == nullptr) {
        throw std::logic_error("TutorialGamePhase - the scene holds no tutorial menu");
    }
    return *menu;
}

}  // namespace tarnwick
