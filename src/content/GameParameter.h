#pragma once

// The values a game is played on, as the player reads them: what each one is called on screen
// and which way it should go. Every screen that marks a change as good or bad (the HUD, the
// outcome and next-day tiles) asks here, so a rise means the same thing everywhere.

#include <array>
#include <cstdint>

namespace tarnwick {

enum class GameParameter : std::int32_t {
    PublicOpinion,
    Money,
    GrowthRate,
    Capacity,
    Vaccine,
    Patients,
};

inline constexpr std::array<GameParameter, 6> ALL_GAME_PARAMETERS = {
    GameParameter::PublicOpinion, GameParameter::Money,   GameParameter::GrowthRate,
    GameParameter::Capacity,      GameParameter::Vaccine, GameParameter::Patients,
};

// Whether the player wants the value to rise: more money, opinion, beds and vaccine help; more
// growth and more patients hurt.
constexpr bool IsRiseGoodForPlayer(GameParameter parameter) {
    return parameter != GameParameter::GrowthRate && parameter != GameParameter::Patients;
}

// Whether a change of `change` leaves the player better off; false for no change.
constexpr bool IsChangeGoodForPlayer(GameParameter parameter, std::int64_t change) {
    return change != 0 && (change > 0) == IsRiseGoodForPlayer(parameter);
}

// Whether a change of `change` leaves the player worse off; false for no change.
constexpr bool IsChangeBadForPlayer(GameParameter parameter, std::int64_t change) {
    return change != 0 && !IsChangeGoodForPlayer(parameter, change);
}

// The localization id of the value's name on a tile.
constexpr const char* TileLabelLocalizationId(GameParameter parameter) {
    switch (parameter) {
        case GameParameter::PublicOpinion:
            return "Tile_PublicOpinion";
        case GameParameter::Money:
            return "Tile_Money";
        case GameParameter::GrowthRate:
            return "Tile_Growth";
        case GameParameter::Capacity:
            return "Tile_Capacity";
        case GameParameter::Vaccine:
            return "Tile_Vaccine";
        case GameParameter::Patients:
            return "Tile_Patients";
    }
    return "";
}

}  // namespace tarnwick
