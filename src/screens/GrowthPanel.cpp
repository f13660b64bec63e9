/*
 * Asks the chart every frame whether the growth rate is in its warning zone and hands the answer,
 * with the warning day, to the shared blink helper.
 */
#include "screens/GrowthPanel.h"

#include "platform/scene/ComponentType.h"
#include "platform/ui/Text.h"
#include "screens/ChartManager.h"
#include "screens/CurrentGameSession.h"
#include "screens/UIBlinkText.h"
#include "screens/WarningBlink.h"

namespace tarnwick {

void GrowthPanel::DescribeType(engine::ComponentType& type) {
    type.Field("growthPanelText", &GrowthPanel::growthPanelText, "the growth rate value")
        .Field("uiBlinkText", &GrowthPanel::uiBlinkText, "the blinking of the growth rate value");
}

void GrowthPanel::Update() {
    const ChartManager* chart = ChartManager::instance();
    // Without a chart there is no verdict, so the text and its blinking are left untouched.
    if (chart == nullptr) {
        return;
    }
    ApplyWarningBlink(growthPanelText.Get(), uiBlinkText.Get(), chart->IsGrowthRateInWarningZone(),
                      WarningDay());
}

}  // namespace tarnwick
