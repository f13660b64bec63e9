#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarnwick::engine {

class Font;
class FontStack;
class GlyphAtlas;
class TextLayoutCache;
class Texture;

// The text machinery every Text field shares: the font stacks, their layout caches, and the
// glyph atlas with one texture per atlas page.
//
// The engine knows no font by name: the application hands it the font families every text falls
// back on, in order (the Latin family first, then Arabic, then any others). A family is named by
// the resource path of its files without the style: "fonts/NotoSans" stands for
// fonts/NotoSans-Regular.ttf and fonts/NotoSans-Bold.ttf. A text names the family it tries first
// (none: the fallback order as it stands); its stack is that family, then the fallback families
// in order. Each font file loads once, on first use, and is shared by every stack that holds it,
// so their glyphs share atlas entries; a family without a bold file draws bold texts with its
// regular one. The atlas pages are copied into their textures (only the changed part) before each
// frame is drawn.
class TextSystem {
public:
    static TextSystem& Instance();

    // The font file of a family in one style.
    static std::string FontFile(const std::string& family, bool bold);

    // Replaces the fallback families; the stacks are built again when next asked for, and
    // fields laid out with the old ones lay out again (generation() changes). The same list
    // again changes nothing.
    void SetFontFamilies(std::vector<std::string> families);
    const std::vector<std::string>& fontFamilies() const { return families_; }
    // Changes whenever the fallback families do.
    std::uint64_t generation() const { return generation_; }

    // The layouts of the stack that tries `firstFamily` first; nullptr when none of its fonts
    // loads (logged once per stack).
    TextLayoutCache* Layouts(bool bold, const std::string& firstFamily = {});
    GlyphAtlas& atlas() { return *atlas_; }
    // The texture of an atlas page, made when first asked for. Its pixels (white, the page's
    // coverage as alpha) are made from the page when the renderer uploads it and let go of
    // afterwards: the glyphs are held as coverage and in the renderer, not a third time.
    const std::shared_ptr<Texture>& PageTexture(std::size_t page);
    // Marks the textures of the atlas pages that changed for upload.
    void SyncAtlas();

private:
    TextSystem();
    // The font of a family in one style, the regular one for a missing bold; nullptr when the
    // family has no file.
    std::shared_ptr<const Font> LoadFont(const std::string& family, bool bold);
    std::shared_ptr<const Font> LoadFontFile(const std::string& path);
    std::unique_ptr<TextLayoutCache> MakeLayouts(bool bold, const std::string& firstFamily);
    // The pixels of page `index`'s texture, `size` pixels square; clear when the atlas no longer
    // has that page.
    std::vector<std::uint8_t> PagePixels(std::size_t index, int size) const;

    std::unique_ptr<GlyphAtlas> atlas_;
    std::vector<std::string> families_;
    std::uint64_t generation_ = 0;
    // By resource path; nullptr for a file that is missing or does not load.
    std::map<std::string, std::shared_ptr<const Font>> fonts_;
    // By (bold, first family); nullptr for a stack without any font.
    std::map<std::pair<bool, std::string>, std::unique_ptr<TextLayoutCache>> stacks_;
    std::vector<std::shared_ptr<Texture>> pages_;
};

}  // namespace tarnwick::engine
