/*
 * Asks the chart each frame whether capacity is in its warning zone and passes the answer, with
 * the value text and its blinker, to ApplyWarningBlink; while no ChartManager exists, nothing is
 * applied.
 */
#include "screens/CapacityPanel.h"

#include "platform/scene/ComponentType.h"
#include "platform/ui/Text.h"
#include "screens/ChartManager.h"
#include "screens/CurrentGameSession.h"
#include "screens/UIBlinkText.h"
#include "screens/WarningBlink.h"

namespace tarnwick {

void CapacityPanel::DescribeType(engine::ComponentType& type) {
    type.Field("capacityPanel", &CapacityPanel::capacityPanel, "the capacity value")
        .Field("uiBlinkText", &CapacityPanel::uiBlinkText, "the blinking of the capacity value");
}

void CapacityPanel::Update() {
    const ChartManager* chart = ChartManager::instance();
    if (chart == nullptr) {
        return;
    }
    ApplyWarningBlink(capacityPanel.Get(), uiBlinkText.Get(), chart->IsCapacityInWarningZone(),
                      WarningDay());
}

}  // namespace tarnwick
