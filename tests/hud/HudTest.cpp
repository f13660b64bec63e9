// The HUD's texts and vaccine bar from the session, the warning panels' danger zones and the
// blinking they start, the blinking canvas, the scrolling counter, and the choice of patients
// panel with its peak day.

#include "HudFixture.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "screens/Hud.h"
#include "screens/MoneyPanel.h"
#include "screens/PatientsPanelSelector.h"
#include "screens/ScrollingNumberText.h"
#include "screens/UIBlinkCanvas.h"
#include "screens/UIBlinkText.h"
#include "screens/VaccineBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

// Attributes such as "Money/Value" or "Fill/End" are paths from the object that carries the
// component, so renaming an object here means changing every path to it, including those in the
// tests. Fill scales about its left edge (pivot x of 0) and End is anchored to its right edge.
// Edge is a sibling of Fill, not a child, so the fill's scale does not squash it.
const std::string HUD_XML = R"(
<object name="Hud">
  <RectTransform size="1920,180"/>
  <Hud vaccineBar="Vaccine" dayPanel="Day" moneyPanel="Money" publicOpinionPanel="Opinion"
       growthValue="Growth" moneyValue="Money/Value" dayValue="Day/Value"
       patients1Value="P1" patients2Value="P2" patients3Value="P3" patients4Value="P4"
       patients5Value="P5" publicOpinionValue="Opinion/Value" capacityValue="Capacity"/>
  <object name="Day"><object name="Value"><RectTransform/><Text/></object></object>
  <object name="Money">
    <MoneyPanel moneyText="Value" uiBlinkText="Value"/>
    <object name="Value"><RectTransform/><Text/><UIBlinkText blinkingRate="0.5"/></object>
  </object>
  <object name="Opinion"><object name="Value"><RectTransform/><Text/></object></object>
  <object name="Growth"><RectTransform/><Text/></object>
  <object name="Capacity"><RectTransform/><Text/></object>
  <object name="P1"><RectTransform/><Text/></object>
  <object name="P2"><RectTransform/><Text/></object>
  <object name="P3"><RectTransform/><Text/></object>
  <object name="P4"><RectTransform/><Text/></object>
  <object name="P5"><RectTransform/><Text/></object>
  <object name="Vaccine">
    <RectTransform anchorMin="0,0" anchorMax="0,0" pivot="0,0" anchoredPosition="100,0"
                   size="1000,40"/>
    <VaccineBar barTransform="Fill" barSpriteCanvas="Fill" rightBorderPivotTransform="Fill/End"
                diagonalBorderSpriteTransform="Edge"/>
    <object name="Fill">
      <RectTransform anchorMin="0,0" anchorMax="1,1" pivot="0,0.5" size="0,0"/>
      <Canvas/>
      <object name="End"><RectTransform anchorMin="1,0.5" anchorMax="1,0.5" size="0,0"/></object>
    </object>
    <object name="Edge"><RectTransform size="20,40"/></object>
  </object>
</object>)";

class HudTest : public testing::HudFixture {
protected:
    // Must run before TextAt, which dereferences root. The tree is already awake on return, so
    // tests may use Hud::instance() at once, without running a frame.
    engine::GameObject& BuildHud() {
        root = &Build(HUD_XML);
        return *root;
    }
    // A path without a Text makes Get throw std::logic_error, so a mistyped path fails the test
    // rather than reading as an empty string.
    std::string TextAt(const std::string& path) { return Get<engine::Text>(*root, path).text(); }

    // Borrowed from the scene. It stays null in the tests that build a panel of their own.
    engine::GameObject* root = nullptr;
};

TEST_F(HudTest, DayValuesShowTheSessionWithSignsAndPercent) {
    BuildHud();
    // The reference points into the profile's own session, so later edits reach the HUD. It
    // dangles as soon as StartSession is called again or the session is reset.
    GameSession& session = StartSession(4, {100, 120, 150, 140}, 900, -3);
    // Zero and negative values replace the fixture's 60 and 500, to show that zero is still
    // printed with its percent sign and that a debt keeps its minus.
    session.publicOpinion = 0;
    session.money = -20;
    Hud::instance()->UpdateDayValues();
    EXPECT_EQ(TextAt("Growth"), "-3%");
    EXPECT_EQ(TextAt("Opinion/Value"), "0%");
    EXPECT_EQ(TextAt("Money/Value"), "-20");
    EXPECT_EQ(TextAt("Day/Value"), "4");
    EXPECT_EQ(TextAt("Capacity"), "900");
    // Day 4 reads history entry 3, which is 140, not the peak of 150. All five texts receive the
    // same count.
    for (const char* panel : {"P1", "P2", "P3", "P4", "P5"}) {
        EXPECT_EQ(TextAt(panel), "140") << panel;
    }
}

TEST_F(HudTest, SuggestionOptionsLeaveTheDayAndDayZeroShowsTheTutorialCount) {
    BuildHud();
    StartSession(4, {100, 120, 150, 140}, 900, 5);
    Hud::instance()->Setup();
    // Replaces the day 4 game without another Setup. UpdateSuggestionOptions rewrites the patients
    // but not the day, so "4" remains. Day 0 has no history entry of its own (day - 1 would be
    // -1), and the count shown is initialTutorialPatients, 77, not the history's 100.
    StartSession(0, {100}, 900, 5);
    Hud::instance()->UpdateSuggestionOptions();
    EXPECT_EQ(TextAt("Day/Value"), "4");
    EXPECT_EQ(TextAt("P3"), "77");
}

TEST_F(HudTest, VaccineBarScalesTheFillAndTheEdgeFollows) {
    BuildHud();
    RunFrames(1);
    // Ending on 0 after 100 also checks that the bar shrinks back and the edge returns to its left
    // end.
    for (const int development : {45, 100, 0}) {
        GameSession& session = StartSession(2, {100, 110}, 900, 5);
        session.vaccineDevelopment = development;
        Hud::instance()->UpdateDayValues();
        // Development is a percentage. At 45 the fill's scale is 0.45 and the edge stands 100 +
        // 450 = 550 from the HUD's left side. The 960 subtracted below is half the HUD's width of
        // 1920, which leads from its centre to that side.
        const float expected = static_cast<float>(development) / 100.0f;
        EXPECT_FLOAT_EQ(root->Find("Vaccine/Fill")->transform().localScale().x, expected);
        // The bar starts at x = 100 of the HUD and is 1000 wide.
        EXPECT_NEAR(root->Find("Vaccine/Edge")->transform().position().x,
                    root->transform().position().x - 960.0f + 100.0f + 1000.0f * expected, 1e-3)
            << development;
    }
}

// One amount of money on either side of moneyWarningThreshold, which is 100 in HUD_CONTENT, and
// whether it should start the blinking.
struct MoneyCase {
    std::int32_t money;
    bool blinking;
};

// Lets GoogleTest print the amount in failure messages.
std::ostream& operator<<(std::ostream& out, const MoneyCase& c) {
    return out << "money " << c.money;
}

class MoneyWarningTest : public HudTest, public ::testing::WithParamInterface<MoneyCase> {};

// The panel watches the session every frame, so the test only changes the money and counts frames.
// A half-period at blinkingRate 0.5 is 30 frames.
TEST_P(MoneyWarningTest, BlinksBelowTheThresholdAfterAFullHalfPeriod) {
    BuildHud();
    GameSession& session = StartSession(2, {100, 110}, 900, 5);
    const auto& text = Get<engine::Text>(*root, "Money/Value");
    const auto& blink = Get<UIBlinkText>(*root, "Money/Value");
    session.money = 500;
    RunFrames(2);
    // Two thirds of a half-period in the zone, then out, then in again: the timer starts over.
    session.money = GetParam().money;
    // Stops 10 frames short of the half-period, so the blinking has not yet hidden the value when
    // the money recovers.
    RunFrames(20);
    session.money = 500;
    // A single frame outside the zone is enough to switch the blinking off.
    RunFrames(1);
    ASSERT_FALSE(blink.enabled());
    session.money = GetParam().money;
    // 28 frames after re-entry the value must still be shown. Had the earlier 20 frames been
    // carried over, it would have vanished after 10.
    RunFrames(28);
    EXPECT_EQ(blink.enabled(), GetParam().blinking);
    EXPECT_TRUE(text.enabled());
    // Now 32 frames in, just past the half-period, so a blinking value is hidden and a steady one
    // is still shown.
    RunFrames(4);
    EXPECT_EQ(text.enabled(), !GetParam().blinking);
}

// The comparison is strict: exactly 100 does not warn, 99 does.
INSTANTIATE_TEST_SUITE_P(Threshold, MoneyWarningTest,
                         ::testing::Values(MoneyCase{100, false}, MoneyCase{99, true}));

TEST_F(HudTest, LeavingTheDangerZoneStopsTheBlinkingWithTheValueShown) {
    BuildHud();
    GameSession& session = StartSession(2, {100, 110}, 900, 5);
    session.money = 10;
    const auto& text = Get<engine::Text>(*root, "Money/Value");
    // Five frames past the half-period, so the value is hidden. The assertion below makes sure of
    // it, as otherwise finding the value shown later would prove nothing.
    RunFrames(35);
    ASSERT_FALSE(text.enabled());
    session.money = 500;
    RunFrames(1);
    EXPECT_TRUE(text.enabled());
    EXPECT_FALSE(Get<UIBlinkText>(*root, "Money/Value").enabled());
    // Without a session the panel keeps its last state.
    session.money = 10;
    // No frame has run since the money fell to 10, so the panel last saw 500 and must stay quiet.
    // The session reference is dead from here on.
    manager->localPlayer->gameSession.reset();
    RunFrames(40);
    EXPECT_FALSE(Get<UIBlinkText>(*root, "Money/Value").enabled());
}

TEST_F(HudTest, AValuePulsingInColourStaysShownOnEveryFrameAndGetsItsColourBack) {
    // With a blinkingColor set, the component blends the text's colour instead of toggling its
    // visibility. Only the money panel is built, so root stays null and TextAt cannot be used.
    engine::GameObject& panel = Build(R"(
        <object name="Money">
          <MoneyPanel moneyText="Value" uiBlinkText="Value"/>
          <object name="Value"><RectTransform/><Text color="#1d2b53"/>
            <UIBlinkText blinkingRate="0.1" blinkingColor="#b0282d"/></object>
        </object>)");
    GameSession& session = StartSession(2, {100, 110}, 900, 5);
    session.money = 10;
    const auto& text = Get<engine::Text>(panel, "Value");
    const auto& blink = Get<UIBlinkText>(panel, "Value");
    // Must equal the color attribute in the template above.
    const engine::Color own = engine::Color::FromBytes(0x1d, 0x2b, 0x53);
    // Each extreme starts at the opposite end of the 0 to 1 range, so the first sample replaces
    // it.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        ASSERT_TRUE(text.enabled()) << frame;
        ASSERT_FLOAT_EQ(text.color().a, 1.0f) << frame;
        lowest = std::min(lowest, blink.PulseLevel());
        highest = std::max(highest, blink.PulseLevel());
    }
    EXPECT_LT(lowest, 0.1f) << "the pulse comes back to the text's own colour";
    EXPECT_GT(highest, 0.9f) << "and reaches the warning colour";
    // Leaves the zone only when the colour is at least half-way to the warning colour. Near level
    // 0 the text would look restored even if nothing had restored it.
    while (blink.PulseLevel() < 0.5f) {
        RunFrames(1);
    }
    EXPECT_NE(text.color(), own);
    session.money = 500;
    // One frame must bring back the exact original colour, not the blend it had reached.
    RunFrames(1);
    EXPECT_TRUE(text.enabled());
    EXPECT_EQ(text.color(), own);
}

// Unlike the value texts, this canvas blinks by itself for blinkingDuration: 0.5 seconds, or 30
// frames, in half-periods of 6.
TEST_F(HudTest, BlinkingCanvasEndsShownAndResetStartsAgain) {
    engine::GameObject& panel = Build(R"(
        <object name="Panel"><RectTransform/><Canvas/>
          <UIBlinkCanvas blinkingRate="0.1" blinkingDuration="0.5"/></object>)");
    const auto& canvas = Get<engine::Canvas>(panel);
    int hidden = 0;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        hidden += canvas.enabled() ? 0 : 1;
    }
    // About half of the 30 blinking frames are hidden ones. The bound of 10 leaves room for
    // rounding at the frame boundaries.
    EXPECT_GT(hidden, 10);
    EXPECT_TRUE(canvas.enabled());
    // Another half second shows that the blinking has ended for good and was not caught in a
    // visible phase.
    RunFrames(30);
    EXPECT_TRUE(canvas.enabled());
    Get<UIBlinkCanvas>(panel).Reset();
    // Eight frames after the reset fall in the second half-period (frames 6 to 12), the first
    // hidden one.
    RunFrames(8);
    EXPECT_FALSE(canvas.enabled());
}

TEST_F(HudTest, ScrollingNumberEndsOnTheTargetWithAShorterLastStep) {
    engine::GameObject& counter = Build(R"(
        <object name="Counter"><RectTransform/><Text/>
          <ScrollingNumberText scrollingText="." scrollingTime="1" stepValue="2.5" suffix="%"/>
        </object>)");
    auto& scrolling = Get<ScrollingNumberText>(counter);
    const auto& text = Get<engine::Text>(counter);
    RunFrames(1);
    // Takes effect at once, without scrolling or a frame, and fixes the starting point for the
    // steps below.
    scrolling.ForceTextValue(1.0f);
    EXPECT_EQ(text.text(), "1%");
    scrolling.SetTargetValue(7.0f);
    std::vector<std::string> shown;
    // The frame limit ends the loop if the target is never reached. Exact float comparison works
    // because the last step lands on the target itself.
    for (int frame = 0; frame < 120 && scrolling.currentValue != 7.0f; ++frame) {
        RunFrames(1);
        // Records a text only when it changes, so the starting "1%" is the first entry.
        if (shown.empty() || shown.back() != text.text()) {
            shown.push_back(text.text());
        }
    }
    // From 1 in steps of 2.5 come 3.5 and 6. The next would be 8.5, past the target, so the last
    // step is cut to 1. Whole numbers are printed without decimals.
    EXPECT_EQ(shown, (std::vector<std::string>{"1%", "3.5%", "6%", "7%"}));
}

struct PanelCase {
    // Becomes part of the generated test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    // A negative day means that no session is started at all.
    std::int32_t day;
    std::vector<std::int32_t> patients;
    std::int32_t capacity;
    std::int32_t growthRate;
    std::int32_t initialPeriod;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const PanelCase& c) {
    return out << c.name;
}

class PanelChoiceTest : public HudTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelChoiceTest, FollowsTheStateOfTheEpidemic) {
    const PanelCase& c = GetParam();
    engine::GameObject& panels = Build(R"(
        <object name="Panels">
          <PatientsPanelSelector patientsOverflow="Overflow" patientsStraight="Straight"
                                 patientsBelowRight="BelowRight" patientsAbove="Above"
                                 patientsAboveRight="AboveRight" peakGrowthThreshold="3"/>
          <object name="Overflow"/><object name="Straight"/><object name="BelowRight"/>
          <object name="Above"/><object name="AboveRight"/>
        </object>)");
    auto& selector = Get<PatientsPanelSelector>(panels);
    // Set on the component after building, so each case can place its day inside or outside the
    // early period.
    selector.initialPeriod = c.initialPeriod;
    if (c.day >= 0) {
        StartSession(c.day, c.patients, c.capacity, c.growthRate);
    }
    // Called directly, without running a frame, so the choice depends only on the session and the
    // selector's settings.
    const engine::GameObject* chosen = selector.SelectPanel();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->name(), c.expected);
}

// Overflow wins first, and needs more patients than beds: 400 against 399, but not 400 against
// 400. Next, a day below initialPeriod gives Straight. After that the peak decides: with 100, 120,
// 150, 140 it is passed, so growth 5 gives Above and -5 AboveRight. If today is the highest,
// growth 5 gives BelowRight, while -2, under the threshold of 3, gives AboveRight.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelChoiceTest,
    ::testing::Values(
        PanelCase{"NoGame", -1, {}, 0, 0, 5, "Straight"},
        PanelCase{"EarlyDaysEvenWithLargeGrowth", 4, {100, 150, 250, 400}, 1000, 40, 5, "Straight"},
        PanelCase{"OverflowBeforeAll", 4, {100, 150, 250, 400}, 399, 40, 5, "Overflow"},
        PanelCase{"PatientsEqualToCapacityDoNotOverflow", 2, {100, 400}, 400, 1, 5, "Straight"},
        PanelCase{"FallingAfterThePeak", 4, {100, 120, 150, 140}, 1000, -5, 4, "AboveRight"},
        PanelCase{"RisingAgainAfterThePeak", 4, {100, 120, 150, 140}, 1000, 5, 4, "Above"},
        PanelCase{"EqualMaximaCountAsPassed", 3, {100, 150, 150}, 1000, 5, 3, "Above"},
        PanelCase{"TodayIsTheHighest", 3, {100, 120, 150}, 1000, 5, 3, "BelowRight"},
        PanelCase{"CloseToAPeak", 3, {100, 120, 150}, 1000, -2, 3, "AboveRight"},
        PanelCase{"LastDaysWhateverTheGrowth", 101, std::vector<std::int32_t>(101, 100), 1000, 1, 5,
                  "Above"}),
    [](const ::testing::TestParamInfo<PanelCase>& param) { return param.param.name; });

// The result is a zero-based index, while the second argument counts how many entries are looked
// at.
TEST(PeakDayTest, EarliestLargestOfTheDaysSoFar) {
    const std::vector<std::int32_t> patients{100, 120, 150, 140, 150, 900};
    EXPECT_EQ(PatientsPanelSelector::FindPeakDay(patients, 1), 0);
    // Entries after the given day are ignored, however large.
    EXPECT_EQ(PatientsPanelSelector::FindPeakDay({50, 900}, 1), 0);
    EXPECT_EQ(PatientsPanelSelector::FindPeakDay(patients, 4), 2);
    // Entry 4 ties with entry 2 at 150, and the earlier one is kept.
    EXPECT_EQ(PatientsPanelSelector::FindPeakDay(patients, 5), 2);
    EXPECT_EQ(PatientsPanelSelector::FindPeakDay(patients, 6), 5);
    // A day beyond the history is limited to its six entries.
    EXPECT_EQ(PatientsPanelSelector::FindPeakDay(patients, 60), 5);
}

TEST_F(HudTest, HidingMovesEveryPanelOutOfSightWithoutDeactivating) {
    engine::GameObject& panels = Build(R"(
        <object name="Panels">
          <PatientsPanelSelector patientsOverflow="Overflow" patientsStraight="Straight"
                                 patientsBelowRight="BelowRight" patientsAbove="Above"
                                 patientsAboveRight="AboveRight"/>
          <object name="Overflow"/><object name="Straight"/><object name="BelowRight"/>
          <object name="Above"/><object name="AboveRight"/>
        </object>)");
    Get<PatientsPanelSelector>(panels).HidePanels();
    for (const char* name : {"Overflow", "Straight", "BelowRight", "Above", "AboveRight"}) {
        const engine::GameObject* panel = panels.Find(name);
        // Hiding is done by local position alone, so a panel has to be moved back to be seen
        // again; activating it would change nothing.
        EXPECT_EQ(panel->transform().localPosition(), PatientsPanelSelector::invisiblePosition);
        EXPECT_TRUE(panel->activeSelf());
    }
}

}  // namespace
}  // namespace tarnwick
