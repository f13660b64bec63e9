#pragma once

// The top-level component of the first scene. Before its first frame tick it boots the game:
// the save store and serializer, the platform, the channel volumes, localization, the profile
// and its language. Every frame tick it pumps the event bus, the one place the bus is pumped. It
// holds the one profile and is the only place that saves it.
//
// Besides the game's own save points, the profile is saved at the last save point (with the
// current settings) when the application goes to the background or loses focus and when the
// first scene is destroyed at a clean stop, so a half-played day is never stored. It also runs
// the analytics service when nothing else does, with the authored upload endpoint.
//
// A profile that cannot be read because of a file error (not a damaged file, which the
// serializer moves aside for the backup or a fresh profile) is not overwritten in that run: the
// game plays a fresh profile and every save is refused with an error, so the stored profile
// survives for the next start. When the backup stood in for the save, or a damaged profile was
// replaced by a fresh one, the player is told with a notice on the first screen.
//
// A save that cannot be written (a full disk, a file error) never stops the game: the error is
// logged, the file keeps the last save that worked, and the next save tries again. The player
// is told with a notice at the first failure after a save that worked (or after the start), not
// at every save point while the fault lasts; once a save works again, a new failure tells again.

#include "foundation/MonoSingleton.h"
#include "platform/core/Ref.h"
#include "player/IProfileHost.h"
#include "player/ISaveGameSerializer.h"
#include "player/ISaveGameStorage.h"
#include "player/LocalPlayer.h"
#include "services/GameLocalizationIds.h"
#include "shell/Platform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarnwick {
namespace engine {
class Analytics;
class ComponentType;
}  // namespace engine

class NoticeBanner;

class GameManager : public MonoSingletonOf<GameManager>, public IProfileHost {
public:
    static constexpr const char* PROFILE_RESTORED_NOTICE_ID =
        GameLocalizationIds::PROFILE_RESTORED_NOTICE;
    static constexpr const char* PROFILE_RESET_NOTICE_ID =
        GameLocalizationIds::PROFILE_RESET_NOTICE;

    static void DescribeType(engine::ComponentType& type);

    // The notice shown when the profile could not be saved.
    static constexpr const char* SAVE_FAILED_NOTICE_ID = GameLocalizationIds::SAVE_FAILED_NOTICE;

    GameManager();
    ~GameManager() override;

    std::unique_ptr<Platform> platform;
    // The profile; set during boot and never none afterwards.
    std::unique_ptr<LocalPlayer> localPlayer;
    float musicChannelVolume = 0.2f;
    float sfxChannelVolume = 1.0f;
    // Whether the last TryUpdateHighScore improved the day high score.
    bool newDayHighScore = false;
    std::unique_ptr<ISaveGameSerializer> gameSerializer;
    std::unique_ptr<ISaveGameStorage> saveGameStorage;
    // Where the analytics outbox is uploaded; empty keeps the events on the device.
    std::string analyticsEndpoint;
    // The privacy policy page and the support page (WebAddresses): authored, else read from the
    // build's settings file at boot; empty when unset or refused, and their buttons hidden.
    std::string privacyPolicyUrl;
    std::string supportUrl;
    // A language the command line asked for; taken at boot as if the player had picked it, and
    // saved with the next save.
    std::optional<std::string> launchLanguageId;
    // The day the daily challenge is taken as today (the command line's --date, for tests and
    // tools); none: today on the UTC calendar.
    std::optional<std::int32_t> dailyDayNumberOverride;
    // Today's daily challenge, in days since 2000-01-01.
    std::int32_t TodayDailyDayNumber() const;
    // The first scene's notice, where the player is told of what the game recovered from (a
    // profile restored from its backup, or reset) and of saves that fail.
    engine::Ref<NoticeBanner> noticeBanner;

    // Reads the profile, or makes a fresh one, and mutes the channels as its settings say.
    void LoadPlayer();
    // Writes the profile; a failure is reported as the note at the top says, never thrown.
    void SavePlayer();
    // The save at the last save point; see the note at the top.
    void SavePlayerAtLastSavePoint();
    bool HasPendingGameSession() const;
    // After a victory: tries the three high scores and saves when any improved.
    bool TryUpdateHighScore();
    // The game has just been won or lost: the profile counts the ending
    // (LocalPlayer::EndGameSession), tries the high scores after a victory, is saved, and then
    // the ending is reported. Nothing without a profile.
    void RecordGameEnding(bool won);
    // Shows the notice of each goal the last ended or quit game earned, once.
    void AnnounceNewAchievements();
    bool HasNewDayHighScore() const override { return newDayHighScore; }
    LocalPlayer* GetLocalPlayer() const override { return localPlayer.get(); }
    // Gives a profile without a language the device's, or the default one.
    void SetLanguage();
    // The default language; saved with the next save.
    void ForceDefaultLanguage();

protected:
    void OnMonoSingletonAwake() override;
    void OnMonoSingletonStart() override;
    void OnMonoSingletonUpdate() override;
    void OnMonoSingletonDestroyed() override;

private:
    void Boot();
    void StartAnalytics();
    void LoadWebAddresses();
    void ConnectLocalization();
    // Runs `write`, a write of the profile that says whether it wrote the file; a storage
    // failure is logged and, when `tellPlayer`, reported once with the notice.
    void TryWriting(const std::function<bool()>& write, bool tellPlayer);
    void ReportUnsavedProfile(bool tellPlayer);
    // How the data folder's copy of its writes ended where it keeps them later (the web
    // build's IndexedDB): a refused copy is a failed save, told like one.
    void OnDataFolderKept(bool kept, const std::string& reason);
    void LogUnsavedProfile(const std::string& reason);
    // Logs that saves work again after one that failed was told.
    void TellSavedAgain();
    void WriteAtLastSavePoint(bool tellPlayer);
    void TellProfileRecovery();
    // Shows the notice of `noticeId` with the notice banner.
    void TellPlayer(const std::string& noticeId);

    std::unique_ptr<engine::Analytics> analytics_;
    std::uint64_t lifecycleListener_ = 0;
    // Why saving is refused in this run; none while saving is allowed.
    std::optional<std::string> saveRefusal_;
    // Whether the player was told that the profile could not be saved, since the last save
    // that worked.
    bool toldUnsaved_ = false;
};

}  // namespace tarnwick
