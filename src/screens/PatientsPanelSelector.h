#pragma once

// Picks which of the five patients panels rides the end of the chart's curve, from the live
// game: overflow, the early days, the last days, close to a peak, still climbing to a new high,
// or past the peak (climbing again or falling). A panel is hidden by moving it far out of sight,
// never by deactivating it.

#include "foundation/MonoSingleton.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace tarnwick {
namespace engine {
class ComponentType;
class GameObject;
}  // namespace engine

class GameSession;

class PatientsPanelSelector : public MonoSingletonOf<PatientsPanelSelector> {
public:
    static void DescribeType(engine::ComponentType& type);

    // The local position that puts a panel out of sight.
    static constexpr engine::Vector3 invisiblePosition{10000.0f, 10000.0f, 0.0f};

    // Shown when patients exceed capacity.
    engine::Ref<engine::GameObject> patientsOverflow;
    // Shown in the early days, and when there is no game.
    engine::Ref<engine::GameObject> patientsStraight;
    // Shown while today's count is the highest so far.
    engine::Ref<engine::GameObject> patientsBelowRight;
    // Shown near the end of the game, or when the curve rises again after its peak.
    engine::Ref<engine::GameObject> patientsAbove;
    // Shown near a peak, or when the curve falls after its peak.
    engine::Ref<engine::GameObject> patientsAboveRight;
    // Days counted as the early period.
    std::int32_t initialPeriod = 5;
    // Growth rates (percent) whose absolute value is below this count as close to a peak.
    std::int32_t peakGrowthThreshold = 3;

    // The panel for the live game's current state (may be none when not authored).
    engine::GameObject* SelectPanel() const;
    void HidePanels();
    // The panels that may stand for `preferred` where it would hide the chart: the overflow
    // panel alone stands for itself; any other is followed by the other non-overflow panels.
    std::vector<engine::GameObject*> CandidatePanels(engine::GameObject* preferred) const;
    // The index of the first largest of patients[0] .. patients[currentDay - 1]; 0 before day 2.
    static std::int32_t FindPeakDay(const std::vector<std::int32_t>& patients,
                                    std::int32_t currentDay);

    bool IsOverMaxExpectedDays(const GameSession& session) const;
    bool IsCloseToAPeak(const GameSession& session) const;
    bool HasPassedPeak(const GameSession& session, std::int32_t peakDay) const;
    bool IsGrowingAfterPeak(const GameSession& session) const;
};

}  // namespace tarnwick
