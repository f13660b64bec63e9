/*
 * Fills one option button from an option's record. The short SetButton gathers the player's effect
 * setting and the session's money, then passes them to the full one, which writes the texts, lets
 * ShowEffects fill the chips and applies the alert look by IsUnaffordable. The full overload reads
 * no global state, so it can be called with chosen values. A widget reference that is not set is
 * skipped, so a button may lack some of its parts.
 */
#include "screens/SuggestionButton.h"

#include "content/SuggestionOptionXmlModel.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/resources/SpriteLoader.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/CurrentGameSession.h"
#include "screens/OptionEffect.h"
#include "screens/OptionEffectMark.h"
#include "screens/ScreenEntryUtils.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tarnwick {
namespace {
// The chips' size: as authored, or narrower when `count` of them would not fit the row.
engine::Vector2 CellSizeFor(const engine::GridLayoutGroup& grid, engine::Vector2 preferred,
                            int count) {
    // Only a RectTransform has a width to fit into. The count test also keeps the division below
    // from meeting zero, and leaves a single chip at its authored size.
    const auto* row = dynamic_cast<const engine::RectTransform*>(&grid.transform());
    if (row == nullptr || count <= 1) {
        return preferred;
    }
    // There is one gap fewer than there are chips. With a row 300 wide, no padding, spacing 10 and
    // four chips, 300 - 30 leaves 270, or 67.5 each, so a preferred width of 80 shrinks to 67.5.
    // In a row 400 wide the share would be 92.5 and the 80 stays. The height is not adjusted.
    const float room = row->rect().width - grid.paddingLeft - grid.paddingRight -
                       grid.spacing.x * static_cast<float>(count - 1);
    return {std::min(preferred.x, room / static_cast<float>(count)), preferred.y};
}
}  // namespace

void SuggestionButton::DescribeType(engine::ComponentType& type) {
    type.Field("buttonText", &SuggestionButton::buttonText, "the option's text")
        .Field("buttonCostText", &SuggestionButton::buttonCostText, "the option's money cost")
        .Field("buttonCostIcon", &SuggestionButton::buttonCostIcon, "the icon beside the cost")
        .Field("debugText", &SuggestionButton::debugText, "a developer's note, hidden in play")
        .Field("effectsGrid", &SuggestionButton::effectsGrid, "the row of effect chips")
        .Field("publicOpinionEffect", &SuggestionButton::publicOpinionEffect,
               "the public opinion chip")
        .Field("moneyEffect", &SuggestionButton::moneyEffect, "the money chip")
        .Field("growthRateEffect", &SuggestionButton::growthRateEffect, "the growth rate chip")
        .Field("capacityEffect", &SuggestionButton::capacityEffect, "the hospital beds chip")
        .Field("vaccineEffect", &SuggestionButton::vaccineEffect, "the vaccine chip")
        .Field("markCellSize", &SuggestionButton::markCellSize, "a chip's size with marks")
        .Field("figureCellSize", &SuggestionButton::figureCellSize, "a chip's size with figures")
        .Field("buttonBackground", &SuggestionButton::buttonBackground, "the button's face")
        .Field("unaffordableSprite", &SuggestionButton::unaffordableSprite,
               "the face of an option the treasury cannot pay")
        .Field("unaffordableLook", &SuggestionButton::unaffordableLook,
               "the note on an option the treasury cannot pay");
}

// A cost is a negative moneyModifier: -50 is unaffordable with 49 left but affordable with 50. An
// option that is free or brings money in is affordable even when the money left is below zero.
bool SuggestionButton::IsUnaffordable(const SuggestionOptionXmlModel& option,
                                      std::optional<std::int32_t> moneyLeft) {
    // Widened: a cost near the lowest int has no positive int.
    return moneyLeft.has_value() && option.moneyModifier < 0 &&
           -std::int64_t{option.moneyModifier} > std::int64_t{*moneyLeft};
}

void SuggestionButton::SetButton(const SuggestionOptionXmlModel& option) {
    // Without a local player the chips fall back to DIRECTION; without a session no money is
    // passed, which switches the alert look off.
    const LocalPlayer* player = CurrentLocalPlayer();
    const GameSession* session = CurrentGameSession();
    SetButton(option,
              player != nullptr ? player->playerSettings.exactEffects : EExactEffects::DIRECTION,
              session != nullptr ? std::optional<std::int32_t>(session->money) : std::nullopt);
}

void SuggestionButton::SetButton(const SuggestionOptionXmlModel& option, EExactEffects mode,
                                 std::optional<std::int32_t> moneyLeft) {
    ShowLocalizedText(buttonText.Get(), option.text);
    if (engine::Text* cost = buttonCostText.Get()) {
        if (option.moneyModifier != 0) {
            // The modifier is written with its own sign: a cost of 50 reads "-50", a gain of 50
            // reads "50".
            cost->SetText(std::to_string(option.moneyModifier));
        } else {
            ShowLocalizedText(cost, std::string(FREE_LOCALIZATION_ID));
        }
    }
    if (engine::Text* debug = debugText.Get()) {
        debug->gameObject().SetActive(false);
    }
    ShowEffects(option, mode);
    const bool unaffordable = IsUnaffordable(option, moneyLeft);
    if (engine::Image* face = buttonBackground.Get()) {
        // Both the face and the note are set on either outcome, so a button filled again with an
        // affordable option does not keep the alert look of the one before.
        face->SetOverrideSprite(unaffordable ? unaffordableSprite : nullptr);
    }
    if (engine::GameObject* note = unaffordableLook.Get()) {
        note->SetActive(unaffordable);
    }
}

void SuggestionButton::ShowEffects(const SuggestionOptionXmlModel& option, EExactEffects mode) {
    const std::vector<OptionEffect> effects = OptionEffectsOf(option);
    // The pointer returned leads into the local effects vector and is valid only until ShowEffects
    // returns, so a chip must not hold on to it.
    auto effectOf = [&](GameParameter parameter) -> const OptionEffect* {
        // With figures the money is the cost itself: its chip would say it twice.
        if (mode == EExactEffects::EXACT && parameter == GameParameter::Money) {
            return nullptr;
        }
        for (const OptionEffect& effect : effects) {
            if (effect.parameter == parameter) {
                return &effect;
            }
        }
        return nullptr;
    };
    // Pairs each parameter with its chip; a parameter without a row here is neither shown nor
    // counted for the width.
    const std::pair<GameParameter, OptionEffectMark*> chips[] = {
        {GameParameter::PublicOpinion, publicOpinionEffect.Get()},
        {GameParameter::Money, moneyEffect.Get()},
        {GameParameter::GrowthRate, growthRateEffect.Get()},
        {GameParameter::Capacity, capacityEffect.Get()},
        {GameParameter::Vaccine, vaccineEffect.Get()},
    };
    int shown = 0;
    for (const auto& [parameter, chip] : chips) {
        if (chip != nullptr) {
            const OptionEffect* effect = effectOf(parameter);
            // Called with null as well, for a parameter that has no effect to show, so that each
            // chip present hears of every refill.
            chip->Show(effect, mode);
            // Counts the chips that take up room in the row. In EXACT mode, an option moving
            // public opinion, money and vaccine counts 2, since money is withheld; in OFF mode the
            // count stays 0 and the cell keeps its authored size.
            shown += effect != nullptr && mode != EExactEffects::OFF ? 1 : 0;
        }
    }
    if (engine::GridLayoutGroup* grid = effectsGrid.Get()) {
        grid->cellSize =
            CellSizeFor(*grid, mode == EExactEffects::EXACT ? figureCellSize : markCellSize, shown);
    }
}

}  // namespace tarnwick
