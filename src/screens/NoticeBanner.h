#pragma once

// A short message in a strip at the top of every screen, for things the player should know but
// need not answer (the profile was restored, a save failed). One lives in the first scene, which
// is never unloaded, so a notice outlasts the scene changes around it. A notice stays for
// displaySeconds of real time, or until the strip is tapped; notices asked for while one shows
// follow it in order, the same one never twice in a row. The text is a localization id and
// follows the player's language while it shows.

#include "foundation/BaseBehaviour.h"
#include "foundation/Timer.h"
#include "platform/core/Ref.h"

#include <deque>
#include <string>

namespace tarnwick {
namespace engine {
class ComponentType;
class GameObject;
}  // namespace engine

class UITextLocalizer;

class NoticeBanner : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    // The strip shown and hidden; inactive while no notice shows.
    engine::Ref<engine::GameObject> panel;
    // The strip's text.
    engine::Ref<UITextLocalizer> message;
    float displaySeconds = 8.0f;

    void Show(const std::string& localizationId);
    // Ends the notice showing; the next one waiting, if any, follows.
    void Hide();
    bool IsShowing() const;
    // The id of the notice showing; empty when none shows.
    const std::string& ShowingLocalizationId() const { return showing_; }

protected:
    void Update() override;

private:
    void ShowNow(const std::string& localizationId);

    std::string showing_;
    std::deque<std::string> waiting_;
    Timer shownTimer_;
};

}  // namespace tarnwick
