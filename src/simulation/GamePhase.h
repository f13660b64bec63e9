#pragma once

// An ordinary game phase: its record's music, end conditions and spawn policy. A phase whose
// record id names no phase record has no record; the operations that read the record then
// throw std::logic_error naming the id.

#include "platform/core/Ref.h"
#include "simulation/IGamePhase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tarnwick {
namespace engine {
class AudioSource;
}

class GamePhaseXmlModel;
class IDayTurnView;

class GamePhase : public IGamePhase {
public:
    GamePhase();
    ~GamePhase() override;

    // Does not start the music; the session calls StartMusic() right after.
    void Start(GameSession& gameSession, std::int32_t gamePhaseId, std::int32_t startDay) override;
    void Stop() override;
    void Resume(GameSession& gameSession) override;
    void Dispose() override;
    // Sets the music channel to the record's volume and plays its clip; a record without a clip
    // plays nothing and leaves the volume.
    void StartMusic() override;
    void StopMusic() override;
    std::string GetName() const override;
    IAdvisorSpawnPolicy& GetAdvisorSpawnPolicy() override;
    std::int32_t GetNextPhaseId() const override;
    std::int32_t GetPhaseId() const override;
    std::int32_t GetStartDay() const override;
    // The end conditions' group; false for a record without one.
    bool IsFinished() const override;

    // Refreshes the HUD's day values and saves the profile.
    void DayStart_Enter() override;
    // Stops this phase and starts the next one on the current day.
    void ChangeGamePhase_Enter() override;
    // Picks today's advisors unless the session holds them (a resumed day), saves, shows them.
    void Advisor_Enter() override;
    // The HUD and the chart show the applied option.
    void UpdateResult_Enter() override;
    void UpdateResult_Update(GameSessionFsm& gameSessionFsm) override;
    // The day's increments, then the next-day summary comes in.
    void NextDayConfirmation_Enter() override;
    // The chart restarts while the day that ends is current, then the day advances.
    void NextDayConfirmation_Exit() override;

    std::unique_ptr<GameData> WriteSaveData() const override;
    // `gameData` must be a GamePhaseData.
    void ReadSaveData(const GameData& gameData) override;

    std::shared_ptr<const GamePhaseXmlModel> gamePhaseXmlModel;
    std::int32_t startDay = 0;
    // The source the music plays on; null when none plays.
    engine::Ref<engine::AudioSource> musicAudioSource;
    std::unique_ptr<IAdvisorSpawnPolicy> advisorSpawnPolicy;
    GameSession* gameSession = nullptr;

    // Advisors drawn so far from the policy's bag; none before the policy is made or for a
    // policy without a bag (the tutorial's).
    std::optional<std::int64_t> AdvisorDrawCount() const;

protected:
    GameSession& Session() const;
    // The view of the session the phase is bound to; none before it is bound or when the rules
    // run alone.
    IDayTurnView* View() const;
    // Through the view; skipped without one.
    void SaveProfile() const;
    // Start and Resume make the phase's policy here.
    virtual void CreateAdvisorSpawnPolicy();

private:
    const GamePhaseXmlModel& Record() const;
    void BindRecord(std::int32_t gamePhaseId);

    // The id the record was looked up by, for the message when there is none.
    std::int32_t requestedPhaseId_ = 0;
};

}  // namespace tarnwick
