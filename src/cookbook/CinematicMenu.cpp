/*
 * Connects a cinematic's chef, its picture scenes and the message bus. PlayCinematic cooks the
 * chef's recipe, whose end is broadcast as an event, while ShowScene and HideCurrentScene change
 * which picture is current. Pictures are created under the container and gather there until
 * OnDisable destroys them all.
 */
#include "cookbook/CinematicMenu.h"

#include "cookbook/PlayCinematicCompletedEvent.h"
#include "foundation/EventMessageManager.h"
#include "foundation/GameObjectUtils.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

void CinematicMenu::DescribeType(engine::ComponentType& type) {
    type.Field("cinematicMenuChef", &CinematicMenu::cinematicMenuChef,
               "the chef that plays the cinematic")
        .Field("cinematicScenesContainer", &CinematicMenu::cinematicScenesContainer,
               "parent of the picture scenes")
        .Field("fadeImage", &CinematicMenu::fadeImage, "carries the raw image the fades colour")
        .Method("PlayCinematic", &CinematicMenu::PlayCinematic, "plays the cinematic");
}

void CinematicMenu::PlayCinematic() {
    CinematicMenuChef* chef = cinematicMenuChef.Get();
    if (chef == nullptr) {
        engine::Log::Error("CinematicMenu {} has no chef to play its cinematic",
                           gameObject().Path());
        return;
    }
    // The callback is the completion one, so a recipe that fails is announced as completed too,
    // while an aborted one is not announced.
    chef->Cook(chef->playCinematicRecipe, [this] { OnPlayCinematicCompleted(); });
}

void CinematicMenu::ShowScene(const engine::ObjectTemplate& cinematicSceneTemplate) {
    // The old picture is switched off first, so two pictures are not active together.
    if (engine::GameObject* shown = currentScene.Get()) {
        shown->SetActive(false);
    }
    currentScene =
        &engine::Resources::Instantiate(cinematicSceneTemplate, cinematicScenesContainer.Get());
}

void CinematicMenu::HideCurrentScene() {
    if (engine::GameObject* shown = currentScene.Get()) {
        shown->SetActive(false);
        // Clearing the reference makes HasCurrentScene false, although the picture itself still
        // exists under the container.
        currentScene.Reset();
    }
}

void CinematicMenu::OnPlayCinematicCompleted() {
    Messages::Broadcast(this, PlayCinematicCompletedEvent::CreateInstance(this));
}

void CinematicMenu::OnDisable() {
    if (engine::GameObject* container = cinematicScenesContainer.Get()) {
        GameObjectUtils::instance().DestroyAllChildren(container->transform());
    }
}

}  // namespace tarnwick
