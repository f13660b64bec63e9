/*
 * Keeps one process-wide direction flag and, when it flips, marks the root transforms dirty so
 * that placements are worked out again.
 */
#include "platform/ui/LayoutDirection.h"

#include "platform/core/ChangeTracker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneManager.h"

namespace tarnwick::engine {
namespace {
bool rightToLeft = false;
}  // namespace

bool LayoutDirection::IsRightToLeft() {
    return rightToLeft;
}

void LayoutDirection::SetRightToLeft(bool value) {
    if (rightToLeft == value) {
        return;
    }
    rightToLeft = value;
    ChangeTracker::Touch();
    if (!SceneManager::HasInstance()) {
        return;
    }
    SceneManager& scenes = SceneManager::Instance();
    std::vector<Scene*> loaded = scenes.loadedScenes();
    // The staging scene is added by hand so that its objects turn too. Just the roots are marked;
    // reaching their children is left to MarkWorldDirty.
    loaded.push_back(&scenes.StagingScene());
    for (Scene* scene : loaded) {
        for (const auto& root : scene->rootObjects()) {
            root->transform().MarkWorldDirty();
        }
    }
}

}  // namespace tarnwick::engine
