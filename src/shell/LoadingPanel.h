#pragma once

// The one loading panel of the game, in the first scene: it covers the screen while a scene is
// left, loaded and set up, and uncovers it once the next scene is ready. Callers hand a callback
// to Enter or Exit; the callbacks run, in the order given, when the recipe has ended. A brief
// cover (EnterBriefly, for a start after the first) covers and uncovers with the brief recipes,
// and its uncovering may let taps through to the scene beneath while it fades.

#include "cookbook/LoadingPanelChef.h"
#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "shell/LoadingPanelFsm.h"

#include <functional>
#include <memory>
#include <vector>

namespace tarnwick {
namespace engine {
class ComponentType;
}

class LoadingPanel : public BaseBehaviour {
public:
    using Callback = std::function<void()>;

    static void DescribeType(engine::ComponentType& type);

    engine::Ref<LoadingPanelChef> loadingPanelChef;
    // The full-screen picture that takes the taps while the panel covers the screen.
    engine::Ref<engine::Graphic> cover;
    std::vector<Callback> onEnteredEvent;
    std::vector<Callback> onExitedEvent;
    std::unique_ptr<LoadingPanelFsm> loadingPanelFsm;

    // Covers the screen; `onEnter` runs once it is covered.
    void Enter(Callback onEnter);
    // Covers the screen with the brief recipes; the uncovering that follows is brief too.
    void EnterBriefly(Callback onEnter);
    // Uncovers the screen; `onExit` runs once it is uncovered. With `tapsThrough`, a brief
    // cover stops taking taps as it starts to fade, so the scene beneath takes them.
    void Exit(Callback onExit, bool tapsThrough = false);
    // Whether the current (or last) cover is a brief one.
    bool IsBrief() const { return brief_; }
    // Whether the panel is over the screen: from Enter until its exit recipe has ended.
    bool IsCovering() const;
    bool IsEnteringAnimationFinished() const { return true; }
    bool IsExitingAnimationFinished() const { return true; }

    // Runs the callbacks of `callbacks` in order and clears the list; callbacks added meanwhile
    // wait for the next time.
    static void RunAndClear(std::vector<Callback>& callbacks);

protected:
    void Start() override;
    void Update() override;

private:
    void Cover(Callback onEnter, bool brief);
    void CoverTakesTaps(bool takesTaps);

    bool brief_ = false;
};

}  // namespace tarnwick
