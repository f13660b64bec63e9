#pragma once

#include <memory>
#include <vector>

namespace tarnwick::engine {

class FontStack;
class GlyphAtlas;
class TextLayoutCache;
class Texture;

// The text machinery every Text field shares: the font stacks (regular and bold, each Latin
// then Arabic), their layout caches, and the glyph atlas with one texture per atlas page. Fonts
// load from the data folder's fonts/ on first use. The atlas pages are copied into their
// textures (only the changed part) before each frame is drawn.
class TextSystem {
public:
    static TextSystem& Instance();

    // nullptr when no font could be loaded (logged once).
    TextLayoutCache* Layouts(bool bold);
    GlyphAtlas& atlas() { return *atlas_; }
    // The texture of an atlas page, made when first asked for.
    const std::shared_ptr<Texture>& PageTexture(std::size_t page);
    // Copies what changed on the atlas pages into their textures.
    void SyncAtlas();

private:
    TextSystem();
    std::shared_ptr<const FontStack> LoadStack(bool bold) const;

    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<TextLayoutCache> regular_;
    std::unique_ptr<TextLayoutCache> bold_;
    bool triedLoading_ = false;
    std::vector<std::shared_ptr<Texture>> pages_;
};

}  // namespace tarnwick::engine
