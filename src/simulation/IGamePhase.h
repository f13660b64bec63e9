#pragma once

// The current phase of a game, owned by its session. The day-turn hooks (DayStart_Enter,
// ChangeGamePhase_Enter, Advisor_Enter, UpdateResult_Enter, UpdateResult_Update,
// NextDayConfirmation_Enter, NextDayConfirmation_Exit) join this interface, after IsFinished,
// together with the day-turn machine and the screens they drive.

#include "player/ISavable.h"

#include <cstdint>
#include <string>

namespace tarnwick {

class GameSession;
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
};

}  // namespace tarnwick
