/*
 * Boots the game once without screens and then plays whole games on it, one after another. Play
 * starts a session on a HeadlessDayTurns view and alternates between delivering queued events and
 * updating the session's state machine. The machine calls the view's Show methods; these let the
 * strategy choose, write the choice into the GameRecord and queue the completion event that the
 * next pass delivers. The loop ends when the view reports the end of the game. The game manager,
 * its player and the content are shared by successive games, while the view and the record are
 * made anew for each.
 */
#include "HeadlessGame.h"

#include "Forecast.h"
#include "Strategy.h"
#include "content/AdvisorXmlModel.h"
#include "content/GameStoryXmlModel.h"
#include "content/SuggestionOptionXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlModelManager.h"
#include "foundation/EventMessageManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/app/Application.h"
#include "platform/core/CaughtExceptions.h"
#include "platform/core/GameObject.h"
#include "platform/device/DataFolder.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneManager.h"
#include "player/ISaveGameSerializer.h"
#include "player/ISaveGameStorage.h"
#include "services/AudioManager.h"
#include "shell/ComponentRegistration.h"
#include "shell/GameManager.h"
#include "simulation/AllAdvisorsExitCompletedEvent.h"
#include "simulation/GameSession.h"
#include "simulation/IGamePhase.h"
#include "simulation/NextDayEntryExitCompletedEvent.h"
#include "simulation/SuggestionEntryExitCompletedEvent.h"
#include "simulation/SuggestionResultEntryExitCompletedEvent.h"
#include "simulation/UnseenDayTurnView.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarnwick::sim {
namespace {

// The profile's saves, kept in memory only.
class MemorySaveGameStorage : public ISaveGameStorage {
public:
    void Delete(std::string_view fileName) override { files_.erase(std::string(fileName)); }
    void Write(std::string_view fileName, std::string_view contents) override {
        files_[std::string(fileName)] = contents;
    }
    // A name never written, or since deleted, gives nullopt; a file written with empty contents
    // gives an empty string. The caller receives a copy of the text.
    std::optional<std::string> Read(std::string_view fileName) override {
        const auto found = files_.find(std::string(fileName));
        if (found == files_.end()) {
            return std::nullopt;
        }
        return found->second;
    }

private:
    std::map<std::string, std::string, std::less<>> files_;
};

// Drops every save and reads no profile, for games whose saves no one reads back.
class SkippedSaveGameSerializer : public ISaveGameSerializer {
public:
    void DeleteSaveGame(ISaveGameStorage& /*saveGameStorage*/) override {}
    void WriteSaveGame(ISaveGameStorage& /*saveGameStorage*/,
                       const ISavable& /*savableObject*/) override {}
    std::unique_ptr<ISavable> ReadSaveGame(ISaveGameStorage& /*saveGameStorage*/) override {
        return nullptr;
    }
    // False reports that no save was made. As none of these methods touches the storage it is
    // handed, nothing is stored through this serializer.
    bool WriteSaveGameAtLastSavePoint(ISaveGameStorage& /*saveGameStorage*/,
                                      const ISavable& /*savableObject*/) override {
        return false;
    }
    void WriteSaveGameData(ISaveGameStorage& /*saveGameStorage*/,
                           const LocalPlayerData& /*data*/) override {}
    std::optional<LocalPlayerData> ReadSaveGameData(
        ISaveGameStorage& /*saveGameStorage*/) override {
        return std::nullopt;
    }
    ESaveGameRecovery GetLastReadRecovery() const override { return ESaveGameRecovery::NONE; }
};

void Pump() {
    Messages::EventMessageManager::instance().Update();
}

// The ids of the stories active in this session, in the session's order; HeadlessGame::StoryIds
// lists those of the whole content instead.
std::vector<std::int32_t> StoryIds(const GameSession& session) {
    std::vector<std::int32_t> ids;
    for (const auto& story : session.activeGameStories) {
        ids.push_back(story->id);
    }
    return ids;
}

// Call this only for a lost game, since public opinion is the answer when neither other cause
// holds. The order settles ties: a session out of both beds and money counts as LostPatients.
Outcome LossCause(const GameSession& session) {
    if (session.HasPlayerLoseDueCapacity()) {
        return Outcome::LostPatients;
    }
    return session.HasPlayerLoseDueMoney() ? Outcome::LostMoney : Outcome::LostPublicOpinion;
}

// The view a simulated game is played on: where the screens would show a step, the strategy
// plays it at once and the step's completion event is queued, as the screens queue it when their
// exit animation ends. Saves go to the game manager as in the game; nothing is drawn.
class HeadlessDayTurns : public UnseenDayTurnView {
public:
    // The view keeps references, so the player, the strategy and the record must outlive it. The
    // seed starts a random engine of the view's own, which is the one handed to the strategy.
    HeadlessDayTurns(LocalPlayer& player, Strategy& strategy, std::uint64_t seed,
                     GameRecord& record)
        : player_(player), strategy_(strategy), random_(seed), record_(record) {}

    // Whether the victory or defeat dialog has come up: the game is over.
    bool Ended() const { return ended_; }

    // What the advisors screen does: avoid the advisor chosen the day before.
    AdvisorList PickAdvisors() override {
        // Null until the first choice of the game, so on the first day this list names no real
        // advisor.
        const AdvisorList avoid{previousAdvisor_};
        return Session().GetGamePhase().GetAdvisorSpawnPolicy().GetAdvisors(&avoid);
    }

    // Opens the day's trace entry before the strategy is asked, so the entry holds the values the
    // choice was based on. The later steps of the day rely on this one: ShowAdvisorSuggestion
    // needs chosenAdvisor_ and adds to the last entry of record_.days.
    void ShowAdvisors(const AdvisorList& advisors) override {
        const GameSession& session = Session();
        NotePhase(session.gamePhaseId);
        if (advisors.empty()) {
            throw std::runtime_error(
                fmt::format("day {}: the phase offered no advisor", session.day));
        }
        // This reference points into record_.days and holds only until the next NoteDay, which may
        // move the vector's elements.
        DayTrace& today = NoteDay(session);
        // The strategy's answer is used directly as an index, so it must be below advisors.size().
        chosenAdvisor_ = advisors[strategy_.ChooseAdvisor(player_, advisors, random_)];
        previousAdvisor_ = chosenAdvisor_;
        today.advisorId = chosenAdvisor_->id;
        Messages::Broadcast(this, AllAdvisorsExitCompletedEvent::CreateInstance(chosenAdvisor_));
    }

    void ShowAdvisorSuggestion() override {
        GameSession& session = Session();
        // Taken before the suggestion is drawn and its option applied, as the baseline against
        // which NoteStartedStories finds the new stories.
        storiesBefore_ = StoryIds(session);
        const auto suggestion = session.PickNextAvailableSuggestion(chosenAdvisor_);
        std::shared_ptr<const SuggestionOptionXmlModel> option;
        if (suggestion == nullptr) {
            NoteNoSuggestion(session);
        } else {
            ++record_.suggestionsSeen[suggestion->id];
            record_.days.back().suggestionId = suggestion->id;
            // A suggestion that shows no options leaves `option` null and the day's optionIndex
            // unset, though the suggestion itself is still counted as seen. The strategy is not
            // asked in that case.
            if (ShownOptionCount(*suggestion) > 0) {
                const std::size_t chosen = strategy_.ChooseOption(session, *suggestion, random_);
                option = suggestion->suggestionOptionsList[chosen];
                record_.days.back().optionIndex = static_cast<std::int32_t>(chosen);
            }
        }
        // Without a suggestion the day passes with nothing applied.
        Messages::Broadcast(this, SuggestionEntryExitCompletedEvent::CreateInstance(option));
    }

    void ShowAdvisorSuggestionResult(
        const std::shared_ptr<const SuggestionOptionXmlModel>& /*option*/) override {
        Messages::Broadcast(this, SuggestionResultEntryExitCompletedEvent::CreateInstance());
    }

    void ShowNextDayEntry(const NightlyIncrementSet& /*increments*/,
                          std::int32_t /*day*/) override {
        // By now the chosen option and the night have had their effect, so stories they started
        // are in the active list.
        NoteStartedStories(Session());
        Messages::Broadcast(this, NextDayEntryExitCompletedEvent::CreateInstance());
    }

    // The game ends here: its dialog would wait for a tap that no bot gives.
    void ShowGameOverEntry(bool hasPlayerWon, GameSession& session) override {
        // LossCause reads the session as it stands at the end, so this must run before the session
        // is quit.
        record_.outcome = hasPlayerWon ? Outcome::Won : LossCause(session);
        record_.length = session.day;
        // Gives the closing day its own entry. No choice follows on it, so its advisor, suggestion
        // and option stay unset.
        NoteDay(session);
        ended_ = true;
    }

    // Simulated games start without the tutorial (HeadlessGame::Play).
    void ShowAdvisorPresentation(
        const std::shared_ptr<const AdvisorXmlModel>& /*advisor*/) override {
        throw std::logic_error("the simulator does not play the tutorial");
    }
    void ShowNextDayTipDialog() override {
        throw std::logic_error("the simulator does not play the tutorial");
    }

    void SaveProfile() override { GameManager::instance()->SavePlayer(); }
    void SaveTutorialFinished() override {
        player_.playerSettings.showTutorial = false;
        GameManager::instance()->SavePlayer();
    }
    void SaveGameEnding(bool won) override { GameManager::instance()->RecordGameEnding(won); }
    // There is no menu to go back to: the game is over and dropped.
    void LeaveForMenu() override {
        // Set before the session goes: Play checks Ended() right after delivering events and so
        // does not touch the dropped session.
        ended_ = true;
        player_.QuitGameSession();
    }

private:
    // Looked up anew on each call and valid only while a session is running.
    GameSession& Session() const { return *player_.gameSession; }

    // The day's values as they stand before the bot chooses.
    DayTrace& NoteDay(const GameSession& session) {
        DayTrace& day = record_.days.emplace_back();
        day.day = session.day;
        day.money = session.money;
        day.publicOpinion = session.publicOpinion;
        day.capacity = session.capacity;
        day.growthRate = session.growthRate;
        day.patients = session.GetCurrentPatients();
        day.vaccine = session.vaccineDevelopment;
        day.phaseId = session.gamePhaseId;
        day.warning = IsForecastWarningOn(session);
        return day;
    }

    // Keeps each phase once, in the order first met: days in phases 1, 1, 2, 1 leave {1, 2}. Only
    // ShowAdvisors calls it, so a phase counts once a day in it reaches the advisors.
    void NotePhase(std::int32_t phaseId) {
        auto& phases = record_.phasesReached;
        if (std::find(phases.begin(), phases.end(), phaseId) == phases.end()) {
            phases.push_back(phaseId);
        }
    }

    // Counts the stories active now that were not active before the suggestion. With {3, 5} before
    // and {5, 8} now, only 8 gains one. A story that both began and ended in between is not seen.
    // Clearing the baseline means ShowAdvisorSuggestion must set it again before the next call, or
    // every active story would count as new.
    void NoteStartedStories(const GameSession& session) {
        for (const std::int32_t id : StoryIds(session)) {
            if (std::find(storiesBefore_.begin(), storiesBefore_.end(), id) ==
                storiesBefore_.end()) {
                ++record_.storiesStarted[id];
            }
        }
        storiesBefore_.clear();
    }

    // Writes lines such as "advisor 4 in phase 2 with stories [3,7]"; with no active story the
    // brackets are empty.
    void NoteNoSuggestion(const GameSession& session) {
        std::string stories;
        for (const std::int32_t id : StoryIds(session)) {
            stories += (stories.empty() ? "" : ",") + std::to_string(id);
        }
        record_.noSuggestionDraws.push_back(fmt::format("advisor {} in phase {} with stories [{}]",
                                                        chosenAdvisor_->id, session.gamePhaseId,
                                                        stories));
    }

    LocalPlayer& player_;
    Strategy& strategy_;
    engine::RandomEngine random_;
    GameRecord& record_;
    std::shared_ptr<const AdvisorXmlModel> chosenAdvisor_;
    std::shared_ptr<const AdvisorXmlModel> previousAdvisor_;
    std::vector<std::int32_t> storiesBefore_;
    bool ended_ = false;
};

// The SplitMix64 mixing step. Unsigned arithmetic wraps by design, and the addition, the
// xor-shifts and the multiplications by odd constants can each be undone, so different inputs
// always give different results while neighbouring inputs end up far from alike.
std::uint64_t SplitMix(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27U)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31U);
}

}  // namespace

// Within one run no two indices share a seed, because both the xor and SplitMix keep distinct
// values distinct. The run seed is mixed first so that neighbouring runs do not simply swap games:
// with a plain xor, run 0 game 1 and run 1 game 0 would both start from 1.
std::uint64_t GameSeed(std::uint64_t runSeed, std::int64_t index) {
    return SplitMix(SplitMix(runSeed) ^ static_cast<std::uint64_t>(index));
}

HeadlessGame::ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick-sim-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and afterwards `pattern`
    // holds the name of the folder it created.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a scratch folder in " +
                                 std::filesystem::temp_directory_path().string());
    }
    path_ = pattern;
}

HeadlessGame::ScratchFolder::~ScratchFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

HeadlessGame::HeadlessGame(const std::filesystem::path& gameData, ProfileSaves saves) {
    engine::Log::SetStderrEnabled(false);
    // Set before the application exists, so that the boot already works in the scratch folder.
    engine::DataFolder::Use(dataFolder_.path());
    engine::ApplicationOptions options;
    options.headless = true;
    app_ = std::make_unique<engine::Application>(options);
    RegisterAllComponents(engine::ComponentRegistry::Instance());
    if (!gameData.empty()) {
        engine::Resources::SetRoot(gameData);
    }
    // Exceptions caught earlier in the process must not fail this boot, so only a rise above this
    // count matters.
    const std::size_t caughtBefore = engine::CaughtExceptions::TotalCount();
    engine::SceneManager& scenes = app_->sceneManager();
    scenes.LoadScene("Init");
    // Must come before the first frame, in which an active flow could already move on from the
    // Init scene.
    if (engine::GameObject* flow = scenes.FindGameObject("ScenesFlowManager")) {
        flow->SetActive(false);
    }
    // The game manager boots at its first frame tick.
    app_->RunOneFrame();
    if (engine::CaughtExceptions::TotalCount() > caughtBefore ||
        GameManager::instance() == nullptr) {
        throw std::runtime_error("the game's content did not load from " +
                                 engine::Resources::Root().string() +
                                 (engine::CaughtExceptions::All().empty()
                                      ? std::string()
                                      : ": " + engine::CaughtExceptions::All().back().message));
    }
    // Done only after the check above has shown that there is a game manager. The storage lives as
    // long as the manager keeps it, across games, and a later save under the same name replaces
    // the earlier text.
    GameManager::instance()->saveGameStorage = std::make_unique<MemorySaveGameStorage>();
    if (saves == ProfileSaves::Skipped) {
        GameManager::instance()->gameSerializer = std::make_unique<SkippedSaveGameSerializer>();
    }
    if (engine::Analytics* analytics = engine::Analytics::Current()) {
        analytics->OptOut();
    }
    // Nothing here is heard, and the mixer lets go of a stopped voice only in a frame, which
    // never runs: with the audio manager each game's music would stay in memory for good and
    // every stop would walk all of it. Without it the phases start no music.
    if (AudioManager* audio = AudioManager::instance()) {
        engine::Object::DestroyImmediate(&audio->gameObject());
    }
}

// Defined here, where engine::Application is a complete type, as the unique_ptr needs to delete
// it. Members go in reverse order, so the application is gone before its data folder is removed.
HeadlessGame::~HeadlessGame() = default;

namespace {

// Reads the loaded content, so a HeadlessGame must have been booted before either caller below is
// used. Sorting makes the result independent of the order in which the manager lists its models.
template <typename Model>
std::vector<std::int32_t> IdsOf() {
    std::vector<std::int32_t> ids;
    for (const auto& model : XmlModelManager::instance().FindModels<Model>()) {
        ids.push_back(model->id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

std::vector<std::int32_t> HeadlessGame::SuggestionIds() {
    return IdsOf<SuggestionXmlModel>();
}

std::vector<std::int32_t> HeadlessGame::StoryIds() {
    return IdsOf<GameStoryXmlModel>();
}

LocalPlayer& HeadlessGame::Player() const {
    return *GameManager::instance()->localPlayer;
}

// Both sources of chance are set from `seed`: the process generator directly, the view's engine
// from a mixed value, so the two do not start from the same number. Draws a strategy makes from
// the engine it is given leave the process generator's sequence where it was.
GameRecord HeadlessGame::Play(std::uint64_t seed, Strategy& strategy) {
    engine::Random::SetProcessSeed(seed);
    LocalPlayer& player = Player();
    player.playerSettings.showTutorial = false;
    GameRecord record;
    HeadlessDayTurns view(player, strategy, SplitMix(seed), record);
    player.StartNewGameSession(&view);
    // The day-turn machine runs as in the game, without frames: each pass delivers what the view
    // announced, then gives the machine's current state its update.
    while (!view.Ended()) {
        Pump();
        // Checked again because delivering an event can end the game, and LeaveForMenu leaves no
        // session to update.
        if (view.Ended()) {
            break;
        }
        player.gameSession->UpdateFsm();
        // The update itself may have dropped the session, hence the null check. Day 1000 is still
        // allowed; reaching day 1001 gives up.
        if (player.gameSession != nullptr && player.gameSession->day > MAX_DAYS) {
            player.QuitGameSession();
            throw std::runtime_error(fmt::format("a game did not end within {} days", MAX_DAYS));
        }
    }
    // The session was started with a pointer to `view`, so it is quit while that local object
    // still exists; the throwing path above does the same.
    player.QuitGameSession();
    return record;
}

}  // namespace tarnwick::sim
