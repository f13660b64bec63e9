#include "screens/PatientsPanelSelector.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentType.h"
#include "screens/CurrentGameSession.h"
#include "simulation/GameSession.h"

#include <algorithm>
#include <cstdlib>

namespace tarnwick {
namespace {

// Days before the end of the history counted as the end of the game.
constexpr std::int32_t END_OF_GAME_DAYS = 10;

void Hide(const engine::Ref<engine::GameObject>& panel) {
    if (engine::GameObject* object = panel.Get()) {
        object->transform().SetLocalPosition(PatientsPanelSelector::invisiblePosition);
    }
}

}  // namespace

void PatientsPanelSelector::DescribeType(engine::ComponentType& type) {
    type.Field("patientsOverflow", &PatientsPanelSelector::patientsOverflow,
               "panel shown when patients exceed capacity")
        .Field("patientsStraight", &PatientsPanelSelector::patientsStraight,
               "panel for the early days, and when there is no game")
        .Field("patientsBelowRight", &PatientsPanelSelector::patientsBelowRight,
               "panel while today's count is the highest so far")
        .Field("patientsAbove", &PatientsPanelSelector::patientsAbove,
               "panel near the end of the game, or when the curve rises after its peak")
        .Field("patientsAboveRight", &PatientsPanelSelector::patientsAboveRight,
               "panel near a peak, or when the curve falls after its peak")
        .Field("initialPeriod", &PatientsPanelSelector::initialPeriod,
               "days counted as the early period")
        .Field("peakGrowthThreshold", &PatientsPanelSelector::peakGrowthThreshold,
               "growth rates (percent) below this in absolute value count as close to a peak")
        .Method("HidePanels", &PatientsPanelSelector::HidePanels, "moves every panel out of sight");
}

engine::GameObject* PatientsPanelSelector::SelectPanel() const {
    const GameSession* session = CurrentGameSession();
    if (session == nullptr) {
        return patientsStraight.Get();
    }
    const std::int32_t current = session->GetCurrentPatients();
    const std::int32_t peakDay = FindPeakDay(session->patients, session->day);
    // Overflow comes first and so beats even the early days. Patients equal to the capacity do not
    // count as overflow.
    if (current > session->capacity) {
        return patientsOverflow.Get();
    }
    // With an initialPeriod of 5, days up to 4 stop here, before the growth rate or the peak is
    // looked at.
    if (session->day < initialPeriod) {
        return patientsStraight.Get();
    }
    if (IsOverMaxExpectedDays(*session)) {
        return patientsAbove.Get();
    }
    if (IsCloseToAPeak(*session)) {
        return patientsAboveRight.Get();
    }
    if (!HasPassedPeak(*session, peakDay)) {
        return patientsBelowRight.Get();
    }
    // Rates near zero have already left through IsCloseToAPeak, so with a threshold of 3 the rate
    // here is at least 3 or at most -3.
    return IsGrowingAfterPeak(*session) ? patientsAbove.Get() : patientsAboveRight.Get();
}

void PatientsPanelSelector::HidePanels() {
    Hide(patientsOverflow);
    Hide(patientsStraight);
    Hide(patientsBelowRight);
    Hide(patientsAbove);
    Hide(patientsAboveRight);
}

std::vector<engine::GameObject*> PatientsPanelSelector::CandidatePanels(
    engine::GameObject* preferred) const {
    std::vector<engine::GameObject*> panels;
    if (preferred == nullptr) {
        return panels;
    }
    // The preferred panel leads, and the rest follow in the fixed order below. For
    // patientsAboveRight the list is that panel, then straight, below right and above; the find
    // keeps it from being listed twice, and unassigned panels are left out.
    panels.push_back(preferred);
    if (preferred == patientsOverflow.Get()) {
        return panels;
    }
    for (const auto* panel :
         {&patientsStraight, &patientsBelowRight, &patientsAboveRight, &patientsAbove}) {
        engine::GameObject* object = panel->Get();
        if (object != nullptr && std::find(panels.begin(), panels.end(), object) == panels.end()) {
            panels.push_back(object);
        }
    }
    return panels;
}

std::int32_t PatientsPanelSelector::FindPeakDay(const std::vector<std::int32_t>& patients,
                                                std::int32_t currentDay) {
    if (currentDay < 2) {
        return 0;
    }
    // Bounded by the list as well as the day, so a history shorter than currentDay is not read
    // past its end; an empty one skips the loop and gives 0.
    const auto days = std::min(static_cast<std::size_t>(currentDay), patients.size());
    std::int32_t peakDay = 0;
    for (std::size_t index = 1; index < days; ++index) {
        // Strictly greater, so a tie keeps the earlier day: counts of 3, 7, 7 give index 1.
        if (patients[index] > patients[static_cast<std::size_t>(peakDay)]) {
            peakDay = static_cast<std::int32_t>(index);
        }
    }
    return peakDay;
}

bool PatientsPanelSelector::IsOverMaxExpectedDays(const GameSession& session) const {
    // With maxDays at 60 this holds from day 51 on; day 50 is still outside.
    return session.day > session.maxDays - END_OF_GAME_DAYS;
}

bool PatientsPanelSelector::IsCloseToAPeak(const GameSession& session) const {
    // Widened before abs, since the absolute value of the lowest 32-bit int does not fit that
    // type. A threshold of 3 takes in rates from -2 to 2.
    return std::abs(static_cast<std::int64_t>(session.growthRate)) < peakGrowthThreshold;
}

bool PatientsPanelSelector::HasPassedPeak(const GameSession& session, std::int32_t peakDay) const {
    // The newest index FindPeakDay looks at is day - 1, so on day 10 a peak at 9 is still climbing
    // and one at 8 has passed. A newest count that only equals the earlier high also counts as
    // passed.
    return peakDay < session.day - 1;
}

bool PatientsPanelSelector::IsGrowingAfterPeak(const GameSession& session) const {
    return session.growthRate > 0;
}

}  // namespace tarnwick
