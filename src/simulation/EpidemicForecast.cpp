/*
 * Plays the nightly rule forward from a copy of today's values and answers questions from the
 * stored days. Of and AfterOption gather the starting values from a session and hand them to From,
 * which plays every night at once and then fixes the horizon. The queries only read the stored
 * days, so a finished forecast does not follow later changes of the session.
 */
#include "simulation/EpidemicForecast.h"

#include "content/FutureProjectionXmlModel.h"
#include "content/XmlModelManager.h"
#include "foundation/SaturatingInt32.h"
#include "simulation/GameSession.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace tarnwick {
namespace {

const FutureProjectionXmlModel* ShippedProjection() {
    // The bare pointer holds no share of the record, so something else must keep it alive while
    // the nights are played. From accepts null.
    return XmlModelManager::instance().FindModel<FutureProjectionXmlModel>().get();
}

std::int32_t GameLastDay(const GameSession& session) {
    // A session already past its maxDays gets today as its last day, never an earlier one.
    return std::max(session.day, session.maxDays);
}

}  // namespace

EpidemicForecast EpidemicForecast::Of(const GameSession& session) {
    return From(session.day, session.CurrentValues(), session.NightlyIncrements(),
                GameLastDay(session), ShippedProjection());
}

EpidemicForecast EpidemicForecast::AfterOption(const GameSession& session,
                                               const SuggestionOptionXmlModel& option) {
    SessionValues values = session.CurrentValues();
    GameSession::ApplyOptionEffects(values, option);
    return From(session.day, values, session.NightlyIncrements(), GameLastDay(session),
                ShippedProjection());
}

EpidemicForecast EpidemicForecast::From(std::int32_t today, const SessionValues& values,
                                        const NightlyIncrementSet& increments,
                                        std::int32_t gameLastDay,
                                        const FutureProjectionXmlModel* projection) {
    EpidemicForecast forecast(today, values, increments, projection);
    // With today 10, a game ending on day 60 gives 60, and one ending on day 5000 is cut to 1010.
    const std::int32_t lastDay =
        std::max(today, std::min(gameLastDay, SaturatingAdd(today, MAX_DAYS)));
    // The nights must be played before the loop below, since ValuesOn throws for a day not yet
    // forecast.
    forecast.ExtendTo(SaturatingAdd(lastDay, EXTRA_DAYS));
    forecast.horizonDay_ = lastDay;
    forecast.lastLosableDay_ = lastDay;
    // Starts at today: a vaccine already complete puts the last losable day before today, and no
    // crossing is then found. One completed on day 30 gives horizon 30 and last losable day 29.
    for (std::int32_t day = today; day <= lastDay; ++day) {
        if (forecast.ValuesOn(day).vaccineDevelopment >=
            GameSession::VACCINE_PROGRESS_END_DEVELOPMENT) {
            forecast.horizonDay_ = day;
            forecast.lastLosableDay_ = day - 1;
            break;
        }
    }
    return forecast;
}

EpidemicForecast::EpidemicForecast(std::int32_t today, const SessionValues& values,
                                   const NightlyIncrementSet& increments,
                                   const FutureProjectionXmlModel* projection)
    : today_(today), increments_(increments), projection_(projection), days_{values} {}

std::int32_t EpidemicForecast::Today() const {
    return today_;
}

std::int32_t EpidemicForecast::HorizonDay() const {
    return horizonDay_;
}

std::optional<std::int32_t> EpidemicForecast::CrossingDay() const {
    return CrossingDayWithin(lastLosableDay_ - today_);
}

// Looks from tomorrow on, so zero or negative `days` find nothing. Patients equal to beds are no
// crossing. From day 10 with 7 days it tests days 11 to 17, or fewer if the last losable day comes
// sooner.
std::optional<std::int32_t> EpidemicForecast::CrossingDayWithin(std::int32_t days) const {
    const std::int32_t last = std::min(lastLosableDay_, SaturatingAdd(today_, days));
    for (std::int32_t day = today_ + 1; day <= last; ++day) {
        if (PatientsOn(day) > BedsOn(day)) {
            return day;
        }
    }
    return std::nullopt;
}

bool EpidemicForecast::IsOverflowWarningOn() const {
    return CrossingDay().has_value();
}

std::int32_t EpidemicForecast::PatientsOn(std::int32_t day) const {
    return ValuesOn(day).patients;
}

std::int32_t EpidemicForecast::BedsOn(std::int32_t day) const {
    return ValuesOn(day).capacity;
}

void EpidemicForecast::ExtendTo(std::int32_t day) {
    while (SaturatingAdd(today_, static_cast<std::int32_t>(days_.size()) - 1) < day) {
        const std::int32_t nextDay = today_ + static_cast<std::int32_t>(days_.size());
        // A fresh copy for each night, so the projection's extras are added to the base increments
        // and do not pile up from one night to the next.
        NightlyIncrementSet increments = increments_;
        // The first night is the coming one, exactly as the session will play it.
        if (projection_ != nullptr && nextDay > today_ + 1) {
            increments.growthRate = SaturatingAdd(
                increments.growthRate, projection_->GetPredictedGrowthDeltaForDay(nextDay));
            increments.capacity = SaturatingAdd(
                increments.capacity, projection_->GetPredictedCapacityDeltaForDay(nextDay));
        }
        SessionValues values = days_.back();
        GameSession::ApplyNight(values, increments);
        days_.push_back(values);
    }
}

const SessionValues& EpidemicForecast::ValuesOn(std::int32_t day) const {
    if (day <= today_) {
        return days_.front();
    }
    // Subtracts in 64 bits, since the distance between two 32-bit days may not fit in 32.
    const auto index = static_cast<std::size_t>(std::int64_t{day} - today_);
    if (index >= days_.size()) {
        throw std::out_of_range(fmt::format("the forecast from day {} ends on day {}, not {}",
                                            today_, today_ + days_.size() - 1, day));
    }
    return days_[index];
}

}  // namespace tarnwick
