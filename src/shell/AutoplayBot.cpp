/*
 * Plays the game unattended by pressing its buttons through queued pointer events. Each update
 * picks a target button from the screens that are active, waits until it has stopped moving,
 * writes down what the screen says and then taps it. The random choices are drawn from one engine
 * seeded at the start, so the number and order of draws decide the game that is played. A finished
 * game is counted at its game-over screen, but the run ends only once that session is gone. Exit
 * status 0 means the requested games were played, 1 that the bot had to give up.
 */
#include "shell/AutoplayBot.h"

#include "content/AdvisorXmlModel.h"
#include "content/SuggestionOptionXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "cookbook/SkipCinematicButton.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "screens/AdvisorEntry.h"
#include "screens/AdvisorsManager.h"
#include "screens/GameOverEntry.h"
#include "screens/GenericDialog.h"
#include "screens/NextDayEntry.h"
#include "screens/SuggestionButton.h"
#include "screens/SuggestionEntry.h"
#include "screens/SuggestionResultEntry.h"
#include "screens/TutorialDialog.h"
#include "services/LocalizationManager.h"
#include "shell/ActiveComponents.h"
#include "shell/DailyChallengeButton.h"
#include "shell/GameManager.h"
#include "shell/MenuScene.h"
#include "simulation/GameSession.h"

#include <fmt/format.h>

#include <cstdio>
#include <system_error>
#include <vector>

namespace tarnwick {
namespace {

// Gives the text for the chronicle: the id itself when there is no localization manager, and an
// empty string for no id.
std::string Text(const std::optional<std::string>& localizationId) {
    LocalizationManager* localization = LocalizationManager::instance();
    if (localization == nullptr) {
        return localizationId.value_or("");
    }
    return localization->GetPlainText(localizationId).value_or("");
}

}  // namespace

void AutoplayBot::DescribeType(engine::ComponentType& type) {
    type.Field("games", &AutoplayBot::games, "the games to play before the application stops");
}

// Seeds the engine once, so `seed` and `games` must be set before the start. The object is kept
// across scene loads because the run goes from menu to game and back.
void AutoplayBot::OnMonoSingletonStart() {
    random_ = engine::RandomEngine(seed);
    engine::SceneManager::Instance().DontDestroyOnLoad(gameObject());
    Write(fmt::format("Autoplay: {} game{} from seed {}", games, games == 1 ? "" : "s", seed));
}

void AutoplayBot::OnMonoSingletonUpdate() {
    // Checked ahead of the cooldown and the target search, so that after the last game the bot
    // quits before it can press Play again.
    if (waitingForGameToClose_ && CurrentSession() == nullptr) {
        waitingForGameToClose_ = false;
        if (gamesFinished_ >= games) {
            Write(fmt::format("Autoplay: {} game{} played", gamesFinished_,
                              gamesFinished_ == 1 ? "" : "s"));
            engine::Application::Current()->Quit(0);
            return;
        }
    }
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    engine::Button* target = ChooseTarget();
    if (target == nullptr || !Settled(*target)) {
        // A target that is still moving counts as idle time too, so a button that never comes to
        // rest also ends the run. Only a tap resets the sum; cooldown frames add nothing to it.
        idleSeconds_ += engine::Time::deltaTime();
        if (idleSeconds_ > STALL_SECONDS) {
            engine::Log::Error("Autoplay - nothing to tap for {} s; stopping", STALL_SECONDS);
            engine::Application::Current()->Quit(1);
        }
        return;
    }
    idleSeconds_ = 0.0;
    Tap(*target);
}

engine::Button* AutoplayBot::ChooseTarget() {
    // The choice is kept while its button can be pressed. Deciding anew each frame would draw a
    // random number each time, and the frame rate would then change the game a seed plays.
    if (chosen_ && chosen_->gameObject().activeInHierarchy() && chosen_->interactable()) {
        return chosen_.Get();
    }
    // Cleared before deciding, since DecideTarget sets it only for a suggestion's option and Tap
    // takes any value from 0 up as one.
    chosenOption_ = -1;
    stillFrames_ = 0;
    engine::Button* decided = DecideTarget();
    chosen_ = engine::Ref<engine::Button>(decided);
    if (decided != nullptr) {
        chosenAt_ = engine::UiSystem::ScreenCenterOf(decided->gameObject());
    }
    return decided;
}

// The order of the tests is the priority when several screens are active at once: closing screens
// first, then dialogs, the suggestion, the advisor cards and last the menu.
engine::Button* AutoplayBot::DecideTarget() {
    if (GameOverEntry* gameOver = FirstActive<GameOverEntry>()) {
        return FirstButtonUnder(gameOver->gameObject());
    }
    if (NextDayEntry* summary = FirstActive<NextDayEntry>()) {
        return FirstButtonUnder(summary->gameObject());
    }
    if (SuggestionResultEntry* result = FirstActive<SuggestionResultEntry>()) {
        return FirstButtonUnder(result->gameObject());
    }
    // The tutorial's presentations and its tip are read and closed like a person would.
    if (TutorialDialog* tutorial = FirstActive<TutorialDialog>()) {
        // A tutorial with no pressable button does not block the bot; the search goes on with the
        // screens below.
        if (engine::Button* close = FirstButtonUnder(tutorial->gameObject())) {
            return close;
        }
    }
    if (SuggestionEntry* suggestion = FirstActive<SuggestionEntry>()) {
        // An option dearer than the money left asks first: the bot stands by its choice, so a
        // seed plays the game it always played.
        if (GenericDialog* confirmation = suggestion->ConfirmationDialog()) {
            // `chosenOption_` stays -1 here, so tapping the confirmation leaves the choice already
            // noted for the day as it is.
            return confirmation->yesButton.Get();
        }
        // The upper bound is exclusive: 0 picks option A, 1 picks option B.
        chosenOption_ = random_.NextInt(0, 2);
        const engine::Ref<SuggestionButton>& option =
            chosenOption_ == 1 ? suggestion->buttonOptionB : suggestion->buttonOptionA;
        return option ? FirstButtonUnder(option->gameObject()) : nullptr;
    }
    std::vector<AdvisorEntry*> cards;
    for (AdvisorEntry* card : ActiveComponents<AdvisorEntry>()) {
        // Cards on their way out are passed over, as are those whose button cannot be pressed.
        if (!card->isLeaving() && card->button && card->button->interactable()) {
            cards.push_back(card);
        }
    }
    if (!cards.empty()) {
        // With three cards the draw gives 0, 1 or 2. A single card still uses up a draw, which is
        // part of the sequence a seed stands for.
        const auto index =
            static_cast<std::size_t>(random_.NextInt(0, static_cast<std::int32_t>(cards.size())));
        return cards[index]->button.Get();
    }
    // Outside a game: the intro is skipped, and Play starts the next game from the menu.
    if (SkipCinematicButton* skip = FirstActive<SkipCinematicButton>()) {
        return FirstButtonUnder(skip->gameObject());
    }
    const MenuScene* menu = MenuScene::instance();
    if (menu != nullptr && daily && menu->dailyChallengeButton &&
        menu->dailyChallengeButton->gameObject().activeInHierarchy()) {
        return DailyChallengeTarget(*menu->dailyChallengeButton);
    }
    if (menu != nullptr && menu->playButton && menu->playButton->activeInHierarchy()) {
        return FirstButtonUnder(*menu->playButton);
    }
    return nullptr;
}

engine::Button* AutoplayBot::DailyChallengeTarget(const DailyChallengeButton& dailyButton) {
    if (dailyButton.playedToday()) {
        // Nothing else would ever be tapped: the run cannot do what it was asked.
        engine::Log::Error(
            "Autoplay - today's daily challenge was played already in this data folder");
        engine::Application::Current()->Quit(1);
        return nullptr;
    }
    return dailyButton.button.Get();
}

// Counts consecutive frames in which the button's centre moved less than half a unit, comparing
// squares: a step of (0.3, 0.3) gives 0.18 and counts, one of (0.5, 0) gives 0.25 and starts the
// count over. Each frame is compared with the one before, not with the place where the button was
// chosen.
bool AutoplayBot::Settled(const engine::Button& button) {
    const engine::Vector2 at = engine::UiSystem::ScreenCenterOf(button.gameObject());
    const float dx = at.x - chosenAt_.x;
    const float dy = at.y - chosenAt_.y;
    chosenAt_ = at;
    stillFrames_ = dx * dx + dy * dy < 0.25f ? stillFrames_ + 1 : 0;
    return stillFrames_ >= SETTLE_FRAMES;
}

// The notes are taken before the press is queued, while the screen being answered is still there
// to read.
void AutoplayBot::Tap(const engine::Button& button) {
    if (chosenOption_ >= 0) {
        NoteSuggestion();
        if (const SuggestionEntry* suggestion = FirstActive<SuggestionEntry>();
            suggestion != nullptr && suggestion->suggestionXmlModel) {
            const auto& options = suggestion->suggestionXmlModel->suggestionOptionsList;
            // Guards against a suggestion record with fewer options than the two the bot draws
            // from.
            if (static_cast<std::size_t>(chosenOption_) < options.size()) {
                pendingChoice_ += fmt::format(
                    " -> {}", Text(options[static_cast<std::size_t>(chosenOption_)]->text));
            }
        }
    } else if (FirstActive<GameOverEntry>() != nullptr) {
        NoteGameOver();
    } else if (FirstActive<NextDayEntry>() != nullptr) {
        NoteDayEnd();
    }
    const engine::Vector2 at = engine::UiSystem::ScreenCenterOf(button.gameObject());
    engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, at, 0});
    engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, at, 0});
    // Leaves the game some frames to react; otherwise the button just pressed could be chosen and
    // tapped again.
    cooldown_ = COOLDOWN_FRAMES;
    chosen_ = {};
    chosenOption_ = -1;
    stillFrames_ = 0;
}

// Starts the day's entry as advisor: "title", with "?" when no advisor is selected; Tap then adds
// " -> " and the option's text. The entry waits in `pendingChoice_` until NoteDayEnd writes it.
void AutoplayBot::NoteSuggestion() {
    const SuggestionEntry* suggestion = FirstActive<SuggestionEntry>();
    if (suggestion == nullptr || !suggestion->suggestionXmlModel) {
        return;
    }
    const auto* advisors = AdvisorsManager::instance();
    const std::string advisor = advisors != nullptr && advisors->selectedAdvisorXmlModel
                                    ? Text(advisors->selectedAdvisorXmlModel->name)
                                    : std::string("?");
    pendingChoice_ =
        fmt::format("{}: \"{}\"", advisor, Text(suggestion->suggestionXmlModel->title));
}

void AutoplayBot::NoteDayEnd() {
    const GameSession* session = CurrentSession();
    // Each day is written once, even if its summary takes more than one tap.
    if (session == nullptr || session->day == notedDay_) {
        return;
    }
    notedDay_ = session->day;
    Write(
        fmt::format("Game {} day {:>3}  {}  | money {} opinion {}% growth {}% beds {} vaccine {}% "
                    "patients {}",
                    gamesFinished_ + 1, session->day, pendingChoice_, session->money,
                    session->publicOpinion, session->growthRate, session->capacity,
                    session->vaccineDevelopment, session->GetCurrentPatients()));
    pendingChoice_.clear();
    if (!screenshotFolder.empty()) {
        SaveDayPicture(session->day);
    }
}

void AutoplayBot::SaveDayPicture(std::int32_t day) {
    // A folder that cannot be made is not reported here, because saving the picture then fails and
    // stops the run below.
    std::error_code ignored;
    std::filesystem::create_directories(screenshotFolder, ignored);
    // Day 7 of the second game, with one game finished, becomes game2-day007.png; the padding
    // keeps the files in day order when sorted by name.
    const std::filesystem::path file =
        screenshotFolder / fmt::format("game{}-day{:03}.png", gamesFinished_ + 1, day);
    if (!engine::Application::Current()->SaveScreenshot(file)) {
        engine::Log::Error("Autoplay - the picture {} could not be written; stopping",
                           file.string());
        engine::Application::Current()->Quit(1);
    }
}

void AutoplayBot::NoteGameOver() {
    // Further taps on the same game-over screen must not count the game again.
    if (waitingForGameToClose_) {
        return;
    }
    const GameSession* session = CurrentSession();
    if (session != nullptr) {
        // The screen shows a victory whenever the vaccine is ready, whatever else ran out.
        const char* outcome =
            session->vaccineDevelopment >= GameSession::VACCINE_PROGRESS_END_DEVELOPMENT
                ? "won: the vaccine is ready"
            : session->HasPlayerLoseDueCapacity() ? "lost: patients over capacity"
            : session->HasPlayerLoseDueMoney()    ? "lost: the money ran out"
                                                  : "lost: public opinion";
        Write(fmt::format("Game {} over on day {}: {}", gamesFinished_ + 1, session->day, outcome));
    }
    ++gamesFinished_;
    // Forgets the last day, so that the next game's summary is written even if it falls on the
    // same day number.
    notedDay_ = -1;
    waitingForGameToClose_ = true;
}

void AutoplayBot::Write(const std::string& line) const {
    if (chronicle) {
        chronicle(line);
    } else {
        std::fputs((line + "\n").c_str(), stdout);
        // Flushed after every line, so the chronicle can be followed during the run when the
        // output goes to a pipe or a file.
        std::fflush(stdout);
    }
}

}  // namespace tarnwick
