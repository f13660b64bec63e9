/*
 * Awake remembers the image's texture rectangle, OnEnable writes it back, and Update shifts its x
 * a little each frame; OnEnable therefore relies on Awake having run first.
 */
#include "cookbook/ScrollingSea.h"

#include "platform/scene/ComponentType.h"
#include "platform/time/Time.h"
#include "platform/ui/RawImage.h"

namespace tarnwick {

void ScrollingSea::DescribeType(engine::ComponentType& type) {
    type.Field("seaImage", &ScrollingSea::seaImage, "the raw image whose texture slides")
        .Field("speed", &ScrollingSea::speed, "texture widths per frame at 60 frames per second");
}

void ScrollingSea::Awake() {
    if (seaImage) {
        original_uv_rect = seaImage->uvRect();
    }
}

void ScrollingSea::OnEnable() {
    if (seaImage) {
        seaImage->SetUvRect(original_uv_rect);
    }
}

void ScrollingSea::Update() {
    engine::RawImage* image = seaImage.Get();
    if (image == nullptr) {
        return;
    }
    engine::Rect rect = image->uvRect();
    // With speed 0.001, a frame of 1/60 second adds 0.001 and one of 1/30 second adds 0.002.
    rect.x += speed * engine::Time::deltaTime() * REFERENCE_FRAMES_PER_SECOND;
    image->SetUvRect(rect);
}

}  // namespace tarnwick
