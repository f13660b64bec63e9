/*
 * Fills the caller's ComponentRegistry in a single pass with one string key per engine component
 * type, keeping no state of its own, so the registry passed in is the sole record of whether the
 * pass has run.
 */
#include "platform/app/PlatformComponents.h"

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PortraitRect.h"
#include "platform/ui/RasterPattern.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tarnwick::engine {

void RegisterPlatformComponents(ComponentRegistry& registry) {
    // "Transform" stands for the whole set: it is registered first below, so finding it means the
    // rest was done too. A registry that got that name elsewhere would receive none of the others.
    if (registry.IsRegistered("Transform")) {
        return;
    }
    // Only the two transform types carry the intrinsic mark.
    registry.Register<Transform>("Transform").MarkIntrinsic();
    registry.Register<RectTransform>("RectTransform").MarkIntrinsic();
    registry.Register<PortraitRect>("PortraitRect");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<Image>("Image");
    registry.Register<RawImage>("RawImage");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<GridLayoutGroup>("GridLayoutGroup");
    registry.Register<EventSystem>("EventSystem");
    registry.Register<RasterPattern>("RasterPattern");
    registry.Register<Camera>("Camera");
    registry.Register<Animation>("Animation");
    registry.Register<Animator>("Animator");
    registry.Register<AudioSource>("AudioSource");
}

}  // namespace tarnwick::engine
