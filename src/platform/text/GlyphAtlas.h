#pragma once

// Glyph bitmaps rasterised by FreeType (anti-aliased, 8-bit coverage, light hinting) into square
// pages packed shelf by shelf with a 1 px gap around every glyph, keyed by font, glyph id and
// pixel size. The atlas knows nothing of the renderer: it marks what changed on each page and the
// renderer uploads that part into its texture, then marks the page clean.
//
// Limits: no eviction (Clear() starts over and the renderer re-uploads everything), positions on
// whole pixels only, no colour glyphs; a glyph larger than a page is stored as blank.

#include "platform/text/Font.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tarnwick::engine {

struct AtlasRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const AtlasRect&) const = default;
};

struct AtlasGlyph {
    int page = -1;  // -1 when there is nothing to draw (a space, a blank glyph)
    AtlasRect rect;
    // From the pen position on the baseline to the bitmap's top-left corner: right and UP.
    int bearingX = 0;
    int bearingY = 0;
    int width = 0;
    int height = 0;
};

struct AtlasPage {
    int size = 0;
    std::vector<std::uint8_t> coverage;  // size * size bytes, rows top to bottom
    bool dirty = false;
    AtlasRect dirtyRect;  // the union of what was drawn since the page was last marked clean
};

class GlyphAtlas {
public:
    static constexpr int DEFAULT_PAGE_SIZE = 1024;
    static constexpr int PADDING = 1;

    explicit GlyphAtlas(int pageSize = DEFAULT_PAGE_SIZE);

    const AtlasGlyph* Find(const Font& font, std::uint32_t glyphId, int pixelSize) const;
    // The stored glyph, rasterised first if it is not stored yet. The reference stays valid
    // until Clear().
    const AtlasGlyph& Add(const Font& font, std::uint32_t glyphId, int pixelSize);

    int pageSize() const { return pageSize_; }
    std::size_t pageCount() const { return pages_.size(); }
    const AtlasPage& page(std::size_t index) const { return pages_[index].page; }
    void MarkClean(std::size_t index);
    std::size_t glyphCount() const { return glyphs_.size(); }
    void Clear();

private:
    struct Key {
        std::uint32_t font;
        std::uint32_t glyph;
        int pixelSize;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Shelf {
        int y;
        int height;
        int x;
    };
    struct Page {
        AtlasPage page;
        std::vector<Shelf> shelves;
        int nextShelfY = PADDING;
    };

    // Where a bitmap of that size goes: page and top-left corner; adds a page when none has room.
    AtlasRect Place(int width, int height, int& pageIndex);

    int pageSize_;
    std::vector<Page> pages_;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
};

}  // namespace tarnwick::engine
