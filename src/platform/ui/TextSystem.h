#pragma once

#include <memory>
#include <vector>

namespace tarnwick::engine {

class Font;
class FontStack;
class GlyphAtlas;
class TextLayoutCache;
class Texture;

// Which font of a stack a text tries first: the Latin font then Arabic, or Arabic then Latin
// (for texts of a language that wants the non-Latin font's digits and punctuation).
enum class FontStackOrder { LatinFirst, NonLatinFirst };

// The text machinery every Text field shares: the font stacks (regular and bold, each in both
// orders), their layout caches, and the glyph atlas with one texture per atlas page. Each font
// file loads once from the data folder's fonts/ on first use and is shared by the stacks of both
// orders, so their glyphs share atlas entries. The atlas pages are copied into their textures
// (only the changed part) before each frame is drawn.
class TextSystem {
public:
    static TextSystem& Instance();

    // nullptr when no font could be loaded (logged once).
    TextLayoutCache* Layouts(bool bold, FontStackOrder order = FontStackOrder::LatinFirst);
    GlyphAtlas& atlas() { return *atlas_; }
    // The texture of an atlas page, made when first asked for.
    const std::shared_ptr<Texture>& PageTexture(std::size_t page);
    // Copies what changed on the atlas pages into their textures.
    void SyncAtlas();

private:
    TextSystem();
    // The stack of one style in one order, from the fonts loaded; nullptr when none loaded.
    static std::shared_ptr<const FontStack> MakeStack(const std::shared_ptr<const Font>& latin,
                                                      const std::shared_ptr<const Font>& arabic,
                                                      FontStackOrder order);
    void LoadFonts();

    std::unique_ptr<GlyphAtlas> atlas_;
    // Indexed by FontStackOrder.
    std::unique_ptr<TextLayoutCache> regular_[2];
    std::unique_ptr<TextLayoutCache> bold_[2];
    bool triedLoading_ = false;
    std::vector<std::shared_ptr<Texture>> pages_;
};

}  // namespace tarnwick::engine
