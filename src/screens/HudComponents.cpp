/*
 * Makes the component types of the HUD and the chart known to the registry, each under a fixed
 * name. The list covers the panels, the counting and blinking helpers they lean on, and the chart
 * with its choice marker and tooltip.
 */
#include "screens/HudComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "screens/CapacityPanel.h"
#include "screens/ChartChoiceMarker.h"
#include "screens/ChartChoiceTooltip.h"
#include "screens/ChartManager.h"
#include "screens/GrowthPanel.h"
#include "screens/Hud.h"
#include "screens/HudValueCounter.h"
#include "screens/MoneyPanel.h"
#include "screens/PatientsPanelSelector.h"
#include "screens/PublicOpinionPanel.h"
#include "screens/ScrollingNumberText.h"
#include "screens/UIBlinkCanvas.h"
#include "screens/UIBlinkText.h"
#include "screens/VaccineBar.h"

namespace tarnwick {
// A new HUD or chart component needs a line here as well as its include above. The string is the
// name the type is registered under, so renaming a class does not require changing it, while
// changing the string affects every lookup by that name.
void RegisterHudComponents(engine::ComponentRegistry& registry) {
    registry.RegisterOnce<Hud>("Hud");
    registry.RegisterOnce<VaccineBar>("VaccineBar");
    registry.RegisterOnce<MoneyPanel>("MoneyPanel");
    registry.RegisterOnce<PublicOpinionPanel>("PublicOpinionPanel");
    registry.RegisterOnce<CapacityPanel>("CapacityPanel");
    registry.RegisterOnce<GrowthPanel>("GrowthPanel");
    registry.RegisterOnce<UIBlinkText>("UIBlinkText");
    registry.RegisterOnce<HudValueCounter>("HudValueCounter");
    registry.RegisterOnce<UIBlinkCanvas>("UIBlinkCanvas");
    registry.RegisterOnce<ScrollingNumberText>("ScrollingNumberText");
    registry.RegisterOnce<PatientsPanelSelector>("PatientsPanelSelector");
    registry.RegisterOnce<ChartManager>("ChartManager");
    registry.RegisterOnce<ChartChoiceMarker>("ChartChoiceMarker");
    registry.RegisterOnce<ChartChoiceTooltip>("ChartChoiceTooltip");
}

}  // namespace tarnwick
