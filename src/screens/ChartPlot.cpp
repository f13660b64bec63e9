/*
 * Turns a session snapshot into chart geometry and draws the real curve and the forecast dots into
 * a bitmap. Days and counts become chart pixels through GetXForDay and GetYForPatients, and the
 * drawing functions multiply by rasterScale last. Animation time becomes a Reach for the curve and
 * a day limit for the forecast, whether a picture is drawn whole or extended step by step. What a
 * picture already holds is kept in the caller's Progress; the plot itself only caches its horizon.
 * Order matters in the forecast, because each segment starts from the remainder the previous one
 * left.
 */
#include "screens/ChartPlot.h"

#include "content/GameSessionXmlModel.h"
#include "foundation/SaturatingInt32.h"
#include "platform/render/Bitmap.h"
#include "simulation/FutureProjector.h"
#include "simulation/GameSession.h"

#include <algorithm>
#include <cmath>

namespace tarnwick {
namespace {

// Nearest integer, ties to even.
std::int32_t RoundHalfToEven(float value) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return SaturatingTruncate(std::nearbyint(value));
}

std::int32_t ResolveDayToDrawTo(const GameSession* snapshot, std::int32_t dayToDrawTo) {
    if (snapshot == nullptr) {
        // Without a snapshot the requested day is ignored, even when it is not negative.
        return 1;
    }
    return dayToDrawTo >= 0 ? dayToDrawTo : snapshot->day;
}

}  // namespace

// The last three members build on one another and are initialised in the order the class declares
// them, so dayToDrawTo_, maxDays_ and dayWidthIncrement_ must stay declared in that order. With
// widths 20 and 420 and 100 days, a day is 4 pixels wide.
ChartPlot::ChartPlot(const Settings& settings, const GameSession* snapshot,
                     std::int32_t dayToDrawTo, std::int32_t historyLength,
                     const FutureProjector* projector)
    : settings_(settings),
      snapshot_(snapshot),
      projector_(projector),
      dayToDrawTo_(ResolveDayToDrawTo(snapshot, dayToDrawTo)),
      maxDays_(std::max(dayToDrawTo_, historyLength)),
      dayWidthIncrement_(static_cast<float>(settings.curveMaxWidth - settings.curveMinWidth) /
                         static_cast<float>(maxDays_)) {}

std::int32_t ChartPlot::GetPatients(std::int32_t day) const {
    if (snapshot_ == nullptr) {
        return 0;
    }
    // Days -2, -1 and 0 all read entry 0, which keeps the lead-in level. An index past the end
    // counts as 0 patients.
    const auto index = static_cast<std::size_t>(std::max(day, 0));
    return index < snapshot_->patients.size() ? snapshot_->patients[index] : 0;
}

// With curveMinWidth 20 and 4 pixels a day, day -2 is at 0, days -1 and 0 are both at 20, and day
// 5 is at 40. Day 0's own segment therefore has no length.
std::int32_t ChartPlot::GetXForDay(std::int32_t day) const {
    if (day < -1) {
        return 0;
    }
    if (day == -1) {
        return settings_.curveMinWidth;
    }
    return SaturateToInt32(std::int64_t{settings_.curveMinWidth} +
                           SaturatingTruncate(dayWidthIncrement_ * static_cast<float>(day)));
}

// For a capacity of 200, 100 patients rise 75 pixels and land on y = 225, and 200 land on 150. A
// capacity under 100 is scaled as 100, so 50 patients of 50 also land on 225. Counts above twice
// the scaled capacity give a negative y, off the top of the picture.
std::int32_t ChartPlot::GetYForPatients(std::int32_t patients) const {
    if (snapshot_ == nullptr) {
        return HEIGHT;
    }
    const float capacity = std::max(static_cast<float>(snapshot_->capacity), MIN_CAPACITY);
    const float height = static_cast<float>(patients) / capacity * static_cast<float>(MAX_Y_RANGE);
    return SaturateToInt32(std::int64_t{HEIGHT} - SaturatingTruncate(height));
}

float ChartPlot::GetSegmentsAnimationTime() const {
    return settings_.totalAnimationTime * static_cast<float>(dayToDrawTo_) /
           static_cast<float>(maxDays_);
}

engine::Vector2 ChartPlot::GetPredictionPoint(std::int32_t day) const {
    const std::int32_t predicted =
        projector_ != nullptr ? projector_->GetPredictedPatients(day, snapshot_) : 0;
    return {static_cast<float>(GetXForDay(day)), static_cast<float>(GetYForPatients(predicted))};
}

// Day 4 is drawn once wholeDays is 5, matching the loop in DrawDaySegments, which stops before
// wholeDays.
bool ChartPlot::IsChartDayDrawn(std::int32_t day, float animationTime) const {
    if (day >= dayToDrawTo_) {
        return false;
    }
    // Day -1's point, the lead-in's end, is there from the first instant.
    return day < 0 || day < ReachAt(animationTime).wholeDays ||
           animationTime >= GetSegmentsAnimationTime();
}

ChartPlot::Point ChartPlot::CurveStart() const {
    // Day -2 is where the lead-in segment begins, so this point coincides with the drawn line's
    // start.
    return {0, GetYForPatients(GetPatients(-2))};
}

ChartPlot::Point ChartPlot::CurveEnd() const {
    // Entry D - 1 holds day D's count. When D is 0 this is day -1, the end of the lead-in.
    const std::int32_t lastDay = dayToDrawTo_ - 1;
    return {GetXForDay(lastDay), GetYForPatients(GetPatients(lastDay))};
}

bool ChartPlot::IsCapacityInWarningZone() const {
    if (snapshot_ == nullptr || snapshot_->gameSessionXmlModel == nullptr) {
        return false;
    }
    // The capacity is taken as it is here, without the MIN_CAPACITY floor used for heights. A
    // ratio equal to the threshold does not warn.
    const float ratio =
        static_cast<float>(GetPatients(dayToDrawTo_ - 1)) / static_cast<float>(snapshot_->capacity);
    return ratio > snapshot_->gameSessionXmlModel->capacityWarningThreshold;
}

bool ChartPlot::IsGrowthRateInWarningZone() const {
    return snapshot_ != nullptr && projector_ != nullptr &&
           projector_->IsCurvePredictedToOverflow(snapshot_);
}

std::optional<std::int32_t> ChartPlot::GetHorizonChartDay() const {
    // The outer optional says whether the answer has been worked out, the inner one holds the
    // answer. Filling the outer one first means that "no horizon" is remembered too, and the
    // forecast is not run again for it.
    if (!horizonChartDay_) {
        horizonChartDay_.emplace();
        if (snapshot_ != nullptr && projector_ != nullptr) {
            const std::int32_t chartDay = projector_->GetHorizonDay(snapshot_) - 1;
            if (chartDay >= dayToDrawTo_) {
                *horizonChartDay_ = chartDay;
            }
        }
    }
    return *horizonChartDay_;
}

int ChartPlot::PictureWidth() const {
    return settings_.width * settings_.rasterScale;
}

int ChartPlot::PictureHeight() const {
    return HEIGHT * settings_.rasterScale;
}

// With D = 10 and one second of segment time, 0.43 s gives a reach of 4.3: days -1 to 3 are whole
// and day 4 is drawn to 0.3 of its length.
ChartPlot::Reach ChartPlot::ReachAt(float animationTime) const {
    const float segmentsTime = GetSegmentsAnimationTime();
    // A chart of day 0 has no segment time: its only segment, the lead-in, is complete at once.
    const float progress =
        segmentsTime > 0.0f ? std::min(animationTime / segmentsTime, 1.0f) : 1.0f;
    const float reach = progress * static_cast<float>(dayToDrawTo_);
    Reach result;
    result.wholeDays = SaturatingTruncate(reach);
    const float proportion = reach - static_cast<float>(result.wholeDays);
    // Day 0 is left out because its segment has no length, and D because the curve ends at D - 1.
    // A proportion of EPSILON or less is not drawn.
    if (result.wholeDays >= 1 && result.wholeDays < dayToDrawTo_ && proportion > EPSILON) {
        result.partialDay = proportion;
    }
    return result;
}

void ChartPlot::DrawDaySegments(engine::Bitmap& picture, float animationTime) const {
    const Reach reach = ReachAt(animationTime);
    if (reach.wholeDays < 0) {
        return;
    }
    // Starting at -1 draws the lead-in even when no whole day has been reached.
    for (std::int32_t day = -1; day < reach.wholeDays; ++day) {
        DrawOneDay(picture, day);
    }
    if (reach.partialDay) {
        DrawOnePartialDay(picture, reach.wholeDays, *reach.partialDay);
    }
}

bool ChartPlot::DrawAnimationStep(engine::Bitmap& picture, float animationTime, bool withPrediction,
                                  Progress& progress) const {
    const Reach reach = ReachAt(animationTime);
    // -1 is also where a fresh Progress stands, so a time before the start adds nothing instead of
    // looking like a step backwards.
    const std::int32_t wholeDays = std::max(reach.wholeDays, -1);
    const float limit = PredictionLimit(animationTime);
    const bool dots = withPrediction && limit > static_cast<float>(dayToDrawTo_);
    const bool moreCurve = wholeDays > progress.nextWholeDay || reach.partialDay.has_value();
    // Refuses when time has gone back, when more curve would be drawn over dots already placed, or
    // when dots already placed are no longer wanted. This comes before any change, so picture and
    // progress are untouched on false.
    if (!progress.extendable || wholeDays < progress.nextWholeDay ||
        (progress.predictionStarted && (moreCurve || !dots))) {
        return false;
    }
    // The patch must go back before new days are drawn, or it would wipe their pixels. Going from
    // reach 4.3 to 5.2 restores the pixels under day 4, draws day 4 whole, then saves under day 5
    // and draws 0.2 of it.
    if (progress.underPartialDay) {
        picture.Restore(*progress.underPartialDay);
        progress.underPartialDay.reset();
    }
    for (std::int32_t day = progress.nextWholeDay; day < wholeDays; ++day) {
        DrawOneDay(picture, day);
    }
    progress.nextWholeDay = wholeDays;
    if (reach.partialDay) {
        const Segment segment = PartialSegment(wholeDays, *reach.partialDay);
        if (dots) {
            progress.extendable = false;  // the dots go over it: it cannot be taken back
        } else {
            // Saved before the segment is drawn, so that the patch holds the picture without it.
            progress.underPartialDay = SaveUnderSegment(picture, segment);
        }
        DrawSegment(picture, segment.x1, segment.y1, segment.x2, segment.y2);
    }
    if (dots) {
        ContinuePredictionTo(picture, limit, progress);
    }
    return true;
}
// A day's segment runs from the previous day's point to its own; day -1 gives the lead-in from the
// left edge.
void ChartPlot::DrawOneDay(engine::Bitmap& picture, std::int32_t day) const {
    DrawSegment(picture, GetXForDay(day - 1), GetYForPatients(GetPatients(day - 1)),
                GetXForDay(day), GetYForPatients(GetPatients(day)));
}

ChartPlot::Segment ChartPlot::PartialSegment(std::int32_t day, float proportion) const {
    const std::int32_t x1 = GetXForDay(day - 1);
    const std::int32_t y1 = GetYForPatients(GetPatients(day - 1));
    const std::int32_t x2 = GetXForDay(day);
    const std::int32_t y2 = GetYForPatients(GetPatients(day));
    // The offsets are rounded, not the end point, so the segment keeps the whole day's starting
    // point. From (40, 200) to (44, 190) at 0.5 it ends at (42, 195).
    const std::int32_t dx = RoundHalfToEven(static_cast<float>(x2 - x1) * proportion);
    const std::int32_t dy = RoundHalfToEven(static_cast<float>(y2 - y1) * proportion);
    return {x1, y1, x1 + dx, y1 + dy};
}

void ChartPlot::DrawOnePartialDay(engine::Bitmap& picture, std::int32_t day,
                                  float proportion) const {
    const Segment segment = PartialSegment(day, proportion);
    DrawSegment(picture, segment.x1, segment.y1, segment.x2, segment.y2);
}

void ChartPlot::DrawSegment(engine::Bitmap& picture, std::int32_t x1, std::int32_t y1,
                            std::int32_t x2, std::int32_t y2) const {
    // A 64-bit factor makes the products 64-bit, so they saturate instead of overflowing.
    const std::int64_t k = settings_.rasterScale;
    picture.DrawLine(SaturateToInt32(x1 * k), SaturateToInt32(y1 * k), SaturateToInt32(x2 * k),
                     SaturateToInt32(y2 * k), SaturateToInt32(LINE_THICKNESS * k),
                     engine::Color::Black());
}

// Coordinates and thickness must match those in DrawSegment, or restoring the patch would leave
// parts of the line behind.
engine::Bitmap::Patch ChartPlot::SaveUnderSegment(const engine::Bitmap& picture,
                                                  const Segment& segment) const {
    const std::int64_t k = settings_.rasterScale;
    return picture.SaveUnderLine(SaturateToInt32(segment.x1 * k), SaturateToInt32(segment.y1 * k),
                                 SaturateToInt32(segment.x2 * k), SaturateToInt32(segment.y2 * k),
                                 SaturateToInt32(LINE_THICKNESS * k));
}

// The limit passes D just as the real curve is complete: with 2 s in all, D = 30 and 60 days, both
// happen at 1 s.
float ChartPlot::PredictionLimit(float animationTime) const {
    return animationTime / settings_.totalAnimationTime * static_cast<float>(maxDays_);
}

void ChartPlot::DrawPredictionCurve(engine::Bitmap& picture, float animationTime) const {
    const float limit = PredictionLimit(animationTime);
    // Written as a negation so that a NaN limit, as from 0 / 0 seconds, draws nothing.
    if (!(limit > static_cast<float>(dayToDrawTo_))) {
        return;
    }
    Progress progress;
    ContinuePredictionTo(picture, limit, progress);
}

void ChartPlot::ContinuePredictionTo(engine::Bitmap& picture, float limit,
                                     Progress& progress) const {
    if (!progress.predictionStarted) {
        progress.predictionPoint = GetPredictionPoint(dayToDrawTo_);
        DrawPredictionPoint(picture, progress.predictionPoint.x, progress.predictionPoint.y);
        progress.predictionRemainder = 0.0f;
        progress.nextPredictionDay = dayToDrawTo_ + 1;
        progress.predictionStarted = true;
        MarkHorizonWhenReached(picture, dayToDrawTo_, progress);
    }
    // A day's dots appear all at once when the limit passes it: with D = 30 and a limit of 32.5,
    // the segments to days 31 and 32 are drawn. The remainder carries the spacing round each
    // corner.
    for (; static_cast<float>(progress.nextPredictionDay) < limit; ++progress.nextPredictionDay) {
        const engine::Vector2 next = GetPredictionPoint(progress.nextPredictionDay);
        progress.predictionRemainder = ContinuePredictionCurve(picture, progress.predictionPoint,
                                                               next, progress.predictionRemainder);
        progress.predictionPoint = next;
        MarkHorizonWhenReached(picture, progress.nextPredictionDay, progress);
    }
}

void ChartPlot::MarkHorizonWhenReached(engine::Bitmap& picture, std::int32_t reached,
                                       Progress& progress) const {
    const std::optional<std::int32_t> horizon = GetHorizonChartDay();
    if (progress.horizonMarked || !horizon || reached < *horizon) {
        return;
    }
    // Days are reached one at a time, so the mark goes in right after the horizon day's dots, and
    // later dots are drawn over it.
    progress.horizonMarked = true;
    DrawHorizonMark(picture, *horizon);
    // The forecast's count on the horizon day stays on top of the mark.
    const engine::Vector2 point = GetPredictionPoint(*horizon);
    DrawPredictionPoint(picture, point.x, point.y);
}

void ChartPlot::DrawHorizonMark(engine::Bitmap& picture, std::int32_t day) const {
    constexpr std::int32_t DASH = 6;
    const std::int64_t k = settings_.rasterScale;
    const std::int32_t x = SaturateToInt32(GetXForDay(day) * k);
    // Dashes start at 0, 12 and so on to 288, each 6 long with a gap of 6.
    for (std::int32_t y = 0; y < HEIGHT; y += 2 * DASH) {
        picture.DrawLine(x, SaturateToInt32(y * k), x, SaturateToInt32((y + DASH) * k),
                         SaturateToInt32(k / 2), settings_.horizonColor);
    }
}

float ChartPlot::ContinuePredictionCurve(engine::Bitmap& picture, engine::Vector2 from,
                                         engine::Vector2 to, float remainder) const {
    const float spacing = settings_.dashLineSpacing;
    // With a spacing of 0 the loop below would never end, as total would not shrink.
    if (!(spacing > 0.0f)) {
        return 0.0f;
    }
    const engine::Vector2 along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    float total = length + remainder;
    float distance = spacing - remainder;
    if (total / spacing > static_cast<float>(MAX_DOTS_PER_SEGMENT)) {
        return ContinueLongPredictionSegment(picture, from, to, remainder);
    }
    // With spacing 6, remainder 2 and length 15, total is 17: dots fall at distances 4 and 10, and
    // 5 is returned. A total of exactly one spacing is carried over, so a dot on a corner is
    // placed once, by the next segment.
    while (total > spacing) {
        const float fraction = length > 0.0f ? std::clamp(distance / length, 0.0f, 1.0f) : 0.0f;
        const engine::Vector2 dot = from + along * fraction;
        DrawPredictionPoint(picture, dot.x, dot.y);
        total -= spacing;
        distance += spacing;
    }
    return total;
}

float ChartPlot::ContinueLongPredictionSegment(engine::Bitmap& picture, engine::Vector2 from,
                                               engine::Vector2 to, float remainder) const {
    // Doubles are needed at these lengths: a float total above 2^27 would not change at all when 6
    // is subtracted.
    const double spacing = settings_.dashLineSpacing;
    const double fromX = from.x;
    const double fromY = from.y;
    const double alongX = static_cast<double>(to.x) - fromX;
    const double alongY = static_cast<double>(to.y) - fromY;
    const double length = std::sqrt(alongX * alongX + alongY * alongY);
    const double total = length + remainder;
    // For spacing 6 and total 17, the count below is ceil(17 / 6 - 1) = 2, as in the walk.
    const double firstDistance = spacing - remainder;
    // The dots the step-by-step walk would place: every one while more than a spacing is left.
    const double dots = std::max(0.0, std::ceil(total / spacing - 1.0));
    // Only the part of the segment whose dots can touch the picture is walked.
    const double margin = std::max(settings_.dashLineDotWidth, 0) + 1.0;
    double first = 0.0;
    double last = 1.0;
    // Narrows first and last to the fractions of the segment where one coordinate is within low
    // and high. Starting at 150 with span -1000 and limits -2 and 302, the crossings are 0.152 and
    // -0.152, leaving 0 to 0.152. A segment with no span on this axis is kept whole or, through
    // last = -1, dropped.
    const auto clip = [&first, &last](double start, double span, double low, double high) {
        if (span == 0.0) {
            if (start < low || start > high) {
                last = -1.0;
            }
            return;
        }
        const double a = (low - start) / span;
        const double b = (high - start) / span;
        first = std::max(first, std::min(a, b));
        last = std::min(last, std::max(a, b));
    };
    clip(fromX, alongX, -margin, settings_.width + margin);
    clip(fromY, alongY, -margin, HEIGHT + margin);
    if (first <= last && length > 0.0) {
        // Dot n lies at firstDistance + n * spacing, so rounding up here and down for lastDot
        // keeps just the dots within the clipped part.
        const double firstDot =
            std::max(0.0, std::ceil((first * length - firstDistance) / spacing));
        const double lastDot =
            std::min(dots - 1.0, std::floor((last * length - firstDistance) / spacing));
        for (double dot = firstDot; dot <= lastDot; dot += 1.0) {
            const double fraction = std::clamp((firstDistance + dot * spacing) / length, 0.0, 1.0);
            DrawPredictionPoint(picture, static_cast<float>(fromX + alongX * fraction),
                                static_cast<float>(fromY + alongY * fraction));
        }
    }
    // Skipped dots are subtracted as well, so the next segment continues with the right spacing.
    return static_cast<float>(total - dots * spacing);
}

void ChartPlot::DrawPredictionPoint(engine::Bitmap& picture, float x, float y) const {
    engine::Color color =
        y < static_cast<float>(CAPACITY_LINE_Y) ? settings_.overFlowColor : settings_.normalColor;
    const std::optional<std::int32_t> horizon = GetHorizonChartDay();
    // Both sides are whole chart pixels, so a dot in the horizon's own column keeps its full
    // opacity.
    if (horizon && SaturatingTruncate(x) > GetXForDay(*horizon)) {
        color.a *= settings_.faintForecastAlpha;
    }
    const std::int64_t k = settings_.rasterScale;
    // Truncating before scaling puts dots on whole chart pixels: x = 10.7 at scale 2 gives 20, not
    // 21.
    picture.DrawFilledCircle(SaturateToInt32(SaturatingTruncate(x) * k),
                             SaturateToInt32(SaturatingTruncate(y) * k),
                             SaturateToInt32(settings_.dashLineDotWidth * k), color);
}

}  // namespace tarnwick
