/*
 * Moves an object between two markers by recomputing its position each frame from the time elapsed
 * since Start. Start records the time and the distance, and Update turns them into a fraction of
 * the way, so uneven frame times do not add up to an error.
 */
#include "cookbook/ChangeCreditsContentTransform.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace tarnwick {

void ChangeCreditsContentTransform::DescribeType(engine::ComponentType& type) {
    type.Field("ContentStartPosition", &ChangeCreditsContentTransform::ContentStartPosition,
               "the rectangle where the content starts")
        .Field("ContentEndPosition", &ChangeCreditsContentTransform::ContentEndPosition,
               "the rectangle where the content stops");
}

void ChangeCreditsContentTransform::Start() {
    StartTime = static_cast<float>(engine::Time::time());
    TotalDistanceToDestination = 0.0f;
    // With a marker missing the distance stays 0.
    if (ContentStartPosition && ContentEndPosition) {
        TotalDistanceToDestination = engine::Vector3::Distance(ContentStartPosition->position(),
                                                               ContentEndPosition->position());
    }
}

void ChangeCreditsContentTransform::Update() {
    if (!ContentStartPosition || !ContentEndPosition) {
        return;
    }
    const float elapsed = static_cast<float>(engine::Time::time()) - StartTime;
    // The distance doubles as the travel time in seconds: with markers 200 units apart, 50 seconds
    // give t = 0.25. The clamp holds the object at the end marker afterwards.
    const float t = TotalDistanceToDestination > 0.0f
                        ? std::clamp(elapsed / TotalDistanceToDestination, 0.0f, 1.0f)
                        : 1.0f;
    // Marker positions are read every frame, so the object follows markers that move, but the
    // travel time stays the one measured in Start.
    const engine::Vector3 from = ContentStartPosition->position();
    const engine::Vector3 to = ContentEndPosition->position();
    transform().SetPosition(from + (to - from) * t);
}

}  // namespace tarnwick
