/*
 * Boots the game's services and owns the player's profile for the run. Awake hooks the
 * application's lifecycle and the data folder, Start runs Boot, each update delivers queued
 * messages, and destruction unhooks both and writes a last time. Writes go through TryWriting,
 * which turns a storage error into a log line and a notice. Two states steer this: saveRefusal_,
 * set when the stored profile could not be read, stops writes for the run, and toldUnsaved_ keeps
 * repeated failures from repeating the notice.
 */
#include "shell/GameManager.h"

#include "content/AchievementXmlModel.h"
#include "foundation/EventMessageManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/app/AppLifecycle.h"
#include "platform/device/DataFolder.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"
#include "player/JsonGameSerializer.h"
#include "player/LocalSaveGameStorage.h"
#include "player/SaveGameStorageError.h"
#include "screens/NoticeBanner.h"
#include "services/AudioManager.h"
#include "services/LocalizationManager.h"
#include "shell/PlatformCreator.h"
#include "shell/WebAddresses.h"
#include "simulation/DailyChallenge.h"

#include <utility>

namespace tarnwick {

void GameManager::DescribeType(engine::ComponentType& type) {
    type.Field("musicChannelVolume", &GameManager::musicChannelVolume,
               "volume given to the music channel at boot")
        .Field("sfxChannelVolume", &GameManager::sfxChannelVolume,
               "volume given to the sound-effect channel at boot")
        .Field("analyticsEndpoint", &GameManager::analyticsEndpoint,
               "HTTP address the analytics outbox is uploaded to; empty keeps it on the device")
        .Field("privacyPolicyUrl", &GameManager::privacyPolicyUrl,
               "address of the privacy policy page; empty: the build's settings file names it")
        .Field("supportUrl", &GameManager::supportUrl,
               "address of the support page; empty: the build's settings file names it")
        .Field("noticeBanner", &GameManager::noticeBanner,
               "tells the player when the profile was restored from its backup or reset, or "
               "could not be saved")
        .Method("SavePlayer", &GameManager::SavePlayer, "saves the profile");
}

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::OnMonoSingletonAwake() {
    // Both listeners capture this, so OnMonoSingletonDestroyed must remove them.
    lifecycleListener_ = engine::AppLifecycle::AddListener(
        [this](engine::AppLifecycleEvent /*lifecycleEvent*/) { SavePlayerAtLastSavePoint(); });
    engine::DataFolder::SetKeptListener(
        [this](bool kept, const std::string& reason) { OnDataFolderKept(kept, reason); });
}

void GameManager::OnMonoSingletonStart() {
    Boot();
}

void GameManager::OnMonoSingletonUpdate() {
    Messages::EventMessageManager::instance().Update();
    // Set only when StartAnalytics created the instance; one that existed before is not pumped
    // here.
    if (analytics_) {
        analytics_->Pump();
    }
}

void GameManager::OnMonoSingletonDestroyed() {
    // Both listeners go before the last write, so nothing it triggers can call back into a manager
    // that is being destroyed.
    engine::AppLifecycle::RemoveListener(lifecycleListener_);
    engine::DataFolder::SetKeptListener({});
    // The game is stopping: a failure is only logged.
    WriteAtLastSavePoint(false);
    if (LocalizationManager* localization = LocalizationManager::instance()) {
        // Cleared only while localization still points at this manager's profile; otherwise the
        // settings and the save callback of another owner would be wiped.
        if (localPlayer && localization->playerSettings == &localPlayer->playerSettings) {
            localization->playerSettings = nullptr;
            localization->savePlayer = nullptr;
        }
    }
    if (analytics_) {
        analytics_->Flush();
        analytics_.reset();
    }
}

// The order matters: LoadPlayer needs the storage and the serializer, SetLanguage needs the
// platform and the loaded profile, and the recovery notice comes after the language is settled.
void GameManager::Boot() {
    StartAnalytics();
    LoadWebAddresses();
    saveGameStorage = std::make_unique<LocalSaveGameStorage>();
    gameSerializer = std::make_unique<JsonGameSerializer>();
    platform = PlatformCreator::CreatePlatform();
    AudioManager* audio = AudioManager::instance();
    if (audio != nullptr) {
        audio->SetChannelVolume(EAudioChannelType::Music, musicChannelVolume);
        audio->SetChannelVolume(EAudioChannelType::Sfx, sfxChannelVolume);
    } else {
        engine::Log::Error("GameManager - no AudioManager in the first scene: the game is silent");
    }
    if (LocalizationManager* localization = LocalizationManager::instance()) {
        localization->Init();
    } else {
        engine::Log::Error("GameManager - no LocalizationManager in the first scene");
    }
    LoadPlayer();
    SetLanguage();
    // Applied after SetLanguage, so the launch language wins over both the profile's and the
    // device's.
    if (launchLanguageId) {
        localPlayer->SetLanguageId(*launchLanguageId);
    }
    engine::Log::Info("Current Language:{}", localPlayer->GetLanguageId().value_or(""));
    TellProfileRecovery();
}

void GameManager::TellProfileRecovery() {
    const char* notice = nullptr;
    // Each value either returns or sets the notice; a new value needs its own case, since
    // TellPlayer builds a string from this pointer and it must not be null.
    switch (gameSerializer->GetLastReadRecovery()) {
        case ESaveGameRecovery::NONE:
            return;
        case ESaveGameRecovery::RESTORED_FROM_BACKUP:
            notice = PROFILE_RESTORED_NOTICE_ID;
            break;
        case ESaveGameRecovery::RESET:
            notice = PROFILE_RESET_NOTICE_ID;
            break;
    }
    TellPlayer(notice);
}

void GameManager::TellPlayer(const std::string& noticeId) {
    if (NoticeBanner* banner = noticeBanner.Get()) {
        banner->Show(noticeId);
    } else {
        engine::Log::Warning("GameManager - no notice banner to show {}", noticeId);
    }
}

void GameManager::StartAnalytics() {
    // An existing instance is reused and only its endpoint may change; analytics_ then stays null,
    // so this manager neither pumps nor flushes it.
    if (engine::Analytics::Current() != nullptr) {
        if (!analyticsEndpoint.empty()) {
            engine::Analytics::Current()->SetEndpoint(analyticsEndpoint);
        }
        return;
    }
    engine::AnalyticsOptions options;
    options.folder = engine::DataFolder::Path();
    options.endpoint = analyticsEndpoint;
    analytics_ = std::make_unique<engine::Analytics>(std::move(options));
}

void GameManager::LoadWebAddresses() {
    // An address set on the component wins, and the settings file fills only the empty ones: with
    // just supportUrl set, only the privacy address is taken from the file.
    if (privacyPolicyUrl.empty() || supportUrl.empty()) {
        const WebAddresses settings = WebAddresses::Load();
        if (privacyPolicyUrl.empty()) {
            privacyPolicyUrl = settings.privacyPolicyUrl;
        }
        if (supportUrl.empty()) {
            supportUrl = settings.supportUrl;
        }
    }
    // Both addresses pass through Checked, whichever source they came from.
    privacyPolicyUrl = WebAddresses::Checked(WebAddresses::PRIVACY_POLICY_KEY, privacyPolicyUrl);
    supportUrl = WebAddresses::Checked(WebAddresses::SUPPORT_KEY, supportUrl);
}

void GameManager::LoadPlayer() {
    std::unique_ptr<ISavable> savable;
    try {
        savable = gameSerializer->ReadSaveGame(*saveGameStorage);
    } catch (const SaveGameStorageError& error) {
        // From here on, SavePlayer and WriteAtLastSavePoint refuse to write, which keeps the fresh
        // profile from replacing the stored one.
        saveRefusal_ = error.what();
        engine::Log::Error(
            "GameManager - the profile could not be read ({}); playing a fresh profile that is "
            "not saved in this run, so the stored one is kept",
            error.what());
    }
    // The type is tested before release gives up ownership. A null result, as after a failed read,
    // or a savable of another type leads to a fresh profile, and the rejected object is freed with
    // its pointer.
    if (dynamic_cast<LocalPlayer*>(savable.get()) != nullptr) {
        localPlayer.reset(static_cast<LocalPlayer*>(savable.release()));
    } else {
        localPlayer = std::make_unique<LocalPlayer>();
    }
    // Must follow the assignment of localPlayer, because localization is given a pointer to the
    // settings inside it.
    ConnectLocalization();
    if (AudioManager* audio = AudioManager::instance()) {
        audio->MuteChannel(EAudioChannelType::Music, !localPlayer->playerSettings.musicOn);
        audio->MuteChannel(EAudioChannelType::Sfx, !localPlayer->playerSettings.sfxOn);
    }
}

void GameManager::ConnectLocalization() {
    if (LocalizationManager* localization = LocalizationManager::instance()) {
        localization->playerSettings = &localPlayer->playerSettings;
        localization->savePlayer = [this] { SavePlayer(); };
    }
}

void GameManager::SavePlayer() {
    if (saveRefusal_) {
        engine::Log::Error("GameManager - not saving: the stored profile could not be read ({})",
                           *saveRefusal_);
        ReportUnsavedProfile(true);
        return;
    }
    // WriteSaveGame reports failure by throwing, so reaching the return means that the write was
    // accepted.
    TryWriting(
        [this] {
            gameSerializer->WriteSaveGame(*saveGameStorage, *localPlayer);
            return true;
        },
        true);
}

void GameManager::SavePlayerAtLastSavePoint() {
    WriteAtLastSavePoint(true);
}

void GameManager::WriteAtLastSavePoint(bool tellPlayer) {
    // A lifecycle event can arrive after Awake but before Boot has made these objects, so there
    // may be nothing to write yet. Unlike SavePlayer, a refusal is passed over silently here.
    if (saveRefusal_ || !localPlayer || !gameSerializer || !saveGameStorage) {
        return;
    }
    TryWriting(
        [this] {
            return gameSerializer->WriteSaveGameAtLastSavePoint(*saveGameStorage, *localPlayer);
        },
        tellPlayer);
}

// Has three ends: an exception logs and may tell the player, true clears the unsaved state, and
// false changes nothing, so an earlier failure stays noted. Exceptions other than
// SaveGameStorageError pass through to the caller.
void GameManager::TryWriting(const std::function<bool()>& write, bool tellPlayer) {
    bool written = false;
    try {
        written = write();
    } catch (const SaveGameStorageError& error) {
        LogUnsavedProfile(error.what());
        ReportUnsavedProfile(tellPlayer);
        return;
    }
    // Where the folder keeps its writes later, the end of that copy says whether this one held.
    if (written && !engine::DataFolder::KeepsInBackground()) {
        TellSavedAgain();
    }
}

void GameManager::OnDataFolderKept(bool kept, const std::string& reason) {
    if (saveRefusal_) {
        // The profile is never written in this run; SavePlayer tells why.
        return;
    }
    if (kept) {
        TellSavedAgain();
        return;
    }
    LogUnsavedProfile(reason);
    ReportUnsavedProfile(true);
}

void GameManager::LogUnsavedProfile(const std::string& reason) {
    engine::Log::Error(
        "GameManager - the profile could not be saved ({}); the game goes on, the file keeps "
        "the last save that worked and the next save tries again",
        reason);
}

void GameManager::TellSavedAgain() {
    if (toldUnsaved_) {
        engine::Log::Info("GameManager - the profile is saved again");
        toldUnsaved_ = false;
    }
}

// Three failed saves in a row give one notice; after a save that holds, the next failure gives a
// new one. With tellPlayer false the flag stays unset, so a later failure can still be shown.
void GameManager::ReportUnsavedProfile(bool tellPlayer) {
    if (!tellPlayer || toldUnsaved_) {
        return;
    }
    toldUnsaved_ = true;
    TellPlayer(SAVE_FAILED_NOTICE_ID);
}

bool GameManager::HasPendingGameSession() const {
    return localPlayer && localPlayer->HasSession();
}

bool GameManager::TryUpdateHighScore() {
    // Each record is updated in its own statement; joined directly with ||, the first improvement
    // would skip the remaining updates.
    newDayHighScore = localPlayer->TryUpdateDayHighScore();
    const bool growth = localPlayer->TryUpdateGrowthRateHighScore();
    const bool opinion = localPlayer->TryUpdatePublicOpinionHighScore();
    if (newDayHighScore || growth || opinion) {
        SavePlayer();
        return true;
    }
    return false;
}

void GameManager::AnnounceNewAchievements() {
    // The exchange empties the profile's list before the first notice, so an achievement is
    // announced once, and the loop walks a list of its own.
    for (const auto& achievement : std::exchange(localPlayer->newAchievements, {})) {
        if (achievement->notice) {
            TellPlayer(*achievement->notice);
        }
    }
}

std::int32_t GameManager::TodayDailyDayNumber() const {
    return dailyDayNumberOverride.value_or(DailyChallenge::TodayUtc());
}

void GameManager::RecordGameEnding(bool won) {
    if (!localPlayer) {
        return;
    }
    // The session ends before anything is saved, so the save below holds the ending and the
    // achievements are already taken off the list.
    localPlayer->EndGameSession();
    AnnounceNewAchievements();
    // A high score that improved is saved at once, and that save holds the ending too.
    const bool saved = won && TryUpdateHighScore();
    if (!saved) {
        SavePlayer();
    }
    // Reported only once the save holds the ending: a kill in between costs the events, never
    // a second count.
    localPlayer->SendGameEndAnalyticsEvents();
}

void GameManager::SetLanguage() {
    // A language already in the profile is kept; the device's language is asked for only when
    // there is none.
    if (localPlayer->HasLanguageId()) {
        return;
    }
    const std::optional<std::string> code = platform->GetCurrentLanguage();
    if (LocalizationManager* localization = LocalizationManager::instance()) {
        localPlayer->SetLanguageId(localization->LanguageIdForDevice(code));
    } else {
        localPlayer->SetLanguageId(std::string(LocalizationManager::DEFAULT_LANGUAGE_ID));
    }
}

void GameManager::ForceDefaultLanguage() {
    localPlayer->SetLanguageId(std::string(LocalizationManager::DEFAULT_LANGUAGE_ID));
}

}  // namespace tarnwick
