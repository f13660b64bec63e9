/*
 * Draws one game of the history into a bitmap and shows it as a sprite, with the days line below.
 * Show picks the game, sets the visibility of `content`, then calls Draw and RefreshText. `days_`
 * links these steps: it is -1 while no game is shown, which also keeps RefreshText from writing
 * anything.
 */
#include "shell/RecentGameChart.h"

#include "platform/core/GameObject.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/EGameOutcome.h"
#include "player/GameHistory.h"
#include "services/LocalizationManager.h"

#include <algorithm>

namespace tarnwick {
namespace {

// Also sets the room kept free at the right edge and the size of the dot on the last point.
constexpr int LINE_THICKNESS = 2;
// Room left above the highest value, in pixels.
constexpr int TOP_MARGIN = 8;

}  // namespace

void RecentGameChart::DescribeType(engine::ComponentType& type) {
    type.Field("content", &RecentGameChart::content, "what is hidden without a game to show")
        .Field("picture", &RecentGameChart::picture, "the image the curve is drawn into")
        .Field("daysText", &RecentGameChart::daysText, "the line with the days the game lasted")
        .Field("localizationId", &RecentGameChart::localizationId,
               "the id of the days line; it holds %d% where the days go")
        .Field("gameIndex", &RecentGameChart::gameIndex,
               "which game of the history: 0 the latest, 1 the one before")
        .Field("wonColor", &RecentGameChart::wonColor, "the curve of a won game")
        .Field("lostColor", &RecentGameChart::lostColor, "the curve of a lost game")
        .Field("quitColor", &RecentGameChart::quitColor, "the curve of a game quit")
        .Field("capacityColor", &RecentGameChart::capacityColor, "the capacity line");
}

// The history is stored oldest first, so the index counts back from the end: with 5 games,
// `gameIndex` 0 reads games[4] and 1 reads games[3]. A negative index, or one past the oldest
// game, hides the content.
void RecentGameChart::Show(const GameHistory& history) {
    const auto count = static_cast<std::int32_t>(history.games.size());
    const bool shown = gameIndex >= 0 && gameIndex < count;
    if (engine::GameObject* group = content.Get()) {
        group->SetActive(shown);
    }
    // Reset before the early return, so a chart that showed a game earlier does not keep reporting
    // one.
    days_ = -1;
    if (!shown) {
        return;
    }
    const PlayedGameData& game = history.games[static_cast<std::size_t>(count - 1 - gameIndex)];
    days_ = game.days;
    Draw(game);
    RefreshText();
}

void RecentGameChart::Draw(const PlayedGameData& game) {
    // The bitmap is made at the first drawing and reused afterwards, which is why it must be
    // cleared each time.
    if (!bitmap_) {
        bitmap_ = std::make_shared<engine::Bitmap>(PICTURE_WIDTH, PICTURE_HEIGHT);
    }
    bitmap_->Clear(engine::Color::Clear());
    // The scale covers both the capacity and the highest patient count, and is at least 1 so that
    // yOf never divides by zero.
    std::int64_t highest = std::max(game.capacity, 1);
    for (const std::int32_t count : game.patients) {
        highest = std::max<std::int64_t>(highest, count);
    }
    // Y grows downwards, so values are subtracted from the height. With a highest value of 40, 112
    // pixels are drawable: 40 lands at y 8, 20 at y 64 and 0 at y 120. The 64-bit product keeps
    // large counts from overflowing, and negative values count as 0.
    const auto yOf = [&](std::int64_t value) {
        const std::int64_t drawable = PICTURE_HEIGHT - TOP_MARGIN;
        return PICTURE_HEIGHT -
               static_cast<int>(std::max<std::int64_t>(value, 0) * drawable / highest);
    };
    const int capacityY = yOf(game.capacity);
    bitmap_->DrawLine(0, capacityY, PICTURE_WIDTH, capacityY, 1, capacityColor);

    // Any outcome other than WON or QUIT takes the lost colour.
    const engine::Color curveColor =
        game.outcome == static_cast<std::int32_t>(EGameOutcome::WON)    ? wonColor
        : game.outcome == static_cast<std::int32_t>(EGameOutcome::QUIT) ? quitColor
                                                                        : lostColor;
    const auto points = static_cast<int>(game.patients.size());
    // Spreads the points over 197 pixels: five points fall at x 0, 49, 98, 147 and 197. With fewer
    // than two points there is no interval to divide by, so x is 0.
    const auto xOf = [&](int point) {
        return points < 2 ? 0 : point * (PICTURE_WIDTH - 1 - LINE_THICKNESS) / (points - 1);
    };
    for (int point = 1; point < points; ++point) {
        bitmap_->DrawLine(xOf(point - 1), yOf(game.patients[point - 1]), xOf(point),
                          yOf(game.patients[point]), LINE_THICKNESS, curveColor);
    }
    // Marks the latest value. It is also all that shows of a game with a single point, for which
    // the loop above draws no line.
    if (points > 0) {
        bitmap_->DrawFilledCircle(xOf(points - 1), yOf(game.patients.back()), LINE_THICKNESS + 2,
                                  curveColor);
    }
    bitmap_->Upload();
    if (engine::Image* image = picture.Get()) {
        image->SetSprite(bitmap_->ToSprite({0.5f, 0.5f}, engine::Sprite::DEFAULT_PIXELS_PER_UNIT));
    }
}

void RecentGameChart::RefreshText() {
    LocalizationManager* localization = LocalizationManager::instance();
    engine::Text* field = daysText.Get();
    if (localization == nullptr || field == nullptr || days_ < 0) {
        return;
    }
    localization->SetLocalizedTextWithParameter(*field, localizationId, DAYS_PARAMETER,
                                                std::to_string(days_));
}

}  // namespace tarnwick
