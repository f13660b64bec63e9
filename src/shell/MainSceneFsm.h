#pragma once

#include "foundation/FiniteStateMachine.h"

#include <string>

namespace tarnwick {

class MainScene;

// The main scene's own steps: "Init" waits one frame tick, "Ready" starts or resumes the game and
// sets the screen up, "Play" drives the day-turn machine every frame tick.
class MainSceneFsm : public FiniteStateMachine {
public:
    static const std::string InitState;
    static const std::string ReadyState;
    static const std::string PlayState;
    static const std::string UninitState;

    explicit MainSceneFsm(MainScene& owner) : mainScene(owner) {}

    void Initialize() override;
    // Start("Init").
    void StartFsm();

    MainScene& mainScene;

private:
    void Init_Update();
    void Init_Exit();
    void Ready_Enter();
    void Play_Update();
    void Play_Exit();
};

}  // namespace tarnwick
