/*
 * Rasterises glyphs on demand and packs their bitmaps into square coverage pages. Add looks the
 * key up, renders through FreeType on a miss, asks Place for a spot, copies the rows in and widens
 * the page's dirty rectangle. Place picks a shelf, opens one, or adds a page, and advances the
 * shelf so the spot is not handed out twice. The renderer's side of the cycle is to read the dirty
 * pages and then call MarkClean.
 */
#include "platform/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

namespace tarnwick::engine {
namespace {

// An empty target is replaced, not merged; merging with its zero origin would stretch the union to
// the page corner. Otherwise edges are compared, so x 10 width 5 joined with x 20 width 4 gives x
// 10 width 14.
void Unite(AtlasRect& into, const AtlasRect& rect) {
    if (into.empty()) {
        into = rect;
        return;
    }
    const int right = std::max(into.x + into.width, rect.x + rect.width);
    const int bottom = std::max(into.y + into.height, rect.y + rect.height);
    into.x = std::min(into.x, rect.x);
    into.y = std::min(into.y, rect.y);
    into.width = right - into.x;
    into.height = bottom - into.y;
}

}  // namespace

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
    std::size_t seed = key.font;
    seed = seed * 1000003u ^ key.glyph;
    seed = seed * 1000003u ^ static_cast<std::size_t>(key.pixelSize);
    return seed;
}

// The floor of 16 leaves room for the padding and at least one shelf even when a tiny or negative
// size is passed.
GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(std::max(pageSize, 16)) {}

const AtlasGlyph* GlyphAtlas::Find(const Font& font, std::uint32_t glyphId, int pixelSize) const {
    const auto found = glyphs_.find({font.id(), glyphId, pixelSize});
    return found != glyphs_.end() ? &found->second : nullptr;
}

// Failures are stored too: a glyph that cannot be loaded, is blank or does not fit keeps page -1,
// so later calls find it and do not rasterise again.
const AtlasGlyph& GlyphAtlas::Add(const Font& font, std::uint32_t glyphId, int pixelSize) {
    const Key key{font.id(), glyphId, pixelSize};
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) {
        return found->second;
    }
    AtlasGlyph entry;
    FT_Face face = font.freeTypeFace();
    // The face is shared by all sizes of the font, so its pixel size is set before each load. The
    // rendered bitmap lives in the face's glyph slot, which the next load overwrites, hence the
    // copy below.
    if (pixelSize > 0 && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0 &&
        FT_Load_Glyph(face, glyphId, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) == 0) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        entry.bearingX = face->glyph->bitmap_left;
        entry.bearingY = face->glyph->bitmap_top;
        const int width = static_cast<int>(bitmap.width);
        const int height = static_cast<int>(bitmap.rows);
        // Padding is needed on both sides, so a 1024 page takes glyphs up to 1022 pixels wide or
        // high. Place relies on this check: a larger glyph would not fit even a fresh page.
        const bool fits = width + 2 * PADDING <= pageSize_ && height + 2 * PADDING <= pageSize_;
        if (width > 0 && height > 0 && fits && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            int pageIndex = 0;
            entry.rect = Place(width, height, pageIndex);
            entry.page = pageIndex;
            entry.width = width;
            entry.height = height;
            AtlasPage& page = pages_[static_cast<std::size_t>(pageIndex)].page;
            for (int row = 0; row < height; ++row) {
                // FreeType's pitch is the byte step between rows and may differ from the width, so
                // rows are copied one by one.
                const unsigned char* source =
                    bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                std::uint8_t* target = page.coverage.data() +
                                       static_cast<std::size_t>(entry.rect.y + row) *
                                           static_cast<std::size_t>(page.size) +
                                       static_cast<std::size_t>(entry.rect.x);
                std::memcpy(target, source, static_cast<std::size_t>(width));
            }
            page.dirty = true;
            Unite(page.dirtyRect, entry.rect);
        }
    }
    return glyphs_.emplace(key, entry).first->second;
}

// Tries, in order, a shelf of about the right height, a new shelf on an existing page, any shelf
// tall enough, and a new page. A 12 pixel glyph counts shelves up to 12 + 3 + 1 = 16 as snug.
AtlasRect GlyphAtlas::Place(int width, int height, int& pageIndex) {
    const int cellWidth = width + PADDING;
    // Shelves much taller than the glyph are left for tall glyphs while new shelves still fit.
    const int snugHeight = height + height / 4 + 1;
    auto findShelf = [&](bool snug) -> Shelf* {
        Shelf* best = nullptr;
        for (std::size_t p = 0; p < pages_.size(); ++p) {
            for (auto& shelf : pages_[p].shelves) {
                if (shelf.height < height || shelf.x + cellWidth > pageSize_ ||
                    (snug && shelf.height > snugHeight)) {
                    continue;
                }
                // The lowest shelf that fits wins, which wastes the least height; on a tie the
                // earlier one stays.
                if (best == nullptr || shelf.height < best->height) {
                    best = &shelf;
                    pageIndex = static_cast<int>(p);
                }
            }
        }
        return best;
    };
    auto openShelf = [&](std::size_t p) -> Shelf* {
        Page& page = pages_[p];
        page.shelves.push_back({page.nextShelfY, height, PADDING});
        page.nextShelfY += height + PADDING;
        pageIndex = static_cast<int>(p);
        return &page.shelves.back();
    };

    Shelf* shelf = findShelf(true);
    for (std::size_t p = 0; shelf == nullptr && p < pages_.size(); ++p) {
        if (pages_[p].nextShelfY + height + PADDING <= pageSize_) {
            shelf = openShelf(p);
        }
    }
    if (shelf == nullptr) {
        shelf = findShelf(false);
    }
    if (shelf == nullptr) {
        Page page;
        page.page.size = pageSize_;
        page.page.coverage.assign(
            static_cast<std::size_t>(pageSize_) * static_cast<std::size_t>(pageSize_), 0);
        // Growing pages_ may move the pages, but no shelf pointer is held at this point, and
        // openShelf takes its own afterwards.
        pages_.push_back(std::move(page));
        shelf = openShelf(pages_.size() - 1);
    }
    const AtlasRect rect{shelf->x, shelf->y, width, height};
    shelf->x += cellWidth;
    return rect;
}

void GlyphAtlas::MarkClean(std::size_t index) {
    AtlasPage& page = pages_[index].page;
    page.dirty = false;
    page.dirtyRect = {};
}

void GlyphAtlas::Clear() {
    pages_.clear();
    glyphs_.clear();
}

}  // namespace tarnwick::engine
