#pragma once

// The last screen of a game: victory with the days played and a badge for a new high score, or
// defeat with the texts of its cause (capacity first, then money, then public opinion), and its
// sound, beside the whole game's chart (drawn again without its forecast, its choices' markers
// on the curve) and with the days played. Its first button starts a new game at once, its
// second goes back to the menu; one tap of either closes it, and once it has left the entry goes
// back to its pool by itself.
// A daily challenge's ending also shows the game's code, in the badge's place, with a button
// that copies it to the clipboard.

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

namespace tarnwick {
namespace engine {
class AudioClip;
class Canvas;
class ComponentType;
class GameObject;
class Text;
}  // namespace engine

class GameOverEntryChef;
class GameOverXmlModel;
class GameSession;

class GameOverEntry : public BaseBehaviour {
public:
    static constexpr const char* TEMPLATE_PATH = "GUI/GameOverEntry";

    static void DescribeType(engine::ComponentType& type);

    engine::Ref<GameOverEntryChef> gameOverEntryChef;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> okButtonText;
    engine::Ref<engine::Text> daysText;
    // The label of the button back to the menu, from `menuButtonLocalizationId`.
    engine::Ref<engine::Text> menuButtonText;
    std::string menuButtonLocalizationId;
    std::string daysLocalizationId;
    engine::Ref<engine::GameObject> winTitleGroup;
    engine::Ref<engine::GameObject> loseTitleGroup;
    engine::Ref<engine::GameObject> newHighScoreGroup;
    // The row of a daily challenge's code, hidden for an ordinary game.
    engine::Ref<engine::GameObject> dailyCodeGroup;
    engine::Ref<engine::Text> dailyCodeText;
    std::shared_ptr<const engine::AudioClip> victoryAudioClip;
    std::shared_ptr<const engine::AudioClip> gameOverAudioClip;
    // The canvases on the title and the message, taken when the component is created.
    engine::Ref<engine::Canvas> titleCanvas;
    engine::Ref<engine::Canvas> messageCanvas;
    // Looked up in the registry on the first SetParameters when not set.
    std::shared_ptr<const GameOverXmlModel> gameOverXmlModel;
    bool hasPlayerWon = false;
    GameSession* gameSession = nullptr;

    void SetParameters(bool playerWon, GameSession& session);
    // Shows the entry at unit scale and lays its title and message out for their canvases.
    void RefreshCanvas();
    void PlayEnterRecipe();
    void PlayAudioClip();
    // A new game at once.
    void OnButtonSelected();
    // Back to the menu.
    void OnMenuButtonSelected();
    // Puts the daily challenge's code on the clipboard.
    void OnCopyDailyCodeSelected();
    // The code shown; empty for an ordinary game.
    const std::string& dailyCode() const { return dailyCode_; }

protected:
    void Awake() override;

private:
    void ShowVictory(const GameOverXmlModel& texts);
    void ShowDefeat(const GameOverXmlModel& texts);
    void Close(bool playAgain);
    void OnExitRecipeCompleted();
    void ShowDailyCode();

    bool closing_ = false;
    bool playAgain_ = false;
    std::string dailyCode_;
};

}  // namespace tarnwick
