/*
 * Picks the font family of a language and builds the list of families to fall back on, without
 * empty names or duplicates.
 */
#include "services/LanguageFonts.h"

#include "content/LocalizationXmlModel.h"

#include <algorithm>

namespace tarnwick {

LanguageFonts::LanguageFonts(std::string latinFamily, std::string nonLatinFamily)
    : latinFamily_(std::move(latinFamily)), nonLatinFamily_(std::move(nonLatinFamily)) {}

std::string LanguageFonts::FamilyOf(const LocalizationXmlModel* language) const {
    if (language == nullptr) {
        return latinFamily_;
    }
    // An empty family name counts as none, so the useLatinFont choice applies.
    if (language->fontFamily && !language->fontFamily->empty()) {
        return *language->fontFamily;
    }
    return language->useLatinFont ? latinFamily_ : nonLatinFamily_;
}

std::vector<std::string> LanguageFonts::FallbackOrder(
    const std::vector<std::shared_ptr<const LocalizationXmlModel>>& languages) const {
    std::vector<std::string> order;
    // Keeps the first place of a repeated family: Latin A, non-Latin B and languages using B, C
    // and A give A, B, C.
    auto add = [&order](const std::string& family) {
        if (!family.empty() && std::find(order.begin(), order.end(), family) == order.end()) {
            order.push_back(family);
        }
    };
    add(latinFamily_);
    add(nonLatinFamily_);
    for (const auto& language : languages) {
        add(FamilyOf(language.get()));
    }
    return order;
}

}  // namespace tarnwick
