// The web build's cut-down fonts shape every text of the localization table, in every language,
// exactly as the whole fonts do: the same glyph advances, offsets and clusters, and no character
// drawn as the missing-glyph box that the whole font has. Arabic joining and marks come from the
// layout tables, so a subset that lost them shapes Arabic with other advances and fails here.

#include <gtest/gtest.h>
#include <hb.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Shaped {
    std::vector<hb_position_t> advances;
    std::vector<hb_position_t> offsets;
    std::vector<unsigned> clusters;
    std::vector<bool> missing;
};

class Font {
public:
    explicit Font(const std::filesystem::path& file) {
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
        face_ = hb_face_create(blob, 0);
        font_ = hb_font_create(face_);
        hb_blob_destroy(blob);
        loaded_ = blob != nullptr;
    }
    ~Font() {
        hb_font_destroy(font_);
        hb_face_destroy(face_);
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    bool loaded() const { return loaded_; }

    Shaped Shape(const std::string& text) const {
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf8(buffer, text.c_str(), static_cast<int>(text.size()), 0, -1);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font_, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        Shaped shaped;
        for (unsigned i = 0; i < count; ++i) {
            shaped.advances.push_back(positions[i].x_advance);
            shaped.offsets.push_back(positions[i].x_offset * 65536 + positions[i].y_offset);
            shaped.clusters.push_back(infos[i].cluster);
            shaped.missing.push_back(infos[i].codepoint == 0);
        }
        hb_buffer_destroy(buffer);
        return shaped;
    }

private:
    hb_face_t* face_ = nullptr;
    hb_font_t* font_ = nullptr;
    bool loaded_ = false;
};

// Every text cell of the table (the columns after Id and Comment), with "%n%" as a line break.
std::vector<std::string> TableTexts() {
    std::ifstream file(TARNWICK_LOCALIZATION_TABLE);
    std::vector<std::string> texts;
    std::string line;
    std::getline(file, line);
    while (std::getline(file, line)) {
        std::istringstream cells(line);
        std::string cell;
        for (int column = 0; std::getline(cells, cell, '\t'); ++column) {
            if (column >= 2 && !cell.empty()) {
                texts.push_back(cell);
            }
        }
    }
    return texts;
}

TEST(FontSubsetTest, TheWebFontsShapeEveryTextAsTheWholeFontsDo) {
    const std::vector<std::string> texts = TableTexts();
    ASSERT_GT(texts.size(), 100u);
    int fonts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TARNWICK_WEB_FONTS)) {
        const std::filesystem::path whole =
            std::filesystem::path(TARNWICK_WHOLE_FONTS) / entry.path().filename();
        const Font subset(entry.path());
        const Font full(whole);
        ASSERT_TRUE(subset.loaded() && full.loaded()) << entry.path();
        EXPECT_LT(std::filesystem::file_size(entry.path()), std::filesystem::file_size(whole));
        ++fonts;
        int different = 0;
        for (const std::string& text : texts) {
            const Shaped cut = subset.Shape(text);
            const Shaped reference = full.Shape(text);
            const bool same =
                cut.advances == reference.advances && cut.offsets == reference.offsets &&
                cut.clusters == reference.clusters && cut.missing == reference.missing;
            if (!same && ++different <= 3) {
                ADD_FAILURE() << entry.path().filename() << " shapes \"" << text
                              << "\" differently from the whole font";
            }
        }
        EXPECT_EQ(different, 0) << entry.path().filename();
    }
    EXPECT_EQ(fonts, 4) << "the Latin and the Arabic family, regular and bold";
}

}  // namespace
