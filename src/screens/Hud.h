#pragma once

// The always-visible values of the game screen: day, money, public opinion, growth rate,
// capacity, the current patients (in each of the five patients panels of the chart) and the
// vaccine bar. It keeps no state of its own: every refresh rewrites the texts from the session.

#include "foundation/MonoSingleton.h"
#include "platform/core/Ref.h"

#include <array>

namespace tarnwick {
namespace engine {
class ComponentType;
class GameObject;
class Text;
}  // namespace engine

class GameSession;
class HudChef;
class VaccineBar;

class Hud : public MonoSingletonOf<Hud> {
public:
    static void DescribeType(engine::ComponentType& type);

    // Available to the HUD's authored animations.
    engine::Ref<HudChef> hudChef;
    engine::Ref<VaccineBar> vaccineBar;
    // The panels the tutorial reveals one by one.
    engine::Ref<engine::GameObject> dayPanel;
    engine::Ref<engine::GameObject> moneyPanel;
    engine::Ref<engine::GameObject> publicOpinionPanel;
    engine::Ref<engine::Text> growthValue;
    engine::Ref<engine::Text> moneyValue;
    engine::Ref<engine::Text> dayValue;
    // The current patients, one text in each patients panel.
    engine::Ref<engine::Text> patients1Value;
    engine::Ref<engine::Text> patients2Value;
    engine::Ref<engine::Text> patients3Value;
    engine::Ref<engine::Text> patients4Value;
    engine::Ref<engine::Text> patients5Value;
    engine::Ref<engine::Text> publicOpinionValue;
    engine::Ref<engine::Text> capacityValue;

    void Setup();
    void Unsetup();
    void DestroyHud();
    // Every value from the current session, the day included; nothing without a session.
    void UpdateDayValues();
    // The same values as UpdateDayValues except the day.
    void UpdateSuggestionOptions();

private:
    void ShowSessionValues(const GameSession& session);
    std::array<engine::Text*, 5> PatientsTexts() const;
};

}  // namespace tarnwick
