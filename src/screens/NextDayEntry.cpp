/*
 * Shows what the night changed as a grid of tiles, between the day that ends and the one that
 * comes. SetParameters comes first: it clears the old tiles, builds the new ones and makes the
 * button usable again. A tap starts the exit recipe, whose end clears the grid, sends the exit
 * event and releases the screen. The patients tile is worked out from the running session's
 * history, while the other tiles take their figures from the increment set.
 */
#include "screens/NextDayEntry.h"

#include "content/NightlyIncrementSet.h"
#include "cookbook/NextDayEntryChef.h"
#include "foundation/GameObjectUtils.h"
#include "foundation/SaturatingInt32.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/resources/SpriteLoader.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Text.h"
#include "screens/CurrentGameSession.h"
#include "screens/NextDayEntryEnterCompletedEvent.h"
#include "screens/OptionParameterEntry.h"
#include "screens/ScreenEntryUtils.h"
#include "simulation/GameSession.h"
#include "simulation/NextDayEntryExitCompletedEvent.h"

#include <stdexcept>
#include <string>

namespace tarnwick {
namespace {
// Throws instead of returning null, as the patients tile cannot be worked out without a session.
// The reference points into the player's session, so it should be used at once and not stored.
const GameSession& RunningSession() {
    const LocalPlayer* player = CurrentLocalPlayer();
    if (player == nullptr || !player->gameSession) {
        throw std::logic_error("NextDayEntry - no game is running");
    }
    return *player->gameSession;
}

// Valid indexes run from 0 to size - 1: a history of five elements accepts 0 to 4, and both -1 and
// 5 throw.
std::int32_t PatientsAt(const GameSession& session, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= session.patients.size()) {
        throw std::out_of_range("NextDayEntry - the patients history holds no element " +
                                std::to_string(index));
    }
    return session.patients[static_cast<std::size_t>(index)];
}
}  // namespace

void NextDayEntry::DescribeType(engine::ComponentType& type) {
    type.Field("nextDayEntryChef", &NextDayEntry::nextDayEntryChef,
               "runs the entrance and the exit")
        .Field("parametersGridLayoutGroup", &NextDayEntry::parametersGridLayoutGroup,
               "the grid of the tiles, their parent")
        .Field("moneySprite", &NextDayEntry::moneySprite, "icon of the money tile")
        .Field("growRateSprite", &NextDayEntry::growRateSprite, "icon of the growth rate tile")
        .Field("vaccineSprite", &NextDayEntry::vaccineSprite, "icon of the vaccine tile")
        .Field("patientsSprite", &NextDayEntry::patientsSprite, "icon of the patients tile")
        .Field("publicOpinionSprite", &NextDayEntry::publicOpinionSprite,
               "icon of the public opinion tile")
        .Field("capacitySprite", &NextDayEntry::capacitySprite, "icon of the capacity tile")
        .Field("dayValue", &NextDayEntry::dayValue, "the day that ends")
        .Field("nextDayValue", &NextDayEntry::nextDayValue, "the day that comes")
        .Method("OnButtonSelected", &NextDayEntry::OnButtonSelected,
                "the next-day button was tapped");
}

// Needs an assigned grid, a running game and a patients history that reaches `day`; the two day
// texts may be missing. The calls below set the order in which tiles are added.
void NextDayEntry::SetParameters(const NightlyIncrementSet& increments, std::int32_t day) {
    // A reused screen still has this set from its last exit, which would make it ignore the
    // button.
    closing_ = false;
    GameObjectUtils::instance().DestroyAllChildren(parametersGridLayoutGroup->transform());
    ShowVaccineIncrement(increments);
    ShowPatientsIncrement(day);
    ShowMoneyIncrement(increments);
    ShowGrowthRateIncrement(increments);
    ShowPublicOpinionIncrement(increments);
    ShowCapacityIncrement(increments);
    if (engine::Text* today = dayValue.Get()) {
        today->SetText(std::to_string(day));
    }
    if (engine::Text* tomorrow = nextDayValue.Get()) {
        // Saturates, so the largest 32-bit day stays as it is instead of overflowing.
        tomorrow->SetText(std::to_string(SaturatingAdd(day, 1)));
    }
}

void NextDayEntry::ShowVaccineIncrement(const NightlyIncrementSet& increments) {
    ShowIncrementIfAny(GameParameter::Vaccine, increments.vaccineDevelopment, vaccineSprite);
}

// Unlike the other tiles, this one is shown even when the change is zero. For day 3 it is element
// 3 minus element 2, so 120 after 95 gives 25. Day 0 has no element before it, so the session
// supplies the earlier figure. The subtraction saturates instead of overflowing.
void NextDayEntry::ShowPatientsIncrement(std::int32_t day) {
    const GameSession& session = RunningSession();
    const std::int32_t previous = day == 0 ? session.GetPreviousDayPatientsForTutorialDayZero()
                                           : PatientsAt(session, day - 1);
    OptionParameterEntry::ShowUnder(parametersGridLayoutGroup->transform(), GameParameter::Patients,
                                    SaturatingSubtract(PatientsAt(session, day), previous),
                                    patientsSprite);
}

void NextDayEntry::ShowMoneyIncrement(const NightlyIncrementSet& increments) {
    ShowIncrementIfAny(GameParameter::Money, increments.money, moneySprite);
}

void NextDayEntry::ShowGrowthRateIncrement(const NightlyIncrementSet& increments) {
    ShowIncrementIfAny(GameParameter::GrowthRate, increments.growthRate, growRateSprite);
}

void NextDayEntry::ShowPublicOpinionIncrement(const NightlyIncrementSet& increments) {
    ShowIncrementIfAny(GameParameter::PublicOpinion, increments.publicOpinion, publicOpinionSprite);
}

void NextDayEntry::ShowCapacityIncrement(const NightlyIncrementSet& increments) {
    ShowIncrementIfAny(GameParameter::Capacity, increments.capacity, capacitySprite);
}

// Zero adds no tile, so the grid lists only what changed; a loss such as -5 does get one.
void NextDayEntry::ShowIncrementIfAny(GameParameter parameter, std::int32_t increment,
                                      const std::shared_ptr<const engine::Sprite>& icon) {
    if (increment != 0) {
        OptionParameterEntry::ShowUnder(parametersGridLayoutGroup->transform(), parameter,
                                        increment, icon);
    }
}

OptionParameterEntry* NextDayEntry::CreateOptionParameterEntry() {
    return OptionParameterEntry::CreateUnder(parametersGridLayoutGroup->transform());
}

// The enter event is sent from the recipe's completion, so without a chef there is neither an
// entrance nor an event.
void NextDayEntry::PlayEnterRecipe() {
    if (NextDayEntryChef* chef = nextDayEntryChef.Get()) {
        chef->Cook(chef->onEnterRecipe, [this] {
            Messages::Broadcast(this, NextDayEntryEnterCompletedEvent::CreateInstance());
        });
    }
}

// Only the first tap counts. A second exit recipe would send the exit event and release the screen
// twice. `closing_` is set before cooking, so it already holds if a tap arrives during the exit,
// and it stays false when there is no chef.
void NextDayEntry::OnButtonSelected() {
    NextDayEntryChef* chef = nextDayEntryChef.Get();
    if (closing_ || chef == nullptr) {
        return;
    }
    closing_ = true;
    chef->Cook(chef->onExitRecipe, [this] { OnExitRecipeCompleted(); });
}

// The tiles go first, so the released screen takes none of them along. The event is sent before
// the release, while this screen is still the one that was closed.
void NextDayEntry::OnExitRecipeCompleted() {
    GameObjectUtils::instance().DestroyAllChildren(parametersGridLayoutGroup->transform());
    Messages::Broadcast(this, NextDayEntryExitCompletedEvent::CreateInstance());
    ReleaseEntry(gameObject(), TEMPLATE_PATH);
}

}  // namespace tarnwick
