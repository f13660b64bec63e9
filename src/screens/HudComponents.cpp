#include "screens/HudComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "screens/CapacityPanel.h"
#include "screens/ChartManager.h"
#include "screens/GrowthPanel.h"
#include "screens/Hud.h"
#include "screens/MoneyPanel.h"
#include "screens/PatientsPanelSelector.h"
#include "screens/PublicOpinionPanel.h"
#include "screens/ScrollingNumberText.h"
#include "screens/UIBlinkCanvas.h"
#include "screens/UIBlinkText.h"
#include "screens/VaccineBar.h"

namespace tarnwick {
namespace {

template <typename T>
void RegisterOnce(engine::ComponentRegistry& registry, const char* name) {
    if (!registry.IsRegistered(name)) {
        registry.Register<T>(name);
    }
}

}  // namespace

void RegisterHudComponents(engine::ComponentRegistry& registry) {
    RegisterOnce<Hud>(registry, "Hud");
    RegisterOnce<VaccineBar>(registry, "VaccineBar");
    RegisterOnce<MoneyPanel>(registry, "MoneyPanel");
    RegisterOnce<PublicOpinionPanel>(registry, "PublicOpinionPanel");
    RegisterOnce<CapacityPanel>(registry, "CapacityPanel");
    RegisterOnce<GrowthPanel>(registry, "GrowthPanel");
    RegisterOnce<UIBlinkText>(registry, "UIBlinkText");
    RegisterOnce<UIBlinkCanvas>(registry, "UIBlinkCanvas");
    RegisterOnce<ScrollingNumberText>(registry, "ScrollingNumberText");
    RegisterOnce<PatientsPanelSelector>(registry, "PatientsPanelSelector");
    RegisterOnce<ChartManager>(registry, "ChartManager");
}

}  // namespace tarnwick
