/*
 * Reads the two stage bounds and the six per-stage changes, then picks a change by comparing a day
 * with the bounds in turn. Both lookups use the same comparisons, so growth and capacity switch
 * stage on the same day.
 */
#include "content/FutureProjectionXmlModel.h"

namespace tarnwick {

void FutureProjectionXmlModel::Initialize(const pugi::xml_node& element) {
    XmlModel::Initialize(element);
    phase1FinalDay = ParseIntAttribute(element, "phase1FinalDay", 0);
    phase2FinalDay = ParseIntAttribute(element, "phase2FinalDay", 0);
    phase1GrowthDelta = ParseIntAttribute(element, "phase1GrowthDelta", 0);
    phase2GrowthDelta = ParseIntAttribute(element, "phase2GrowthDelta", 0);
    phase3GrowthDelta = ParseIntAttribute(element, "phase3GrowthDelta", 0);
    phase1CapacityDelta = ParseIntAttribute(element, "phase1CapacityDelta", 0);
    phase2CapacityDelta = ParseIntAttribute(element, "phase2CapacityDelta", 0);
    phase3CapacityDelta = ParseIntAttribute(element, "phase3CapacityDelta", 0);
}

std::shared_ptr<XmlModel> FutureProjectionXmlModel::CreateBlank() const {
    return std::make_shared<FutureProjectionXmlModel>();
}

std::int32_t FutureProjectionXmlModel::GetPredictedGrowthDeltaForDay(std::int32_t day) const {
    // The bounds are exclusive: with 10 and 20, day 9 is in stage 1, days 10 to 19 in stage 2 and
    // day 20 in stage 3. A second bound not above the first leaves stage 2 empty.
    if (day < phase1FinalDay) {
        return phase1GrowthDelta;
    }
    if (day < phase2FinalDay) {
        return phase2GrowthDelta;
    }
    return phase3GrowthDelta;
}

std::int32_t FutureProjectionXmlModel::GetPredictedCapacityDeltaForDay(std::int32_t day) const {
    if (day < phase1FinalDay) {
        return phase1CapacityDelta;
    }
    if (day < phase2FinalDay) {
        return phase2CapacityDelta;
    }
    return phase3CapacityDelta;
}

}  // namespace tarnwick
