/*
 * Presents how a game ended and sends the player on to a new game or to the menu. SetParameters
 * picks texts and decorations from the outcome and the session; RefreshCanvas, PlayEnterRecipe and
 * PlayAudioClip then bring the filled entry on. Either button leads to Close, which remembers the
 * choice and plays the exit, and when that completes the choice is broadcast and the entry
 * released. Entries are reused, so SetParameters also has to clear what an earlier ending left
 * behind.
 */
#include "screens/GameOverEntry.h"

#include "content/GameOverXmlModel.h"
#include "content/XmlModelManager.h"
#include "cookbook/GameOverEntryChef.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/device/Clipboard.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "player/IProfileHost.h"
#include "screens/ChartManager.h"
#include "screens/GameOverEntryEnterCompletedEvent.h"
#include "screens/ScreenEntryUtils.h"
#include "services/AudioManager.h"
#include "services/LocalizationManager.h"
#include "simulation/GameOverEntryExitCompletedEvent.h"
#include "simulation/GameSession.h"

#include <optional>
#include <string>

namespace tarnwick {
namespace {
engine::Canvas* CanvasOf(const engine::Ref<engine::Text>& text) {
    return text ? text->gameObject().GetComponent<engine::Canvas>() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(active);
    }
}
}  // namespace

// titleCanvas, messageCanvas, gameOverXmlModel and the outcome are not registered: Awake and
// SetParameters fill them at run time.
void GameOverEntry::DescribeType(engine::ComponentType& type) {
    type.Field("gameOverEntryChef", &GameOverEntry::gameOverEntryChef,
               "runs the entrance and the exit")
        .Field("titleText", &GameOverEntry::titleText, "the title")
        .Field("messageText", &GameOverEntry::messageText, "the description")
        .Field("okButtonText", &GameOverEntry::okButtonText, "the button's label")
        .Field("daysText", &GameOverEntry::daysText, "the days played, on victory only")
        .Field("daysLocalizationId", &GameOverEntry::daysLocalizationId,
               "the word placed after the day count")
        .Field("menuButtonText", &GameOverEntry::menuButtonText,
               "the label of the button back to the menu")
        .Field("menuButtonLocalizationId", &GameOverEntry::menuButtonLocalizationId,
               "localization id of that label")
        .Field("winTitleGroup", &GameOverEntry::winTitleGroup, "the victory title's decoration")
        .Field("loseTitleGroup", &GameOverEntry::loseTitleGroup, "the defeat title's decoration")
        .Field("newHighScoreGroup", &GameOverEntry::newHighScoreGroup,
               "the badge of a new day high score")
        .Field("victoryAudioClip", &GameOverEntry::victoryAudioClip, "played on victory")
        .Field("gameOverAudioClip", &GameOverEntry::gameOverAudioClip, "played on defeat")
        .Field("dailyCodeGroup", &GameOverEntry::dailyCodeGroup,
               "the row of a daily challenge's code")
        .Field("dailyCodeText", &GameOverEntry::dailyCodeText, "the daily challenge's code")
        .Method("OnButtonSelected", &GameOverEntry::OnButtonSelected,
                "the new game's button was tapped")
        .Method("OnMenuButtonSelected", &GameOverEntry::OnMenuButtonSelected,
                "the menu's button was tapped")
        .Method("OnCopyDailyCodeSelected", &GameOverEntry::OnCopyDailyCodeSelected,
                "copies the daily challenge's code");
}

void GameOverEntry::Awake() {
    titleCanvas = CanvasOf(titleText);
    messageCanvas = CanvasOf(messageText);
}

void GameOverEntry::SetParameters(bool playerWon, GameSession& session) {
    // Held without ownership and read by ShowDailyCode and ShowDefeat, so it has to be set before
    // they run.
    gameSession = &session;
    hasPlayerWon = playerWon;
    // Close leaves this true when the entry is released; without the reset a reused entry would
    // ignore both buttons.
    closing_ = false;
    if (!gameOverXmlModel) {
        gameOverXmlModel = XmlModelManager::instance().FindModel<GameOverXmlModel>();
    }
    SetActive(winTitleGroup, playerWon);
    SetActive(loseTitleGroup, !playerWon);
    // The badge of a won game that beat the best day; a pooled entry may still show it from the
    // last victory, and a defeat never does.
    const IProfileHost* host = IProfileHost::Current();
    // A won daily challenge does not show the badge even when the host reports a new high score.
    SetActive(newHighScoreGroup, playerWon && host != nullptr && host->HasNewDayHighScore() &&
                                     !session.dailyChallenge);
    ShowDailyCode();
    if (ChartManager* chart = ChartManager::instance()) {
        chart->ShowWholeGame();
    }
    ShowLocalizedText(menuButtonText.Get(), menuButtonLocalizationId);
    // The days played, whatever the ending: the chart beside tells how they went.
    if (engine::Text* days = daysText.Get()) {
        days->gameObject().SetActive(true);
        ShowLocalizedText(days, daysLocalizationId);
        // The field has just been given the bare word, and the count goes in front: day 42 with
        // the word "days" reads "42 days". Setting the word anew on each call keeps an earlier
        // count from staying in a reused entry's text.
        days->SetText(std::to_string(gameSession->day) + " " + days->text());
    }
    // Without the texts, the decorations, daily code, chart and day count are already up to date;
    // only the title, message and first button are left as they were.
    if (!gameOverXmlModel) {
        return;
    }
    if (playerWon) {
        ShowVictory(*gameOverXmlModel);
    } else {
        ShowDefeat(*gameOverXmlModel);
    }
}

void GameOverEntry::ShowVictory(const GameOverXmlModel& texts) {
    ShowLocalizedText(titleText.Get(), texts.winTitle);
    ShowLocalizedText(messageText.Get(), texts.winDescription);
    ShowLocalizedText(okButtonText.Get(), texts.winButton);
}

void GameOverEntry::ShowDefeat(const GameOverXmlModel& texts) {
    std::optional<std::string> title;
    std::optional<std::string> description;
    // The first cause that holds wins: with money at 0 and public opinion at 0, the money texts
    // are shown. Zero already counts as lost for both.
    if (gameSession->HasPlayerLoseDueCapacity()) {
        title = texts.loseCapacityTitle;
        description = texts.loseCapacityDescription;
    } else if (gameSession->money <= 0) {
        title = texts.loseMoneyTitle;
        description = texts.loseMoneyDescription;
    } else if (gameSession->publicOpinion <= 0) {
        title = texts.losePublicOpinionTitle;
        description = texts.losePublicOpinionDescription;
    }
    // If no cause applies, both optionals are empty and the title and message stay untouched; the
    // button's label is set either way.
    if (title || description) {
        ShowLocalizedText(titleText.Get(), title);
        ShowLocalizedText(messageText.Get(), description);
    }
    ShowLocalizedText(okButtonText.Get(), texts.loseButton);
}

void GameOverEntry::ShowDailyCode() {
    // Written for an ordinary game too, as an empty string, so that a reused entry forgets its
    // last code, hides the row and has nothing to copy.
    dailyCode_ = gameSession->dailyChallenge ? gameSession->dailyChallenge->Code() : std::string();
    SetActive(dailyCodeGroup, !dailyCode_.empty());
    LocalizationManager* localization = LocalizationManager::instance();
    if (engine::Text* field = dailyCodeText.Get(); field != nullptr && localization != nullptr) {
        // The isolate keeps the code's characters in left-to-right order inside a right-to-left
        // sentence. It goes into the displayed text only; dailyCode_ stays plain, so the clipboard
        // receives the bare code.
        localization->SetLocalizedTextWithParameter(
            *field, "GameOver_Daily_Code", "%code%",
            LocalizationManager::LeftToRightIsolate(dailyCode_));
    }
}

void GameOverEntry::OnCopyDailyCodeSelected() {
    if (!dailyCode_.empty()) {
        engine::Clipboard::SetText(dailyCode_);
    }
}

void GameOverEntry::RefreshCanvas() {
    // Activation comes first, so that the layout is forced on an active object at unit scale.
    ActivateAtUnitScale(gameObject());
    for (const engine::Ref<engine::Text>& text : {titleText, messageText}) {
        if (engine::Text* field = text.Get()) {
            field->ForceLayout();
        }
    }
}

void GameOverEntry::PlayEnterRecipe() {
    if (GameOverEntryChef* chef = gameOverEntryChef.Get()) {
        // The event goes out when the recipe completes, not when it starts.
        chef->Cook(chef->onEnterRecipe, [this] {
            Messages::Broadcast(this, GameOverEntryEnterCompletedEvent::CreateInstance());
        });
    }
}

// Needs the outcome from SetParameters. The clip plays on the shared effects source, the one Close
// stops.
void GameOverEntry::PlayAudioClip() {
    if (AudioManager* audio = AudioManager::instance()) {
        audio->PlayAudio(audio->sfxAudioSource.Get(),
                         hasPlayerWon ? victoryAudioClip : gameOverAudioClip,
                         EAudioChannelType::Sfx);
    }
}

void GameOverEntry::OnButtonSelected() {
    Close(true);
}

void GameOverEntry::OnMenuButtonSelected() {
    Close(false);
}

void GameOverEntry::Close(bool playAgain) {
    GameOverEntryChef* chef = gameOverEntryChef.Get();
    // A tap during the exit is ignored, so the first choice stands and the exit is cooked once.
    if (closing_ || chef == nullptr) {
        return;
    }
    closing_ = true;
    // Stored before the recipe is cooked, because OnExitRecipeCompleted reads it when the exit
    // ends.
    playAgain_ = playAgain;
    chef->Cook(chef->onExitRecipe, [this] { OnExitRecipeCompleted(); });
    if (AudioManager* audio = AudioManager::instance()) {
        audio->StopAudio(audio->sfxAudioSource.Get(), EAudioChannelType::Sfx);
    }
}

void GameOverEntry::OnExitRecipeCompleted() {
    // Broadcast before the release, while the entry is still in use as the sender; once released,
    // the object can be handed out again.
    Messages::Broadcast(this, GameOverEntryExitCompletedEvent::CreateInstance(playAgain_));
    ReleaseEntry(gameObject(), TEMPLATE_PATH);
}

}  // namespace tarnwick
