#pragma once

#include "foundation/FiniteStateMachine.h"

#include <string>

namespace tarnwick {

class LoadingPanel;

// The loading panel's steps: "Inactive", "Entering" (covering the screen), "Shown", "Exiting"
// (uncovering it). The callbacks waiting for a recipe run when its state is left.
class LoadingPanelFsm : public FiniteStateMachine {
public:
    static const std::string InactiveState;
    static const std::string EnteringState;
    static const std::string ShownState;
    static const std::string ExitingState;

    explicit LoadingPanelFsm(LoadingPanel& owner) : loadingPanel(owner) {}

    void Initialize() override;
    // Start("Inactive").
    void StartFsm();

    LoadingPanel& loadingPanel;

private:
    void Entering_Enter();
    void Entering_Exit();
    void Exiting_Enter();
    void Exiting_Exit();
};

}  // namespace tarnwick
