#pragma once

// The evolution chart worked out from a frozen snapshot of the session, with no scene object in
// sight: where each day's count stands, the capacity level, the prediction's points, the two
// warning zones, and the curve and prediction dots rasterised into a bitmap. ChartManager builds
// a plot from its fitted widths, its authored pen, its snapshot and the live game's history
// length each time it draws or answers a query; a plot only reads what it was given.
//
// Chart pixels: x grows right from 0, y grows down from the top edge; a count equal to the
// capacity lands on y = CAPACITY_LINE_Y. The picture is `rasterScale` times the chart pixels,
// every coordinate and radius multiplied, while every figure is computed in chart pixels.
//
// An animation draws forward: DrawAnimationStep brings a picture from where a Progress says it
// stands to a later instant by adding what is new, the same pixels as a picture drawn whole for
// that instant. Whole days and prediction dots only ever add up (each is drawn once, in the order
// a whole drawing takes), so only the day in progress is taken back (the pixels under it were
// saved) before it is drawn longer.
//
// The forecast's horizon (the day the vaccine arrives at its nightly pace, or the game's last
// day: the warning only looks that far) is a faint dashed vertical mark, drawn when the pen
// reaches it, with the forecast's point of that day stamped again over it; the dots past it are
// drawn at `faintForecastAlpha`, so the player sees which part of the forecast counts.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Bitmap.h"

#include <cstdint>
#include <optional>

namespace tarnwick {

class FutureProjector;
class GameSession;

class ChartPlot {
public:
    static constexpr std::int32_t HEIGHT = 300;
    static constexpr std::int32_t CAPACITY_LINE_Y = 150;
    static constexpr std::int32_t MAX_Y_RANGE = 150;
    static constexpr std::int32_t LINE_THICKNESS = 3;
    static constexpr float EPSILON = 0.05f;
    static constexpr float MIN_CAPACITY = 100.0f;
    // Beyond this many dots a prediction segment runs far outside the picture (an exploding
    // prediction); it is then walked in closed form over its visible part only.
    static constexpr std::int32_t MAX_DOTS_PER_SEGMENT = 4096;

    // What the chart component holds besides the game: its fitted widths and its authored pen.
    struct Settings {
        // Picture width in chart pixels.
        std::int32_t width = 0;
        // x of the first day of the curve.
        std::int32_t curveMinWidth = 0;
        // x of day index max days, one day step beyond the last point drawn.
        std::int32_t curveMaxWidth = 0;
        // Seconds of a full animated redraw, from the first day to the game's last day.
        float totalAnimationTime = 2.0f;
        // Picture pixels per chart pixel (1 or more).
        std::int32_t rasterScale = 1;
        // Chart pixels between prediction dots along the prediction polyline.
        float dashLineSpacing = 6.0f;
        // Radius of a prediction dot in chart pixels.
        std::int32_t dashLineDotWidth = 1;
        // Prediction dots at or below the capacity line.
        engine::Color normalColor = engine::Color::Black();
        // Prediction dots above the capacity line.
        engine::Color overFlowColor = engine::Color::Black();
        // The dashed mark of the forecast's horizon.
        engine::Color horizonColor = engine::Color::FromBytes(0x22, 0x22, 0x22, 0x60);
        // Opacity of the prediction dots past the horizon, times their colour's.
        float faintForecastAlpha = 0.35f;
        bool operator==(const Settings&) const = default;
    };

    // How far a picture has been drawn by DrawAnimationStep; a fresh one stands for a blank
    // picture.
    struct Progress {
        // Days −1 up to (not including) this one are drawn whole.
        std::int32_t nextWholeDay = -1;
        // The pixels under the day in progress, drawn last.
        std::optional<engine::Bitmap::Patch> underPartialDay;
        // Whether the prediction's first dot is drawn, and where it goes on from.
        bool predictionStarted = false;
        std::int32_t nextPredictionDay = 0;
        engine::Vector2 predictionPoint{};
        float predictionRemainder = 0.0f;
        bool horizonMarked = false;
        // False once the picture holds something a step cannot take back or go over (a day in
        // progress under prediction dots): it must then be drawn again from blank.
        bool extendable = true;
    };

    // A point in chart pixels.
    struct Point {
        std::int32_t x = 0;
        std::int32_t y = 0;
        friend bool operator==(const Point&, const Point&) = default;
    };

    // `snapshot` is the frozen session, or null before the first freeze (the figures then fall
    // back: one day, no patients, everything on the bottom row, no warning). A `dayToDrawTo`
    // below 0 draws up to the snapshot's own day. `historyLength` is the live game's maxDays,
    // read when the plot is made, since the history may grow after the freeze. Without a
    // `projector` every prediction is 0 and the curve never overflows.
    ChartPlot(const Settings& settings, const GameSession* snapshot, std::int32_t dayToDrawTo,
              std::int32_t historyLength, const FutureProjector* projector);

    // D: the day the real curve is drawn up to.
    std::int32_t GetDayToDrawTo() const { return dayToDrawTo_; }
    // The larger of D and the history length.
    std::int32_t GetMaxDays() const { return maxDays_; }
    // Chart pixels per day, so that day index max days lands on the curve's right end.
    float GetDayWidthIncrement() const { return dayWidthIncrement_; }
    // The snapshot's entry max(day, 0): day d + 1's count.
    std::int32_t GetPatients(std::int32_t day) const;
    std::int32_t GetXForDay(std::int32_t day) const;
    std::int32_t GetYForPatients(std::int32_t patients) const;
    // The part of the animation spent on the real curve.
    float GetSegmentsAnimationTime() const;
    engine::Vector2 GetPredictionPoint(std::int32_t day) const;
    // Whether the real curve reaches chart day `day`'s point `animationTime` seconds in.
    bool IsChartDayDrawn(std::int32_t day, float animationTime) const;
    // The left edge at the height of the first day's count: the start dot and the growth panel.
    Point CurveStart() const;
    // The end of the real curve, day D's count: the end dot and the patients panel.
    Point CurveEnd() const;

    // Whether the charted count passes the tuning's share of the capacity.
    bool IsCapacityInWarningZone() const;
    // Whether the projection overflows the projected capacity before the game's last day.
    bool IsGrowthRateInWarningZone() const;
    // The chart day of the forecast's horizon (game day − 1); none without a snapshot or a
    // projector, or when the horizon is not after the real curve's end.
    std::optional<std::int32_t> GetHorizonChartDay() const;

    // The picture's size in its own pixels.
    int PictureWidth() const;
    int PictureHeight() const;

    // Adds to `picture`, drawn as `progress` says, what the chart gains up to `animationTime`
    // (the prediction too when `withPrediction`); false, drawing nothing, when that cannot be
    // done by adding (the caller then clears the picture and starts from a fresh Progress).
    bool DrawAnimationStep(engine::Bitmap& picture, float animationTime, bool withPrediction,
                           Progress& progress) const;

    // The real curve as it stands `animationTime` seconds into the animation.
    void DrawDaySegments(engine::Bitmap& picture, float animationTime) const;
    void DrawOneDay(engine::Bitmap& picture, std::int32_t day) const;
    void DrawOnePartialDay(engine::Bitmap& picture, std::int32_t day, float proportion) const;
    // The dotted prediction as far as the animation has come, from day D's point on.
    void DrawPredictionCurve(engine::Bitmap& picture, float animationTime) const;
    // Places dots every dashLineSpacing along the segment, carrying `remainder` (the path length
    // since the last dot) in and out.
    float ContinuePredictionCurve(engine::Bitmap& picture, engine::Vector2 from, engine::Vector2 to,
                                  float remainder) const;
    void DrawPredictionPoint(engine::Bitmap& picture, float x, float y) const;
    // The dashed vertical mark at chart day `day`, top to bottom.
    void DrawHorizonMark(engine::Bitmap& picture, std::int32_t day) const;

private:
    struct Segment {
        std::int32_t x1 = 0;
        std::int32_t y1 = 0;
        std::int32_t x2 = 0;
        std::int32_t y2 = 0;
    };
    // How far the real curve reaches at `animationTime`: whole days, and the proportion of the
    // day in progress when it is drawn (nothing otherwise).
    struct Reach {
        std::int32_t wholeDays = 0;
        std::optional<float> partialDay;
    };
    Reach ReachAt(float animationTime) const;
    Segment PartialSegment(std::int32_t day, float proportion) const;
    // The prediction's day limit at `animationTime`; dots are drawn when it passes D.
    float PredictionLimit(float animationTime) const;
    void ContinuePredictionTo(engine::Bitmap& picture, float limit, Progress& progress) const;
    // Marks the horizon once the prediction's pen has reached chart day `reached`.
    void MarkHorizonWhenReached(engine::Bitmap& picture, std::int32_t reached,
                                Progress& progress) const;

    // The same dots and remainder as ContinuePredictionCurve, computed in closed form and drawn
    // only where they can touch the picture.
    float ContinueLongPredictionSegment(engine::Bitmap& picture, engine::Vector2 from,
                                        engine::Vector2 to, float remainder) const;
    void DrawSegment(engine::Bitmap& picture, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                     std::int32_t y2) const;
    engine::Bitmap::Patch SaveUnderSegment(const engine::Bitmap& picture,
                                           const Segment& segment) const;

    Settings settings_;
    const GameSession* snapshot_;
    const FutureProjector* projector_;
    std::int32_t dayToDrawTo_;
    std::int32_t maxDays_;
    float dayWidthIncrement_;
    // Worked out on first use: it takes a whole forecast.
    mutable std::optional<std::optional<std::int32_t>> horizonChartDay_;
};

}  // namespace tarnwick
