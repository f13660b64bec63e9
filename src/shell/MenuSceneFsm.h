#pragma once

#include "foundation/FiniteStateMachine.h"

#include <string>

namespace tarnwick {

class MenuScene;

// The menu scene's own steps: "Init" waits one frame tick, "Ready" sets the scene up, "Menu",
// "Intro" and "Credits" each show their canvas, and "Uninit" hands the player over to the game.
class MenuSceneFsm : public FiniteStateMachine {
public:
    static const std::string InitState;
    static const std::string ReadyState;
    static const std::string IntroState;
    static const std::string CreditsState;
    static const std::string StatisticsState;
    static const std::string MenuState;
    static const std::string UninitState;

    explicit MenuSceneFsm(MenuScene& owner) : menuScene(owner) {}

    void Initialize() override;
    // Start("Init").
    void StartFsm();

    MenuScene& menuScene;

private:
    void Init_Update();
    void Init_Exit();
    void Ready_Enter();
    void Intro_Enter();
    void Intro_Exit();
    void Credits_Enter();
    void Credits_Exit();
    void Statistics_Enter();
    void Statistics_Exit();
    void Menu_Enter();
    void Menu_Exit();
    void Uninit_Enter();
};

}  // namespace tarnwick
