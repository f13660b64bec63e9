#include "screens/ChartManager.h"

#include "content/GameSessionXmlModel.h"
#include "foundation/SaturatingInt32.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "screens/CurrentGameSession.h"
#include "screens/PatientsPanelSelector.h"
#include "screens/ViewportUtils.h"
#include "services/AudioManager.h"
#include "simulation/FutureProjector.h"
#include "simulation/GameSession.h"

#include <algorithm>
#include <cmath>

namespace tarnwick {
namespace {

// Nearest integer, ties to even.
std::int32_t RoundHalfToEven(float value) {
    return SaturatingTruncate(std::nearbyint(value));
}

}  // namespace

void ChartManager::DescribeType(engine::ComponentType& type) {
    type.Field("growthPanel", &ChartManager::growthPanel,
               "the growth panel, moved to the curve's start")
        .Field("evolutionChart", &ChartManager::evolutionChart,
               "the object whose image shows the chart")
        .Field("initialDot", &ChartManager::initialDot, "the marker of the curve's start")
        .Field("finalDot", &ChartManager::finalDot, "the marker of the curve's end")
        .Field("normalColor", &ChartManager::normalColor,
               "prediction dots at or below the capacity line")
        .Field("overFlowColor", &ChartManager::overFlowColor,
               "prediction dots above the capacity line")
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
    if (!(dashLineSpacing > 0.0f)) {
        engine::Log::Warning(
            "ChartManager - dashLineSpacing {} is not positive: the prediction shows its first "
            "dot only",
            dashLineSpacing);
    }
    FitToScreen();
    engine::UiSystem::Layout();
    FitContainer();
    ShowBlankPicture();
}

void ChartManager::ShowBlankPicture() {
    PrepareBitmap();
    clearTexture->Upload();
    if (engine::GameObject* chart = evolutionChart.Get()) {
        if (auto* image = chart->GetComponent<engine::Image>()) {
            image->SetSprite(
                clearTexture->ToSprite({0.5f, 0.5f}, engine::Sprite::DEFAULT_PIXELS_PER_UNIT));
        }
    }
}

void ChartManager::OnMonoSingletonUpdate() {
    RefitWhenScreenChanged();
    elapsedTime += engine::Time::deltaTime();
    if (!animating) {
        return;
    }
    if (elapsedTime > totalAnimationTime) {
        UpdateChart(totalAnimationTime);
        animating = false;
    } else {
        UpdateChart(elapsedTime);
    }
}

void ChartManager::FitToScreen() {
    fittedScreenVersion_ = engine::Screen::version();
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
        if (viewport.x > static_cast<float>(VIEWPORT_WITDH + 2 * CHART_X_MARGIN)) {
            VIEWPORT_WITDH =
                SaturatingTruncate(viewport.x - static_cast<float>(2 * CHART_X_MARGIN));
        }
    }
    WIDTH = VIEWPORT_WITDH * HEIGHT / VIEWPORT_HEIGHT;
    CURVE_MIN_WIDTH = static_cast<std::int32_t>(static_cast<double>(WIDTH) * 0.11);
    CURVE_MAX_WIDTH = static_cast<std::int32_t>(static_cast<double>(WIDTH) * 0.85);
}

void ChartManager::RefitWhenScreenChanged() {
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
    fittedParentSize_ = parent->rect().size();
    const engine::Vector2 chartSize{static_cast<float>(VIEWPORT_WITDH),
                                    GetChartUnitsPerPixel() * static_cast<float>(HEIGHT)};
    const float scale =
        std::min(fittedParentSize_.x / chartSize.x, fittedParentSize_.y / chartSize.y);
    if (!(scale > 0.0f)) {
        return;
    }
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.0f, 0.0f});
    rect->SetSizeDelta(chartSize);
    rect->SetLocalScale({scale, scale, 1.0f});
    rect->SetAnchoredPosition({(fittedParentSize_.x - chartSize.x * scale) / 2.0f,
                               (fittedParentSize_.y - chartSize.y * scale) / 2.0f});
}

std::int32_t ChartManager::CurrentDay() const {
    const GameSession* session = CurrentGameSession();
    return session != nullptr ? session->day : -1;
}

void ChartManager::FirstDraw() {
    FreezeDrawingData(CurrentDay());
    UpdateChart(totalAnimationTime);
}

void ChartManager::RestartChartAnimation(bool drawPrediction) {
    RestartChartAnimationOnDay(CurrentDay() + 1, drawPrediction);
}

void ChartManager::RestartCurrentDayChartAnimation(bool drawPrediction) {
    RestartChartAnimationOnDay(CurrentDay(), drawPrediction);
}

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
    dayToDrawTo = lastDay;
    const GameSession* session = CurrentGameSession();
    if (session == nullptr) {
        sessionCopy.reset();
        return;
    }
    auto copy = std::make_unique<GameSession>();
    copy->maxDays = session->maxDays;
    copy->day = session->day;
    copy->patients = session->patients;
    copy->growthRate = session->growthRate;
    copy->capacity = session->capacity;
    sessionCopy = std::move(copy);
}

void ChartManager::UpdateChart(float animationTime) {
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

bool ChartManager::IsGrowthRateInWarningZone() const {
    const FutureProjector* projector = Projector();
    return sessionCopy && projector != nullptr &&
           projector->IsCurvePredictedToOverflow(sessionCopy.get());
}

bool ChartManager::IsCapacityInWarningZone() const {
    if (!sessionCopy || sessionCopy->gameSessionXmlModel == nullptr) {
        return false;
    }
    const float ratio = static_cast<float>(GetPatients(GetDayToDrawTo() - 1)) /
                        static_cast<float>(sessionCopy->capacity);
    return ratio > sessionCopy->gameSessionXmlModel->capacityWarningThreshold;
}

void ChartManager::HidePatientsIndicator() {
    if (PatientsPanelSelector* selector = PatientsPanelSelector::instance()) {
        selector->HidePanels();
    }
}

void ChartManager::ShowPatientsIndicator() {
    PatientsPanelSelector* selector = PatientsPanelSelector::instance();
    if (selector == nullptr) {
        return;
    }
    selector->HidePanels();
    if (engine::GameObject* panel = selector->SelectPanel()) {
        const std::int32_t lastDay = GetDayToDrawTo() - 1;
        PlaceOnChart(*panel, GetXForDay(lastDay), GetYForPatients(GetPatients(lastDay)));
    }
}

const FutureProjector* ChartManager::Projector() const {
    FutureProjector* projector = FutureProjector::instance();
    if (projector != nullptr) {
        projector->localPlayer = CurrentLocalPlayer();
    }
    return projector;
}

std::int32_t ChartManager::GetDayToDrawTo() const {
    if (!sessionCopy) {
        return 1;
    }
    return dayToDrawTo >= 0 ? dayToDrawTo : sessionCopy->day;
}

std::int32_t ChartManager::GetMaxDays() const {
    const GameSession* session = CurrentGameSession();
    return std::max(GetDayToDrawTo(), session != nullptr ? session->maxDays : DEFAULT_MAX_DAYS);
}

std::int32_t ChartManager::GetPatients(std::int32_t day) const {
    if (!sessionCopy) {
        return 0;
    }
    const auto index = static_cast<std::size_t>(std::max(day, 0));
    return index < sessionCopy->patients.size() ? sessionCopy->patients[index] : 0;
}

std::int32_t ChartManager::GetXForDay(std::int32_t day) const {
    if (day < -1) {
        return 0;
    }
    if (day == -1) {
        return CURVE_MIN_WIDTH;
    }
    return SaturateToInt32(std::int64_t{CURVE_MIN_WIDTH} +
                           SaturatingTruncate(DAY_WIDTH_INCREMENT * static_cast<float>(day)));
}

std::int32_t ChartManager::GetYForPatients(std::int32_t patients) const {
    if (!sessionCopy) {
        return HEIGHT;
    }
    const float capacity = std::max(static_cast<float>(sessionCopy->capacity), MIN_CAPACITY);
    const float height = static_cast<float>(patients) / capacity * static_cast<float>(MAX_Y_RANGE);
    return SaturateToInt32(std::int64_t{HEIGHT} - SaturatingTruncate(height));
}

float ChartManager::GetSegmentsAnimationTime() const {
    return totalAnimationTime * static_cast<float>(GetDayToDrawTo()) /
           static_cast<float>(GetMaxDays());
}

float ChartManager::GetChartUnitsPerPixel() const {
    return static_cast<float>(VIEWPORT_WITDH) / static_cast<float>(WIDTH);
}

std::shared_ptr<const engine::Sprite> ChartManager::CreateChartSprite(float animationTime) {
    PrepareBitmap();
    DAY_WIDTH_INCREMENT =
        static_cast<float>(CURVE_MAX_WIDTH - CURVE_MIN_WIDTH) / static_cast<float>(GetMaxDays());
    DrawDaySegments(animationTime);
    PlaceDots(animationTime);
    PlaceGrowthPanel();
    if (GetSegmentsAnimationTime() < animationTime) {
        ShowPatientsIndicator();
    }
    if (prediction) {
        DrawPredictionCurve(animationTime);
    }
    clearTexture->Upload();
    return clearTexture->ToSprite(
        {0.5f, 0.5f}, engine::Sprite::DEFAULT_PIXELS_PER_UNIT * static_cast<float>(rasterScale));
}

void ChartManager::PrepareBitmap() {
    const int width = WIDTH * rasterScale;
    const int height = HEIGHT * rasterScale;
    if (clearTexture && clearTexture->width() == width && clearTexture->height() == height) {
        clearTexture->Clear(engine::Color::Clear());
        return;
    }
    clearTexture = std::make_shared<engine::Bitmap>(width, height, engine::Color::Clear());
}

void ChartManager::DrawDaySegments(float animationTime) {
    const std::int32_t lastDay = GetDayToDrawTo();
    const float segmentsTime = GetSegmentsAnimationTime();
    // A chart of day 0 has no segment time: its only segment, the lead-in, is complete at once.
    const float progress =
        segmentsTime > 0.0f ? std::min(animationTime / segmentsTime, 1.0f) : 1.0f;
    const float reach = progress * static_cast<float>(lastDay);
    const std::int32_t wholeDays = SaturatingTruncate(reach);
    if (wholeDays < 0) {
        return;
    }
    for (std::int32_t day = -1; day < wholeDays; ++day) {
        DrawOneDay(day);
    }
    const float proportion = reach - static_cast<float>(wholeDays);
    if (wholeDays >= 1 && wholeDays < lastDay && proportion > EPSILON) {
        DrawOnePartialDay(wholeDays, proportion);
    }
}

void ChartManager::DrawOneDay(std::int32_t day) {
    DrawSegment(GetXForDay(day - 1), GetYForPatients(GetPatients(day - 1)), GetXForDay(day),
                GetYForPatients(GetPatients(day)));
}

void ChartManager::DrawOnePartialDay(std::int32_t day, float proportion) {
    const std::int32_t x1 = GetXForDay(day - 1);
    const std::int32_t y1 = GetYForPatients(GetPatients(day - 1));
    const std::int32_t x2 = GetXForDay(day);
    const std::int32_t y2 = GetYForPatients(GetPatients(day));
    const std::int32_t dx = RoundHalfToEven(static_cast<float>(x2 - x1) * proportion);
    const std::int32_t dy = RoundHalfToEven(static_cast<float>(y2 - y1) * proportion);
    DrawSegment(x1, y1, x1 + dx, y1 + dy);
}

void ChartManager::DrawSegment(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (!clearTexture) {
        return;
    }
    const std::int64_t k = rasterScale;
    clearTexture->DrawLine(SaturateToInt32(x1 * k), SaturateToInt32(y1 * k),
                           SaturateToInt32(x2 * k), SaturateToInt32(y2 * k),
                           SaturateToInt32(LINE_THICKNESS * k), engine::Color::Black());
}

void ChartManager::PlaceDots(float animationTime) {
    if (engine::GameObject* dot = initialDot.Get()) {
        PlaceOnChart(*dot, 0, GetYForPatients(GetPatients(-2)));
        dot->SetActive(true);
    }
    if (engine::GameObject* dot = finalDot.Get()) {
        if (animationTime > GetSegmentsAnimationTime()) {
            const std::int32_t lastDay = GetDayToDrawTo() - 1;
            PlaceOnChart(*dot, GetXForDay(lastDay), GetYForPatients(GetPatients(lastDay)));
            dot->SetActive(true);
        } else {
            dot->SetActive(false);
        }
    }
}

void ChartManager::PlaceGrowthPanel() {
    if (engine::GameObject* panel = growthPanel.Get()) {
        PlaceOnChart(*panel, 0, GetYForPatients(GetPatients(-2)));
    }
}

void ChartManager::PlaceOnChart(engine::GameObject& object, std::int32_t x, std::int32_t y) const {
    const float unitsPerPixel = GetChartUnitsPerPixel();
    object.transform().SetLocalPosition({unitsPerPixel * static_cast<float>(x),
                                         unitsPerPixel * static_cast<float>(HEIGHT - y), 0.0f});
}

void ChartManager::DrawPredictionCurve(float animationTime) {
    const std::int32_t lastDay = GetDayToDrawTo();
    const float limit = animationTime / totalAnimationTime * static_cast<float>(GetMaxDays());
    if (!(limit > static_cast<float>(lastDay))) {
        return;
    }
    engine::Vector2 previous = GetPredictionPoint(lastDay);
    DrawPredictionPoint(previous.x, previous.y);
    float remainder = 0.0f;
    for (std::int32_t day = lastDay + 1; static_cast<float>(day) < limit; ++day) {
        const engine::Vector2 next = GetPredictionPoint(day);
        remainder = ContinuePredictionCurve(previous, next, remainder);
        previous = next;
    }
}

engine::Vector2 ChartManager::GetPredictionPoint(std::int32_t day) const {
    const FutureProjector* projector = Projector();
    const std::int32_t predicted =
        projector != nullptr ? projector->GetPredictedPatients(day, sessionCopy.get()) : 0;
    return {static_cast<float>(GetXForDay(day)), static_cast<float>(GetYForPatients(predicted))};
}

float ChartManager::ContinuePredictionCurve(engine::Vector2 from, engine::Vector2 to,
                                            float remainder) {
    if (!(dashLineSpacing > 0.0f)) {
        return 0.0f;
    }
    const engine::Vector2 along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    float total = length + remainder;
    float distance = dashLineSpacing - remainder;
    if (total / dashLineSpacing > static_cast<float>(MAX_DOTS_PER_SEGMENT)) {
        return ContinueLongPredictionSegment(from, to, remainder);
    }
    while (total > dashLineSpacing) {
        const float fraction = length > 0.0f ? std::clamp(distance / length, 0.0f, 1.0f) : 0.0f;
        const engine::Vector2 dot = from + along * fraction;
        DrawPredictionPoint(dot.x, dot.y);
        total -= dashLineSpacing;
        distance += dashLineSpacing;
    }
    return total;
}

float ChartManager::ContinueLongPredictionSegment(engine::Vector2 from, engine::Vector2 to,
                                                  float remainder) {
    const double spacing = dashLineSpacing;
    const double fromX = from.x;
    const double fromY = from.y;
    const double alongX = static_cast<double>(to.x) - fromX;
    const double alongY = static_cast<double>(to.y) - fromY;
    const double length = std::sqrt(alongX * alongX + alongY * alongY);
    const double total = length + remainder;
    const double firstDistance = spacing - remainder;
    // The dots the step-by-step walk would place: every one while more than a spacing is left.
    const double dots = std::max(0.0, std::ceil(total / spacing - 1.0));
    // Only the part of the segment whose dots can touch the picture is walked.
    const double margin = std::max(dashLineDotWidth, 0) + 1.0;
    double first = 0.0;
    double last = 1.0;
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
    clip(fromX, alongX, -margin, WIDTH + margin);
    clip(fromY, alongY, -margin, HEIGHT + margin);
    if (first <= last && length > 0.0) {
        const double firstDot =
            std::max(0.0, std::ceil((first * length - firstDistance) / spacing));
        const double lastDot =
            std::min(dots - 1.0, std::floor((last * length - firstDistance) / spacing));
        for (double dot = firstDot; dot <= lastDot; dot += 1.0) {
            const double fraction = std::clamp((firstDistance + dot * spacing) / length, 0.0, 1.0);
            DrawPredictionPoint(static_cast<float>(fromX + alongX * fraction),
                                static_cast<float>(fromY + alongY * fraction));
        }
    }
    return static_cast<float>(total - dots * spacing);
}

void ChartManager::DrawPredictionPoint(float x, float y) {
    if (!clearTexture) {
        return;
    }
    const engine::Color color =
        y < static_cast<float>(CAPACITY_LINE_Y) ? overFlowColor : normalColor;
    const std::int64_t k = rasterScale;
    clearTexture->DrawFilledCircle(SaturateToInt32(SaturatingTruncate(x) * k),
                                   SaturateToInt32(SaturatingTruncate(y) * k),
                                   SaturateToInt32(dashLineDotWidth * k), color);
}

}  // namespace tarnwick
