#pragma once

// Picks the day's advisors through the current phase's spawn policy, remembers the one the
// player chose (and the one chosen the day before, which the next pick avoids), and hands the
// chosen advisor's suggestion and the chosen option's outcome to the suggestion screens.

#include "foundation/EventMessage.h"
#include "foundation/MonoSingleton.h"
#include "platform/core/Ref.h"
#include "simulation/IAdvisorSpawnPolicy.h"

#include <memory>

namespace tarnwick {
namespace engine {
class ComponentType;
}

class AdvisorsMenu;
class LocalPlayer;
class SuggestionMenu;
class SuggestionOptionXmlModel;

class AdvisorsManager : public MonoSingletonOf<AdvisorsManager> {
public:
    static void DescribeType(engine::ComponentType& type);

    engine::Ref<AdvisorsMenu> advisorMenu;
    engine::Ref<SuggestionMenu> suggestionMenu;
    // The profile in play, taken when the component is created; none without one.
    LocalPlayer* localPlayer = nullptr;
    std::shared_ptr<const AdvisorXmlModel> selectedAdvisorXmlModel;
    std::shared_ptr<const AdvisorXmlModel> previousSelectedAdvisorXmlModel;

    // Today's advisors, avoiding yesterday's choice; std::logic_error without a running game.
    AdvisorList PickAdvisors();
    void ShowAdvisors(const AdvisorList& advisors);
    void ShowAdvisorSuggestion();
    void ShowAdvisorSuggestionResult(const std::shared_ptr<const SuggestionOptionXmlModel>& option);

    void OnAdvisorSelectedEvent(const Messages::EventMessage& eventMessage);
    // In the tutorial the advisor a dialog presented counts as chosen; a tip leaves none.
    void OnTutorialDialogExitCompleted(const Messages::EventMessage& eventMessage);

protected:
    void OnMonoSingletonAwake() override;
    void OnMonoSingletonDestroyed() override;
};

}  // namespace tarnwick
