/*
 * Turns font file bytes into one object that both FreeType and HarfBuzz read from, and answers
 * glyph and metric queries on it. LoadFile reads the file and hands over to FromMemory, which
 * builds the FreeType face first and then the HarfBuzz blob, face and font. Both libraries point
 * into the same byte buffer, so that buffer must stay unchanged for as long as the handles exist.
 * A failure at any step returns nullptr, and the destructor releases whatever had been created by
 * then.
 */
#include "platform/text/Font.h"

#include "platform/device/FileReads.h"
#include "platform/log/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <atomic>
#include <mutex>

namespace tarnwick::engine {
namespace {

// One FreeType library for every font alive; it goes away with the last font.
std::shared_ptr<FT_LibraryRec_> SharedFreeType() {
    // The weak pointer lets the library be freed with its last font, and the lock keeps two
    // threads from each starting one.
    static std::mutex mutex;
    static std::weak_ptr<FT_LibraryRec_> shared;
    std::lock_guard lock(mutex);
    if (auto library = shared.lock()) {
        return library;
    }
    FT_Library raw = nullptr;
    if (FT_Init_FreeType(&raw) != 0) {
        return nullptr;
    }
    std::shared_ptr<FT_LibraryRec_> library(raw, [](FT_Library l) { FT_Done_FreeType(l); });
    shared = library;
    return library;
}

std::atomic<std::uint32_t> nextFontId{1};

}  // namespace

std::shared_ptr<Font> Font::LoadFile(const std::filesystem::path& path) {
    std::optional<std::vector<unsigned char>> bytes = file_reads::ReadBytes(path);
    if (!bytes) {
        Log::Warning("Font {} cannot be opened", path.string());
        return nullptr;
    }
    return FromMemory(std::move(*bytes), path.string());
}

// Takes over the bytes and stores them in the font before any handle is made, because the handles
// keep pointers into them.
std::shared_ptr<Font> Font::FromMemory(std::vector<unsigned char> bytes, std::string name) {
    std::shared_ptr<Font> font(new Font());
    font->name_ = std::move(name);
    font->bytes_ = std::move(bytes);
    font->library_ = SharedFreeType();
    if (!font->library_) {
        Log::Error("FreeType cannot start; font {} is not loaded", font->name_);
        return nullptr;
    }
    FT_Face face = nullptr;
    if (font->bytes_.empty() ||
        FT_New_Memory_Face(font->library_.get(), font->bytes_.data(),
                           static_cast<FT_Long>(font->bytes_.size()), 0, &face) != 0) {
        Log::Warning("Font {} is not a font file FreeType can read", font->name_);
        return nullptr;
    }
    // Stored before the outline check so that the early return below still releases the face
    // through the destructor.
    font->ftFace_ = face;
    if (!FT_IS_SCALABLE(face)) {
        Log::Warning("Font {} has no outlines; only scalable fonts are supported", font->name_);
        return nullptr;
    }

    // READONLY mode makes HarfBuzz use the bytes in place instead of copying them.
    font->hbBlob_ = hb_blob_create(reinterpret_cast<const char*>(font->bytes_.data()),
                                   static_cast<unsigned int>(font->bytes_.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    font->hbFace_ = hb_face_create(font->hbBlob_, 0);
    font->hbFont_ = hb_font_create(font->hbFace_);
    font->unitsPerEm_ = static_cast<int>(hb_face_get_upem(font->hbFace_));
    // Metrics divides by this value, so it must not be zero.
    if (font->unitsPerEm_ <= 0) {
        font->unitsPerEm_ = 1000;
    }
    // Positions come out in font units; the layout scales them to the size it needs.
    hb_font_set_scale(font->hbFont_, font->unitsPerEm_, font->unitsPerEm_);
    // From here on the font's settings, such as its scale, can no longer be changed.
    hb_font_make_immutable(font->hbFont_);

    hb_font_extents_t extents{};
    hb_font_get_h_extents(font->hbFont_, &extents);
    font->ascender_ = static_cast<float>(extents.ascender);
    font->descender_ = static_cast<float>(extents.descender);
    font->lineGap_ = static_cast<float>(extents.line_gap);
    // Taken last, so a font that fails to load uses up no id.
    font->id_ = nextFontId.fetch_add(1);
    return font;
}

// Members are destroyed after this body, so bytes_ and library_ still exist while the handles that
// depend on them are released.
Font::~Font() {
    if (hbFont_ != nullptr) {
        hb_font_destroy(hbFont_);
    }
    if (hbFace_ != nullptr) {
        hb_face_destroy(hbFace_);
    }
    if (hbBlob_ != nullptr) {
        hb_blob_destroy(hbBlob_);
    }
    if (ftFace_ != nullptr) {
        FT_Done_Face(ftFace_);
    }
}

// FreeType leaves the name null when the font has none, and a std::string cannot be built from
// null.
std::string Font::familyName() const {
    return ftFace_->family_name != nullptr ? ftFace_->family_name : "";
}

std::string Font::styleName() const {
    return ftFace_->style_name != nullptr ? ftFace_->style_name : "";
}

std::uint32_t Font::GlyphIndex(char32_t codePoint) const {
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(hbFont_, codePoint, &glyph)) {
        return 0;
    }
    return glyph;
}

// Descender is negative, so subtracting it adds to the height: with 1000 units per em, ascender
// 800, descender -200, line gap 100 and size 20, the scale is 0.02 and lineHeight is 22.
FontMetrics Font::Metrics(float size) const {
    const float scale = size / static_cast<float>(unitsPerEm_);
    FontMetrics metrics;
    metrics.ascender = ascender_ * scale;
    metrics.descender = descender_ * scale;
    metrics.lineGap = lineGap_ * scale;
    metrics.lineHeight = (ascender_ - descender_ + lineGap_) * scale;
    return metrics;
}

}  // namespace tarnwick::engine
