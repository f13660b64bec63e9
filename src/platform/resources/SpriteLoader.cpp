/*
 * Loads sprites and raw textures from PNG files found through Resources and shares them by path.
 * LoadSprite turns the display scale into a bake scale, looks in that scale's map and otherwise
 * has LoadBake decode the image and attach the border from the sidecar file. All state sits behind
 * State(), which also registers UnloadUnused and Clear with Resources, so its calls reach these
 * maps too. The display scale should be set before the first sprites load, since it decides which
 * bake they get.
 */
#include "platform/resources/SpriteLoader.h"

#include "platform/log/Log.h"
#include "platform/render/PngIo.h"
#include "platform/scene/ValueText.h"

#include <array>
#include <unordered_map>
#include <utility>

namespace tarnwick::engine {
namespace {

// The sprite array is indexed by bake scale minus one: slot 0 for 1x, slot 1 for 2x.
struct SpriteCaches {
    float displayScale = 1.0f;
    // Keyed by bake scale, then path.
    std::array<std::unordered_map<std::string, std::shared_ptr<const Sprite>>, 2> sprites;
    std::unordered_map<std::string, std::shared_ptr<const Texture>> textures;
};

// Joins Resources' caches the first time any sprite or texture is asked for.
SpriteCaches& State() {
    static SpriteCaches caches;
    // The initialiser runs once. RegisterCache merely stores the two functions; calling them here
    // would re-enter State() before this static is ready.
    static const bool registered = [] {
        Resources::RegisterCache(&SpriteLoader::UnloadUnused, &SpriteLoader::Clear);
        return true;
    }();
    static_cast<void>(registered);
    return caches;
}

// The border in the sidecar file of `path`, in SVG units; zero when there is none, and zero with
// a warning when it is not four numbers.
SpriteBorder ReadSliceBorder(const std::string& path) {
    const auto file = Resources::Resolve(path + ".slice");
    if (!file) {
        return {};
    }
    const auto text = Resources::ReadFile(*file);
    std::array<float, 4> values{};
    std::size_t count = 0;
    bool valid = text.has_value();
    if (valid) {
        std::string_view rest = ValueText::Trim(*text);
        while (valid && !rest.empty()) {
            const std::size_t end = rest.find_first_of(" \t\r\n");
            const auto number = ValueText::ParseFloat(rest.substr(0, end));
            // A fifth number fails the count check before it could be written past the array; too
            // few are caught after the loop.
            valid = number.has_value() && *number >= 0.0f && count < values.size();
            if (valid) {
                values[count++] = *number;
            }
            rest = end == std::string_view::npos ? std::string_view{}
                                                 : ValueText::Trim(rest.substr(end));
        }
    }
    if (!valid || count != values.size()) {
        Log::Warning(
            "{}.slice should hold four numbers, left bottom right top; the sprite is drawn "
            "without a border",
            path);
        return {};
    }
    return {values[0], values[1], values[2], values[3]};
}

// Border values are scaled to the bake's pixels: "4 4 8 8" in the sidecar becomes 8, 8, 16, 16 at
// 2x, and dividing by pixelsPerUnit gives the SVG units back.
std::shared_ptr<const Sprite> LoadBake(const std::string& path, int scale) {
    const auto file = Resources::Resolve(path + "@" + std::to_string(scale) + "x.png");
    if (!file) {
        return nullptr;
    }
    std::shared_ptr<Texture> texture = LoadPngTexture(*file);
    if (!texture) {
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    // The rect must be taken before the move below leaves `texture` null.
    sprite->rect = Sprite::WholeRect(*texture);
    sprite->texture = std::move(texture);
    sprite->pixelsPerUnit = static_cast<float>(scale);
    const SpriteBorder border = ReadSliceBorder(path);
    const auto factor = static_cast<float>(scale);
    sprite->border = {border.left * factor, border.bottom * factor, border.right * factor,
                      border.top * factor};
    // The path goes in without the "@2x" suffix, so that it can be passed to LoadSprite again.
    sprite->path = path;
    return sprite;
}

}  // namespace

std::shared_ptr<const Sprite> SpriteLoader::LoadSprite(const std::string& path) {
    SpriteCaches& state = State();
    const int wanted = BakeScale();
    auto& cache = state.sprites[static_cast<std::size_t>(wanted - 1)];
    if (const auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    std::shared_ptr<const Sprite> sprite = LoadBake(path, wanted);
    // The substitute is cached under the wanted scale with its own pixelsPerUnit, so the missing
    // bake is not looked for on each request. Asking for the same path at the other scale later
    // loads a separate sprite.
    if (!sprite) {
        sprite = LoadBake(path, wanted == 2 ? 1 : 2);
    }
    if (sprite) {
        cache.emplace(path, sprite);
    }
    return sprite;
}

std::shared_ptr<const Texture> SpriteLoader::LoadTexture(const std::string& path) {
    SpriteCaches& state = State();
    if (const auto it = state.textures.find(path); it != state.textures.end()) {
        return it->second;
    }
    const auto file = Resources::Resolve(path + ".png");
    if (!file) {
        return nullptr;
    }
    std::shared_ptr<const Texture> texture = LoadPngTexture(*file);
    if (texture) {
        state.textures.emplace(path, texture);
    }
    return texture;
}

// Nothing is reloaded here. A change across the threshold makes LoadSprite use the other map, and
// changing back finds the earlier sprites if they are still cached.
void SpriteLoader::SetDisplayScale(float pixelsPerCanvasUnit) {
    State().displayScale = pixelsPerCanvasUnit;
}

float SpriteLoader::displayScale() {
    return State().displayScale;
}

// The comparison is strict: exactly 1.25 still gives 1, while 1.3 gives 2.
int SpriteLoader::BakeScale() {
    return State().displayScale > TWO_X_THRESHOLD ? 2 : 1;
}

// A sprite's own texture is not in the texture map, so it goes with its sprite and is not counted
// separately.
int SpriteLoader::UnloadUnused() {
    SpriteCaches& state = State();
    int freed = Resources::DropUnreferenced(state.textures);
    for (auto& cache : state.sprites) {
        freed += Resources::DropUnreferenced(cache);
    }
    return freed;
}

// The display scale is kept, so later loads still pick the same bake.
void SpriteLoader::Clear() {
    SpriteCaches& state = State();
    state.textures.clear();
    for (auto& cache : state.sprites) {
        cache.clear();
    }
}

// Compares addresses across the whole map, so the cost grows with the number of cached textures. A
// texture that belongs to a sprite, or whose entry was cleared, gets the placeholder text, which
// is no loadable path.
std::string AssetLoader<Texture>::PathOf(const Texture& texture) {
    for (const auto& [path, cached] : State().textures) {
        if (cached.get() == &texture) {
            return path;
        }
    }
    return "(made in code)";
}

}  // namespace tarnwick::engine
