#pragma once

// The evolution chart: the patients curve day by day against a fixed capacity level at
// mid-height, then a dotted prediction up to the game's last day. Every redraw rasterises a
// fresh picture from a frozen snapshot of the session and shows it through the image of
// `evolutionChart`; the dots and panels are scene objects moved onto the curve. The figures and
// the rasterising are a ChartPlot's, made from this component's fields for each redraw or
// query; this component keeps the snapshot, the animation, the picture and the scene objects.
//
// Chart pixels: x grows right from 0, y grows down from the top edge; a count equal to the
// capacity lands on y = 150. The object carrying this component is the chart's container: its
// local space (origin bottom-left) is VIEWPORT_WITDH chart units wide and scales uniformly to
// fit, centred, inside its parent's rectangle. The picture may be rasterised at `rasterScale`
// times the chart pixels, every coordinate and radius multiplied, so the curve stays sharp on
// large screens; every figure is still computed in chart pixels. When the screen size changes
// the chart fits itself again from the starting width and redraws what it showed.
//
// While an animation runs forward, each frame adds to the picture only what is new since the
// previous frame (see ChartPlot::DrawAnimationStep) and the renderer uploads only the rectangle
// that changed; any other redraw (a new snapshot, another size or pen, an earlier instant, the
// picture drawn on through the Draw… operations) starts from a transparent picture.

#include "foundation/MonoSingleton.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "screens/ChartPlot.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tarnwick {
namespace engine {
class AudioClip;
class Bitmap;
class ComponentType;
class GameObject;
class Sprite;
}  // namespace engine

class ChartChoiceMarker;
class ChartChoiceTooltip;
class GameSession;

class ChartManager : public MonoSingletonOf<ChartManager> {
public:
    static void DescribeType(engine::ComponentType& type);

    static constexpr std::int32_t INITIAL_VIEWPORT_WITDH = 2235;
    static constexpr std::int32_t CHART_X_MARGIN = 125;
    static constexpr std::int32_t VIEWPORT_HEIGHT = 2500;
    static constexpr std::int32_t HEIGHT = ChartPlot::HEIGHT;
    static constexpr std::int32_t CAPACITY_LINE_Y = ChartPlot::CAPACITY_LINE_Y;
    static constexpr std::int32_t MAX_Y_RANGE = ChartPlot::MAX_Y_RANGE;
    static constexpr std::int32_t LINE_THICKNESS = ChartPlot::LINE_THICKNESS;
    static constexpr float EPSILON = ChartPlot::EPSILON;
    static constexpr float MIN_CAPACITY = ChartPlot::MIN_CAPACITY;
    // The history length assumed when there is no game.
    static constexpr std::int32_t DEFAULT_MAX_DAYS = 110;
    static constexpr const char* MAIN_CANVAS_NAME = "UIMainCanvas";
    static constexpr std::int32_t MAX_DOTS_PER_SEGMENT = ChartPlot::MAX_DOTS_PER_SEGMENT;
    // Chart units of the narrowest tap area of a choice's marker.
    static constexpr float MIN_MARKER_TAP_WIDTH = 40.0f;

    // Moved to the chart's left edge at the height of the curve's start.
    engine::Ref<engine::GameObject> growthPanel;
    // Carries the image that shows every redraw.
    engine::Ref<engine::GameObject> evolutionChart;
    engine::Ref<engine::GameObject> initialDot;
    // Shown at the curve's end once the real curve is complete.
    engine::Ref<engine::GameObject> finalDot;
    // Parent of the markers of the days' choices, in the chart's local space; none draws none.
    engine::Ref<engine::GameObject> choiceMarkers;
    // The rectangle the patients panel never leaves (the chart's frame); none places the panel
    // on the curve's end as the epidemic's state asks, wherever it falls.
    engine::Ref<engine::GameObject> tagBounds;
    // Tells the choice of a marker hovered or tapped.
    engine::Ref<ChartChoiceTooltip> choiceTooltip;
    // Prediction dots at or below the capacity line.
    engine::Color normalColor = engine::Color::Black();
    // Prediction dots above the capacity line.
    engine::Color overFlowColor = engine::Color::Black();
    // The dashed mark of the forecast's horizon.
    engine::Color horizonColor = ChartPlot::Settings{}.horizonColor;
    // Opacity of the prediction dots past the horizon, times their colour's.
    float faintForecastAlpha = ChartPlot::Settings{}.faintForecastAlpha;
    std::shared_ptr<const engine::AudioClip> redrawChartSfx;
    // Seconds of a full animated redraw, from the first day to the game's last day.
    float totalAnimationTime = 2.0f;
    // Chart pixels between prediction dots along the prediction polyline.
    float dashLineSpacing = 6.0f;
    // Radius of a prediction dot in chart pixels.
    std::int32_t dashLineDotWidth = 1;
    // Picture pixels per chart pixel (1 or more).
    std::int32_t rasterScale = 1;

    // Chart area width in chart units; widened on wide screens.
    std::int32_t VIEWPORT_WITDH = INITIAL_VIEWPORT_WITDH;
    // Picture width in chart pixels.
    std::int32_t WIDTH = 0;
    // x of the first day of the curve.
    std::int32_t CURVE_MIN_WIDTH = 30;
    // x of day index max days, one day step beyond the last point drawn.
    std::int32_t CURVE_MAX_WIDTH = 0;
    // Chart pixels per day of the latest redraw.
    float DAY_WIDTH_INCREMENT = 0.0f;

    bool animating = false;
    // Whether redraws include the prediction curve.
    bool prediction = true;
    std::int32_t dayToDrawTo = -1;
    // The session as it was at the last freeze; none before the first.
    std::unique_ptr<GameSession> sessionCopy;
    // Seconds since the last animated restart.
    float elapsedTime = 0.0f;
    // The picture of the latest redraw.
    std::shared_ptr<engine::Bitmap> clearTexture;

    ChartManager();
    ~ChartManager() override;

    // The finished chart of the current day at once, without sound or animation.
    void FirstDraw();
    // The whole game's curve with its choices' markers and no forecast, at once: the game is
    // over.
    void ShowWholeGame();
    void RestartChartAnimation(bool drawPrediction);
    void RestartCurrentDayChartAnimation(bool drawPrediction);
    void RestartChartAnimationOnDay(std::int32_t day, bool drawPrediction);
    void FreezeDrawingData(std::int32_t lastDay);
    // The chart as it looks `animationTime` seconds into the animation, put on the image.
    void UpdateChart(float animationTime);
    void UpdateFullChart();
    void HideChart();
    bool IsGrowthRateInWarningZone() const;
    bool IsCapacityInWarningZone() const;
    void HidePatientsIndicator();
    void ShowPatientsIndicator();

    // Measures the main canvas and sets the widths from the starting chart width.
    void FitToScreen();

    // The figures of the snapshot with the live game's history length, drawn with this
    // component's widths and pen.
    ChartPlot Plot() const;

    // The geometry and the drawing below are the plot's, the drawing on the latest picture.
    std::int32_t GetDayToDrawTo() const;
    std::int32_t GetMaxDays() const;
    std::int32_t GetPatients(std::int32_t day) const;
    std::int32_t GetXForDay(std::int32_t day) const;
    std::int32_t GetYForPatients(std::int32_t patients) const;
    float GetSegmentsAnimationTime() const;
    // Chart units per chart pixel.
    float GetChartUnitsPerPixel() const;

    // Redraws the picture for `animationTime` and wraps it in a new sprite.
    std::shared_ptr<const engine::Sprite> CreateChartSprite(float animationTime);
    void DrawDaySegments(float animationTime);
    void DrawOneDay(std::int32_t day);
    void DrawOnePartialDay(std::int32_t day, float proportion);
    void DrawPredictionCurve(float animationTime);
    engine::Vector2 GetPredictionPoint(std::int32_t day) const;
    // Places dots every dashLineSpacing along the segment, carrying `remainder` (the path length
    // since the last dot) in and out.
    float ContinuePredictionCurve(engine::Vector2 from, engine::Vector2 to, float remainder);
    void DrawPredictionPoint(float x, float y);

protected:
    void OnMonoSingletonAwake() override;
    void OnMonoSingletonUpdate() override;

private:
    // What a picture was drawn for: a later instant of the same is drawn by adding to it.
    struct DrawnPicture {
        ChartPlot::Settings settings;
        std::uint64_t freeze = 0;
        std::int32_t dayToDrawTo = 0;
        std::int32_t maxDays = 0;
        bool prediction = false;
        bool operator==(const DrawnPicture&) const = default;
    };

    ChartPlot::Settings PlotSettings() const;
    // Brings `clearTexture` to `animationTime`, adding to it when it holds an earlier instant
    // of the same chart, drawing it afresh otherwise.
    void DrawPicture(const ChartPlot& plot, float animationTime);
    // A fully transparent picture of the plot's size in `clearTexture`.
    void PrepareBitmap(const ChartPlot& plot);
    // The latest picture; a blank one when none was made yet.
    engine::Bitmap& Picture();
    // Until the first drawing the image shows a transparent picture, not its plain colour.
    void ShowBlankPicture();
    void PlaceDots(const ChartPlot& plot, float animationTime);
    // A marker for each choice of the snapshot whose day the pen has reached.
    void PlaceChoiceMarkers(const ChartPlot& plot, float animationTime);
    ChartChoiceMarker* MarkerAt(std::size_t index);
    void PlaceGrowthPanel(const ChartPlot& plot);
    void PlacePatientsIndicator(const ChartPlot& plot);
    // The world points of the curve's earlier days and of the forecast the panel must not hide.
    std::vector<engine::Vector2> PointsToKeepClear(const ChartPlot& plot) const;
    engine::Vector2 WorldPoint(ChartPlot::Point point) const;
    // Moves `object` to chart pixel `point` in the chart's local space.
    void PlaceOnChart(engine::GameObject& object, ChartPlot::Point point) const;
    // Tells the projector whose game its history length comes from.
    void PointProjectorAtProfile();
    std::int32_t CurrentDay() const;
    void FitContainer();
    void RefitWhenScreenChanged();

    // The animation time of the picture on show; negative before the first.
    float shownTime_ = -1.0f;
    // Snapshots taken so far, so that a picture of an older one is never added to.
    std::uint64_t freezes_ = 0;
    // What `clearTexture` holds, when it was drawn by DrawPicture and not drawn on since.
    std::optional<DrawnPicture> drawn_;
    float drawnTime_ = 0.0f;
    ChartPlot::Progress progress_;
    std::uint64_t fittedScreenVersion_ = 0;
    engine::Vector2 fittedParentSize_{};
    std::vector<engine::Ref<ChartChoiceMarker>> markers_;
};

}  // namespace tarnwick
