/*
 * Answers the chart's questions by building a new EpidemicForecast from the given session on each
 * call, so the answers reflect the session at that moment. The extra changes per day are looked up
 * in the content, and the history length comes from the running game set on the component.
 */
#include "simulation/FutureProjector.h"

#include "content/FutureProjectionXmlModel.h"
#include "content/XmlModelManager.h"
#include "foundation/SaturatingInt32.h"
#include "platform/scene/ComponentType.h"
#include "simulation/EpidemicForecast.h"
#include "simulation/GameSession.h"

#include <algorithm>

namespace tarnwick {
namespace {

std::shared_ptr<const FutureProjectionXmlModel> Projection() {
    return XmlModelManager::instance().FindModel<FutureProjectionXmlModel>();
}

}  // namespace

void FutureProjector::DescribeType(engine::ComponentType& /*type*/) {}

std::int32_t FutureProjector::GetPredictedPatients(std::int32_t day,
                                                   const GameSession* session) const {
    if (session == nullptr) {
        return 0;
    }
    const EpidemicForecast forecast = EpidemicForecast::Of(*session);
    // Chart day 0 holds game day 1. A day past the forecast's end makes BedsOn throw
    // std::out_of_range.
    const std::int32_t gameDay = SaturatingAdd(day, 1);
    // Keeps the ratio of patients to beds against today's fixed line: with 200 beds today and 400
    // forecast, 300 patients become 150. The floor of 100 keeps the divisor above zero.
    const float scale = static_cast<float>(session->capacity) /
                        std::max(static_cast<float>(forecast.BedsOn(gameDay)), 100.0F);
    return SaturatingTruncate(scale * static_cast<float>(forecast.PatientsOn(gameDay)));
}

bool FutureProjector::IsCurvePredictedToOverflow(const GameSession* session) const {
    return session != nullptr && EpidemicForecast::Of(*session).IsOverflowWarningOn();
}

std::int32_t FutureProjector::GetHorizonDay(const GameSession* session) const {
    return session != nullptr ? EpidemicForecast::Of(*session).HorizonDay() : 0;
}

std::int32_t FutureProjector::GetPredictedGrowthDeltaForDay(std::int32_t day) const {
    const auto projection = Projection();
    return projection != nullptr ? projection->GetPredictedGrowthDeltaForDay(day) : 0;
}

std::int32_t FutureProjector::GetPredictedCapacityDeltaForDay(std::int32_t day) const {
    const auto projection = Projection();
    return projection != nullptr ? projection->GetPredictedCapacityDeltaForDay(day) : 0;
}

std::int32_t FutureProjector::GetMaxDays(std::int32_t currentDay) const {
    // The pointer owns nothing, so it must be reset before the session it points to goes away.
    if (runningGameSession != nullptr) {
        return std::max(currentDay, runningGameSession->maxDays);
    }
    return std::max(currentDay, GameSession::INITIAL_MAX_DAYS);
}

}  // namespace tarnwick
