#pragma once

// The game's one notice: a short message over the screen, for things the player should know but
// need not answer (a save that failed, a profile restored from its backup or reset). It lives in
// the first scene, which is never unloaded, so a notice outlasts the scene changes around it.
// One notice at a time: the text of a localization id fades in, stays displaySeconds of real
// time (its fades included), fades out, and follows the player's language while it shows.
// Notices asked for while one shows wait their turn in order, and an id showing or waiting is
// not queued again. A tap on the notice puts it away; a tap beside it reaches the screen under
// it, since only the notice's own box takes taps.
//
// A notice's time runs only while a screen the player uses is up and uncovered, as the scene
// flow says: a notice asked for at boot, behind the logo or under the loading panel waits for the
// menu or the game, and one showing when the panel comes stands still under it until the next
// screen is uncovered. Without a running scene flow (a scene shown alone, or held by a test)
// nothing covers the screen and notices show at once.

#include "foundation/BaseBehaviour.h"
#include "foundation/Timer.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace tarnwick {
namespace engine {
class ComponentType;
class GameObject;
class Graphic;
}  // namespace engine

class UITextLocalizer;

class NoticeBanner : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    // The box shown while a notice shows, the one part that takes taps; inactive otherwise.
    engine::Ref<engine::GameObject> panel;
    // The localizer of the box's text.
    engine::Ref<UITextLocalizer> message;
    float displaySeconds = 8.0f;
    float fadeSeconds = 0.25f;

    // Shows the text of `localizationId` now, or after the notices before it.
    void Show(const std::string& localizationId);
    // Ends the notice showing; the next one waiting, if any, follows.
    void Hide();
    bool IsShowing() const { return !showing_.empty(); }
    // The id of the notice showing; empty when none shows.
    const std::string& ShowingLocalizationId() const { return showing_; }
    // The seconds of its time the notice showing has spent on a screen in use.
    float SecondsShown() const { return shownTimer_.GetElapsedTime(); }

protected:
    void Awake() override;
    void Update() override;

private:
    // Whether a screen the player uses is up and uncovered, so that a notice can be read.
    static bool ScreenInUse();
    void ShowNext();
    // Gives every graphic of the box its authored colour with the alpha times `opacity` (0 to 1).
    void SetOpacity(float opacity);

    std::string showing_;
    std::deque<std::string> waiting_;
    Timer shownTimer_;
    // Each graphic of the box with its authored colour, which the fades scale.
    std::vector<std::pair<engine::Ref<engine::Graphic>, engine::Color>> authoredColors_;
    // The opacity last given to the box; below zero before the first.
    float opacity_ = -1.0f;
};

}  // namespace tarnwick
