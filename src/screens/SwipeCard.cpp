/*
 * Moves the card with a horizontal drag and decides at release whether to pick an option or spring
 * back. Each pointer position passes through Follow, which converts it to an offset in canvas
 * units, records a sample for the fling speed and hands it to Place. OnEndDrag gives offset, speed
 * and width to SwipeRule; without a pick, Update eases the offset back to zero. A drag and a
 * spring never run together: starting one ends the other. Positions are built from restX_, so it
 * must be captured while the card is at rest.
 */
#include "screens/SwipeCard.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "screens/SuggestionButton.h"
#include "screens/SuggestionEntry.h"

#include <algorithm>
#include <cmath>

namespace tarnwick {
namespace {
// The fling speed is measured over the moves of this last moment; a finger that rests this long
// before it is lifted has no fling left in it.
constexpr double FLING_WINDOW_SECONDS = 0.1;
// The shortest time a speed is measured over: a browser that has stalled may hand over two
// queued moves a millisecond apart, which would otherwise read as a fling.
constexpr double FLING_MIN_SPAN_SECONDS = 0.05;

// Option A's button stands for the whole layout; without the button or its RectTransform, left to
// right is assumed.
bool LaidOutRightToLeft(const SuggestionEntry& entry) {
    const SuggestionButton* optionA = entry.buttonOptionA.Get();
    const auto* rect = optionA != nullptr
                           ? dynamic_cast<const engine::RectTransform*>(&optionA->transform())
                           : nullptr;
    return rect != nullptr && rect->IsMirrored();
}
}  // namespace

void SwipeCard::DescribeType(engine::ComponentType& type) {
    type.Field("suggestionEntry", &SwipeCard::suggestionEntry, "the entry whose options it picks")
        .Field("pickFraction", &SwipeCard::pickFraction,
               "the share of the card's width a drag must pass to pick")
        .Field("flingSpeed", &SwipeCard::flingSpeed,
               "card widths per second at which a shorter drag still picks")
        .Field("maxTiltDegrees", &SwipeCard::maxTiltDegrees,
               "the tilt when dragged a whole width aside")
        .Field("springSeconds", &SwipeCard::springSeconds,
               "how long the card takes to spring back");
}

bool SwipeCard::AcceptsDrag() const {
    const SuggestionEntry* entry = suggestionEntry.Get();
    return entry != nullptr && entry->TakesSwipe();
}

void SwipeCard::OnBeginDrag(engine::Vector2 pressPosition, engine::Vector2 position) {
    // In mid-spring the local position still includes the offset, so reading it then would shift
    // the resting place for good.
    if (!springing_) {
        restX_ = transform().localPosition().x;
    }
    // The press point set below is moved back by the current offset. With an offset of 30, 0.5
    // units per pixel and a press at 400, it becomes 400 - 60 = 340, and a finger still at 400
    // gives (400 - 340) * 0.5 = 30, so the card does not jump.
    springing_ = false;
    dragging_ = true;
    // The card stays where it was caught, springing back or not.
    pressX_ = pressPosition.x - offset_ / CanvasUnitsPerPixel();
    samples_.clear();
    Follow(position);
}

void SwipeCard::OnDrag(engine::Vector2 position) {
    if (dragging_) {
        Follow(position);
    }
}

void SwipeCard::OnEndDrag(engine::Vector2 position) {
    if (!dragging_) {
        return;
    }
    Follow(position);
    dragging_ = false;
    const float velocity = RecentVelocity();
    samples_.clear();
    // The least fling distance is not a field of the card, so it comes from the rule's own
    // default.
    const SwipeRule rule{pickFraction, flingSpeed, SwipeRule{}.flingMinFraction};
    // The entry is asked again because it may have stopped taking swipes during the drag; the card
    // then springs back.
    SuggestionEntry* entry = suggestionEntry.Get();
    const std::optional<std::size_t> option =
        entry != nullptr && entry->TakesSwipe()
            ? SwipeRule::OptionOnSide(rule.Decide(offset_, velocity, CardWidth()),
                                      LaidOutRightToLeft(*entry))
            : std::nullopt;
    if (option) {
        // The exit slides the card out from where it rests.
        Place(0.0f);
        entry->SelectOption(*option);
        return;
    }
    springing_ = true;
    springFrom_ = offset_;
    springElapsed_ = 0.0f;
}

// Update will not finish a spring on a disabled card, so it is put back at rest at once. Later
// drag calls are ignored until a new drag begins.
void SwipeCard::OnDisable() {
    if (dragging_ || springing_) {
        Place(0.0f);
    }
    dragging_ = false;
    springing_ = false;
}

void SwipeCard::Update() {
    if (!springing_) {
        return;
    }
    springElapsed_ += engine::Time::unscaledDeltaTime();
    // A spring time of zero or less counts as finished, which brings the card home in one update.
    const float progress = springSeconds > 0.0f ? springElapsed_ / springSeconds : 1.0f;
    if (progress >= 1.0f) {
        springing_ = false;
        Place(0.0f);
        return;
    }
    const float left = 1.0f - progress;
    // Halfway through, left is 0.5 and the cube 0.125, so a card released at 40 stands at 5.
    Place(springFrom_ * left * left * left);  // eases out: fast at first, settling at rest
}

float SwipeCard::CanvasUnitsPerPixel() const {
    const float scale = engine::UiSystem::ScaleOf(gameObject());
    return scale > 0.0f ? 1.0f / scale : 1.0f;
}

float SwipeCard::CardWidth() const {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&transform());
    return rect != nullptr ? rect->rect().width : 0.0f;
}

void SwipeCard::Follow(engine::Vector2 position) {
    const float offset = (position.x - pressX_) * CanvasUnitsPerPixel();
    // A finger that holds still adds no samples, so the old ones age out of the window and the
    // speed falls to 0, even though OnEndDrag calls Follow once more.
    if (samples_.empty() || offset != samples_.back().offset) {
        samples_.push_back({engine::Time::realtimeSinceStartup(), offset});
    }
    Place(offset);
}

float SwipeCard::RecentVelocity() {
    const double now = engine::Time::realtimeSinceStartup();
    std::erase_if(samples_,
                  [now](const Sample& sample) { return now - sample.time > FLING_WINDOW_SECONDS; });
    if (samples_.size() < 2) {
        return 0.0f;
    }
    // Two samples 0.01 s and 40 units apart are measured over 0.05 s, giving 800 units per second
    // instead of 4000.
    const double elapsed =
        std::max(samples_.back().time - samples_.front().time, FLING_MIN_SPAN_SECONDS);
    return static_cast<float>((samples_.back().offset - samples_.front().offset) / elapsed);
}

void SwipeCard::Place(float offset) {
    offset_ = offset;
    engine::Vector3 position = transform().localPosition();
    position.x = restX_ + offset;
    transform().SetLocalPosition(position);
    const float width = CardWidth();
    // The tilt stops growing at one card width, while the offset itself is not limited. A drag of
    // -100 on a card 400 wide with a 5 degree maximum gives a z angle of 1.25.
    const float share = width > 0.0f ? std::clamp(offset / width, -1.0f, 1.0f) : 0.0f;
    transform().SetLocalEulerAngles({0.0f, 0.0f, -maxTiltDegrees * share});
}

}  // namespace tarnwick
