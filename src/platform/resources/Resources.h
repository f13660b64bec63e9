#pragma once

#include "platform/resources/TextAsset.h"
#include "platform/scene/FieldBinder.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarnwick::engine {

class GameObject;
class ObjectTemplate;

// Loads the game's data by resource path, relative to the data folder and without extension:
// text assets ("content/Advisors" → content/Advisors.xml), object templates ("GUI/AdvisorEntry"
// → templates/GUI/AdvisorEntry.xml) and scene files ("Main" → scenes/Main.xml). Loaded assets are
// cached; UnloadUnusedAssets drops those nothing else holds. A missing resource gives nullptr
// and the caller decides; a malformed template or scene raises LoadError.
// Paths never leave the data folder: absolute paths and ".." are refused as missing.
class Resources {
public:
    // The data folder in use: set at start-up, else next to the executable (../data).
    static const std::filesystem::path& Root();
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path DefaultRoot();

    static std::shared_ptr<const TextAsset> LoadText(const std::string& path);
    // The file a text asset path names (the first of its known extensions that exists).
    static std::optional<std::filesystem::path> FindTextFile(const std::string& path);
    static std::shared_ptr<const ObjectTemplate> LoadTemplate(const std::string& path);
    static std::shared_ptr<const ObjectTemplate> LoadScene(const std::string& name);

    // A new copy of the template at `path` under `parent` (keeping its authored local placement),
    // or a root of the active scene when `parent` is null. Its active objects are awoken and
    // enabled before this returns. nullptr (logged) when there is no such template; LoadError
    // when it does not load.
    static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
    static GameObject& Instantiate(const ObjectTemplate& objectTemplate,
                                   GameObject* parent = nullptr);

    // Frees every cached asset that nothing else references; the number freed.
    static int UnloadUnusedAssets();
    // Adds an asset cache kept elsewhere (sprites, clips, fonts): `unloadUnused` frees its
    // unreferenced entries and returns how many; `clear` forgets them all.
    static void RegisterCache(std::function<int()> unloadUnused, std::function<void()> clear);
    // Erases the entries of a map of shared pointers that only the map still holds; how many.
    template <typename Map>
    static int DropUnreferenced(Map& map) {
        int freed = 0;
        for (auto it = map.begin(); it != map.end();) {
            if (it->second.use_count() == 1) {
                it = map.erase(it);
                ++freed;
            } else {
                ++it;
            }
        }
        return freed;
    }
    // Every cached asset is forgotten (tests that change the data folder).
    static void ClearCache();

    // The file at `relativePath` under the data folder, if it exists and is inside it.
    static std::optional<std::filesystem::path> Resolve(const std::string& relativePath);
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
};

template <>
struct AssetLoader<TextAsset> {
    static constexpr const char* KIND = "text asset";
    static std::shared_ptr<const TextAsset> Load(const std::string& path) {
        return Resources::LoadText(path);
    }
    static std::string PathOf(const TextAsset& asset) { return asset.path(); }
};

// Templates for fields that name one to instantiate later, by the path LoadTemplate takes.
template <>
struct AssetLoader<ObjectTemplate> {
    static constexpr const char* KIND = "object template";
    static std::shared_ptr<const ObjectTemplate> Load(const std::string& path) {
        return Resources::LoadTemplate(path);
    }
    static std::string PathOf(const ObjectTemplate& objectTemplate);
};

}  // namespace tarnwick::engine
