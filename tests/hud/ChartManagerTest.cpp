// The evolution chart: fitting its width to the screen, its vertical scale, the day segments as
// the animation runs (the lead-in, the partial day, the end dot), the prediction's colours and
// where it ends, the warning zones, a restart in the middle of an animation, an exploding
// prediction, and fitting again when the screen changes size.

#include "HudFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Screen.h"
#include "platform/log/LogCapture.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/LocalPlayer.h"
#include "screens/ChartManager.h"
#include "screens/PatientsPanelSelector.h"
#include "services/AudioManager.h"
#include "simulation/FutureProjector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

using engine::Color;

// This and the next colour repeat normalColor and overFlowColor from the XML below. The tests
// compare pixels exactly, so a change has to be made in both places.
constexpr Color NORMAL = Color::FromBytes(0x00, 0xa6, 0xa6);
constexpr Color OVERFLOW = Color::FromBytes(0xff, 0x5a, 0x5f);

// The chart as the main scene holds it, with its projector.
const std::string CHART_XML = R"(
<object name="UIMainCanvas">
  <RectTransform/>
  <Canvas/>
  <CanvasScaler referenceResolution="1920,1080" screenMatchMode="Expand"/>
  <object name="Projector"><FutureProjector/></object>
  <object name="Chart">
    <RectTransform anchorMin="0,0" anchorMax="0.6,1" pivot="0,0" size="0,-180"/>
    <object name="ChartArea">
      <RectTransform/>
      <ChartManager growthPanel="GrowthPanel" evolutionChart="Picture" initialDot="StartDot"
                    finalDot="EndDot" normalColor="#00a6a6" overFlowColor="#ff5a5f"
                    totalAnimationTime="2" dashLineSpacing="1" dashLineDotWidth="0"/>
      <object name="Picture">
        <RectTransform anchorMin="0,0" anchorMax="1,1" size="0,0"/>
        <Image/>
      </object>
      <object name="GrowthPanel"><RectTransform/></object>
      <object name="StartDot"><RectTransform/></object>
      <object name="EndDot"><RectTransform/></object>
      <object name="Panels">
        <PatientsPanelSelector patientsOverflow="Overflow" patientsStraight="Straight"
                               patientsBelowRight="BelowRight" patientsAbove="Above"
                               patientsAboveRight="AboveRight" initialPeriod="5"
                               peakGrowthThreshold="3"/>
        <object name="Overflow"><RectTransform/></object>
        <object name="Straight"><RectTransform/></object>
        <object name="BelowRight"><RectTransform/></object>
        <object name="Above"><RectTransform/></object>
        <object name="AboveRight"><RectTransform/></object>
      </object>
    </object>
  </object>
</object>)";

class ChartManagerTest : public testing::HudFixture {
protected:
    // Keeps the root for the path lookups of the other helpers, so a test has to call this, or set
    // root itself, before it uses Object.
    ChartManager& BuildChart() {
        root = &Build(CHART_XML);
        return Get<ChartManager>(*root, "Chart/ChartArea");
    }
    ChartManager& chart() { return *ChartManager::instance(); }
    // The result of Find is dereferenced unchecked, so the path must name an object in the XML.
    // Paths start below the canvas.
    engine::GameObject& Object(const std::string& path) { return *root->Find(path); }

    // The colour of chart pixel (x, y) of the latest picture, or nothing outside it.
    std::optional<Color> Pixel(int x, int y) { return chart().clearTexture->GetPixel(x, y); }
    // A pixel counts as painted when it has any opacity at all; one outside the picture counts as
    // unpainted.
    bool Painted(int x, int y) {
        const auto pixel = Pixel(x, y);
        return pixel && pixel->a > 0.0f;
    }
    // The right-most painted column of row y, or -1.
    int LastPaintedColumn(int y) {
        // Searching from the right finds the end of the line even when dashes leave gaps before
        // it.
        for (int x = chart().clearTexture->width() - 1; x >= 0; --x) {
            if (Painted(x, y)) {
                return x;
            }
        }
        return -1;
    }

    engine::GameObject* root = nullptr;
};

struct FittingCase {
    int screenWidth;
    int screenHeight;
    const char* viewportLog;
    int viewportWidth;
    int width;
    int curveMinWidth;
    int curveMaxWidth;
};

// Names the case by its screen size in the test output.
std::ostream& operator<<(std::ostream& out, const FittingCase& c) {
    return out << c.screenWidth << "x" << c.screenHeight;
}

class ChartFittingTest : public ChartManagerTest,
                         public ::testing::WithParamInterface<FittingCase> {};

TEST_P(ChartFittingTest, WidensOnlyPastTheMargins) {
    const FittingCase& c = GetParam();
    // The size has to be set before the chart is built, because the chart fits itself while it is
    // being built.
    engine::Screen::SetSize(c.screenWidth, c.screenHeight);
    // Starts listening before the build, since the viewport line is logged during it.
    const engine::LogCapture log;
    const ChartManager& fitted = BuildChart();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.viewportLog));
    EXPECT_EQ(fitted.VIEWPORT_WITDH, c.viewportWidth);
    EXPECT_EQ(fitted.WIDTH, c.width);
    EXPECT_EQ(fitted.CURVE_MIN_WIDTH, c.curveMinWidth);
    EXPECT_EQ(fitted.CURVE_MAX_WIDTH, c.curveMaxWidth);
}

// The viewport is the canvas width less 250, but not below 2235. So 2600 gives 2350, and 2485
// gives exactly 2235. A canvas of 1920 would give 1670 and keeps 2235, and with it the same
// picture and curve widths.
INSTANTIATE_TEST_SUITE_P(
    Screens, ChartFittingTest,
    ::testing::Values(FittingCase{2600, 1080, "viewport: 2600 , 1080", 2350, 282, 31, 239},
                      FittingCase{2485, 1080, "viewport: 2485 , 1080", 2235, 268, 29, 227},
                      FittingCase{1920, 1080, "viewport: 1920 , 1080", 2235, 268, 29, 227},
                      // 4:3: the canvas grows taller, never narrower than its reference.
                      FittingCase{1440, 1080, "viewport: 1920 , 1440", 2235, 268, 29, 227}));

TEST_F(ChartManagerTest, ContainerFitsTheChartRegionUniformly) {
    BuildChart();
    // The cast to a reference throws if the transform is of another kind, which fails the test at
    // once.
    const auto& area = dynamic_cast<engine::RectTransform&>(Object("Chart/ChartArea").transform());
    const auto& region = dynamic_cast<engine::RectTransform&>(Object("Chart").transform());
    const float scale = area.localScale().x;
    // Equal factors on both axes keep the chart's proportions.
    EXPECT_EQ(area.localScale().y, scale);
    // The chart region is 1152 x 900 canvas units at 1920x1080; the chart is taller than wide.
    EXPECT_FLOAT_EQ(area.rect().height * scale, region.rect().height);
    // The region is 0.6 × 1920 wide and 1080 - 180 high. The height decides the scale, so the
    // width may only stay within its limit.
    EXPECT_LE(area.rect().width * scale, region.rect().width);
}

TEST_F(ChartManagerTest, CapacityIsAFixedLevelAtMidHeight) {
    BuildChart();
    StartSession(3, {100, 200, 400}, 200, 5);
    chart().FreezeDrawingData(3);
    // The picture is 300 rows high and row 0 is the top. With a capacity of 200 the middle row
    // stands for 200 patients, and the top for twice as many.
    EXPECT_EQ(chart().GetYForPatients(200), 150);
    EXPECT_EQ(chart().GetYForPatients(0), 300);
    EXPECT_EQ(chart().GetYForPatients(400), 0);
    StartSession(3, {100, 200, 400}, 50, 5);
    chart().FreezeDrawingData(3);
    // With a capacity of 50 the middle row stands for 100 patients, not 50. The capacity itself
    // lies lower, at 300 - 150 × 50 / 100 = 225.
    EXPECT_EQ(chart().GetYForPatients(100), 150);
    EXPECT_EQ(chart().GetYForPatients(50), 225);
}

TEST_F(ChartManagerTest, WithoutASnapshotTheGeometryFallsBack) {
    BuildChart();
    // Nothing has been frozen yet, so each getter must answer without reading a session. Every
    // count lands on the bottom row, even 1000.
    EXPECT_EQ(chart().GetDayToDrawTo(), 1);
    EXPECT_EQ(chart().GetPatients(5), 0);
    EXPECT_EQ(chart().GetYForPatients(1000), 300);
    EXPECT_EQ(chart().GetMaxDays(), 110);
    EXPECT_FALSE(chart().IsCapacityInWarningZone());
    EXPECT_FALSE(chart().IsGrowthRateInWarningZone());
}

TEST_F(ChartManagerTest, AtTheFirstInstantOnlyTheLeadInIsDrawn) {
    BuildChart();
    StartSession(3, {100, 200, 400}, 200, 5, 3);
    chart().FreezeDrawingData(3);
    // Puts the panels away first, so the check below shows that an unfinished curve does not bring
    // one back.
    PatientsPanelSelector::instance()->HidePanels();
    chart().UpdateChart(0.0f);
    const int leadInY = chart().GetYForPatients(100);
    EXPECT_TRUE(Painted(10, leadInY));
    // The lead-in ends at column CURVE_MIN_WIDTH - 1, and the thickness of the line reaches that
    // many columns further. Anything beyond would belong to day 1's segment.
    EXPECT_EQ(LastPaintedColumn(leadInY),
              chart().CURVE_MIN_WIDTH - 1 + ChartManager::LINE_THICKNESS);
    // The end dot waits for the complete curve, while the start dot shows from the first instant.
    EXPECT_FALSE(Object("Chart/ChartArea/EndDot").activeSelf());
    EXPECT_TRUE(Object("Chart/ChartArea/StartDot").activeSelf());
    EXPECT_EQ(Object("Chart/ChartArea/Panels/Straight").transform().localPosition(),
              PatientsPanelSelector::invisiblePosition);
    EXPECT_NE(Get<engine::Image>(*root, "Chart/ChartArea/Picture").sprite(), nullptr);
}

// Day 3 of a 3-day history: 66 chart pixels per day, day 1 runs from (29, 225) to (95, 150).
TEST_F(ChartManagerTest, HalfWayDrawsHalfOfTheDayInProgress) {
    BuildChart();
    // The last argument limits the chart to 3 days, so the curve's width is shared by them: (227 -
    // 29) / 3 = 66. Sessions started without it use 110 days, which gives 1.8.
    StartSession(3, {100, 200, 300}, 200, 5, 3);
    chart().FreezeDrawingData(3);
    chart().UpdateChart(chart().GetSegmentsAnimationTime() * 0.5f);
    // The pixel positions below hold only for this day width, so another one ends the test here.
    ASSERT_FLOAT_EQ(chart().DAY_WIDTH_INCREMENT, 66.0f);
    // Reach 1.5: day 1 is drawn half, dx = 33 and dy = -37.5, which rounds to the even -38.
    EXPECT_TRUE(Painted(61, 188));
    // This point lies on day 1's segment too, but beyond its middle at x = 62, so it stays empty
    // until the animation gets there.
    EXPECT_FALSE(Painted(70, 178));
    EXPECT_FALSE(Object("Chart/ChartArea/EndDot").activeSelf());
}

struct PartialCase {
    // The share of the segments' animation time that has passed. Times the 3 days, it gives the
    // reach in days.
    float progress;
    bool partialDrawn;
};

class PartialDayTest : public ChartManagerTest,
                       public ::testing::WithParamInterface<PartialCase> {};

TEST_P(PartialDayTest, NeedsMoreThanATwentiethOfADayAndOneWholeDay) {
    BuildChart();
    StartSession(3, {100, 200, 300}, 200, 5, 3);
    chart().FreezeDrawingData(3);
    chart().UpdateChart(chart().GetSegmentsAnimationTime() * GetParam().progress);
    // A point a few pixels into day 1's segment.
    EXPECT_EQ(Painted(40, 213), GetParam().partialDrawn);
}

// The first case has a reach of 1.2, one whole day and a fifth of the next, which is enough for a
// partial segment.
INSTANTIATE_TEST_SUITE_P(Reach, PartialDayTest,
                         ::testing::Values(PartialCase{1.2f / 3.0f, true},
                                           // Reach 1.04: a fraction of 0.04 draws nothing.
                                           PartialCase{1.04f / 3.0f, false},
                                           // Reach 0.9: no whole day yet, so no partial one.
                                           PartialCase{0.9f / 3.0f, false}));

TEST_F(ChartManagerTest, CompleteCurveShowsTheEndDotAndThePatientsPanel) {
    BuildChart();
    StartSession(3, {100, 150, 180}, 200, 5);
    chart().FreezeDrawingData(3);
    chart().UpdateChart(chart().totalAnimationTime);
    // Day 3's count (180) stands at x = X(2) = 29 + trunc(1.8 × 2) and y = 165.
    const float unitsPerPixel = chart().GetChartUnitsPerPixel();
    const engine::Vector3 endDot = Object("Chart/ChartArea/EndDot").transform().localPosition();
    EXPECT_TRUE(Object("Chart/ChartArea/EndDot").activeSelf());
    EXPECT_FLOAT_EQ(endDot.x, unitsPerPixel * 32.0f);
    // Objects count upwards from the bottom and picture rows count downwards: 300 - 165 = 135.
    EXPECT_FLOAT_EQ(endDot.y, unitsPerPixel * 135.0f);
    // Day 3 is in the early period: the straight panel rides the curve's end.
    EXPECT_EQ(Object("Chart/ChartArea/Panels/Straight").transform().localPosition(), endDot);
    EXPECT_EQ(Object("Chart/ChartArea/Panels/Above").transform().localPosition(),
              PatientsPanelSelector::invisiblePosition);
    // The start dot and the growth panel stand at the left edge, at day 1's count.
    const engine::Vector3 start = Object("Chart/ChartArea/GrowthPanel").transform().localPosition();
    EXPECT_FLOAT_EQ(start.x, 0.0f);
    // The first count, 100, lies on row 225, which is 75 above the bottom.
    EXPECT_FLOAT_EQ(start.y, unitsPerPixel * 75.0f);
    EXPECT_EQ(Object("Chart/ChartArea/StartDot").transform().localPosition(), start);
}

struct DotCase {
    float y;
    Color expected;
};

class PredictionColourTest : public ChartManagerTest,
                             public ::testing::WithParamInterface<DotCase> {};

TEST_P(PredictionColourTest, AboveTheCapacityLineTakesTheOverflowColour) {
    BuildChart();
    StartSession(3, {100, 200, 300}, 200, 5);
    chart().FreezeDrawingData(3);
    // Makes a picture that holds only the lead-in at the left, so column 200 is still empty and
    // any colour found there comes from the point.
    chart().UpdateChart(0.0f);
    chart().DrawPredictionPoint(200.0f, GetParam().y);
    // The row is cut, not rounded, so the point at 149.5 is looked up in row 149.
    const auto pixel = Pixel(200, static_cast<int>(GetParam().y));
    ASSERT_TRUE(pixel.has_value());
    EXPECT_EQ(*pixel, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, PredictionColourTest,
                         ::testing::Values(DotCase{149.0f, OVERFLOW}, DotCase{149.5f, OVERFLOW},
                                           DotCase{150.0f, NORMAL}, DotCase{151.0f, NORMAL}));

TEST_F(ChartManagerTest, FinishedPredictionEndsOnTheLastDayBelowMaxDays) {
    BuildChart();
    // A phase whose nights leave the growth rate alone keeps the prediction flat.
    XmlModelManager::instance().LoadXml(
        R"(<content><gamePhase id="9" name="Flat" nextDayGrowthRateIncrement="0"/></content>)");
    StartSession(10, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}, 200, 0).gamePhaseId = 9;
    chart().FreezeDrawingData(10);
    chart().UpdateChart(chart().totalAnimationTime);
    const int row = chart().GetYForPatients(100);
    // Day 109's point is x = 29 + trunc(1.8 × 109) = 225; day index 110 would be 227.
    EXPECT_EQ(chart().GetXForDay(109), 225);
    EXPECT_GE(LastPaintedColumn(row), 224);
    EXPECT_LE(LastPaintedColumn(row), 225);
    EXPECT_EQ(*Pixel(120, row), NORMAL);
    // The real curve ends at day 10's point, x = X(9) = 45, in black; the prediction starts one
    // day to the right, at X(10) = 47.
    EXPECT_EQ(*Pixel(46, row), Color::Black());
    EXPECT_EQ(*Pixel(47, row), NORMAL);
}

// The two redraws of a day: after the choice the first prediction dot is the coming night's
// count; after the night (the day not yet advanced) the curve ends on that count and the first
// dot is the night after it. Neither moves when the choice changed nothing.
TEST_F(ChartManagerTest, TheFirstPredictionDotIsTheNextNightAtBothRedraws) {
    BuildChart();
    GameSession& game = StartSession(4, {50, 50, 50, 50}, 400, 31);
    game.patientsGrowthRemainder = 40;
    chart().RestartCurrentDayChartAnimation(true);
    const float afterChoice = chart().GetPredictionPoint(4).y;
    // 50 at 32 % (the night's rate) with 0.4 carried: 16.4, so 66 with 0.4 carried; then 66 at
    // 33 %: 21.78 + 0.4, so 88.
    EXPECT_EQ(afterChoice, static_cast<float>(chart().GetYForPatients(66)));

    game.UpdateNextDayValues();
    ASSERT_EQ(game.patients[4], 66);
    chart().RestartChartAnimation(true);
    EXPECT_EQ(chart().GetPredictionPoint(4).y, afterChoice) << "the day just computed";
    EXPECT_EQ(chart().GetPredictionPoint(5).y, static_cast<float>(chart().GetYForPatients(88)));
}

TEST_F(ChartManagerTest, DashesCarryTheirSpacingAcrossSegments) {
    BuildChart();
    StartSession(3, {100, 200, 300}, 200, 5);
    chart().FreezeDrawingData(3);
    chart().UpdateChart(0.0f);
    // Changed only after the picture is made, so the wider spacing applies just to the segment
    // drawn by the test.
    chart().dashLineSpacing = 4.0f;
    // 3 pixels carried: the first dot comes 1 pixel into the next segment, then every 4.
    const float left = chart().ContinuePredictionCurve({100.0f, 200.0f}, {110.0f, 200.0f}, 3.0f);
    // The last dot is at 109 and the segment ends at 110, so 1 pixel is handed on to the next
    // segment.
    EXPECT_FLOAT_EQ(left, 1.0f);
    EXPECT_TRUE(Painted(101, 200));
    EXPECT_TRUE(Painted(105, 200));
    EXPECT_TRUE(Painted(109, 200));
    // No dot is set at the start of a segment, as the distance carried in decides where the first
    // one goes. The other two pixels lie between dots or past the last one.
    EXPECT_FALSE(Painted(100, 200));
    EXPECT_FALSE(Painted(103, 200));
    EXPECT_FALSE(Painted(110, 200));
}

TEST_F(ChartManagerTest, ExplodingPredictionIsWalkedOnlyWhereItShows) {
    BuildChart();
    StartSession(3, {100, 200, 300}, 200, 5);
    chart().FreezeDrawingData(3);
    chart().UpdateChart(0.0f);
    chart().dashLineSpacing = 4.0f;
    const auto start = std::chrono::steady_clock::now();
    // The end lies two thousand million pixels above the picture. A dot every 4 pixels would take
    // 500 million steps, so the walk has to stop at what can be seen.
    const float left = chart().ContinuePredictionCurve({100.0f, 150.0f}, {100.0f, -2.0e9f}, 0.0f);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    // Even with the walk cut short, the distance handed on must stay within one spacing, or the
    // next segment's dashes would begin in the wrong place.
    EXPECT_GE(left, 0.0f);
    EXPECT_LE(left, 4.0f);
    // Dots at 4, 8, ... pixels above the start, in the overflow colour.
    EXPECT_EQ(*Pixel(100, 146), OVERFLOW);
    // The 37th dot, at 150 - 37 × 4 = 2, shows that the dashes go right up to the top edge.
    EXPECT_EQ(*Pixel(100, 2), OVERFLOW);
    EXPECT_FALSE(Painted(100, 148));
}

TEST_F(ChartManagerTest, CapacityWarningComparesTheChartedCountWithTheThreshold) {
    BuildChart();
    StartSession(2, {100, 160}, 200, 5);
    chart().FreezeDrawingData(2);
    // With a capacity of 200 the limit is 160, four fifths of it. Reaching it is not enough; 161
    // is the first count that warns.
    EXPECT_FALSE(chart().IsCapacityInWarningZone());
    StartSession(2, {100, 161}, 200, 5);
    chart().FreezeDrawingData(2);
    EXPECT_TRUE(chart().IsCapacityInWarningZone());
    // With no capacity the limit is 0, so a single patient warns and an empty ward does not. The
    // comparison has to work without dividing by the capacity.
    StartSession(2, {100, 1}, 0, 5);
    chart().FreezeDrawingData(2);
    EXPECT_TRUE(chart().IsCapacityInWarningZone());
    StartSession(2, {100, 0}, 0, 5);
    chart().FreezeDrawingData(2);
    EXPECT_FALSE(chart().IsCapacityInWarningZone());
}

TEST_F(ChartManagerTest, SnapshotIgnoresLaterChangesOfTheLiveGame) {
    BuildChart();
    // The returned reference is the running session itself, which lets the test change the game
    // behind the snapshot.
    GameSession& live = StartSession(2, {100, 190}, 200, 50);
    chart().FreezeDrawingData(2);
    EXPECT_TRUE(chart().IsGrowthRateInWarningZone());
    // Index 1 is day 2, the day charted here, since the list starts with day 1.
    live.patients[1] = 10;
    live.growthRate = -40;
    EXPECT_TRUE(chart().IsCapacityInWarningZone());
    EXPECT_TRUE(chart().IsGrowthRateInWarningZone());
    // Only a new freeze takes over the changed count and growth rate, and then both warnings end.
    chart().FreezeDrawingData(2);
    EXPECT_FALSE(chart().IsCapacityInWarningZone());
    EXPECT_FALSE(chart().IsGrowthRateInWarningZone());
}

// The history length is the live game's, not the snapshot's: once the game passes its last day
// the next redraw compresses the whole curve.
TEST_F(ChartManagerTest, AGrowingHistoryCompressesTheCurveOnTheNextRedraw) {
    BuildChart();
    GameSession& live = StartSession(3, {100, 200, 300}, 200, 5);
    chart().FreezeDrawingData(3);
    chart().UpdateFullChart();
    EXPECT_FLOAT_EQ(chart().DAY_WIDTH_INCREMENT, 1.8f);
    live.maxDays = 120;
    chart().UpdateFullChart();
    EXPECT_EQ(chart().GetMaxDays(), 120);
    EXPECT_FLOAT_EQ(chart().DAY_WIDTH_INCREMENT, 1.65f);
    EXPECT_EQ(chart().GetXForDay(2), 32);
}

// The projector's history length is the running game's; the chart points it at that game when
// it freezes, and its queries only read.
TEST_F(ChartManagerTest, FreezingPointsTheProjectorAtTheRunningGameAndQueriesLeaveItAlone) {
    BuildChart();
    FutureProjector& projector = *FutureProjector::instance();
    StartSession(2, {100, 190}, 200, 50);
    chart().FreezeDrawingData(2);
    EXPECT_EQ(projector.runningGameSession, manager->localPlayer->gameSession.get());

    const GameSession otherGame;
    projector.runningGameSession = &otherGame;
    EXPECT_TRUE(chart().IsGrowthRateInWarningZone());
    EXPECT_TRUE(chart().IsCapacityInWarningZone());
    EXPECT_LT(chart().GetPredictionPoint(5).y, chart().GetPredictionPoint(3).y);
    EXPECT_EQ(projector.runningGameSession, &otherGame);
}

TEST_F(ChartManagerTest, RestartWhileAnimatingStartsOverWithSoundAndNewSnapshot) {
    BuildChart();
    engine::GameObject& audioObject = scenes().CreateGameObject("Audio");
    auto& source = audioObject.CreateChild("OneShot").AddComponent<engine::AudioSource>();
    // Without this the source could start by itself and disturb the voice counts below.
    source.playOnAwake = false;
    auto& audio = audioObject.AddComponent<AudioManager>();
    audio.oneShotAudioSource = &source;
    // The clip is made long so that the first sound is still playing when the restart adds the
    // second.
    chart().redrawChartSfx =
        engine::AudioClip::FromSamples("redraw", std::vector<float>(48000 * 2 * 4, 0.25f));

    GameSession& live = StartSession(20, std::vector<std::int32_t>(20, 100), 200, 5);
    chart().RestartCurrentDayChartAnimation(true);
    // About one second of the two that the whole animation lasts. The day segments are complete by
    // then, as the end dot shows, while the animation still runs.
    RunFrames(60);
    ASSERT_TRUE(chart().animating);
    EXPECT_TRUE(Object("Chart/ChartArea/EndDot").activeSelf());
    EXPECT_EQ(source.voiceCount(), 1);

    // Changes the last charted day while the old snapshot is being drawn. Only a restart that
    // freezes again can show 150.
    live.patients[19] = 150;
    chart().RestartCurrentDayChartAnimation(true);
    EXPECT_EQ(chart().elapsedTime, 0.0f);
    EXPECT_EQ(chart().GetPatients(19), 150);
    // The restart adds a voice and leaves the earlier one playing.
    EXPECT_EQ(source.voiceCount(), 2);
    RunFrames(1);
    // The end dot from the first run has to go, since the curve starts over with the lead-in.
    EXPECT_FALSE(Object("Chart/ChartArea/EndDot").activeSelf());
    EXPECT_TRUE(chart().animating);

    // Ends with one full drawing on the first frame past the animation time.
    RunFrames(125);
    EXPECT_FALSE(chart().animating);
    EXPECT_TRUE(Object("Chart/ChartArea/EndDot").activeSelf());
}

// Frame by frame an animation only adds to the picture (the renderer is sent the part that
// changed, never the whole picture again), yet every frame, the last one included, shows exactly
// the pixels of the picture drawn whole for that instant: thick strokes at the main scene's
// raster scale, a day in progress drawn longer frame after frame, dots of both colours.
TEST_F(ChartManagerTest, AnAnimationAddsToItsPictureAndShowsTheWholeRedrawsPixels) {
    root = &Build(std::string(CHART_XML).replace(CHART_XML.find("dashLineDotWidth=\"0\""), 20,
                                                 "dashLineDotWidth=\"1\" rasterScale=\"3\""));
    std::vector<std::int32_t> history(24);
    for (int day = 0; day < 24; ++day) {
        history[static_cast<std::size_t>(day)] = 120 + (day % 7) * 45 - (day % 3) * 30;
    }
    StartSession(24, history, 200, 9);
    chart().RestartCurrentDayChartAnimation(true);
    std::uint64_t version = 0;
    int frames = 0;
    int partialUploads = 0;
    while (chart().animating) {
        RunFrames(1);
        ++frames;
        const float shown = std::min(chart().elapsedTime, chart().totalAnimationTime);
        const ChartPlot plot = chart().Plot();
        engine::Bitmap whole(plot.PictureWidth(), plot.PictureHeight());
        plot.DrawDaySegments(whole, shown);
        plot.DrawPredictionCurve(whole, shown);
        const auto& texture = *chart().clearTexture->texture();
        ASSERT_EQ(texture.pixels(), whole.texture()->pixels()) << "frame " << frames;
        if (frames > 1 && texture.version() != version) {
            const auto changed = texture.ChangedSince(version);
            ASSERT_TRUE(changed.has_value()) << "frame " << frames;
            EXPECT_NE(*changed, engine::PixelArea::Whole(texture.width(), texture.height()))
                << "frame " << frames << " was drawn again whole";
            partialUploads += changed->empty() ? 0 : 1;
        }
        version = texture.version();
        ASSERT_LT(frames, 400);
    }
    EXPECT_GT(partialUploads, 20) << "the curve and the dots came frame by frame";
}

struct HorizonCase {
    const char* name;
    std::int32_t growthRate;
    bool warningOn;
};

std::ostream& operator<<(std::ostream& out, const HorizonCase& c) {
    return out << c.name;
}

class HorizonTest : public ChartManagerTest, public ::testing::WithParamInterface<HorizonCase> {
protected:
    // The alpha of every painted pixel of column x.
    std::vector<float> PaintedAlphas(int x) {
        std::vector<float> alphas;
        for (int y = 0; y < chart().clearTexture->height(); ++y) {
            if (Painted(x, y)) {
                alphas.push_back(Pixel(x, y)->a);
            }
        }
        return alphas;
    }
};

// Day 10 with the vaccine at 90 and one point a night: it arrives on day 20, chart day 19, at
// x = 29 + trunc(1.8 × 19) = 63. Whether the warning is on or off, the mark stands there and the
// dots past it are faint; the steep case crosses the beds before it, the falling one after.
TEST_P(HorizonTest, TheHorizonIsAFaintMarkAndTheForecastPastItIsFainter) {
    BuildChart();
    GameSession& game =
        StartSession(10, std::vector<std::int32_t>(10, 100), 200, GetParam().growthRate);
    game.vaccineDevelopment = 90;
    chart().FirstDraw();
    ASSERT_EQ(chart().Plot().GetHorizonChartDay(), 19);
    EXPECT_EQ(chart().IsGrowthRateInWarningZone(), GetParam().warningOn);

    const Color mark = chart().horizonColor;
    EXPECT_EQ(*Pixel(63, 3), mark) << "a dash at the top";
    EXPECT_FALSE(Painted(63, 9)) << "a gap between dashes";
    EXPECT_EQ(*Pixel(63, 291), mark) << "a dash at the bottom";
    for (int x = 50; x <= 60; ++x) {
        for (const float alpha : PaintedAlphas(x)) {
            EXPECT_FLOAT_EQ(alpha, 1.0f) << "before the horizon, column " << x;
        }
    }
    int faint = 0;
    bool faintOverflow = false;
    for (int x = 66; x <= 220; ++x) {
        for (int y = 0; y < ChartManager::HEIGHT; ++y) {
            if (Painted(x, y)) {
                EXPECT_NEAR(Pixel(x, y)->a, chart().faintForecastAlpha, 1.0f / 255.0f)
                    << x << "," << y;
                ++faint;
                faintOverflow = faintOverflow || Pixel(x, y)->r > 0.9f;
            }
        }
    }
    EXPECT_GT(faint, 10);
    EXPECT_TRUE(faintOverflow) << "the crossing past the horizon shows, faint";
}

INSTANTIATE_TEST_SUITE_P(Warning, HorizonTest,
                         ::testing::Values(HorizonCase{"crossing_before", 5, true},
                                           HorizonCase{"crossing_after", -10, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ChartManagerTest, DayZeroDrawsTheLeadInAtOnce) {
    BuildChart();
    StartSession(0, {77}, 900, 5);
    // With no day to animate, the first drawing is already the complete one, so the end dot stands
    // at once.
    chart().FirstDraw();
    EXPECT_EQ(chart().GetDayToDrawTo(), 0);
    EXPECT_TRUE(Painted(10, chart().GetYForPatients(77)));
    EXPECT_TRUE(Object("Chart/ChartArea/EndDot").activeSelf());
}

TEST_F(ChartManagerTest, RasterScaleMultipliesThePictureNotTheFigures) {
    // The 20 characters replaced are exactly the dashLineDotWidth attribute. It must stay in the
    // XML in this spelling, or the replacement throws because nothing is found.
    root = &Build(std::string(CHART_XML).replace(CHART_XML.find("dashLineDotWidth=\"0\""), 20,
                                                 "dashLineDotWidth=\"0\" rasterScale=\"3\""));
    StartSession(3, {100, 200, 300}, 200, 5, 3);
    chart().FreezeDrawingData(3);
    chart().UpdateChart(0.0f);
    EXPECT_EQ(chart().clearTexture->width(), 268 * 3);
    // Three times the 300 rows of the chart.
    EXPECT_EQ(chart().clearTexture->height(), 900);
    // Positions stay in chart pixels, 29 + 66, whatever the scale, so code that asks for them need
    // not know it.
    EXPECT_EQ(chart().GetXForDay(1), 95);
    // The lead-in at y = 225 lands on picture row 675, nine pixels thick each side.
    EXPECT_TRUE(Painted(30, 675 + 9));
    EXPECT_FALSE(Painted(30, 675 + 10));
}

TEST_F(ChartManagerTest, ResizedScreenFitsTheChartAgainAndRedraws) {
    BuildChart();
    StartSession(3, {100, 200, 300}, 200, 5);
    chart().FirstDraw();
    engine::Screen::SetSize(2600, 1080);
    // The chart notices the new size during a frame, not inside SetSize.
    RunFrames(1);
    EXPECT_EQ(chart().VIEWPORT_WITDH, 2350);
    EXPECT_EQ(chart().clearTexture->width(), 282);
    const auto& area = dynamic_cast<engine::RectTransform&>(Object("Chart/ChartArea").transform());
    EXPECT_FLOAT_EQ(area.rect().width, 2350.0f);
    // Going back checks that the width shrinks again and does not stay at the widest screen seen.
    engine::Screen::SetSize(1920, 1080);
    RunFrames(1);
    EXPECT_EQ(chart().VIEWPORT_WITDH, 2235);
    EXPECT_EQ(chart().clearTexture->width(), 268);
}

}  // namespace
}  // namespace tarnwick
