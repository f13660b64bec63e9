/*
 * Multiplies the suggestions of a game data folder into a larger copy of it. The content documents
 * are scanned for their largest id, which gives the stride between copies; the suggestions
 * document is extended in memory, and last the folder is copied and that document overwritten.
 * Checks and parsing come before the destination is touched, so a rejected factor or unreadable
 * document leaves it as it was.
 */
#include "ScaledContent.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick::bench {
namespace {

namespace fs = std::filesystem;

constexpr const char* SUGGESTIONS_DOCUMENT = "content/Suggestions.xml";

pugi::xml_document Parse(const fs::path& file) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_file(file.c_str());
    if (!result) {
        throw std::runtime_error("cannot read " + file.string() + ": " + result.description());
    }
    return document;
}

// The largest "id" attribute in the folder's content documents.
std::int64_t LargestId(const fs::path& contentFolder) {
    std::int64_t largest = 0;
    for (const auto& entry : fs::directory_iterator(contentFolder)) {
        if (entry.path().extension() != ".xml") {
            continue;
        }
        const pugi::xml_document document = Parse(entry.path());
        // Elements at any depth count, not just suggestions, since a copy must not take the id of
        // any other record either.
        for (const pugi::xpath_node& node : document.select_nodes("//*[@id]")) {
            largest = std::max<std::int64_t>(largest, node.node().attribute("id").as_llong());
        }
    }
    return largest;
}

// Strictly above the value and at least 10: 0 gives 10, 742 gives 1000, 1000 gives 10000.
std::int64_t PowerOfTenAbove(std::int64_t value) {
    std::int64_t power = 10;
    while (power <= value) {
        power *= 10;
    }
    return power;
}

}  // namespace

void WriteScaledContent(const fs::path& gameData, int factor, const fs::path& destination) {
    if (factor < 1) {
        throw std::invalid_argument("a content scale is at least 1, not " + std::to_string(factor));
    }
    const fs::path suggestionsFile = gameData / SUGGESTIONS_DOCUMENT;
    if (!fs::is_regular_file(suggestionsFile)) {
        throw std::runtime_error(gameData.string() + " has no " + SUGGESTIONS_DOCUMENT);
    }
    const std::int64_t stride = PowerOfTenAbove(LargestId(gameData / "content"));
    // New ids stay below factor * stride, so this product bounds them all: with largest id 742 and
    // factor 3, the copies of 742 are 1742 and 2742, under 3000.
    if (stride * factor > std::numeric_limits<std::int32_t>::max()) {
        throw std::invalid_argument("the copies' ids would not fit in 32 bits");
    }
    pugi::xml_document document = Parse(suggestionsFile);
    pugi::xml_node root = document.document_element();
    // Gathered before anything is appended; otherwise the loop over the root's children would
    // reach the copies and copy them again.
    std::vector<pugi::xml_node> originals;
    for (pugi::xml_node suggestion : root.children("suggestion")) {
        originals.push_back(suggestion);
    }
    for (int copy = 1; copy < factor; ++copy) {
        for (const pugi::xml_node original : originals) {
            pugi::xml_node added = root.append_copy(original);
            added.attribute("id").set_value(original.attribute("id").as_llong() + copy * stride);
        }
    }
    fs::remove_all(destination);
    fs::copy(gameData, destination, fs::copy_options::recursive);
    if (!document.save_file((destination / SUGGESTIONS_DOCUMENT).c_str())) {
        throw std::runtime_error("cannot write " + (destination / SUGGESTIONS_DOCUMENT).string());
    }
}

}  // namespace tarnwick::bench
