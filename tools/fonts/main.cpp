// tarnwick-font-subset: cuts fonts down to the characters a set of texts uses, for the web build,
// whose page downloads its fonts before the game starts. The texts are the localization table
// and the content, scene and template files; every character in them is kept, with printable
// ASCII, the Latin-1 letters, Arabic-Indic digits and the usual typographic punctuation, which
// numbers and names put together at run time may use. The OpenType layout tables (GSUB, GPOS,
// GDEF) stay, with every glyph their substitutions reach, so Arabic still joins and shapes.
// Usage: tarnwick-font-subset OUT_FOLDER --fonts FONT... --texts FILE...
// Exit code 0 when every font was written, 1 when one could not be, 2 on a bad command line.

#include <hb-subset.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Adds the code points of a UTF-8 text (malformed bytes are skipped).
void AddCodePoints(const std::string& text, hb_set_t* codePoints) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            ++i;
            continue;
        }
        std::uint32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        hb_set_add(codePoints, codePoint);
        i += static_cast<std::size_t>(length);
    }
}

// Characters the game can show beyond its texts: digits, signs and the punctuation that
// formatting puts in.
void AddAlwaysKept(hb_set_t* codePoints) {
    hb_set_add_range(codePoints, 0x20, 0x7E);
    hb_set_add_range(codePoints, 0xA0, 0xFF);
    hb_set_add_range(codePoints, 0x660, 0x66D);
    for (std::uint32_t codePoint :
         {0x2010u, 0x2011u, 0x2012u, 0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2026u,
          0x2022u, 0x202Fu, 0x2212u, 0x200Cu, 0x200Du, 0x200Eu, 0x200Fu, 0x061Cu, 0x20ACu}) {
        hb_set_add(codePoints, codePoint);
    }
}

bool Subset(const std::filesystem::path& font, const std::filesystem::path& out,
            const hb_set_t* codePoints) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(font.c_str());
    if (blob == nullptr) {
        std::cerr << "tarnwick-font-subset: cannot read " << font << "\n";
        return false;
    }
    hb_face_t* face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    bool written = false;
    if (input != nullptr) {
        hb_set_union(hb_subset_input_unicode_set(input), codePoints);
        // Every layout feature the font has, not only the default list: what the shaper asks
        // for in some script or language is not dropped.
        hb_set_t* features = hb_subset_input_set(input, HB_SUBSET_SETS_LAYOUT_FEATURE_TAG);
        hb_set_clear(features);
        hb_set_invert(features);
        if (hb_face_t* subset = hb_subset_or_fail(face, input)) {
            hb_blob_t* result = hb_face_reference_blob(subset);
            unsigned int length = 0;
            const char* data = hb_blob_get_data(result, &length);
            std::ofstream file(out, std::ios::binary | std::ios::trunc);
            file.write(data, length);
            written = length > 0 && static_cast<bool>(file);
            hb_blob_destroy(result);
            hb_face_destroy(subset);
        }
        hb_subset_input_destroy(input);
    }
    hb_face_destroy(face);
    if (!written) {
        std::cerr << "tarnwick-font-subset: cannot subset " << font << " into " << out << "\n";
    }
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> fonts;
    std::vector<std::filesystem::path> texts;
    std::vector<std::filesystem::path>* list = nullptr;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--fonts") {
            list = &fonts;
        } else if (argument == "--texts") {
            list = &texts;
        } else if (list != nullptr) {
            list->emplace_back(argument);
        } else {
            list = nullptr;
            break;
        }
    }
    if (argc < 2 || fonts.empty() || texts.empty() || list == nullptr) {
        std::cerr << "usage: tarnwick-font-subset OUT_FOLDER --fonts FONT... --texts FILE...\n";
        return 2;
    }
    hb_set_t* codePoints = hb_set_create();
    AddAlwaysKept(codePoints);
    for (const auto& text : texts) {
        std::ifstream file(text, std::ios::binary);
        if (!file) {
            std::cerr << "tarnwick-font-subset: cannot read " << text << "\n";
            hb_set_destroy(codePoints);
            return 1;
        }
        AddCodePoints(std::string(std::istreambuf_iterator<char>(file), {}), codePoints);
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool allWritten = true;
    for (const auto& font : fonts) {
        allWritten = Subset(font, folder / font.filename(), codePoints) && allWritten;
    }
    std::cout << "tarnwick-font-subset: " << hb_set_get_population(codePoints)
              << " characters kept in " << fonts.size() << " fonts\n";
    hb_set_destroy(codePoints);
    return allWritten ? 0 : 1;
}
