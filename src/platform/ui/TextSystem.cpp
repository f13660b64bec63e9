/*
 * Builds the layout caches from the font files on the first Layouts call and mirrors the glyph
 * atlas in textures. Text::Draw adds glyphs to the atlas and refers to its pages through
 * PageTexture, while SyncAtlas later copies the new coverage across. SyncAtlas therefore has to
 * run after the texts have added their glyphs and before their quads are rendered.
 */
#include "platform/ui/TextSystem.h"

#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/text/Font.h"
#include "platform/text/FontStack.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayoutCache.h"
#include "platform/text/TextLayoutEngine.h"

#include <algorithm>
#include <string>

namespace tarnwick::engine {

TextSystem& TextSystem::Instance() {
    static TextSystem system;
    return system;
}

TextSystem::TextSystem() : atlas_(std::make_unique<GlyphAtlas>()) {}

namespace {
std::shared_ptr<const Font> LoadFont(const std::string& family, const char* style) {
    if (auto file = Resources::Resolve("fonts/" + family + "-" + style + ".ttf")) {
        return Font::LoadFile(*file);
    }
    return nullptr;
}

std::size_t Slot(FontStackOrder order) {
    return order == FontStackOrder::NonLatinFirst ? 1 : 0;
}
}  // namespace

std::shared_ptr<const FontStack> TextSystem::MakeStack(const std::shared_ptr<const Font>& latin,
                                                       const std::shared_ptr<const Font>& arabic,
                                                       FontStackOrder order) {
    // Only the loss of both fonts gives no stack; with one missing, its place in the list holds a
    // null pointer.
    if (!latin && !arabic) {
        return nullptr;
    }
    std::vector<std::shared_ptr<const Font>> fonts;
    if (order == FontStackOrder::LatinFirst) {
        fonts = {latin, arabic};
    } else {
        fonts = {arabic, latin};
    }
    return std::make_shared<const FontStack>(std::move(fonts));
}

void TextSystem::LoadFonts() {
    for (const bool heavy : {false, true}) {
        const char* style = heavy ? "Bold" : "Regular";
        const auto latin = LoadFont("NotoSans", style);
        const auto arabic = LoadFont("NotoSansArabicUI", style);
        for (const FontStackOrder order :
             {FontStackOrder::LatinFirst, FontStackOrder::NonLatinFirst}) {
            if (auto stack = MakeStack(latin, arabic, order)) {
                auto& cache = heavy ? bold_[Slot(order)] : regular_[Slot(order)];
                cache = std::make_unique<TextLayoutCache>(
                    std::make_shared<const TextLayoutEngine>(std::move(stack)));
            }
        }
    }
}

TextLayoutCache* TextSystem::Layouts(bool bold, FontStackOrder order) {
    if (!triedLoading_) {
        // Set before loading, so a failed load is neither repeated nor logged again on later
        // calls.
        triedLoading_ = true;
        LoadFonts();
        // Slot 0 can speak for both orders, because MakeStack fails on missing fonts whatever the
        // order.
        if (!regular_[0]) {
            Log::Error("No font in {}/fonts: texts are not drawn", Resources::Root().string());
        }
    }
    const std::size_t slot = Slot(order);
    // Without a bold face, bold text falls back to the regular one in the same order.
    if (bold && bold_[slot]) {
        return bold_[slot].get();
    }
    return regular_[slot].get();
}

const std::shared_ptr<Texture>& TextSystem::PageTexture(std::size_t page) {
    // Fills every index up to the one asked for, so asking for page 2 first makes pages 0, 1 and
    // 2. Growing the vector can invalidate references returned earlier. The pixels start white
    // with zero alpha, and SyncAtlas writes only the alpha.
    while (pages_.size() <= page) {
        const int size = atlas_->pageSize();
        pages_.push_back(std::make_shared<Texture>(size, size, Color{1.0f, 1.0f, 1.0f, 0.0f}));
    }
    return pages_[page];
}

void TextSystem::SyncAtlas() {
    for (std::size_t index = 0; index < atlas_->pageCount(); ++index) {
        const AtlasPage& page = atlas_->page(index);
        if (!page.dirty) {
            continue;
        }
        Texture& texture = *PageTexture(index);
        std::uint8_t* pixels = texture.mutablePixels().data();
        const AtlasRect& area = page.dirtyRect;
        for (int y = area.y; y < area.y + area.height; ++y) {
            for (int x = area.x; x < area.x + area.width; ++x) {
                const std::size_t offset =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(page.size) +
                    static_cast<std::size_t>(x);
                // Each pixel has four bytes and the last is alpha. On a page 512 wide, pixel (3,
                // 2) has offset 1027, so its coverage goes to byte 4111.
                pixels[offset * 4 + 3] = page.coverage[offset];
            }
        }
        texture.MarkChanged();
        // Done last, since page and area refer to the atlas's own record of the change.
        atlas_->MarkClean(index);
    }
}

}  // namespace tarnwick::engine
