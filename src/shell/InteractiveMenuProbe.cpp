#include "shell/InteractiveMenuProbe.h"

#include "platform/app/Application.h"
#include "platform/app/StartupTrace.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "shell/InitScene.h"
#include "shell/LoadingPanelFsm.h"
#include "shell/MenuScene.h"

namespace tarnwick {

bool InteractiveMenuProbe::MenuTakesATap() {
    const MenuScene* menu = MenuScene::instance();
    const InitScene* init = InitScene::instance();
    if (menu == nullptr || !menu->playButton || !menu->playButton->activeInHierarchy() ||
        init == nullptr || !init->loadingPanel || !init->loadingPanel->loadingPanelFsm) {
        return false;
    }
    const auto* button = menu->playButton->GetComponent<engine::Button>();
    return button != nullptr && button->interactable() &&
           init->loadingPanel->loadingPanelFsm->IsInState(LoadingPanelFsm::InactiveState);
}

void InteractiveMenuProbe::LateUpdate() {
    if (!MenuTakesATap()) {
        return;
    }
    engine::Log::Info("The menu takes taps at frame {}", engine::Time::frameCount());
    engine::StartupTrace::Mark("menu takes taps");
    if (engine::Application* application = engine::Application::Current()) {
        application->Quit(0);
    }
    SetEnabled(false);
}

}  // namespace tarnwick
