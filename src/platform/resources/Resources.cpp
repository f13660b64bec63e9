/*
 * Turns resource paths into files under one data folder and into parsed assets, held in caches
 * shared by the whole process. Texts, templates and scenes each have a map that is searched before
 * the disk and filled only after a successful load, so a failed lookup is tried again at the next
 * request. The loaders reach their files through Resolve, which applies the path rules and joins
 * the path to the root. Instantiating builds objects in the staging scene first, then hands them
 * to a parent or to the active scene.
 */
#include "platform/resources/Resources.h"

#include "platform/core/GameObject.h"
#include "platform/device/FileReads.h"
#include "platform/log/Log.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneManager.h"

#include <SDL.h>

#include <unordered_map>

namespace tarnwick::engine {
namespace {

// The maps are keyed by the path exactly as the caller wrote it: a text asked for as
// "content/Advisors" and as "content/Advisors.xml" is held twice.
struct Caches {
    std::optional<std::filesystem::path> root;
    std::unordered_map<std::string, std::shared_ptr<const TextAsset>> texts;
    std::unordered_map<std::string, std::shared_ptr<const ObjectTemplate>> templates;
    std::unordered_map<std::string, std::shared_ptr<const ObjectTemplate>> scenes;
    struct ExternalCache {
        std::function<int()> unloadUnused;
        std::function<void()> clear;
    };
    std::vector<ExternalCache> external;
};

// Built on the first call, so a cache registered during another file's static initialisation still
// finds it ready.
Caches& State() {
    static Caches caches;
    return caches;
}

// Judged component by component, without touching the disk: "a..b" passes, while "a/../b" is
// refused although it would stay inside. The root name test catches a Windows path such as "C:x",
// which is not absolute.
bool IsSafeRelativePath(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    const std::filesystem::path relative(path);
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        return false;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::shared_ptr<const ObjectTemplate> LoadObjectFile(
    std::unordered_map<std::string, std::shared_ptr<const ObjectTemplate>>& cache,
    const std::string& folder, const std::string& path, ObjectTemplate::Kind kind) {
    if (const auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    // Checked before the folder is put in front, because "templates/" would make an empty or
    // rooted path look relative.
    if (!IsSafeRelativePath(path)) {
        return nullptr;
    }
    const auto file = Resources::Resolve(folder + "/" + path + ".xml");
    if (!file) {
        return nullptr;
    }
    const auto text = Resources::ReadFile(*file);
    if (!text) {
        return nullptr;
    }
    // If Parse throws, nothing has been cached yet, and the next request reads the file again.
    auto parsed = ObjectTemplate::Parse(folder + "/" + path + ".xml", *text, kind);
    cache.emplace(path, parsed);
    return parsed;
}

}  // namespace

std::filesystem::path Resources::DefaultRoot() {
    if (char* base = SDL_GetBasePath(); base != nullptr) {
        const std::filesystem::path executableFolder(base);
        SDL_free(base);
        const auto beside = executableFolder / ".." / "data";
        // Tried first, so a data folder beside the executable's folder wins over an installed one.
        // For /opt/game/bin the result is /opt/game/data, with the ".." resolved.
        if (std::filesystem::is_directory(beside)) {
            return std::filesystem::weakly_canonical(beside);
        }
        const auto installed = executableFolder / ".." / "share" / "tarnwick" / "data";
        if (std::filesystem::is_directory(installed)) {
            return std::filesystem::weakly_canonical(installed);
        }
    }
    return std::filesystem::current_path() / "data";
}

const std::filesystem::path& Resources::Root() {
    Caches& state = State();
    if (!state.root) {
        state.root = DefaultRoot();
    }
    return *state.root;
}

void Resources::SetRoot(const std::filesystem::path& root) {
    // Cached paths do not say which root they came from, so entries from the old folder would
    // otherwise answer for the new one.
    ClearCache();
    State().root = root;
}

std::optional<std::filesystem::path> Resources::Resolve(const std::string& relativePath) {
    if (!IsSafeRelativePath(relativePath)) {
        return std::nullopt;
    }
    const auto file = Root() / relativePath;
    // Asked of the disk each time, so a file that OnDemandFiles has fetched since the last call is
    // found. A folder does not count.
    if (!std::filesystem::is_regular_file(file)) {
        return std::nullopt;
    }
    return file;
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) {
    return file_reads::ReadText(file);
}

std::shared_ptr<const TextAsset> Resources::LoadText(const std::string& path) {
    Caches& state = State();
    if (const auto it = state.texts.find(path); it != state.texts.end()) {
        return it->second;
    }
    if (const auto file = FindTextFile(path)) {
        if (auto text = ReadFile(*file)) {
            auto asset = std::make_shared<const TextAsset>(path, std::move(*text));
            state.texts.emplace(path, asset);
            return asset;
        }
    }
    return nullptr;
}

std::optional<std::filesystem::path> Resources::FindTextFile(const std::string& path) {
    // The empty extension comes first so that a path already carrying its extension works; when
    // both x.xml and x.txt exist, "x" gives x.xml.
    for (const char* extension : {"", ".xml", ".txt", ".tsv", ".json"}) {
        if (auto file = Resolve(path + extension)) {
            return file;
        }
    }
    return std::nullopt;
}

std::shared_ptr<const ObjectTemplate> Resources::LoadTemplate(const std::string& path) {
    return LoadObjectFile(State().templates, "templates", path, ObjectTemplate::Kind::Template);
}

std::shared_ptr<const ObjectTemplate> Resources::LoadScene(const std::string& name) {
    return LoadObjectFile(State().scenes, "scenes", name, ObjectTemplate::Kind::Scene);
}

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
    const auto objectTemplate = LoadTemplate(path);
    if (!objectTemplate) {
        Log::Error("No template at {}", path);
        return nullptr;
    }
    return &Instantiate(*objectTemplate, parent);
}

GameObject& Resources::Instantiate(const ObjectTemplate& objectTemplate, GameObject* parent) {
    SceneManager& scenes = SceneManager::Instance();
    // Only the first object built is placed, so the template must yield at least one.
    GameObject& root = *objectTemplate.Build(scenes.StagingScene()).front();
    if (parent != nullptr) {
        root.SetParent(parent, false);
    } else {
        // The move below dereferences the active scene, so this relies on CreateScene making the
        // new scene active.
        if (scenes.GetActiveScene() == nullptr) {
            scenes.CreateScene("Untitled");
        }
        scenes.MoveGameObjectToScene(root, *scenes.GetActiveScene());
    }
    return root;
}

int Resources::UnloadUnusedAssets() {
    Caches& state = State();
    int freed = DropUnreferenced(state.templates) + DropUnreferenced(state.scenes) +
                DropUnreferenced(state.texts);
    // Run after the templates are dropped, so an asset that only a dropped template still held can
    // go in the same pass.
    for (const auto& cache : state.external) {
        freed += cache.unloadUnused();
    }
    return freed;
}

void Resources::RegisterCache(std::function<int()> unloadUnused, std::function<void()> clear) {
    State().external.push_back({std::move(unloadUnused), std::move(clear)});
}

// Unlike UnloadUnusedAssets, this also forgets assets still in use: their holders keep them, and
// the next load makes a separate copy. The root and the registered callbacks stay.
void Resources::ClearCache() {
    Caches& state = State();
    state.texts.clear();
    state.templates.clear();
    state.scenes.clear();
    for (const auto& cache : state.external) {
        cache.clear();
    }
}

// Undoes what LoadObjectFile adds: "templates/GUI/AdvisorEntry.xml" loses its first 10 and last 4
// characters and becomes "GUI/AdvisorEntry". A part that is absent is simply not removed.
std::string AssetLoader<ObjectTemplate>::PathOf(const ObjectTemplate& objectTemplate) {
    std::string path = objectTemplate.path();
    const std::string folder = "templates/";
    const std::string extension = ".xml";
    if (path.starts_with(folder)) {
        path.erase(0, folder.size());
    }
    if (path.ends_with(extension)) {
        path.erase(path.size() - extension.size());
    }
    return path;
}

}  // namespace tarnwick::engine
