#pragma once

// The localization ids the game's code names itself, whatever the content says: the screens and
// the shell show them, and the linter requires an entry for each of ALL in the table.

namespace tarnwick {

class GameLocalizationIds {
public:
    // The cost of an option that costs nothing.
    static constexpr const char* FREE = "FREE";
    // The generic dialog's buttons.
    static constexpr const char* OK_BUTTON = "OkText";
    static constexpr const char* YES_BUTTON = "YesText";
    static constexpr const char* NO_BUTTON = "NoText";
    // The privacy dialog's texts.
    static constexpr const char* PRIVACY_TITLE = "PrivacyTitle";
    // The privacy message: the events stay on the device, or, when the build names an upload
    // address, they are sent there.
    static constexpr const char* PRIVACY_MESSAGE = "PrivacyText";
    static constexpr const char* PRIVACY_MESSAGE_UPLOADING = "PrivacyText_Upload";
    static constexpr const char* PRIVACY_POLICY_BUTTON = "ButtonPrivacyPolicy";
    static constexpr const char* ANALYTICS_OPT_OUT_BUTTON = "ButtonAnalyticsOpOut";
    // The tip the tutorial shows before its first night.
    static constexpr const char* TUTORIAL_NEXT_DAY_TIP = "Tutorial_NextDay_Text";
    // The notice shown when the profile could not be saved.
    static constexpr const char* SAVE_FAILED_NOTICE = "Notice_SaveFailed";
    // The notices shown when the profile was restored from the backup, or reset.
    static constexpr const char* PROFILE_RESTORED_NOTICE = "Notice_ProfileRestored";
    static constexpr const char* PROFILE_RESET_NOTICE = "Notice_ProfileReset";

    // Every id above.
    static constexpr const char* ALL[] = {FREE,
                                          OK_BUTTON,
                                          YES_BUTTON,
                                          NO_BUTTON,
                                          PRIVACY_TITLE,
                                          PRIVACY_MESSAGE,
                                          PRIVACY_MESSAGE_UPLOADING,
                                          PRIVACY_POLICY_BUTTON,
                                          ANALYTICS_OPT_OUT_BUTTON,
                                          TUTORIAL_NEXT_DAY_TIP,
                                          SAVE_FAILED_NOTICE,
                                          PROFILE_RESTORED_NOTICE,
                                          PROFILE_RESET_NOTICE};
};

}  // namespace tarnwick
