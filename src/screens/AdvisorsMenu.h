#pragma once

// The advisor cards of the day, side by side in a grid: one card per advisor from the card
// template's pool, all entering at once, each position with its own entrance; when the last
// card has left after a tap, the menu announces the chosen advisor.

#include "foundation/BaseBehaviour.h"
#include "foundation/EventMessage.h"
#include "platform/core/Ref.h"
#include "simulation/IAdvisorSpawnPolicy.h"

#include <memory>
#include <optional>
#include <vector>

namespace tarnwick {
namespace engine {
class ComponentType;
class GridLayoutGroup;
}  // namespace engine

class AdvisorEntry;

class AdvisorsMenu : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    engine::Ref<engine::GridLayoutGroup> gridLayoutGroup;
    // The cards on screen in advisor order; none until the first Show.
    std::optional<std::vector<engine::Ref<AdvisorEntry>>> currentAdvisorEntries;
    engine::Ref<AdvisorEntry> advisorEntrySelected;

    void Show(const AdvisorList& advisors);
    // A filled, active card under the grid; nullptr when its template is missing.
    AdvisorEntry* CreateAdvisorEntry(const std::shared_ptr<const AdvisorXmlModel>& advisor);
    // Gives every listed card back to its pool; the list is left as it is.
    void ReleaseAdvisorEntries();

    void OnAdvisorSelected(const Messages::EventMessage& eventMessage);
    void OnAdvisorEntryExitCompleted(const Messages::EventMessage& eventMessage);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tarnwick
