/*
 * Queues notices by localization id and plays them one after another, with Update driving the
 * fades. An id moves from waiting_ to showing_ in ShowNext, and Hide empties showing_ again,
 * whether a caller asks for it or Update finds the time used up. An empty showing_ is what counts
 * as no notice. Awake has to record the authored colours before a fade can reach the box, since
 * SetOpacity works from that list alone.
 */
#include "screens/NoticeBanner.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Time.h"
#include "platform/ui/Graphic.h"
#include "services/UITextLocalizer.h"
#include "simulation/IScenesFlow.h"

#include <algorithm>

namespace tarnwick {

void NoticeBanner::DescribeType(engine::ComponentType& type) {
    type.Field("panel", &NoticeBanner::panel, "the box shown while a notice shows")
        .Field("message", &NoticeBanner::message, "the localizer of the box's text")
        .Field("displaySeconds", &NoticeBanner::displaySeconds,
               "how long a notice stays on a screen in use, its fades included, in real seconds")
        .Field("fadeSeconds", &NoticeBanner::fadeSeconds,
               "seconds of the fade in and of the fade out")
        .Method("Show", &NoticeBanner::Show, "shows the text of a localization id")
        .Method("Hide", &NoticeBanner::Hide, "ends the notice showing");
}

void NoticeBanner::Awake() {
    if (engine::GameObject* box = panel.Get()) {
        for (engine::Graphic* graphic : box->GetComponentsInChildren<engine::Graphic>(true)) {
            authoredColors_.emplace_back(graphic, graphic->color());
        }
    }
}

void NoticeBanner::Show(const std::string& localizationId) {
    if (localizationId == showing_ ||
        std::find(waiting_.begin(), waiting_.end(), localizationId) != waiting_.end()) {
        return;
    }
    waiting_.push_back(localizationId);
    // With the screen covered the id just stays queued, and Update starts it once the screen is in
    // use.
    if (!IsShowing() && ScreenInUse()) {
        ShowNext();
    }
}

void NoticeBanner::Hide() {
    showing_.clear();
    if (!waiting_.empty() && ScreenInUse()) {
        ShowNext();
        return;
    }
    if (engine::GameObject* box = panel.Get()) {
        box->SetActive(false);
    }
}

void NoticeBanner::Update() {
    if (!ScreenInUse()) {
        return;  // the time of a notice runs only where the player can read it
    }
    if (!IsShowing()) {
        ShowNext();
        return;
    }
    shownTimer_.Update(engine::Time::unscaledDeltaTime());
    if (shownTimer_.IsExpired()) {
        Hide();
        return;
    }
    const float elapsed = shownTimer_.GetElapsedTime();
    // The floor keeps the division below from dividing by zero when fadeSeconds is 0.
    const float fade = std::max(fadeSeconds, 0.001f);
    // With 8 seconds shown and fades of 0.25, the opacity is 0.4 at 0.1 s, cut to 1 at 4 s and 0.4
    // again at 7.9 s. A displaySeconds under twice fadeSeconds never reaches 1.
    SetOpacity(std::clamp(std::min(elapsed, displaySeconds - elapsed) / fade, 0.0f, 1.0f));
}

bool NoticeBanner::ScreenInUse() {
    const IScenesFlow* flow = IScenesFlow::Current();
    return flow == nullptr || flow->IsPlayerScreenUp();
}

void NoticeBanner::ShowNext() {
    if (waiting_.empty()) {
        return;
    }
    engine::GameObject* box = panel.Get();
    UITextLocalizer* localizer = message.Get();
    if (box == nullptr || localizer == nullptr) {
        engine::Log::Error("NoticeBanner - no box or text to show the notice {}", waiting_.front());
        // Emptied so that Update does not try again and log the same error on every frame.
        waiting_.clear();
        return;
    }
    showing_ = waiting_.front();
    waiting_.pop_front();
    shownTimer_ = Timer(displaySeconds);
    localizer->localizationId = showing_;
    // Set before the box is switched on, so that it does not appear at the opacity the last notice
    // left.
    SetOpacity(0.0f);
    box->SetActive(true);
    localizer->RefreshText();
}

void NoticeBanner::SetOpacity(float opacity) {
    // An unchanged opacity is not set again, so a notice at rest draws no new frames.
    if (opacity == opacity_) {
        return;
    }
    opacity_ = opacity;
    for (const auto& [graphic, color] : authoredColors_) {
        if (engine::Graphic* alive = graphic.Get()) {
            alive->SetColor({color.r, color.g, color.b, color.a * opacity});
        }
    }
}

}  // namespace tarnwick
