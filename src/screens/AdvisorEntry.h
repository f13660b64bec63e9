#pragma once

// One advisor card: portrait, background and name, an entrance per position, and a selected or
// discarded exit once any card has been tapped. A card takes one tap per showing: once a card
// of its row has been tapped, further taps on any of them are ignored, so the exits run to
// their end and the choice stays the first one.

#include "foundation/BaseBehaviour.h"
#include "foundation/EventMessage.h"
#include "platform/core/Ref.h"

#include <memory>

namespace tarnwick {
namespace engine {
class Button;
class ComponentType;
class Image;
class Text;
}  // namespace engine

class AdvisorEntryChef;
class AdvisorXmlModel;

class AdvisorEntry : public BaseBehaviour {
public:
    static constexpr const char* TEMPLATE_PATH = "GUI/AdvisorEntry";

    static void DescribeType(engine::ComponentType& type);

    engine::Ref<engine::Image> portrait;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> advisorName;
    engine::Ref<AdvisorEntryChef> advisorEntryChef;
    // The card's button, which takes the key of the card's position.
    engine::Ref<engine::Button> button;
    std::shared_ptr<const AdvisorXmlModel> advisorXmlModel;

    void SetAdvisor(const std::shared_ptr<const AdvisorXmlModel>& advisor);
    void PlayEnterRecipe(int advisorIndex);
    // Keys 1 to 3 pick the cards in positions 0 to 2; other positions take no key.
    void SetPositionShortcut(int advisorIndex);
    void OnSelected();
    void OnAdvisorSelectedEvent(const Messages::EventMessage& eventMessage);

    // True from the tap that chose a card of this card's row until the card is filled again.
    bool isLeaving() const { return leaving_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Whether this card or another card beside it has already been tapped.
    bool RowHasChosen() const;
    void OnEnterRecipeCompleted();
    void OnExitRecipeCompleted();

    bool leaving_ = false;
};

}  // namespace tarnwick
