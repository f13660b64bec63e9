#pragma once

#include <cstdint>

namespace tarnwick {

// The privacy dialog's outcome: closed, the privacy policy asked for, or the analytics opt-out.
enum class EPrivacyDialogResult : std::int32_t {
    NOT_SET = 0,
    SHOW_PRIVACY_POLICY = 1,
    ANALYTICS_OPT_OUT = 2,
};

}  // namespace tarnwick
