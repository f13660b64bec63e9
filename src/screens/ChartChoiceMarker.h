#pragma once

// The mark a day's choice leaves on the chart's curve: a small dot in the advisor's accent
// colour. Hovering it or tapping it shows the day's suggestion, the option taken and its effects
// in the chart's choice tooltip; a tap keeps the tooltip up until the next tap or another
// marker's.

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "simulation/DayChoice.h"

namespace tarnwick {
namespace engine {
class Button;
class ComponentType;
class Image;
}  // namespace engine

class ChartChoiceTooltip;

class ChartChoiceMarker : public BaseBehaviour {
public:
    static constexpr const char* TEMPLATE_PATH = "GUI/ChartChoiceMarker";

    static void DescribeType(engine::ComponentType& type);

    // The dot, tinted with the advisor's colour.
    engine::Ref<engine::Image> dot;
    // Takes the hover and the tap; larger than the dot.
    engine::Ref<engine::Button> button;

    // Shows this day's choice, in `color`, telling it through `tooltip` when asked.
    void SetChoice(const DayChoice& dayChoice, engine::Color color, ChartChoiceTooltip* tooltip);
    const DayChoice& choice() const { return choice_; }
    void OnSelected();

protected:
    void Update() override;

private:
    DayChoice choice_;
    engine::Ref<ChartChoiceTooltip> tooltip_;
    bool hovered_ = false;
};

}  // namespace tarnwick
