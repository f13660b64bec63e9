#pragma once

// Which font family draws each language, and the families every text falls back on. A language
// record names its family (fontFamily); one that names none takes the Latin family when it says
// useLatinFont and the non-Latin one otherwise. The fallback order is the Latin family, then the
// non-Latin one, then every other family a language names, in record order: a character that a
// language's own font lacks comes from the others in that order. The localization manager hands
// that order to the engine; the linter measures texts with the same families.

#include <memory>
#include <string>
#include <vector>

namespace tarnwick {

class LocalizationXmlModel;

class LanguageFonts {
public:
    LanguageFonts(std::string latinFamily, std::string nonLatinFamily);

    // The Latin family for no record: a language without one is shown in the default language,
    // whose font is Latin.
    std::string FamilyOf(const LocalizationXmlModel* language) const;
    std::vector<std::string> FallbackOrder(
        const std::vector<std::shared_ptr<const LocalizationXmlModel>>& languages) const;

    const std::string& latinFamily() const { return latinFamily_; }
    const std::string& nonLatinFamily() const { return nonLatinFamily_; }

private:
    std::string latinFamily_;
    std::string nonLatinFamily_;
};

}  // namespace tarnwick
