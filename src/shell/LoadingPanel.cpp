/*
 * Covers and uncovers the screen through a machine whose moving steps end when the chef's recipe
 * calls back. Enter, EnterBriefly and Exit first queue their callback and then trigger a state;
 * the queue is run as Entering or Exiting is left. The brief flag is set by each covering and
 * stays until the next, so the uncovering picks its recipe to match.
 */
#include "shell/LoadingPanel.h"

#include "platform/scene/ComponentType.h"

#include <utility>

namespace tarnwick {

const std::string LoadingPanelFsm::InactiveState = "Inactive";
const std::string LoadingPanelFsm::EnteringState = "Entering";
const std::string LoadingPanelFsm::ShownState = "Shown";
const std::string LoadingPanelFsm::ExitingState = "Exiting";

void LoadingPanelFsm::Initialize() {
    FiniteStateMachine::Initialize();
    AddState(InactiveState, {}, {}, {});
    AddState(
        EnteringState, [this] { Entering_Enter(); }, {}, [this] { Entering_Exit(); });
    AddState(ShownState, {}, {}, {});
    AddState(
        ExitingState, [this] { Exiting_Enter(); }, {}, [this] { Exiting_Exit(); });
}

void LoadingPanelFsm::StartFsm() {
    Start(InactiveState);
}

void LoadingPanelFsm::Entering_Enter() {
    if (LoadingPanelChef* chef = loadingPanel.loadingPanelChef.Get()) {
        // A brief cover without a brief recipe falls back to the ordinary one, so that recipe is
        // optional.
        const bool brief = loadingPanel.IsBrief() && chef->briefEnterRecipe;
        chef->Cook(brief ? chef->briefEnterRecipe : chef->enterRecipe,
                   [this] { TriggerState(ShownState); });
    }
}

void LoadingPanelFsm::Entering_Exit() {
    LoadingPanel::RunAndClear(loadingPanel.onEnteredEvent);
}

void LoadingPanelFsm::Exiting_Enter() {
    if (LoadingPanelChef* chef = loadingPanel.loadingPanelChef.Get()) {
        const bool brief = loadingPanel.IsBrief() && chef->briefExitRecipe;
        chef->Cook(brief ? chef->briefExitRecipe : chef->exitRecipe,
                   [this] { TriggerState(InactiveState); });
    }
}

void LoadingPanelFsm::Exiting_Exit() {
    LoadingPanel::RunAndClear(loadingPanel.onExitedEvent);
}

void LoadingPanel::DescribeType(engine::ComponentType& type) {
    type.Field("loadingPanelChef", &LoadingPanel::loadingPanelChef,
               "plays the panel's covering and uncovering recipes")
        .Field("cover", &LoadingPanel::cover,
               "the full-screen picture that takes the taps while the panel covers");
}

// Cover and Exit also call this when there is no machine yet; the check keeps a later call from
// replacing a machine that is already at work.
void LoadingPanel::Start() {
    // A scene may ask for the panel before the panel's first frame tick.
    if (!loadingPanelFsm) {
        loadingPanelFsm = std::make_unique<LoadingPanelFsm>(*this);
        loadingPanelFsm->StartFsm();
    }
}

void LoadingPanel::Update() {
    if (loadingPanelFsm) {
        loadingPanelFsm->Update();
    }
}

void LoadingPanel::Enter(Callback onEnter) {
    Cover(std::move(onEnter), false);
}

void LoadingPanel::EnterBriefly(Callback onEnter) {
    Cover(std::move(onEnter), true);
}

void LoadingPanel::Cover(Callback onEnter, bool brief) {
    // The flag and the callback must be in place before the trigger: Entering_Enter reads the flag
    // to choose its recipe, and Entering_Exit runs the queue.
    brief_ = brief;
    CoverTakesTaps(true);
    onEnteredEvent.push_back(std::move(onEnter));
    if (!loadingPanelFsm) {
        Start();
    }
    loadingPanelFsm->TriggerState(LoadingPanelFsm::EnteringState);
}

void LoadingPanel::Exit(Callback onExit, bool tapsThrough) {
    // After an ordinary cover tapsThrough has no effect. The next Cover makes the picture take
    // taps again.
    if (brief_ && tapsThrough) {
        CoverTakesTaps(false);
    }
    onExitedEvent.push_back(std::move(onExit));
    if (!loadingPanelFsm) {
        Start();
    }
    loadingPanelFsm->TriggerState(LoadingPanelFsm::ExitingState);
}

void LoadingPanel::CoverTakesTaps(bool takesTaps) {
    if (engine::Graphic* picture = cover.Get()) {
        picture->raycastTarget = takesTaps;
    }
}

bool LoadingPanel::IsCovering() const {
    return loadingPanelFsm && !loadingPanelFsm->IsInState(LoadingPanelFsm::InactiveState);
}

void LoadingPanel::RunAndClear(std::vector<Callback>& callbacks) {
    // The swap empties the list before anything runs, so a callback may call Enter or Exit without
    // changing the vector being looped over. With A and B queued and A adding C, this call runs A
    // and B, and C stays queued.
    std::vector<Callback> running;
    running.swap(callbacks);
    for (const Callback& callback : running) {
        // Calling an empty std::function would throw, so callers may pass none.
        if (callback) {
            callback();
        }
    }
}

}  // namespace tarnwick
