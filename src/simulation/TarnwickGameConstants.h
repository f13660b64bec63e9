#pragma once

#include <cstdint>

namespace tarnwick {

// The ids of the five advisor records the content must hold; the tutorial presents them in this
// order and unveils one HUD element per id.
class TarnwickGameConstants {
public:
    static constexpr std::int32_t PR_ADVISOR_ID = 2001;
    static constexpr std::int32_t TREASURER_ADVISOR_ID = 2002;
    static constexpr std::int32_t LAB_SCIENTIST_ADVISOR_ID = 2003;
    static constexpr std::int32_t HOSPITAL_DOCTOR_ADVISOR_ID = 2004;
    static constexpr std::int32_t COMMANDER_ADVISOR_ID = 2005;
};

// The advisors by role; no behaviour depends on it.
enum class Advisor : std::int32_t {
    PR = 0,
    Treasurer = 1,
    HospitalManager = 2,
    ExpertDoctor = 3,
    Scientist = 4,
};

}  // namespace tarnwick
