#pragma once

// A font face loaded once from a font file and shared by layout (HarfBuzz) and rasterisation
// (FreeType). Layout works in unhinted font units scaled linearly to the requested size, so the
// same layout holds at every screen resolution; only the glyph atlas deals in pixels.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

namespace tarnwick::engine {

// Vertical metrics at one font size: ascender above the baseline (positive), descender below it
// (negative, as fonts store it) and the distance between two baselines.
struct FontMetrics {
    float ascender = 0.0f;
    float descender = 0.0f;
    float lineGap = 0.0f;
    float lineHeight = 0.0f;
};

class Font {
public:
    // nullptr (logged) when the file cannot be read or is not a font.
    static std::shared_ptr<Font> LoadFile(const std::filesystem::path& path);
    // A face from font file bytes already in memory; `name` is used in messages.
    static std::shared_ptr<Font> FromMemory(std::vector<unsigned char> bytes, std::string name);

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    // A process-unique number, stable for the font's life (glyph atlas keys use it).
    std::uint32_t id() const { return id_; }
    const std::string& name() const { return name_; }
    std::string familyName() const;
    std::string styleName() const;
    int unitsPerEm() const { return unitsPerEm_; }

    // The font's glyph for a code point, 0 (.notdef) when it has none.
    std::uint32_t GlyphIndex(char32_t codePoint) const;
    bool HasGlyph(char32_t codePoint) const { return GlyphIndex(codePoint) != 0; }
    FontMetrics Metrics(float size) const;

    // The handles the shaping and rasterising code work with; owned by the font.
    hb_font_t* harfBuzzFont() const { return hbFont_; }
    FT_FaceRec_* freeTypeFace() const { return ftFace_; }

private:
    Font() = default;

    std::uint32_t id_ = 0;
    std::string name_;
    std::vector<unsigned char> bytes_;
    std::shared_ptr<FT_LibraryRec_> library_;
    FT_FaceRec_* ftFace_ = nullptr;
    hb_blob_t* hbBlob_ = nullptr;
    hb_face_t* hbFace_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    int unitsPerEm_ = 1000;
    // Ascender, descender and line gap in font units.
    float ascender_ = 0.0f;
    float descender_ = 0.0f;
    float lineGap_ = 0.0f;
};

}  // namespace tarnwick::engine
