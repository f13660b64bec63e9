#pragma once

// How a HUD element marks a change: it is tinted in the colour that says whether the change
// helps or hurts the player while the change plays (`playTime` seconds), then eases back to its
// resting colour over `settlingTime`. A plain value the HUD's counters and bar advance each frame.

#include "content/GameParameter.h"
#include "platform/math/Color.h"

#include <cstdint>

namespace tarnwick {

class ChangeHighlight {
public:
    // The colours and times of the elements that use it.
    struct Style {
        float playTime = 0.8f;
        float settlingTime = 0.6f;
        engine::Color goodColor;
        engine::Color badColor;
    };

    // Starts marking a change of `change` in `parameter`.
    void Start(const Style& style, GameParameter parameter, std::int64_t change);
    // Moves `seconds` on.
    void Advance(const Style& style, float seconds);
    // 0 to 1 through the change's play time (eased out); 1 once it has played.
    float PlayProgress(const Style& style) const;
    // The colour to show over `rest` now.
    engine::Color ColorOver(const Style& style, engine::Color rest) const;
    // Whether the change or its settling is still playing.
    bool IsPlaying() const { return playing_; }
    void Stop() { playing_ = false; }

private:
    engine::Color tint_;
    float elapsed_ = 0.0f;
    bool playing_ = false;
};

}  // namespace tarnwick
