#pragma once

// Pans the cinematic's current picture by `offset` in world space at `speed`. A skippable pan
// stops where it is on a tap behind the speech bubble. A zero offset (or no picture on the
// stage) sets up no pan, and the step ends at its first use.

#include "cookbook/CookbookStatus.h"
#include "cookbook/TapSkippableIngredient.h"
#include "foundation/MoveObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <memory>

namespace tarnwick {
namespace engine {
class ComponentType;
class GameObject;
}  // namespace engine

class CinematicMenu;

class PanCurrentCinematicSceneIngredient : public TapSkippableIngredient {
public:
    static void DescribeType(engine::ComponentType& type);

    void Prepare() override;
    CookbookStatus Use(float deltaTime) override;
    void OnBackgroundButtonTapped() override;
    void Complete();

    const MoveObject* panMoveObject() const { return panMoveObject_.get(); }

    engine::Ref<CinematicMenu> cinematicMenu;
    engine::Vector3 offset;
    // World units per second.
    float speed = 0.0f;

private:
    void OnPanCompleted();

    std::unique_ptr<MoveObject> panMoveObject_;
    engine::Ref<engine::GameObject> currentCinematicScene_;
};

}  // namespace tarnwick
