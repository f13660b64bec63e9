/*
 * Runs one tint on a clock: Start picks the colour and zeroes the clock, Advance moves it and ends
 * the run, and PlayProgress and ColorOver derive what to show from it.
 */
#include "screens/ChangeHighlight.h"

#include <algorithm>
#include <cmath>

namespace tarnwick {
namespace {

// 0 to 1 over `duration`; 1 at once for no duration.
float Progress(float elapsed, float duration) {
    return duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

void ChangeHighlight::Start(const Style& style, GameParameter parameter, std::int64_t change) {
    tint_ = IsChangeGoodForPlayer(parameter, change) ? style.goodColor : style.badColor;
    elapsed_ = 0.0f;
    playing_ = true;
}

void ChangeHighlight::Advance(const Style& style, float seconds) {
    if (!playing_) {
        return;
    }
    elapsed_ += seconds;
    // The second test matters when settlingTime is 0: Progress then returns 1 at once, which would
    // end the tint before playTime was over.
    if (Progress(elapsed_ - style.playTime, style.settlingTime) >= 1.0f &&
        elapsed_ >= style.playTime) {
        playing_ = false;
    }
}

float ChangeHighlight::PlayProgress(const Style& style) const {
    if (!playing_) {
        return 1.0f;
    }
    const float played = Progress(elapsed_, style.playTime);
    // Cubic ease-out: half the play time gives 1 - 0.5 * 0.5 * 0.5 = 0.875.
    return 1.0f - std::pow(1.0f - played, 3.0f);
}

engine::Color ChangeHighlight::ColorOver(const Style& style, engine::Color rest) const {
    if (!playing_) {
        return rest;
    }
    const float settled =
        elapsed_ < style.playTime ? 0.0f : Progress(elapsed_ - style.playTime, style.settlingTime);
    return engine::Color::Lerp(tint_, rest, settled);
}

}  // namespace tarnwick
