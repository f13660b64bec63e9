/*
 * Holds the three best results as the save keeps them, comparable field by field for equality.
 */
#pragma once

#include "foundation/GameData.h"

#include <cstdint>

namespace tarnwick {

class HighScoreData : public GameData {
public:
    bool operator==(const HighScoreData&) const = default;

    std::int32_t day = 0;
    std::int32_t growthRate = 0;
    std::int32_t publicOpinion = 0;
};

}  // namespace tarnwick
