#pragma once

// The assets read from "<path>.xml" files (animation clips, animator controllers), one per
// resource path, kept while something holds them: the cache registers itself with Resources on
// first use, so UnloadUnusedAssets frees the entries nothing else holds.

#include "platform/resources/Resources.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tarnwick::engine {

template <typename T>
class XmlAssetCache {
public:
    // Builds the asset from the file's text; `file` names it in error messages.
    using Parser = std::function<std::shared_ptr<T>(std::string_view xml, const std::string& file)>;

    // `unloadUnused` and `clear` are what Resources calls for this cache (usually the asset
    // class's own, which may free more than this cache).
    XmlAssetCache(std::function<int()> unloadUnused, std::function<void()> clear) {
        Resources::RegisterCache(std::move(unloadUnused), std::move(clear));
    }

    // The cached asset, else the one parsed from "<path>.xml"; nullptr when there is no such
    // file or it cannot be read. Parse errors reach the caller.
    std::shared_ptr<const T> Load(const std::string& path, const Parser& parse) {
        if (const auto it = entries_.find(path); it != entries_.end()) {
            return it->second;
        }
        const auto file = Resources::Resolve(path + ".xml");
        if (!file) {
            return nullptr;
        }
        const auto text = Resources::ReadFile(*file);
        if (!text) {
            return nullptr;
        }
        std::shared_ptr<const T> asset = parse(*text, path + ".xml");
        entries_.emplace(path, asset);
        return asset;
    }

    // Drops the entries nothing else holds; how many.
    int UnloadUnused() {
        int freed = 0;
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.use_count() == 1) {
                it = entries_.erase(it);
                ++freed;
            } else {
                ++it;
            }
        }
        return freed;
    }

    void Clear() { entries_.clear(); }

private:
    std::unordered_map<std::string, std::shared_ptr<const T>> entries_;
};

}  // namespace tarnwick::engine
