#pragma once

// The summary that closes a day: the day ending and the day coming, and one tile for each
// daily change (vaccine, patients always, money, growth rate, public opinion, capacity; a change
// of 0 shows no tile but the patients'). Its button takes one tap; once
// it has left, the entry clears its tiles and goes back to its pool by itself.

#include "content/GameParameter.h"
#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>

namespace tarnwick {
namespace engine {
class ComponentType;
class GridLayoutGroup;
class Sprite;
class Text;
}  // namespace engine

class GameSession;
struct NightlyIncrementSet;
class NextDayEntryChef;
class OptionParameterEntry;

class NextDayEntry : public BaseBehaviour {
public:
    static constexpr const char* TEMPLATE_PATH = "GUI/NextDayEntry";

    static void DescribeType(engine::ComponentType& type);

    engine::Ref<NextDayEntryChef> nextDayEntryChef;
    engine::Ref<engine::GridLayoutGroup> parametersGridLayoutGroup;
    std::shared_ptr<const engine::Sprite> moneySprite;
    std::shared_ptr<const engine::Sprite> growRateSprite;
    std::shared_ptr<const engine::Sprite> vaccineSprite;
    std::shared_ptr<const engine::Sprite> patientsSprite;
    std::shared_ptr<const engine::Sprite> publicOpinionSprite;
    std::shared_ptr<const engine::Sprite> capacitySprite;
    engine::Ref<engine::Text> dayValue;
    engine::Ref<engine::Text> nextDayValue;

    // Fills the summary from the night's increments and the running game's patients, which
    // have already been advanced; std::logic_error without a running game. Tiles left from an
    // earlier showing are cleared first.
    void SetParameters(const NightlyIncrementSet& increments, std::int32_t day);
    void PlayEnterRecipe();
    void OnButtonSelected();
    OptionParameterEntry* CreateOptionParameterEntry();
    void ShowVaccineIncrement(const NightlyIncrementSet& increments);
    void ShowPatientsIncrement(std::int32_t day);
    void ShowMoneyIncrement(const NightlyIncrementSet& increments);
    void ShowGrowthRateIncrement(const NightlyIncrementSet& increments);
    void ShowPublicOpinionIncrement(const NightlyIncrementSet& increments);
    void ShowCapacityIncrement(const NightlyIncrementSet& increments);

private:
    void ShowIncrementIfAny(GameParameter parameter, std::int32_t increment,
                            const std::shared_ptr<const engine::Sprite>& icon);
    void OnExitRecipeCompleted();

    bool closing_ = false;
};

}  // namespace tarnwick
