#include "screens/NoticeBanner.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Time.h"
#include "services/UITextLocalizer.h"

namespace tarnwick {

void NoticeBanner::DescribeType(engine::ComponentType& type) {
    type.Field("panel", &NoticeBanner::panel, "the strip shown while a notice shows")
        .Field("message", &NoticeBanner::message, "the localizer of the strip's text")
        .Field("displaySeconds", &NoticeBanner::displaySeconds,
               "how long a notice stays, in real seconds")
        .Method("Hide", &NoticeBanner::Hide, "ends the notice showing");
}

void NoticeBanner::Show(const std::string& localizationId) {
    const std::string& last = waiting_.empty() ? showing_ : waiting_.back();
    if (localizationId == last) {
        return;
    }
    if (IsShowing()) {
        waiting_.push_back(localizationId);
        return;
    }
    ShowNow(localizationId);
}

void NoticeBanner::Hide() {
    showing_.clear();
    if (!waiting_.empty()) {
        const std::string next = waiting_.front();
        waiting_.pop_front();
        ShowNow(next);
        return;
    }
    if (engine::GameObject* strip = panel.Get()) {
        strip->SetActive(false);
    }
}

bool NoticeBanner::IsShowing() const {
    return !showing_.empty();
}

void NoticeBanner::Update() {
    if (!IsShowing()) {
        return;
    }
    shownTimer_.Update(engine::Time::unscaledDeltaTime());
    if (shownTimer_.IsExpired()) {
        Hide();
    }
}

void NoticeBanner::ShowNow(const std::string& localizationId) {
    engine::GameObject* strip = panel.Get();
    UITextLocalizer* localizer = message.Get();
    if (strip == nullptr || localizer == nullptr) {
        engine::Log::Error("NoticeBanner - no strip or text to show the notice {}", localizationId);
        return;
    }
    showing_ = localizationId;
    shownTimer_ = Timer(displaySeconds);
    localizer->localizationId = localizationId;
    strip->SetActive(true);
    localizer->RefreshText();
}

}  // namespace tarnwick
