#pragma once

#include <cstdint>

namespace tarnwick {

// The numbers an option and a night change, taken out of a session so that the forecast runs
// them through the session's own rules (GameSession::ApplyOptionEffects, ApplyNight) without a
// session of its own.
struct SessionValues {
    bool operator==(const SessionValues&) const = default;

    std::int32_t money = 0;
    std::int32_t vaccineDevelopment = 0;
    std::int32_t growthRate = 0;
    std::int32_t publicOpinion = 0;
    std::int32_t capacity = 0;
    // The current patients count.
    std::int32_t patients = 0;
    // Hundredths of a patient that the nightly growth has not yet added (or, below 0, taken).
    std::int32_t patientsGrowthRemainder = 0;
};

}  // namespace tarnwick
