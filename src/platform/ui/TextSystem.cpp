#include "platform/ui/TextSystem.h"

#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/text/FontStack.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayoutCache.h"
#include "platform/text/TextLayoutEngine.h"

#include <algorithm>

namespace tarnwick::engine {

TextSystem& TextSystem::Instance() {
    static TextSystem system;
    return system;
}

TextSystem::TextSystem() : atlas_(std::make_unique<GlyphAtlas>()) {}

std::shared_ptr<const FontStack> TextSystem::LoadStack(bool bold) const {
    const char* style = bold ? "Bold" : "Regular";
    std::vector<std::filesystem::path> files;
    for (const std::string family : {"NotoSans", "NotoSansArabic"}) {
        if (auto file = Resources::Resolve("fonts/" + family + "-" + style + ".ttf")) {
            files.push_back(*file);
        }
    }
    if (files.empty()) {
        return nullptr;
    }
    try {
        return std::make_shared<const FontStack>(FontStack::LoadFiles(files));
    } catch (const std::exception& error) {
        Log::Error("The {} fonts did not load: {}", style, error.what());
        return nullptr;
    }
}

TextLayoutCache* TextSystem::Layouts(bool bold) {
    if (!triedLoading_) {
        triedLoading_ = true;
        if (auto regular = LoadStack(false)) {
            regular_ = std::make_unique<TextLayoutCache>(
                std::make_shared<const TextLayoutEngine>(regular));
        }
        if (auto heavy = LoadStack(true)) {
            bold_ =
                std::make_unique<TextLayoutCache>(std::make_shared<const TextLayoutEngine>(heavy));
        }
        if (!regular_) {
            Log::Error("No font in {}/fonts: texts are not drawn", Resources::Root().string());
        }
    }
    if (bold && bold_) {
        return bold_.get();
    }
    return regular_.get();
}

const std::shared_ptr<Texture>& TextSystem::PageTexture(std::size_t page) {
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
                pixels[offset * 4 + 3] = page.coverage[offset];
            }
        }
        texture.MarkChanged();
        atlas_->MarkClean(index);
    }
}

}  // namespace tarnwick::engine
