#pragma once

// A short message over whatever screen is up, for things the player should know but need not
// answer (a save that failed, a profile brought back from its backup). It lives in the first
// scene, which is never unloaded, on a canvas above the loading panel, so it stays in view across
// scene changes. One notice at a time: the localized text of an id fades in, stays
// `shownSeconds` and fades out. A notice asked for while another is up waits its turn, and one
// that is up or waiting already is not queued again. It takes no taps: the screen under it plays
// on. The text follows a change of language while it is shown.

#include "foundation/EventMessage.h"
#include "foundation/EventMessageHandler.h"
#include "foundation/MonoSingleton.h"
#include "platform/core/Ref.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace tarnwick {
namespace engine {
class ComponentType;
class GameObject;
class Text;
}  // namespace engine

class NoticePanel : public MonoSingletonOf<NoticePanel> {
public:
    static void DescribeType(engine::ComponentType& type);

    // The box on screen while a notice is up; inactive otherwise.
    engine::Ref<engine::GameObject> notice;
    // The text field in the box.
    engine::Ref<engine::Text> noticeText;
    float shownSeconds = 4.0f;
    float fadeSeconds = 0.25f;

    // Shows the text of `localizationId` now, or after the notices before it.
    void Show(const std::string& localizationId);
    // The id of the notice on screen; none when no notice is up.
    const std::optional<std::string>& CurrentNotice() const { return current_; }

    void OnLanguageChangedEvent(const Messages::EventMessage& eventMessage);

protected:
    void OnMonoSingletonAwake() override;
    void OnMonoSingletonUpdate() override;
    void OnMonoSingletonDestroyed() override;

private:
    void ShowNext();
    // Writes the current notice's text in the player's language.
    void RefreshText();
    // Multiplies every graphic of the box by `opacity` (0 to 1).
    void SetOpacity(float opacity);

    std::deque<std::string> waiting_;
    std::optional<std::string> current_;
    float elapsed_ = 0.0f;
    // The opacity last given to the box; below zero before the first.
    float opacity_ = -1.0f;
    std::shared_ptr<Messages::EventMessageHandler> languageChangedHandler_;
};

}  // namespace tarnwick
