/*
 * Queues localization ids and plays them one after another on a single box. Show() adds an id and
 * starts it if the panel is idle; the frame update then ages the notice, sets its opacity and
 * moves on to the next when its time is up. Whether a notice is up is told by the current id
 * alone, which also lets a language change rewrite the text in place.
 */
#include "shell/NoticePanel.h"

#include "foundation/EventMessageManager.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "services/LanguageChangedEvent.h"
#include "services/LocalizationManager.h"

#include <algorithm>

namespace tarnwick {

void NoticePanel::DescribeType(engine::ComponentType& type) {
    type.Field("notice", &NoticePanel::notice, "the box shown while a notice is up")
        .Field("noticeText", &NoticePanel::noticeText, "the text field in the box")
        .Field("shownSeconds", &NoticePanel::shownSeconds,
               "seconds a notice stays, its fades included")
        .Field("fadeSeconds", &NoticePanel::fadeSeconds,
               "seconds of the fade in and of the fade out")
        .Method("Show", &NoticePanel::Show, "shows the text of a localization id");
}

void NoticePanel::OnMonoSingletonAwake() {
    languageChangedHandler_ = std::make_shared<Messages::EventMessageHandler>(
        this, [this](const Messages::EventMessage& message) { OnLanguageChangedEvent(message); });
    Messages::EventMessageManager::instance().AddHandler(LanguageChangedEvent::EVENT_NAME,
                                                         languageChangedHandler_);
}

// The handler captures this panel by pointer, so it must leave the bus before the panel is gone.
void NoticePanel::OnMonoSingletonDestroyed() {
    Messages::EventMessageManager::instance().RemoveHandler(LanguageChangedEvent::EVENT_NAME, this);
}

void NoticePanel::OnLanguageChangedEvent(const Messages::EventMessage& /*eventMessage*/) {
    RefreshText();
}

void NoticePanel::Show(const std::string& localizationId) {
    if (current_ == localizationId ||
        std::find(waiting_.begin(), waiting_.end(), localizationId) != waiting_.end()) {
        return;
    }
    waiting_.push_back(localizationId);
    if (!current_) {
        ShowNext();
    }
}

void NoticePanel::OnMonoSingletonUpdate() {
    if (!current_) {
        return;
    }
    // Unscaled time keeps a notice running out even while game time is slowed or stopped.
    elapsed_ += engine::Time::unscaledDeltaTime();
    if (elapsed_ >= shownSeconds) {
        current_.reset();
        if (engine::GameObject* box = notice.Get()) {
            box->SetActive(false);
        }
        ShowNext();
        return;
    }
    // Opacity follows the nearer end of the notice's life. With 4 seconds shown and a fade of
    // 0.25, both 0.1 and 3.9 seconds give 0.1 / 0.25 = 0.4, and 2 seconds gives 8, clamped to 1.
    // The lower bound on the fade avoids a division by zero.
    const float fade = std::max(fadeSeconds, 0.001f);
    SetOpacity(std::clamp(std::min(elapsed_, shownSeconds - elapsed_) / fade, 0.0f, 1.0f));
}

void NoticePanel::ShowNext() {
    if (waiting_.empty()) {
        return;
    }
    engine::GameObject* box = notice.Get();
    if (box == nullptr || !noticeText) {
        engine::Log::Error("NoticePanel - no box or text to show the notice {} in",
                           waiting_.front());
        // Ids left in the queue would count as waiting, and Show() would then turn away every
        // later request for them.
        waiting_.clear();
        return;
    }
    current_ = waiting_.front();
    waiting_.pop_front();
    elapsed_ = 0.0f;
    // The box is made transparent before it is activated, so it does not flash up at full strength
    // ahead of the fade.
    SetOpacity(0.0f);
    box->SetActive(true);
    RefreshText();
}

void NoticePanel::RefreshText() {
    LocalizationManager* localization = LocalizationManager::instance();
    engine::Text* text = noticeText.Get();
    if (!current_ || localization == nullptr || text == nullptr) {
        return;
    }
    localization->SetLocalizedText(*text, current_);
}

void NoticePanel::SetOpacity(float opacity) {
    engine::GameObject* box = notice.Get();
    // An unchanged tint is not set again, so a notice at rest draws no new frames.
    if (box == nullptr || opacity == opacity_) {
        return;
    }
    opacity_ = opacity;
    for (engine::Graphic* graphic : box->GetComponentsInChildren<engine::Graphic>(true)) {
        graphic->SetTint({1.0f, 1.0f, 1.0f, opacity});
    }
}

}  // namespace tarnwick
