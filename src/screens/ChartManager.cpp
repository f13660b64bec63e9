/*
 * Draws the patients curve from a frozen copy of the game and keeps the objects laid over it in
 * place. FreezeDrawingData takes the copy, Plot wraps it with the current sizes, and UpdateChart
 * turns it into a sprite for a given animation time while placing dots, choice markers and panels.
 * OnMonoSingletonUpdate drives that time during an animation and refits the chart when the screen
 * or the parent changes. Game changes reach the curve at the next freeze, so callers must start a
 * redraw through a method that freezes.
 */
#include "screens/ChartManager.h"

#include "content/AdvisorXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlModelManager.h"
#include "foundation/SaturatingInt32.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/ValueText.h"
#include "platform/time/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "screens/ChartChoiceMarker.h"
#include "screens/ChartChoiceTooltip.h"
#include "screens/ChartTagPlacement.h"
#include "screens/CurrentGameSession.h"
#include "screens/PatientsPanelSelector.h"
#include "screens/ScreenEntryUtils.h"
#include "screens/ViewportUtils.h"
#include "services/AudioManager.h"
#include "simulation/FutureProjector.h"
#include "simulation/GameSession.h"

#include <algorithm>

namespace tarnwick {
namespace {

// The world rectangle that holds everything `object` draws (itself included).
ChartTagPlacement::Box WorldBoxOf(const engine::GameObject& object) {
    // The first corner seeds the box; starting from a zero box would stretch the result to the
    // world origin.
    std::optional<ChartTagPlacement::Box> box;
    const auto include = [&box](const engine::RectTransform& rect) {
        for (const engine::Vector3& corner : rect.WorldCorners()) {
            if (!box) {
                box = ChartTagPlacement::Box{corner.x, corner.y, corner.x, corner.y};
            }
            box = ChartTagPlacement::Box{
                std::min(box->left, corner.x), std::min(box->bottom, corner.y),
                std::max(box->right, corner.x), std::max(box->top, corner.y)};
        }
    };
    for (const engine::Graphic* graphic : object.GetComponentsInChildren<engine::Graphic>()) {
        if (const auto* rect = dynamic_cast<const engine::RectTransform*>(&graphic->transform())) {
            include(*rect);
        }
    }
    // An object without graphics is measured by its own rectangle, and one without a RectTransform
    // yields an empty box at the origin.
    if (!box) {
        if (const auto* rect = dynamic_cast<const engine::RectTransform*>(&object.transform())) {
            include(*rect);
        }
    }
    return box.value_or(ChartTagPlacement::Box{});
}

// The advisor's accent colour from the content, ink when it names none.
engine::Color AccentColorOf(const DayChoice& choice) {
    // A choice without a suggestion, an advisor that is not found and a colour that cannot be
    // parsed all end at the ink colour below.
    const auto advisor =
        choice.suggestion != nullptr
            ? XmlModelManager::instance().FindModel<AdvisorXmlModel>(choice.suggestion->advisorId)
            : nullptr;
    if (advisor != nullptr && advisor->accentColor) {
        if (const auto color = engine::ValueText::ParseColor(*advisor->accentColor)) {
            return *color;
        }
    }
    return engine::Color::FromBytes(0x22, 0x22, 0x22);
}

}  // namespace

void ChartManager::DescribeType(engine::ComponentType& type) {
    type.Field("growthPanel", &ChartManager::growthPanel,
               "the growth panel, moved to the curve's start")
        .Field("evolutionChart", &ChartManager::evolutionChart,
               "the object whose image shows the chart")
        .Field("initialDot", &ChartManager::initialDot, "the marker of the curve's start")
        .Field("finalDot", &ChartManager::finalDot, "the marker of the curve's end")
        .Field("choiceMarkers", &ChartManager::choiceMarkers,
               "parent of the markers of the days' choices")
        .Field("tagBounds", &ChartManager::tagBounds,
               "the rectangle the patients panel never leaves")
        .Field("choiceTooltip", &ChartManager::choiceTooltip,
               "tells the choice of a marker hovered or tapped")
        .Field("normalColor", &ChartManager::normalColor,
               "prediction dots at or below the capacity line")
        .Field("overFlowColor", &ChartManager::overFlowColor,
               "prediction dots above the capacity line")
        .Field("horizonColor", &ChartManager::horizonColor,
               "the dashed mark of the forecast's horizon")
        .Field("faintForecastAlpha", &ChartManager::faintForecastAlpha,
               "opacity of the prediction dots past the horizon (0 to 1)")
        .Field("redrawChartSfx", &ChartManager::redrawChartSfx,
               "played when an animated redraw starts")
        .Field("totalAnimationTime", &ChartManager::totalAnimationTime,
               "seconds of a full animated redraw")
        .Field("dashLineSpacing", &ChartManager::dashLineSpacing,
               "chart pixels between prediction dots (more than 0)")
        .Field("dashLineDotWidth", &ChartManager::dashLineDotWidth,
               "radius of a prediction dot in chart pixels")
        .Field("rasterScale", &ChartManager::rasterScale,
               "picture pixels per chart pixel (1 or more)")
        .Method("UpdateFullChart", &ChartManager::UpdateFullChart, "draws the finished chart")
        .Method("HideChart", &ChartManager::HideChart, "draws the chart at its first instant");
}

ChartManager::ChartManager() = default;
ChartManager::~ChartManager() = default;

void ChartManager::OnMonoSingletonAwake() {
    if (rasterScale < 1) {
        engine::Log::Warning("ChartManager - rasterScale {} is less than 1; 1 is used",
                             rasterScale);
        rasterScale = 1;
    }
    // Written as a negated comparison so that a NaN spacing is reported as well. The value is left
    // unchanged, unlike rasterScale, which is corrected.
    if (!(dashLineSpacing > 0.0f)) {
        engine::Log::Warning(
            "ChartManager - dashLineSpacing {} is not positive: the prediction shows its first "
            "dot only",
            dashLineSpacing);
    }
    // The order matters: FitToScreen sets the chart's sizes, the layout brings the parent's
    // rectangle up to date, FitContainer scales to that rectangle, and the blank picture takes its
    // size from the result.
    FitToScreen();
    engine::UiSystem::Layout();
    FitContainer();
    ShowBlankPicture();
}

void ChartManager::ShowBlankPicture() {
    // PrepareBitmap leaves a fully transparent picture, so the image shows nothing until the first
    // redraw.
    PrepareBitmap(Plot());
    clearTexture->Upload();
    if (engine::GameObject* chart = evolutionChart.Get()) {
        if (auto* image = chart->GetComponent<engine::Image>()) {
            image->SetSprite(
                clearTexture->ToSprite({0.5f, 0.5f}, engine::Sprite::DEFAULT_PIXELS_PER_UNIT));
        }
    }
}

void ChartManager::OnMonoSingletonUpdate() {
    // Refitting comes first, so that a frame drawn below already uses the new sizes.
    RefitWhenScreenChanged();
    elapsedTime += engine::Time::deltaTime();
    if (!animating) {
        return;
    }
    // A frame seldom lands exactly on the end, so an overshoot is drawn at totalAnimationTime
    // itself: with a total of 2 seconds, a clock at 2.03 still draws the chart at 2. The animation
    // stops after that frame.
    if (elapsedTime > totalAnimationTime) {
        UpdateChart(totalAnimationTime);
        animating = false;
    } else {
        UpdateChart(elapsedTime);
    }
}

void ChartManager::FitToScreen() {
    fittedScreenVersion_ = engine::Screen::version();
    // Starting again from the initial width lets the chart shrink after a wide screen; without
    // this line it could only grow.
    VIEWPORT_WITDH = INITIAL_VIEWPORT_WITDH;
    const engine::GameObject* canvas =
        engine::SceneManager::HasInstance()
            ? engine::SceneManager::Instance().FindGameObject(MAIN_CANVAS_NAME)
            : nullptr;
    if (canvas == nullptr) {
        engine::Log::Warning("ChartManager - no \"{}\" to measure; the chart keeps its width",
                             MAIN_CANVAS_NAME);
    } else {
        const engine::Vector2 viewport = ViewportUtils::MeasureViewport(*canvas);
        // The chart widens just when the viewport has more room than the initial width plus both
        // margins, so the initial width is also the smallest one.
        if (viewport.x > static_cast<float>(VIEWPORT_WITDH + 2 * CHART_X_MARGIN)) {
            VIEWPORT_WITDH =
                SaturatingTruncate(viewport.x - static_cast<float>(2 * CHART_X_MARGIN));
        }
    }
    // WIDTH follows the viewport width at the fixed ratio of HEIGHT to VIEWPORT_HEIGHT, so one
    // chart pixel covers about the same number of units on each axis. The curve limits follow from
    // it: a WIDTH of 1000 gives 110 and 850.
    WIDTH = VIEWPORT_WITDH * HEIGHT / VIEWPORT_HEIGHT;
    CURVE_MIN_WIDTH = static_cast<std::int32_t>(static_cast<double>(WIDTH) * 0.11);
    CURVE_MAX_WIDTH = static_cast<std::int32_t>(static_cast<double>(WIDTH) * 0.85);
}

void ChartManager::RefitWhenScreenChanged() {
    // A new screen version changes the chart's pixel width, so the picture is drawn again at the
    // time last shown. Without a snapshot or a shown time there is nothing to redraw.
    if (engine::Screen::version() != fittedScreenVersion_) {
        FitToScreen();
        engine::UiSystem::Layout();
        FitContainer();
        if (sessionCopy && shownTime_ >= 0.0f) {
            UpdateChart(shownTime_);
        }
        return;
    }
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&transform());
    const auto* parent =
        rect != nullptr ? dynamic_cast<const engine::RectTransform*>(rect->parent()) : nullptr;
    // A parent that merely changed size needs a new scale for the container; the picture and the
    // objects on it scale along and are not redrawn.
    if (parent != nullptr && parent->rect().size() != fittedParentSize_) {
        FitContainer();
    }
}

void ChartManager::FitContainer() {
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    const auto* parent =
        rect != nullptr ? dynamic_cast<const engine::RectTransform*>(rect->parent()) : nullptr;
    if (parent == nullptr) {
        return;
    }
    // Stored before the scale is tested, so a parent without an area is not tried again each frame
    // but when its size next changes.
    fittedParentSize_ = parent->rect().size();
    const engine::Vector2 chartSize{static_cast<float>(VIEWPORT_WITDH),
                                    GetChartUnitsPerPixel() * static_cast<float>(HEIGHT)};
    // The smaller ratio fits the whole chart inside the parent. A chart of 800 by 400 in a parent
    // of 1000 by 600 has ratios 1.25 and 1.5; at 1.25 it becomes 1000 by 500, placed at (0, 50) to
    // be centred.
    const float scale =
        std::min(fittedParentSize_.x / chartSize.x, fittedParentSize_.y / chartSize.y);
    if (!(scale > 0.0f)) {
        return;
    }
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    // The pivot in the lower left corner makes it the local origin, which WorldPoint relies on
    // when it measures heights up from the bottom.
    rect->SetPivot({0.0f, 0.0f});
    rect->SetSizeDelta(chartSize);
    rect->SetLocalScale({scale, scale, 1.0f});
    rect->SetAnchoredPosition({(fittedParentSize_.x - chartSize.x * scale) / 2.0f,
                               (fittedParentSize_.y - chartSize.y * scale) / 2.0f});
}

// Gives -1 without a running game, so RestartChartAnimation then asks for day 0.
std::int32_t ChartManager::CurrentDay() const {
    const GameSession* session = CurrentGameSession();
    return session != nullptr ? session->day : -1;
}

// Shows the finished chart for the current day and keeps the prediction setting as it was, whereas
// ShowWholeGame turns the forecast off.
void ChartManager::FirstDraw() {
    FreezeDrawingData(CurrentDay());
    UpdateChart(totalAnimationTime);
}

void ChartManager::ShowWholeGame() {
    prediction = false;
    // A running animation must end here, or the next frame would replace the finished chart with
    // an earlier instant.
    animating = false;
    FreezeDrawingData(CurrentDay());
    UpdateChart(totalAnimationTime);
}

// Draws up to the coming day: with the session on day 4 the chart runs to 5, while
// RestartCurrentDayChartAnimation stays at 4.
void ChartManager::RestartChartAnimation(bool drawPrediction) {
    RestartChartAnimationOnDay(CurrentDay() + 1, drawPrediction);
}

void ChartManager::RestartCurrentDayChartAnimation(bool drawPrediction) {
    RestartChartAnimationOnDay(CurrentDay(), drawPrediction);
}

// Sets up an animation without drawing; the first frame comes from the next OnMonoSingletonUpdate.
// The patients panel is hidden meanwhile, because its place is the curve's end, which the new
// animation has yet to reach.
void ChartManager::RestartChartAnimationOnDay(std::int32_t day, bool drawPrediction) {
    prediction = drawPrediction;
    animating = true;
    elapsedTime = 0.0f;
    FreezeDrawingData(day);
    HidePatientsIndicator();
    if (AudioManager* audio = AudioManager::instance()) {
        audio->PlayOneShot(redrawChartSfx, EAudioChannelType::Sfx);
    }
}

void ChartManager::FreezeDrawingData(std::int32_t lastDay) {
    // The count is part of what DrawPicture compares, so a new snapshot starts a fresh picture
    // even when the day and the settings are the same.
    ++freezes_;
    dayToDrawTo = lastDay;
    PointProjectorAtProfile();
    const GameSession* session = CurrentGameSession();
    if (session == nullptr) {
        // Dropping the old copy keeps a finished game from being drawn on after its session is
        // gone.
        sessionCopy.reset();
        return;
    }
    // Fields are copied one by one, so a session field that the plot or the projector comes to
    // need has to be added here as well, or it keeps its default in the snapshot.
    auto copy = std::make_unique<GameSession>();
    // The snapshot stands on the last day drawn: after the night that is the coming day, whose
    // patients the night has just written, so that the forecast starts from them.
    copy->maxDays = session->maxDays;
    copy->day = lastDay;
    copy->patients = session->patients;
    copy->growthRate = session->growthRate;
    copy->capacity = session->capacity;
    copy->vaccineDevelopment = session->vaccineDevelopment;
    copy->money = session->money;
    copy->publicOpinion = session->publicOpinion;
    copy->patientsGrowthRemainder = session->patientsGrowthRemainder;
    copy->gamePhaseId = session->gamePhaseId;
    // PlaceChoiceMarkers reads the choices from the snapshot, so the markers match the frozen
    // curve and not the live game.
    copy->dayChoices = session->dayChoices;
    sessionCopy = std::move(copy);
}

// The projector reads the history length of the profile's game while it predicts from the
// snapshot; it is told the profile here, where the chart reads the live game, so that answering
// a query never writes to it.
void ChartManager::PointProjectorAtProfile() {
    if (FutureProjector* projector = FutureProjector::instance()) {
        projector->runningGameSession = CurrentGameSession();
    }
}

// These settings also serve as part of the key in DrawPicture: a changed colour, size or spacing
// makes the next redraw start over.
ChartPlot::Settings ChartManager::PlotSettings() const {
    return {.width = WIDTH,
            .curveMinWidth = CURVE_MIN_WIDTH,
            .curveMaxWidth = CURVE_MAX_WIDTH,
            .totalAnimationTime = totalAnimationTime,
            .rasterScale = rasterScale,
            .dashLineSpacing = dashLineSpacing,
            .dashLineDotWidth = dashLineDotWidth,
            .normalColor = normalColor,
            .overFlowColor = overFlowColor,
            .horizonColor = horizonColor,
            .faintForecastAlpha = faintForecastAlpha};
}

// Builds a new plot for each use from the snapshot and the present sizes. It is given a bare
// pointer to sessionCopy, so a plot must not be kept across a FreezeDrawingData, which replaces
// the copy. The length of the game comes from the live session, or from DEFAULT_MAX_DAYS without
// one.
ChartPlot ChartManager::Plot() const {
    const GameSession* live = CurrentGameSession();
    return ChartPlot(PlotSettings(), sessionCopy.get(), dayToDrawTo,
                     live != nullptr ? live->maxDays : DEFAULT_MAX_DAYS,
                     FutureProjector::instance());
}

void ChartManager::UpdateChart(float animationTime) {
    // The sprite is made even when there is no image to show it, because making it also places the
    // dots, markers and panels.
    std::shared_ptr<const engine::Sprite> sprite = CreateChartSprite(animationTime);
    shownTime_ = animationTime;
    if (engine::GameObject* chart = evolutionChart.Get()) {
        if (auto* image = chart->GetComponent<engine::Image>()) {
            image->SetSprite(std::move(sprite));
        }
    }
}

void ChartManager::UpdateFullChart() {
    UpdateChart(totalAnimationTime);
}

void ChartManager::HideChart() {
    UpdateChart(0.0f);
}

// Answers from the snapshot, so the warning changes together with the curve and not while the
// day's values are still moving. The capacity query below works the same way.
bool ChartManager::IsGrowthRateInWarningZone() const {
    return Plot().IsGrowthRateInWarningZone();
}

bool ChartManager::IsCapacityInWarningZone() const {
    return Plot().IsCapacityInWarningZone();
}

void ChartManager::HidePatientsIndicator() {
    if (PatientsPanelSelector* selector = PatientsPanelSelector::instance()) {
        selector->HidePanels();
    }
}

void ChartManager::ShowPatientsIndicator() {
    PlacePatientsIndicator(Plot());
}

void ChartManager::PlacePatientsIndicator(const ChartPlot& plot) {
    PatientsPanelSelector* selector = PatientsPanelSelector::instance();
    if (selector == nullptr) {
        return;
    }
    selector->HidePanels();
    engine::GameObject* preferred = selector->SelectPanel();
    if (preferred == nullptr) {
        return;
    }
    const ChartPlot::Point end = plot.CurveEnd();
    const engine::GameObject* bounds = tagBounds.Get();
    // Without bounds there is nothing to choose by, so the preferred panel goes straight to the
    // curve's end.
    if (bounds == nullptr) {
        PlaceOnChart(*preferred, end);
        return;
    }
    const std::vector<engine::GameObject*> candidates = selector->CandidatePanels(preferred);
    std::vector<ChartTagPlacement::Box> boxes;
    for (engine::GameObject* candidate : candidates) {
        // Candidates are moved to the curve's end before they are measured, because their boxes
        // are world rectangles. Boxes and candidates share their order, so the chosen index is
        // valid for both lists.
        PlaceOnChart(*candidate, end);
        boxes.push_back(WorldBoxOf(*candidate));
    }
    // The start dot and the growth panel count as obstacles just while they are active; a hidden
    // one takes no room.
    std::vector<ChartTagPlacement::Box> keepClearBoxes;
    if (const engine::GameObject* dot = initialDot.Get(); dot != nullptr && dot->activeSelf()) {
        keepClearBoxes.push_back(WorldBoxOf(*dot));
    }
    if (const engine::GameObject* growth = growthPanel.Get();
        growth != nullptr && growth->activeInHierarchy()) {
        keepClearBoxes.push_back(WorldBoxOf(*growth));
    }
    const ChartTagPlacement::Choice choice = ChartTagPlacement::Choose(
        boxes, WorldBoxOf(*bounds), PointsToKeepClear(plot), keepClearBoxes);
    selector->HidePanels();
    engine::GameObject& panel = *candidates[choice.candidate];
    PlaceOnChart(panel, end);
    const engine::Vector3 position = panel.transform().position();
    // The shift was worked out between world rectangles, so it is added to the world position and
    // not to the local one set by PlaceOnChart.
    panel.transform().SetPosition(
        {position.x + choice.shift.x, position.y + choice.shift.y, position.z});
}

// Collects the world points the panel should not cover. With 5 as the day to draw to, the real
// curve gives days -1 to 3, leaving out its end at day 4, and a shown forecast gives days 5 up to
// the one before the game's length.
std::vector<engine::Vector2> ChartManager::PointsToKeepClear(const ChartPlot& plot) const {
    std::vector<engine::Vector2> points;
    const std::int32_t lastDay = plot.GetDayToDrawTo() - 1;
    // The real curve up to the day before its end: the panel's pointer touches the end.
    for (std::int32_t day = -1; day < lastDay; ++day) {
        points.push_back(
            WorldPoint({plot.GetXForDay(day), plot.GetYForPatients(plot.GetPatients(day))}));
    }
    if (prediction) {
        for (std::int32_t day = plot.GetDayToDrawTo(); day < plot.GetMaxDays(); ++day) {
            const engine::Vector2 point = plot.GetPredictionPoint(day);
            if (point.y >= 0.0f) {  // above the top edge nothing shows
                points.push_back(
                    WorldPoint({SaturatingTruncate(point.x), SaturatingTruncate(point.y)}));
            }
        }
    }
    return points;
}

// Chart pixels count rows down from the top, while local units count up from the bottom, hence
// HEIGHT - y. With a HEIGHT of 400 and 2 units per pixel, the point (10, 100) becomes (20, 600)
// before the transform is applied.
engine::Vector2 ChartManager::WorldPoint(ChartPlot::Point point) const {
    const float unitsPerPixel = GetChartUnitsPerPixel();
    const engine::Vector3 world =
        transform().TransformPoint({unitsPerPixel * static_cast<float>(point.x),
                                    unitsPerPixel * static_cast<float>(HEIGHT - point.y), 0.0f});
    return {world.x, world.y};
}

// This and the queries after it ask a plot built from the snapshot, so their answers agree with
// the picture as long as the sizes and the snapshot stay the same.
std::int32_t ChartManager::GetDayToDrawTo() const {
    return Plot().GetDayToDrawTo();
}

std::int32_t ChartManager::GetMaxDays() const {
    return Plot().GetMaxDays();
}

std::int32_t ChartManager::GetPatients(std::int32_t day) const {
    return Plot().GetPatients(day);
}

std::int32_t ChartManager::GetXForDay(std::int32_t day) const {
    return Plot().GetXForDay(day);
}

std::int32_t ChartManager::GetYForPatients(std::int32_t patients) const {
    return Plot().GetYForPatients(patients);
}

float ChartManager::GetSegmentsAnimationTime() const {
    return Plot().GetSegmentsAnimationTime();
}

// Both sides are converted before dividing, so a fraction is kept: a viewport width of 1500 over a
// WIDTH of 1000 gives 1.5. The same factor serves both axes.
float ChartManager::GetChartUnitsPerPixel() const {
    return static_cast<float>(VIEWPORT_WITDH) / static_cast<float>(WIDTH);
}

// Makes one frame from a single plot, so that the picture and the objects over it share the same
// scales. The upload has to follow the drawing, since the pixels are changed in the bitmap first.
std::shared_ptr<const engine::Sprite> ChartManager::CreateChartSprite(float animationTime) {
    const ChartPlot plot = Plot();
    DAY_WIDTH_INCREMENT = plot.GetDayWidthIncrement();
    DrawPicture(plot, animationTime);
    PlaceDots(plot, animationTime);
    PlaceChoiceMarkers(plot, animationTime);
    PlaceGrowthPanel(plot);
    // The same strict test as for the final dot, so the panel is not placed before the curve has
    // reached its end.
    if (plot.GetSegmentsAnimationTime() < animationTime) {
        PlacePatientsIndicator(plot);
    }
    clearTexture->Upload();
    // The density grows with rasterScale, so a finer picture keeps its size: at 2 there are twice
    // as many pixels per side and twice as many per unit.
    return clearTexture->ToSprite(
        {0.5f, 0.5f}, engine::Sprite::DEFAULT_PIXELS_PER_UNIT * static_cast<float>(rasterScale));
}

// Continues the last picture where it can instead of drawing it again. That needs the same
// settings, snapshot, days and forecast flag, and a time that has not gone back, since drawn
// pixels cannot be taken away one by one. progress_ carries the state from step to step.
void ChartManager::DrawPicture(const ChartPlot& plot, float animationTime) {
    const DrawnPicture wanted{PlotSettings(), freezes_, plot.GetDayToDrawTo(), plot.GetMaxDays(),
                              prediction};
    const bool later = drawn_ == wanted && clearTexture && animationTime >= drawnTime_;
    // The step itself may also refuse to continue by returning false; both cases clear the bitmap
    // and the progress and draw from the start up to this time.
    if (!later || !plot.DrawAnimationStep(*clearTexture, animationTime, prediction, progress_)) {
        PrepareBitmap(plot);
        progress_ = {};
        plot.DrawAnimationStep(*clearTexture, animationTime, prediction, progress_);
    }
    drawn_ = wanted;
    drawnTime_ = animationTime;
}

void ChartManager::PrepareBitmap(const ChartPlot& plot) {
    const int width = plot.PictureWidth();
    const int height = plot.PictureHeight();
    // A bitmap of the right size is cleared and reused, which spares an allocation at each fresh
    // start; a new size needs a new bitmap.
    if (clearTexture && clearTexture->width() == width && clearTexture->height() == height) {
        clearTexture->Clear(engine::Color::Clear());
        return;
    }
    clearTexture = std::make_shared<engine::Bitmap>(width, height, engine::Color::Clear());
}

engine::Bitmap& ChartManager::Picture() {
    if (!clearTexture) {
        PrepareBitmap(Plot());
    }
    drawn_.reset();  // drawn on from outside: the next redraw starts afresh
    return *clearTexture;
}

// This and the other drawing methods that use Picture add to the bitmap as it stands and do not
// upload it. What they add lasts until the next redraw, which clears it.
void ChartManager::DrawDaySegments(float animationTime) {
    Plot().DrawDaySegments(Picture(), animationTime);
}

void ChartManager::DrawOneDay(std::int32_t day) {
    Plot().DrawOneDay(Picture(), day);
}

void ChartManager::DrawOnePartialDay(std::int32_t day, float proportion) {
    Plot().DrawOnePartialDay(Picture(), day, proportion);
}

void ChartManager::PlaceDots(const ChartPlot& plot, float animationTime) {
    if (engine::GameObject* dot = initialDot.Get()) {
        PlaceOnChart(*dot, plot.CurveStart());
        dot->SetActive(true);
    }
    if (engine::GameObject* dot = finalDot.Get()) {
        // The end dot waits until the real curve is complete; at exactly the segments' time it is
        // still hidden.
        if (animationTime > plot.GetSegmentsAnimationTime()) {
            PlaceOnChart(*dot, plot.CurveEnd());
            dot->SetActive(true);
        } else {
            dot->SetActive(false);
        }
    }
}

void ChartManager::PlaceChoiceMarkers(const ChartPlot& plot, float animationTime) {
    engine::GameObject* parent = choiceMarkers.Get();
    if (parent == nullptr) {
        return;
    }
    // Counts the markers in use and is also the index of the next one, so days that are skipped
    // leave no gaps in the list.
    std::size_t shown = 0;
    if (sessionCopy) {
        for (const DayChoice& choice : sessionCopy->dayChoices) {
            // Choices are numbered one ahead of the chart's days: the choice of day 3 sits on the
            // curve at chart day 2.
            const std::int32_t chartDay = choice.day - 1;
            if (!plot.IsChartDayDrawn(chartDay, animationTime)) {
                continue;
            }
            ChartChoiceMarker* marker = MarkerAt(shown);
            if (marker == nullptr) {
                // Without a marker here the later choices are given up too, since they would ask
                // for the same index again.
                break;
            }
            marker->SetChoice(choice, AccentColorOf(choice), choiceTooltip.Get());
            // Neighbouring days' markers share the width between them for their taps.
            if (auto* rect = dynamic_cast<engine::RectTransform*>(&marker->transform())) {
                // The tap area is as wide as one day on the chart but not narrower than
                // MIN_MARKER_TAP_WIDTH: 20 pixels per day at 2 units each give 40 units, unless
                // the minimum is larger. The height is kept.
                rect->SetSizeDelta({std::max(plot.GetDayWidthIncrement() * GetChartUnitsPerPixel(),
                                             MIN_MARKER_TAP_WIDTH),
                                    rect->sizeDelta().y});
            }
            PlaceOnChart(marker->gameObject(), {plot.GetXForDay(chartDay),
                                                plot.GetYForPatients(plot.GetPatients(chartDay))});
            marker->gameObject().SetActive(true);
            ++shown;
        }
    }
    // Markers beyond those in use are hidden but kept for later frames. A tooltip telling one of
    // them is closed first, so it does not stay up beside a marker that is no longer there.
    // Without a snapshot this covers the whole list.
    for (std::size_t index = shown; index < markers_.size(); ++index) {
        if (ChartChoiceMarker* marker = markers_[index].Get()) {
            if (ChartChoiceTooltip* tooltip = choiceTooltip.Get()) {
                tooltip->HideFor(*marker);
            }
            marker->gameObject().SetActive(false);
        }
    }
}

// Returns the marker at this index, spawning new ones until the list is long enough. choiceMarkers
// must be set, which the caller has tested. A failed spawn adds nothing to the list, so a later
// call tries again.
ChartChoiceMarker* ChartManager::MarkerAt(std::size_t index) {
    while (markers_.size() <= index) {
        engine::GameObject* object =
            SpawnEntryUnder(ChartChoiceMarker::TEMPLATE_PATH, choiceMarkers->transform());
        ChartChoiceMarker* marker =
            object != nullptr ? object->GetComponent<ChartChoiceMarker>() : nullptr;
        if (marker == nullptr) {
            return nullptr;
        }
        // Sets the scale to 1 so that the marker's size comes from its own rectangle and its
        // parents alone.
        object->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        markers_.emplace_back(marker);
    }
    return markers_[index].Get();
}

void ChartManager::PlaceGrowthPanel(const ChartPlot& plot) {
    if (engine::GameObject* panel = growthPanel.Get()) {
        PlaceOnChart(*panel, plot.CurveStart());
    }
}

// Uses the same flip and factor as WorldPoint, but sets the position relative to the object's
// parent. That parent therefore needs its origin in the chart's lower left corner for the object
// to meet the curve.
void ChartManager::PlaceOnChart(engine::GameObject& object, ChartPlot::Point point) const {
    const float unitsPerPixel = GetChartUnitsPerPixel();
    object.transform().SetLocalPosition({unitsPerPixel * static_cast<float>(point.x),
                                         unitsPerPixel * static_cast<float>(HEIGHT - point.y),
                                         0.0f});
}

// The forecast methods below share the bitmap with the curve, so drawing through them also makes
// DrawPicture start over next time.
void ChartManager::DrawPredictionCurve(float animationTime) {
    Plot().DrawPredictionCurve(Picture(), animationTime);
}

engine::Vector2 ChartManager::GetPredictionPoint(std::int32_t day) const {
    return Plot().GetPredictionPoint(day);
}

float ChartManager::ContinuePredictionCurve(engine::Vector2 from, engine::Vector2 to,
                                            float remainder) {
    return Plot().ContinuePredictionCurve(Picture(), from, to, remainder);
}

void ChartManager::DrawPredictionPoint(float x, float y) {
    Plot().DrawPredictionPoint(Picture(), x, y);
}

}  // namespace tarnwick
