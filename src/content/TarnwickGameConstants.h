#pragma once

// The ids of the content records the game's code names itself. Everything that names one (the
// rules, the screens, the start-up check of the content, the linter) reads it from here, so the
// content and the code agree in one place. The loader refuses content without the two phases a
// game starts from; the linter also reports a missing advisor or quit dialog.

#include <array>
#include <cstdint>

namespace tarnwick {

class TarnwickGameConstants {
public:
    // The five advisor records the content must hold.
    static constexpr std::int32_t PR_ADVISOR_ID = 2001;
    static constexpr std::int32_t TREASURER_ADVISOR_ID = 2002;
    static constexpr std::int32_t LAB_SCIENTIST_ADVISOR_ID = 2003;
    static constexpr std::int32_t HOSPITAL_DOCTOR_ADVISOR_ID = 2004;
    static constexpr std::int32_t COMMANDER_ADVISOR_ID = 2005;
    // Every advisor above, in the order the tutorial presents them (one HUD element each).
    static constexpr std::array<std::int32_t, 5> ADVISOR_IDS{
        PR_ADVISOR_ID, TREASURER_ADVISOR_ID, LAB_SCIENTIST_ADVISOR_ID, HOSPITAL_DOCTOR_ADVISOR_ID,
        COMMANDER_ADVISOR_ID};

    // A first game starts with the tutorial phase; any other game, and the tutorial when it
    // ends, goes on with the first ordinary phase.
    static constexpr std::int32_t TUTORIAL_GAME_PHASE_ID = 0;
    static constexpr std::int32_t INITIAL_PHASE_ID = 1;

    // The generic dialog (two buttons) the game screen's quit button opens for confirmation.
    static constexpr std::int32_t QUIT_GAME_DIALOG_XML_ID = 5001;
    // The generic dialog (two buttons) that asks before an option the treasury cannot pay.
    static constexpr std::int32_t UNAFFORDABLE_OPTION_DIALOG_XML_ID = 5002;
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
