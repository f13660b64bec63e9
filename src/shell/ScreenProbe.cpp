/*
 * Builds one JSON object from the live scene instances and the active screens, afresh on each
 * call, keeping nothing in between. DescribeScreenForTests sets the same top-level keys every time
 * and leaves the card, the result's option and the button points to helpers that look up their
 * screen themselves. A screen that is not up shows as null or as a target left out, so a reader
 * has to expect both.
 */
#include "shell/ScreenProbe.h"

#include "content/SuggestionOptionXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "cookbook/SkipCinematicButton.h"
#include "platform/app/Application.h"
#include "platform/device/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "screens/AdvisorEntry.h"
#include "screens/ChartManager.h"
#include "screens/GameOverEntry.h"
#include "screens/NextDayEntry.h"
#include "screens/NoticeBanner.h"
#include "screens/SuggestionButton.h"
#include "screens/SuggestionEntry.h"
#include "screens/SuggestionResultEntry.h"
#include "screens/SwipeCard.h"
#include "screens/TutorialDialog.h"
#include "shell/ActiveComponents.h"
#include "shell/GameManager.h"
#include "shell/LogoScene.h"
#include "shell/MenuScene.h"

#include <nlohmann/json.hpp>

namespace tarnwick {
namespace {

using Json = nlohmann::ordered_json;

// A null button adds no key, so callers can pass the outcome of a lookup straight in and an absent
// button simply goes unlisted.
void AddTarget(Json& targets, const char* name, const engine::Button* button) {
    if (button != nullptr) {
        const engine::Vector2 at = engine::UiSystem::ScreenCenterOf(button->gameObject());
        targets[name] = {at.x, at.y};
    }
}

// Takes the first active Entry and the first button found under it, so a screen with several
// buttons gets a single point here.
template <typename Entry>
void AddFirstButtonOf(Json& targets, const char* name) {
    if (const Entry* entry = FirstActive<Entry>()) {
        AddTarget(targets, name, FirstButtonUnder(entry->gameObject()));
    }
}

// Passes over cards on their way out and cards whose button takes no press, so the point moves on
// to the next usable card. With none left it returns null and "advisor" is not listed.
const engine::Button* FirstAdvisorCard() {
    for (const AdvisorEntry* card : ActiveComponents<AdvisorEntry>()) {
        if (!card->isLeaving() && card->button && card->button->interactable()) {
            return card->button.Get();
        }
    }
    return nullptr;
}

const engine::Button* OptionButton(const engine::Ref<SuggestionButton>& option) {
    return option ? FirstButtonUnder(option->gameObject()) : nullptr;
}

// Starts from an explicit object because a default Json is null: with nothing to press, "targets"
// is then {} and not null.
Json Targets() {
    Json targets = Json::object();
    // The scene instance alone is not enough: the play button can be hidden by an inactive parent
    // while the scene is up, hence the test of the whole hierarchy.
    if (const MenuScene* menu = MenuScene::instance();
        menu != nullptr && menu->playButton && menu->playButton->activeInHierarchy()) {
        AddTarget(targets, "play", FirstButtonUnder(*menu->playButton));
    }
    AddFirstButtonOf<SkipCinematicButton>(targets, "skipIntro");
    AddFirstButtonOf<TutorialDialog>(targets, "tutorialClose");
    AddTarget(targets, "advisor", FirstAdvisorCard());
    if (const SuggestionEntry* suggestion = FirstActive<SuggestionEntry>()) {
        AddTarget(targets, "optionA", OptionButton(suggestion->buttonOptionA));
        AddTarget(targets, "optionB", OptionButton(suggestion->buttonOptionB));
    }
    AddFirstButtonOf<SuggestionResultEntry>(targets, "result");
    AddFirstButtonOf<NextDayEntry>(targets, "nextDay");
    AddFirstButtonOf<GameOverEntry>(targets, "gameOver");
    return targets;
}

// The suggestion's card as it stands: its centre, width and offset from rest in screen pixels,
// and its options' text ids, A then B.
Json SuggestionCard() {
    const SuggestionEntry* suggestion = FirstActive<SuggestionEntry>();
    const SwipeCard* card = suggestion != nullptr
                                ? suggestion->gameObject().GetComponentInChildren<SwipeCard>()
                                : nullptr;
    // A transform of another kind makes the cast yield null, which the next test treats like a
    // missing card.
    const auto* rect =
        card != nullptr ? dynamic_cast<const engine::RectTransform*>(&card->transform()) : nullptr;
    // A non-null rect implies that card and suggestion are non-null too, so this one test covers
    // the chain above. The result is then JSON null.
    if (rect == nullptr || !suggestion->suggestionXmlModel) {
        return Json();
    }
    // Brings the card's own width and offset to screen pixels, the unit of its centre: at scale 2,
    // a width of 300 is reported as 600.
    const float scale = engine::UiSystem::ScaleOf(card->gameObject());
    const engine::Vector2 at = engine::UiSystem::ScreenCenterOf(card->gameObject());
    Json options = Json::array();
    for (std::size_t index = 0; index < 2; ++index) {
        // An option without text adds an empty string, which keeps A at index 0 and B at index 1.
        options.push_back(
            suggestion->suggestionXmlModel->suggestionOptionsList.at(index)->text.value_or(""));
    }
    // A braced list of pairs that each begin with a string becomes a JSON object, while {at.x,
    // at.y} begins with a number and stays an array.
    return {{"at", {at.x, at.y}},
            {"width", rect->rect().width * scale},
            {"offset", card->offset() * scale},
            {"dragged", card->isDragged()},
            {"options", options}};
}

// The text id of the option the result screen shows.
Json ResultOption() {
    // Null means no result screen or no option set on it; an empty string means an option that has
    // no text.
    const SuggestionResultEntry* result = FirstActive<SuggestionResultEntry>();
    return result != nullptr && result->suggestionOptionXmlModel
               ? Json(result->suggestionOptionXmlModel->text.value_or(""))
               : Json();
}

}  // namespace

std::string DescribeScreenForTests() {
    Json screen;
    const engine::Application* application = engine::Application::Current();
    screen["frames"] = application != nullptr ? application->framesRun() : 0;
    screen["paused"] = application != nullptr && application->isPaused();
    screen["screen"] = {engine::Screen::width(), engine::Screen::height()};
    Json scenes = Json::array();
    for (const engine::Scene* scene : engine::SceneManager::Instance().loadedScenes()) {
        scenes.push_back(scene->name());
    }
    screen["scenes"] = scenes;
    screen["logo"] = LogoScene::instance() != nullptr;
    const GameSession* session = CurrentSession();
    // Null marks the lack of a session, so it cannot be mistaken for a day numbered 0.
    screen["day"] = session != nullptr ? Json(session->day) : Json();
    const ChartManager* chart = ChartManager::instance();
    screen["chartAnimating"] = chart != nullptr && chart->animating;
    const GameManager* manager = GameManager::instance();
    const NoticeBanner* notices = manager != nullptr ? manager->noticeBanner.Get() : nullptr;
    screen["notice"] = notices != nullptr && notices->IsShowing()
                           ? Json(notices->ShowingLocalizationId())
                           : Json();
    screen["card"] = SuggestionCard();
    screen["resultOption"] = ResultOption();
    screen["targets"] = Targets();
    return screen.dump();
}

}  // namespace tarnwick
