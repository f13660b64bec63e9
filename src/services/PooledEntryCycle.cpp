/*
 * Alternates between showing a pooled instance and pausing, with one timer in Update serving both
 * phases. Whether shown_ refers to an instance decides which phase is running, and so which
 * duration the timer is compared with. Disabling the component hands a shown instance back under
 * the same templatePath it was requested with.
 */
#include "services/PooledEntryCycle.h"

#include "platform/core/Transform.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Time.h"
#include "services/GameObjectFactory.h"

namespace tarnwick {

void PooledEntryCycle::DescribeType(engine::ComponentType& type) {
    type.Field("templatePath", &PooledEntryCycle::templatePath, "the template the pool copies")
        .Field("spawnPoint", &PooledEntryCycle::spawnPoint,
               "where the instance is shown, as a child")
        .Field("showSeconds", &PooledEntryCycle::showSeconds, "how long each instance stays")
        .Field("hideSeconds", &PooledEntryCycle::hideSeconds, "the pause between two showings");
}

void PooledEntryCycle::Update() {
    elapsed_ += engine::Time::deltaTime();
    GameObjectFactory& factory = GameObjectFactory::instance();
    if (engine::GameObject* entry = shown_.Get()) {
        if (elapsed_ >= showSeconds) {
            factory.ReleaseGameObject(*entry, templatePath);
            shown_.Reset();
            elapsed_ = 0.0f;
        }
        return;
    }
    if (elapsed_ < hideSeconds) {
        return;
    }
    // Restarted before the attempt, so when no instance comes back the next try waits another
    // hideSeconds instead of following on the next frame.
    elapsed_ = 0.0f;
    engine::GameObject* entry = factory.InstantiateGameObject(templatePath, spawnPoint.Get(), true);
    if (entry != nullptr) {
        entry->SetActive(true);
        shown_ = entry;
        ++cycles_;
    }
}

void PooledEntryCycle::OnDisable() {
    if (engine::GameObject* entry = shown_.Get()) {
        GameObjectFactory::instance().ReleaseGameObject(*entry, templatePath);
    }
    shown_.Reset();
}

}  // namespace tarnwick
