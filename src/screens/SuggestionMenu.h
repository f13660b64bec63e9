#pragma once

// The chosen advisor's suggestion and then the outcome of the picked option, each an entry
// taken from its template's pool under this menu, given back when it has left.

#include "foundation/BaseBehaviour.h"
#include "foundation/EventMessage.h"
#include "platform/core/Ref.h"

#include <memory>

namespace tarnwick {
namespace engine {
class ComponentType;
}

class AdvisorXmlModel;
class SuggestionEntry;
class SuggestionOptionXmlModel;
class SuggestionResultEntry;
class SuggestionXmlModel;

class SuggestionMenu : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    engine::Ref<SuggestionEntry> suggestionEntry;
    engine::Ref<SuggestionResultEntry> suggestionResultEntry;
    // The advisor whose suggestion is shown; its pictures come back on the outcome.
    std::shared_ptr<const AdvisorXmlModel> advisorXmlModel;

    void ShowSuggestion(const std::shared_ptr<const SuggestionXmlModel>& suggestion,
                        const std::shared_ptr<const AdvisorXmlModel>& advisor);
    void ShowSuggestionResult(const std::shared_ptr<const SuggestionOptionXmlModel>& option);
    SuggestionEntry* CreateSuggestionEntry(
        const std::shared_ptr<const SuggestionXmlModel>& suggestion,
        const std::shared_ptr<const AdvisorXmlModel>& advisor);
    SuggestionResultEntry* CreateSuggestionResultEntry(
        const std::shared_ptr<const SuggestionOptionXmlModel>& option);

    void OnSuggestionEntryExitCompleted(const Messages::EventMessage& eventMessage);
    void OnSuggestionResultEntryExitCompleted(const Messages::EventMessage& eventMessage);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tarnwick
