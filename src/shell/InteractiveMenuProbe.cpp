/*
 * Polls once per late update whether the Play button can be tapped, and on the first yes leaves a
 * log line and a trace mark before asking the application to quit. The check is static and keeps
 * no state, so it can be asked at other moments too.
 */
#include "shell/InteractiveMenuProbe.h"

#include "platform/app/Application.h"
#include "platform/app/StartupTrace.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"
#include "shell/InitScene.h"
#include "shell/LoadingPanelFsm.h"
#include "shell/MenuScene.h"

namespace tarnwick {

bool InteractiveMenuProbe::MenuTakesATap() {
    const MenuScene* menu = MenuScene::instance();
    const InitScene* init = InitScene::instance();
    // The panel's machine is made when the panel starts or is first asked to cover, so until then
    // the answer is no.
    if (menu == nullptr || !menu->playButton || !menu->playButton->activeInHierarchy() ||
        init == nullptr || !init->loadingPanel || !init->loadingPanel->loadingPanelFsm) {
        return false;
    }
    const auto* button = menu->playButton->GetComponent<engine::Button>();
    if (button == nullptr || !button->interactable()) {
        return false;
    }
    // A tap at the button's centre reaches it: nothing that takes taps (the loading panel's
    // cover, a dialog) is over it.
    const engine::Graphic* hit =
        engine::UiSystem::Raycast(engine::UiSystem::ScreenCenterOf(*menu->playButton));
    // The hit may be a graphic nested in the button, such as its label, so the walk climbs the
    // parents.
    for (const engine::GameObject* object = hit != nullptr ? &hit->gameObject() : nullptr;
         object != nullptr; object = object->parent()) {
        if (object == menu->playButton.Get()) {
            return true;
        }
    }
    return false;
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
    // Keeps the log line and the mark to one each if frames still follow the request to quit.
    SetEnabled(false);
}

}  // namespace tarnwick
