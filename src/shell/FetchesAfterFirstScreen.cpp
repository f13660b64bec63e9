/*
 * Polls at the end of each frame for a first screen, then releases the fetches and disables itself
 * to stop polling.
 */
#include "shell/FetchesAfterFirstScreen.h"

#include "platform/resources/OnDemandFiles.h"
#include "shell/InteractiveMenuProbe.h"
#include "shell/MainScene.h"

namespace tarnwick {

void FetchesAfterFirstScreen::LateUpdate() {
    if (!InteractiveMenuProbe::MenuTakesATap() && MainScene::instance() == nullptr) {
        return;
    }
    engine::OnDemandFiles::ReleaseFetches();
    SetEnabled(false);
}

}  // namespace tarnwick
