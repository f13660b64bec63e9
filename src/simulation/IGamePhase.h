#pragma once

// The current phase of a game, owned by its session. The day-turn machine hands the phase its
// own steps of each day through the hooks after IsFinished.

#include "foundation/ISavable.h"

#include <cstdint>
#include <string>

namespace tarnwick {

class GameSession;
class GameSessionFsm;
class IAdvisorSpawnPolicy;

class IGamePhase : public ISavable {
public:
    // Binds the phase to the session, builds its spawn policy and its record.
    virtual void Start(GameSession& gameSession, std::int32_t gamePhaseId,
                       std::int32_t startDay) = 0;
    // Ends the phase before the next one starts.
    virtual void Stop() = 0;
    // Binds a phase read from a save to its session and starts its music.
    virtual void Resume(GameSession& gameSession) = 0;
    // The session is being dropped.
    virtual void Dispose() = 0;
    virtual void StartMusic() = 0;
    virtual void StopMusic() = 0;
    virtual std::string GetName() const = 0;
    virtual IAdvisorSpawnPolicy& GetAdvisorSpawnPolicy() = 0;
    virtual std::int32_t GetNextPhaseId() const = 0;
    virtual std::int32_t GetPhaseId() const = 0;
    virtual std::int32_t GetStartDay() const = 0;
    // Whether the phase's end conditions hold now.
    virtual bool IsFinished() const = 0;

    virtual void DayStart_Enter() = 0;
    virtual void ChangeGamePhase_Enter() = 0;
    virtual void Advisor_Enter() = 0;
    virtual void UpdateResult_Enter() = 0;
    // Triggers the machine's next state.
    virtual void UpdateResult_Update(GameSessionFsm& gameSessionFsm) = 0;
    virtual void NextDayConfirmation_Enter() = 0;
    virtual void NextDayConfirmation_Exit() = 0;
};

}  // namespace tarnwick
