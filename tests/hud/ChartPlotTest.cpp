// The chart's figures and picture from a frozen snapshot alone: no application, no scene, only a
// registry holding the tuning record and a projector standing on its own. The points of the real
// curve, the capacity level, the prediction's points, colours and end, and the warning zones.

#include "HudFixture.h"
#include "content/DataModelManager.h"
#include "content/XmlModelManager.h"
#include "content/XmlModelTypeMappings.h"
#include "foundation/Singleton.h"
#include "platform/render/Bitmap.h"
#include "screens/ChartPlot.h"
#include "simulation/FutureProjector.h"
#include "simulation/GameSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

namespace tarnwick {
namespace {

using engine::Color;

constexpr Color NORMAL = Color::FromBytes(0x00, 0xa6, 0xa6);
constexpr Color OVERFLOW = Color::FromBytes(0xff, 0x5a, 0x5f);

class ChartPlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetContent();
        XmlModelTypeMappings::instance().RemoveAllMappings();
        DataModelManager::InitializeMapping();
        XmlModelManager::instance().LoadXml(testing::HUD_CONTENT);
    }
    void TearDown() override {
        snapshot.reset();
        ResetContent();
    }
    static void ResetContent() {
        Singleton::DestroyInstance<XmlModelManager>();
        Singleton::DestroyInstance<XmlModelTypeMappings>();
    }

    // The snapshot of a game on `day` with this history (padded with zeros to 110 days).
    void Freeze(std::int32_t day, std::vector<std::int32_t> history, std::int32_t capacity,
                std::int32_t growthRate) {
        snapshot = std::make_unique<GameSession>();
        snapshot->maxDays = GameSession::INITIAL_MAX_DAYS;
        snapshot->day = day;
        history.resize(static_cast<std::size_t>(snapshot->maxDays), 0);
        snapshot->patients = std::move(history);
        snapshot->capacity = capacity;
        snapshot->growthRate = growthRate;
    }

    ChartPlot Plot(std::int32_t dayToDrawTo = -1,
                   std::int32_t historyLength = GameSession::INITIAL_MAX_DAYS) const {
        return ChartPlot(settings, snapshot.get(), dayToDrawTo, historyLength, &projector);
    }

    // The finished chart with its prediction on a fresh picture.
    static engine::Bitmap DrawFinished(const ChartPlot& plot, float totalAnimationTime) {
        engine::Bitmap picture(plot.PictureWidth(), plot.PictureHeight());
        plot.DrawDaySegments(picture, totalAnimationTime);
        plot.DrawPredictionCurve(picture, totalAnimationTime);
        return picture;
    }

    // The widths of the starting chart at 1920x1080, dots one pixel apart and one pixel wide.
    ChartPlot::Settings settings{.width = 268,
                                 .curveMinWidth = 29,
                                 .curveMaxWidth = 227,
                                 .totalAnimationTime = 2.0f,
                                 .dashLineSpacing = 1.0f,
                                 .dashLineDotWidth = 0,
                                 .normalColor = NORMAL,
                                 .overFlowColor = OVERFLOW};
    // Every stage value 0: the prediction only grows by the snapshot's own growth rate.
    FutureProjector projector;
    std::unique_ptr<GameSession> snapshot;
};

struct PointsCase {
    const char* name;
    std::int32_t dayToDrawTo;
    std::int32_t historyLength;
    std::int32_t drawnTo;
    std::int32_t maxDays;
    float dayWidth;
    ChartPlot::Point start;
    ChartPlot::Point end;
};

std::ostream& operator<<(std::ostream& out, const PointsCase& c) {
    return out << c.name;
}

class ChartPlotPointsTest : public ChartPlotTest,
                            public ::testing::WithParamInterface<PointsCase> {};

// Day 3 of the history 100, 200, 400 at capacity 200: the counts land on rows 225, 150 and 0.
TEST_P(ChartPlotPointsTest, CurveRunsFromTheLeftEdgeToDayDsCount) {
    const PointsCase& c = GetParam();
    Freeze(3, {100, 200, 400}, 200, 5);
    const ChartPlot plot = Plot(c.dayToDrawTo, c.historyLength);
    EXPECT_EQ(plot.GetDayToDrawTo(), c.drawnTo);
    EXPECT_EQ(plot.GetMaxDays(), c.maxDays);
    EXPECT_FLOAT_EQ(plot.GetDayWidthIncrement(), c.dayWidth);
    EXPECT_EQ(plot.GetXForDay(-2), 0);
    EXPECT_EQ(plot.GetXForDay(-1), 29);
    EXPECT_EQ(plot.GetXForDay(0), 29);
    EXPECT_EQ(plot.CurveStart(), c.start);
    EXPECT_EQ(plot.CurveEnd(), c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Days, ChartPlotPointsTest,
    ::testing::Values(
        // 198 pixels over 3 days: day 2's count (400) at x = 29 + 132.
        PointsCase{"SnapshotDay", -1, 3, 3, 3, 66.0f, {0, 225}, {161, 0}},
        // Drawn to day 2 of the same snapshot: the curve ends at day 2's count, x = 29 + 66.
        PointsCase{"EarlierDay", 2, 3, 2, 3, 66.0f, {0, 225}, {95, 150}},
        // A history longer than the snapshot's own (the live game grew after the freeze).
        PointsCase{"LiveHistory", -1, 120, 3, 120, 1.65f, {0, 225}, {32, 0}},
        // A day past the history stretches the chart to it.
        PointsCase{"PastTheHistory", 4, 3, 4, 4, 49.5f, {0, 225}, {177, 300}}));

TEST_F(ChartPlotTest, CapacityIsAFixedLevelAtMidHeight) {
    Freeze(3, {100, 200, 400}, 200, 5);
    const ChartPlot plot = Plot();
    EXPECT_EQ(plot.GetYForPatients(200), ChartPlot::CAPACITY_LINE_Y);
    EXPECT_EQ(plot.GetYForPatients(0), ChartPlot::HEIGHT);
    EXPECT_EQ(plot.GetYForPatients(400), 0);
    // Below 100 beds the scale stops growing: 100 patients stand on the line.
    Freeze(3, {100, 200, 400}, 50, 5);
    EXPECT_EQ(Plot().GetYForPatients(100), ChartPlot::CAPACITY_LINE_Y);
    EXPECT_EQ(Plot().GetYForPatients(50), 225);

    // A whole history at capacity is drawn in black along the line, from the left edge on.
    Freeze(10, std::vector<std::int32_t>(10, 200), 200, 0);
    const engine::Bitmap picture = DrawFinished(Plot(), settings.totalAnimationTime);
    EXPECT_EQ(picture.GetPixel(0, ChartPlot::CAPACITY_LINE_Y), Color::Black());
    EXPECT_EQ(picture.GetPixel(40, ChartPlot::CAPACITY_LINE_Y), Color::Black());
    EXPECT_EQ(picture.GetPixel(40, ChartPlot::CAPACITY_LINE_Y - ChartPlot::LINE_THICKNESS),
              Color::Black());
    EXPECT_EQ(picture.GetPixel(40, ChartPlot::CAPACITY_LINE_Y - ChartPlot::LINE_THICKNESS - 1),
              Color::Clear());
}

TEST_F(ChartPlotTest, WithoutASnapshotTheFiguresFallBack) {
    const ChartPlot plot = Plot();
    EXPECT_EQ(plot.GetDayToDrawTo(), 1);
    EXPECT_EQ(plot.GetPatients(5), 0);
    EXPECT_EQ(plot.GetYForPatients(1000), ChartPlot::HEIGHT);
    EXPECT_EQ(plot.GetPredictionPoint(5).y, static_cast<float>(ChartPlot::HEIGHT));
    EXPECT_FALSE(plot.IsCapacityInWarningZone());
    EXPECT_FALSE(plot.IsGrowthRateInWarningZone());
}

// Day 5 with 100 patients at 10 % and 200 beds: the projection predicts 121 for day 6 and 133
// for day 7 (rows 210 and 201), and passes the capacity on day 12.
TEST_F(ChartPlotTest, PredictionPointsFollowTheProjector) {
    // The growth climbs a point a night: 111 on day 6, 124.32 on day 7, 140.44 on day 8; the
    // point of chart day d is the count of day d + 1.
    Freeze(5, {100, 100, 100, 100, 100}, 200, 10);
    const ChartPlot plot = Plot();
    const float x6 = static_cast<float>(plot.GetXForDay(6));
    EXPECT_EQ(plot.GetPredictionPoint(5).y, static_cast<float>(plot.GetYForPatients(111)));
    EXPECT_EQ(plot.GetPredictionPoint(6),
              (engine::Vector2{x6, static_cast<float>(plot.GetYForPatients(124))}));
    EXPECT_EQ(plot.GetPredictionPoint(7).y, static_cast<float>(plot.GetYForPatients(140)));
    EXPECT_TRUE(plot.IsGrowthRateInWarningZone());
    EXPECT_EQ(ChartPlot(settings, snapshot.get(), -1, 110, nullptr).GetPredictionPoint(6).y,
              static_cast<float>(ChartPlot::HEIGHT));

    // The first dot stands on day 5's point, one day to the right of the real curve's end.
    const engine::Bitmap picture = DrawFinished(plot, settings.totalAnimationTime);
    const engine::Vector2 first = plot.GetPredictionPoint(5);
    ASSERT_GT(first.x, static_cast<float>(plot.CurveEnd().x));
    EXPECT_EQ(picture.GetPixel(static_cast<int>(first.x), static_cast<int>(first.y)), NORMAL);
    // Dots below the line are normal, above it they take the overflow colour, and none stands
    // left of the first.
    int normalDots = 0;
    int overflowDots = 0;
    for (int y = 1; y <= picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Color pixel = picture.GetPixel(x, y).value();
            if (pixel == NORMAL || pixel == OVERFLOW) {
                EXPECT_EQ(pixel, y < ChartPlot::CAPACITY_LINE_Y ? OVERFLOW : NORMAL)
                    << x << "," << y;
                EXPECT_GE(x, static_cast<int>(first.x)) << x << "," << y;
                ++(pixel == NORMAL ? normalDots : overflowDots);
            }
        }
    }
    EXPECT_GT(normalDots, 0);
    EXPECT_GT(overflowDots, 0);
}

TEST_F(ChartPlotTest, FinishedPredictionEndsOnTheLastDayBelowMaxDays) {
    // A phase whose nights leave the growth rate alone keeps the prediction flat.
    XmlModelManager::instance().LoadXml(
        R"(<content><gamePhase id="9" name="Flat" nextDayGrowthRateIncrement="0"/></content>)");
    Freeze(10, std::vector<std::int32_t>(10, 100), 200, 0);
    snapshot->gamePhaseId = 9;
    const ChartPlot plot = Plot();
    const engine::Bitmap picture = DrawFinished(plot, settings.totalAnimationTime);
    const int row = plot.GetYForPatients(100);
    // Day 109's point is x = 29 + trunc(1.8 × 109) = 225; day index 110 would be 227.
    EXPECT_EQ(picture.GetPixel(224, row), NORMAL);
    EXPECT_EQ(picture.GetPixel(226, row), Color::Clear());
    // Half-way through the animation the prediction stops at day 54's point.
    const int x54 = plot.GetXForDay(54);
    engine::Bitmap half(plot.PictureWidth(), plot.PictureHeight());
    plot.DrawPredictionCurve(half, settings.totalAnimationTime * 0.5f);
    EXPECT_EQ(half.GetPixel(x54 - 1, row), NORMAL);
    EXPECT_EQ(half.GetPixel(x54 + 1, row), Color::Clear());
    EXPECT_EQ(picture.GetPixel(x54 + 1, row), NORMAL);
}

TEST_F(ChartPlotTest, CapacityWarningComparesTheChartedCountWithTheThreshold) {
    // The tuning's threshold is 0.8 of the capacity; day D's count is entry D - 1.
    Freeze(2, {100, 160}, 200, 5);
    EXPECT_FALSE(Plot().IsCapacityInWarningZone());
    Freeze(2, {100, 161}, 200, 5);
    EXPECT_TRUE(Plot().IsCapacityInWarningZone());
    EXPECT_FALSE(Plot(1).IsCapacityInWarningZone());
}

TEST_F(ChartPlotTest, RasterScaleMultipliesThePictureNotTheFigures) {
    settings.rasterScale = 3;
    Freeze(3, {100, 200, 300}, 200, 5);
    const ChartPlot plot = Plot(-1, 3);
    EXPECT_EQ(plot.PictureWidth(), 268 * 3);
    EXPECT_EQ(plot.PictureHeight(), 900);
    EXPECT_EQ(plot.GetXForDay(1), 95);
    engine::Bitmap picture(plot.PictureWidth(), plot.PictureHeight());
    plot.DrawDaySegments(picture, 0.0f);
    // The lead-in at y = 225 lands on picture row 675, nine pixels thick each side.
    EXPECT_EQ(picture.GetPixel(30, 675 + 9), Color::Black());
    EXPECT_EQ(picture.GetPixel(30, 675 + 10), Color::Clear());
}

}  // namespace
}  // namespace tarnwick
