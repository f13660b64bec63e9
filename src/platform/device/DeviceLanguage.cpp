/*
 * Turns the system's preferred locales into one of the language names used by content.
 * CurrentLanguageName walks SDL's list in order and asks NameForLocale about each entry until one
 * gives a name. NameForLocale looks the code up in a fixed table, except for Chinese, whose name
 * also depends on the country.
 */
#include "platform/device/DeviceLanguage.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace tarnwick::engine {
namespace {

// ISO 639 language codes (with the older ones some systems still report) and their names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 46> LANGUAGE_NAMES = {{
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
    {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
    {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},
    {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},
    {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},
    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},
    {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"no", "Norwegian"},
    {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
    {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},
    {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
}};

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 0x7F can be.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Always yields a name. Without a country the script is unknown, so the neutral "Chinese" is used;
// "TW", "HK", "MO" and the script tag "Hant" give Traditional, and any other value, such as "CN"
// or "SG", gives Simplified.
std::optional<std::string> ChineseName(std::string_view country) {
    const std::string region = Lowercase(country);
    if (region.empty()) {
        return std::string("Chinese");
    }
    if (region == "tw" || region == "hk" || region == "mo" || region == "hant") {
        return std::string("ChineseTraditional");
    }
    return std::string("ChineseSimplified");
}

}  // namespace

std::optional<std::string> DeviceLanguage::NameForLocale(std::string_view language,
                                                         std::string_view country) {
    const std::string code = Lowercase(language);
    // Has to be handled before the table, which holds no "zh" entry.
    if (code == "zh") {
        return ChineseName(country);
    }
    for (const auto& [isoCode, name] : LANGUAGE_NAMES) {
        // The whole code must match: "PT" finds Portuguese through its lowercase form, but "pt-BR"
        // passed as the language finds nothing, since the country is a separate argument.
        if (code == isoCode) {
            return std::string(name);
        }
    }
    return std::nullopt;
}

std::optional<std::string> DeviceLanguage::CurrentLanguageName() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> name;
    // SDL ends the array with an entry whose language is null. The loop also stops at the first
    // name found, which keeps the user's order of preference.
    for (const SDL_Locale* locale = locales; locale->language != nullptr && !name; ++locale) {
        // The country may be null, and a string_view must not be built from a null pointer, so it
        // becomes an empty string.
        name = NameForLocale(locale->language, locale->country != nullptr ? locale->country : "");
    }
    // One call frees the whole list; the name is already a copy of its own, so it outlives the
    // list.
    SDL_free(locales);
    return name;
}

}  // namespace tarnwick::engine
