#pragma once

// Sprites load by resource path without extension ("sprites/ui/panel") from the PNGs baked at
// build time from the SVG art: <path>@1x.png and <path>@2x.png. Screens with more than 1.25
// pixels per canvas unit get the 2× bake; pixelsPerUnit is the bake's scale (1 or 2), so a
// sprite's size in canvas units is the SVG's own size whichever bake is drawn. When the wanted
// bake is missing the other one is used. An optional sidecar <path>.slice holds the 9-slice
// border "left bottom right top" in SVG units. Raw textures load from <path>.png as they are.
// Each bake is cached by path; Resources::UnloadUnusedAssets frees what nothing else holds.
// Used from the main thread only.

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/FieldBinder.h"

#include <memory>
#include <string>

namespace tarnwick::engine {

class SpriteLoader {
public:
    static constexpr float TWO_X_THRESHOLD = 1.25f;

    // The sprite at `path`, or nullptr when neither bake exists or the image does not load.
    static std::shared_ptr<const Sprite> LoadSprite(const std::string& path);
    // The image at "<path>.png", or nullptr.
    static std::shared_ptr<const Texture> LoadTexture(const std::string& path);

    // The screen's pixels per canvas unit, which picks the bake later loads use (sprites already
    // loaded keep theirs). 1 until set.
    static void SetDisplayScale(float pixelsPerCanvasUnit);
    static float displayScale();
    // 2 above the threshold, else 1.
    static int BakeScale();

    // Frees cached sprites and textures nothing else holds; the number freed.
    static int UnloadUnused();
    static void Clear();
};

template <>
struct AssetLoader<Sprite> {
    static constexpr const char* KIND = "sprite";
    static std::shared_ptr<const Sprite> Load(const std::string& path) {
        return SpriteLoader::LoadSprite(path);
    }
    static std::string PathOf(const Sprite& sprite) { return sprite.path; }
};

// Raw images for texture fields. A texture carries no path, so PathOf finds it in the cache.
template <>
struct AssetLoader<Texture> {
    static constexpr const char* KIND = "texture";
    static std::shared_ptr<const Texture> Load(const std::string& path) {
        return SpriteLoader::LoadTexture(path);
    }
    static std::string PathOf(const Texture& texture);
};

}  // namespace tarnwick::engine
