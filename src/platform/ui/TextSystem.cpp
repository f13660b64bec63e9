/*
 * Loads fonts, combines them into stacks and supplies the layout caches and atlas textures that
 * texts draw with. Layouts builds a stack on first request through MakeLayouts, LoadFont and
 * LoadFontFile, and both stacks and files are remembered even when they fail. Glyph pictures take
 * a second path: SyncAtlas marks the textures of changed pages, and PagePixels later turns a
 * page's coverage into pixels.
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

std::string TextSystem::FontFile(const std::string& family, bool bold) {
    return family + (bold ? "-Bold.ttf" : "-Regular.ttf");
}

void TextSystem::SetFontFamilies(std::vector<std::string> families) {
    if (families == families_) {
        return;
    }
    families_ = std::move(families);
    // This destroys the layout caches, so pointers obtained from Layouts must not be used
    // afterwards. Loaded fonts stay in fonts_ and are reused by the new stacks.
    stacks_.clear();
    ++generation_;
}

std::shared_ptr<const Font> TextSystem::LoadFontFile(const std::string& path) {
    // A new entry starts as nullptr and stays so when the file is missing, so a failed path is
    // tried once only.
    const auto [entry, inserted] = fonts_.try_emplace(path);
    if (inserted) {
        if (const auto file = Resources::Resolve(path)) {
            entry->second = Font::LoadFile(*file);
        }
    }
    return entry->second;
}

std::shared_ptr<const Font> TextSystem::LoadFont(const std::string& family, bool bold) {
    if (bold) {
        if (auto font = LoadFontFile(FontFile(family, true))) {
            return font;
        }
    }
    return LoadFontFile(FontFile(family, false));
}

std::unique_ptr<TextLayoutCache> TextSystem::MakeLayouts(bool bold,
                                                         const std::string& firstFamily) {
    std::vector<std::string> order;
    if (!firstFamily.empty()) {
        order.push_back(firstFamily);
    }
    for (const std::string& family : families_) {
        // Keeps a family from appearing twice: first family B with fallbacks A, B, C gives B, A,
        // C.
        if (std::find(order.begin(), order.end(), family) == order.end()) {
            order.push_back(family);
        }
    }
    std::vector<std::shared_ptr<const Font>> fonts;
    for (const std::string& family : order) {
        if (auto font = LoadFont(family, bold)) {
            fonts.push_back(std::move(font));
        }
    }
    if (fonts.empty()) {
        std::string names;
        for (const std::string& family : order) {
            names += (names.empty() ? "" : ", ") + family;
        }
        if (names.empty()) {
            Log::Error("No font family was handed to the text system: texts are not drawn");
        } else {
            Log::Error("No font of the families {} in {}: texts are not drawn", names,
                       Resources::Root().string());
        }
        return nullptr;
    }
    return std::make_unique<TextLayoutCache>(std::make_shared<const TextLayoutEngine>(
        std::make_shared<const FontStack>(std::move(fonts))));
}

TextLayoutCache* TextSystem::Layouts(bool bold, const std::string& firstFamily) {
    // A nullptr result stays in the map as well, so the error is not logged again until the
    // families change.
    auto [entry, inserted] = stacks_.try_emplace({bold, firstFamily});
    if (inserted) {
        entry->second = MakeLayouts(bold, firstFamily);
    }
    return entry->second.get();
}

const std::shared_ptr<Texture>& TextSystem::PageTexture(std::size_t page) {
    // Fills every gap up to the requested page, so a position in pages_ equals the atlas page
    // number: asking for page 2 first makes 0, 1 and 2. The returned reference points into the
    // vector, and a later call that adds pages can invalidate it.
    while (pages_.size() <= page) {
        const int size = atlas_->pageSize();
        const std::size_t index = pages_.size();
        pages_.push_back(
            Texture::Deferred(size, size, [this, index, size] { return PagePixels(index, size); }));
    }
    return pages_[page];
}

std::vector<std::uint8_t> TextSystem::PagePixels(std::size_t index, int size) const {
    const auto count = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    // Everything starts at 255 and only each fourth byte is replaced: for pixel 2, bytes 8 to 10
    // stay white and byte 11 takes the coverage.
    std::vector<std::uint8_t> pixels(count * Texture::BYTES_PER_PIXEL, 255);
    // The pixels are made later than the texture, so the page is checked again; coverage of
    // another size could not be indexed by this count.
    const bool kept = index < atlas_->pageCount() && atlas_->page(index).size == size;
    for (std::size_t offset = 0; offset < count; ++offset) {
        pixels[offset * 4 + 3] = kept ? atlas_->page(index).coverage[offset] : 0;
    }
    return pixels;
}

void TextSystem::SyncAtlas() {
    for (std::size_t index = 0; index < atlas_->pageCount(); ++index) {
        if (!atlas_->page(index).dirty) {
            continue;
        }
        // The page's pixels are made again from its coverage when the renderer next uploads it.
        Texture& texture = *PageTexture(index);
        texture.ReleasePixels();
        texture.MarkChanged();
        atlas_->MarkClean(index);
    }
}

}  // namespace tarnwick::engine
