/*
 * Copies the current session's values into the HUD's texts and the vaccine bar. UpdateDayValues
 * and UpdateSuggestionOptions both go through ShowSessionValues, and only the first also writes
 * the day. Nothing here polls the session, so a change to it shows only after one of the two is
 * called. A text with a counter on its object rolls to the new figure, while the others are
 * rewritten at once.
 */
#include "screens/Hud.h"

#include "cookbook/HudChef.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Text.h"
#include "screens/CurrentGameSession.h"
#include "screens/HudValueCounter.h"
#include "screens/VaccineBar.h"

#include <string>

namespace tarnwick {
namespace {

// Writes straight to the text, past any counter; the day uses it, so it changes without rolling.
void Show(const engine::Ref<engine::Text>& field, const std::string& value) {
    if (engine::Text* text = field.Get()) {
        text->SetText(value);
    }
}

// The value with its suffix; a text with a counter counts to it.
void ShowCounted(engine::Text* text, std::int32_t value, const char* suffix,
                 GameParameter parameter) {
    if (text == nullptr) {
        return;
    }
    // The counter is looked up on the text's own object, so the scene's setup decides which values
    // roll. Without one the suffix is simply appended, 12 with "%" giving "12%", and `parameter`
    // has no effect.
    if (auto* counter = text->gameObject().GetComponent<HudValueCounter>()) {
        counter->CountTo(value, suffix, parameter);
    } else {
        text->SetText(std::to_string(value) + suffix);
    }
}

}  // namespace

void Hud::DescribeType(engine::ComponentType& type) {
    type.Field("hudChef", &Hud::hudChef, "the chef of the HUD's animations")
        .Field("vaccineBar", &Hud::vaccineBar, "the vaccine development bar")
        .Field("dayPanel", &Hud::dayPanel, "the day panel")
        .Field("moneyPanel", &Hud::moneyPanel, "the money panel")
        .Field("publicOpinionPanel", &Hud::publicOpinionPanel, "the public opinion panel")
        .Field("growthValue", &Hud::growthValue, "the growth rate, with %")
        .Field("moneyValue", &Hud::moneyValue, "the money")
        .Field("dayValue", &Hud::dayValue, "the day")
        .Field("patients1Value", &Hud::patients1Value, "the patients in the first panel")
        .Field("patients2Value", &Hud::patients2Value, "the patients in the second panel")
        .Field("patients3Value", &Hud::patients3Value, "the patients in the third panel")
        .Field("patients4Value", &Hud::patients4Value, "the patients in the fourth panel")
        .Field("patients5Value", &Hud::patients5Value, "the patients in the fifth panel")
        .Field("publicOpinionValue", &Hud::publicOpinionValue, "the public opinion, with %")
        .Field("capacityValue", &Hud::capacityValue, "the capacity")
        .Method("UpdateDayValues", &Hud::UpdateDayValues, "shows the session's values")
        .Method("UpdateSuggestionOptions", &Hud::UpdateSuggestionOptions,
                "shows the session's values except the day");
}

// Counters show their first value at once, so the opening figures do not roll up from zero.
void Hud::Setup() {
    UpdateDayValues();
}

// Setup only writes values and subscribes to nothing, so there is nothing to undo.
void Hud::Unsetup() {}

// Destroys the whole game object, not just this component.
void Hud::DestroyHud() {
    engine::Object::Destroy(&gameObject());
}

// Without a session the texts keep the figures they last showed.
void Hud::UpdateDayValues() {
    const GameSession* session = CurrentGameSession();
    if (session == nullptr) {
        return;
    }
    ShowSessionValues(*session);
    Show(dayValue, std::to_string(session->day));
}

void Hud::UpdateSuggestionOptions() {
    if (const GameSession* session = CurrentGameSession()) {
        ShowSessionValues(*session);
    }
}

void Hud::ShowSessionValues(const GameSession& session) {
    ShowCounted(growthValue.Get(), session.growthRate, "%", GameParameter::GrowthRate);
    ShowCounted(moneyValue.Get(), session.money, "", GameParameter::Money);
    // All five panels get the same count. A panel without a text comes through as null, which
    // ShowCounted skips.
    for (engine::Text* text : PatientsTexts()) {
        ShowCounted(text, session.GetCurrentPatients(), "", GameParameter::Patients);
    }
    ShowCounted(capacityValue.Get(), session.capacity, "", GameParameter::Capacity);
    ShowCounted(publicOpinionValue.Get(), session.publicOpinion, "%", GameParameter::PublicOpinion);
    if (VaccineBar* bar = vaccineBar.Get()) {
        // The session holds whole percents and the bar takes a fraction: 45 becomes 0.45. The cast
        // must come before the division, since dividing integers would give 0 for everything below
        // 100.
        bar->GrowTo(static_cast<float>(session.vaccineDevelopment) / 100.0f);
    }
}

// Resolves the references on each call instead of caching pointers, so a text that has gone is not
// kept.
std::array<engine::Text*, 5> Hud::PatientsTexts() const {
    return {patients1Value.Get(), patients2Value.Get(), patients3Value.Get(), patients4Value.Get(),
            patients5Value.Get()};
}

}  // namespace tarnwick
