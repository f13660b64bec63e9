#pragma once

// A "projection" element: what the chart's forecast adds to the nightly rule on the days after
// the first predicted one. The forecast follows the nightly increments of the session and its
// phase; these extra changes of growth rate and capacity per predicted day let an author make
// the forecast more cautious in three stages of the game (stage bounds are game days). With
// every value 0 the forecast is the nightly rule itself. The game uses the first one
// registered; without one every extra change is 0.

#include "content/XmlModel.h"

#include <cstdint>

namespace tarnwick {

class FutureProjectionXmlModel : public XmlModel {
public:
    static constexpr const char* ELEMENT_NAME = "projection";

    void Initialize(const pugi::xml_node& element) override;
    std::shared_ptr<XmlModel> CreateBlank() const override;

    // The extra growth rate change of predicted day `day`, by its stage.
    std::int32_t GetPredictedGrowthDeltaForDay(std::int32_t day) const;
    // The extra capacity of predicted day `day`, by its stage.
    std::int32_t GetPredictedCapacityDeltaForDay(std::int32_t day) const;

    // Days before this one belong to stage 1.
    std::int32_t phase1FinalDay = 0;
    // Days from phase1FinalDay up to before this one belong to stage 2, later days to stage 3.
    std::int32_t phase2FinalDay = 0;
    std::int32_t phase1GrowthDelta = 0;
    std::int32_t phase2GrowthDelta = 0;
    std::int32_t phase3GrowthDelta = 0;
    std::int32_t phase1CapacityDelta = 0;
    std::int32_t phase2CapacityDelta = 0;
    std::int32_t phase3CapacityDelta = 0;
};

}  // namespace tarnwick
