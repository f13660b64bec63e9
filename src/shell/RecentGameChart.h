#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "services/UILocalizedText.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tarnwick {
namespace engine {
class Bitmap;
class ComponentType;
class GameObject;
class Image;
class Text;
}  // namespace engine

class GameHistory;
class PlayedGameData;

// One of the statistics screen's small charts: a game of the history (`gameIndex` 0 the latest,
// 1 the one before ...) drawn as its patients curve over a line at its last capacity, coloured
// by how it ended, with the days it lasted under it. Without such a game `content` is hidden.
class RecentGameChart : public UILocalizedText {
public:
    static void DescribeType(engine::ComponentType& type);

    static constexpr const char* DAYS_PARAMETER = "%d%";
    // The picture's size in pixels.
    static constexpr int PICTURE_WIDTH = 200;
    static constexpr int PICTURE_HEIGHT = 120;

    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Text> daysText;
    // Its text holds %d% where the days go.
    std::string localizationId;
    std::int32_t gameIndex = 0;
    engine::Color wonColor = engine::Color::FromBytes(0x00, 0xa6, 0xa6);
    engine::Color lostColor = engine::Color::FromBytes(0xff, 0x5a, 0x5f);
    engine::Color quitColor = engine::Color::FromBytes(0x88, 0x88, 0x88);
    engine::Color capacityColor = engine::Color::FromBytes(0x1d, 0x2b, 0x53, 0x90);

    void Show(const GameHistory& history);
    // Whether a game is shown; false while `content` is hidden.
    bool IsShowingGame() const { return days_ >= 0; }
    void RefreshText() override;

private:
    void Draw(const PlayedGameData& game);

    std::shared_ptr<engine::Bitmap> bitmap_;
    std::int32_t days_ = -1;
};

}  // namespace tarnwick
