/*
 * Turns tab-separated text into a map from id to texts by language. Read drives the other
 * functions: it splits the text into lines, takes the languages from the first, and pairs the
 * columns of each further line with them by position, so the header has to be parsed before any
 * entry. The pieces are copied into new strings, and the results do not depend on the input
 * staying alive.
 */
#include "services/LocalizationTableReader.h"

namespace tarnwick {
namespace {
bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}
}  // namespace

std::vector<std::string> LocalizationTableReader::GetLocalizationFileLines(std::string_view text) {
    std::vector<std::string> lines;
    if (text.empty()) {
        return lines;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsLineBreak(text[i])) {
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        // Skipping the LF makes CR LF one break: "a\r\nb" gives a and b, with no empty line
        // between.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> LocalizationTableReader::GetLocalizedLanguages(
    std::string_view localizationFileHeader) {
    std::vector<std::string> columns = GetLocalizationFileLineColumns(localizationFileHeader);
    // With fewer than two columns the iterator below would start past the end; with exactly two
    // there is no language.
    if (columns.size() <= LOCALIZATION_FILE_FIRST_LANGUAGE_COLUMN) {
        return {};
    }
    return {std::make_move_iterator(columns.begin() + LOCALIZATION_FILE_FIRST_LANGUAGE_COLUMN),
            std::make_move_iterator(columns.end())};
}

std::vector<std::string> LocalizationTableReader::GetLocalizationFileLineColumns(
    std::string_view line) {
    std::vector<std::string> columns;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos;
         tab = line.find('\t', start)) {
        columns.emplace_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    columns.emplace_back(line.substr(start));
    return columns;
}

LocalizationTableReader::Translations LocalizationTableReader::GetTranslations(
    const std::vector<std::string>& localizedLanguages,
    const std::vector<std::string>& lineColumns) {
    Translations translations;
    for (std::size_t k = 0; k < localizedLanguages.size(); ++k) {
        const std::size_t column = LOCALIZATION_FILE_FIRST_LANGUAGE_COLUMN + k;
        // With languages A, B, C and four columns, k = 2 gives column 4, so C gets no entry at
        // all. An empty column that is present does get one, holding an empty text.
        if (column >= lineColumns.size()) {
            break;
        }
        translations.emplace(localizedLanguages[k], lineColumns[column]);
    }
    return translations;
}

std::string LocalizationTableReader::RemoveLineBreaks(std::string_view inputLine) {
    if (!inputLine.empty() && IsLineBreak(inputLine.front())) {
        inputLine.remove_prefix(1);
    }
    if (!inputLine.empty() && IsLineBreak(inputLine.back())) {
        inputLine.remove_suffix(1);
    }
    return std::string(inputLine);
}

void LocalizationTableReader::Read(std::string_view text,
                                   std::vector<std::string>& localizedLanguages,
                                   LocalizedTexts& localizedTexts) {
    localizedLanguages.clear();
    localizedTexts.clear();
    const std::vector<std::string> lines = GetLocalizationFileLines(text);
    if (lines.empty()) {
        return;
    }
    localizedLanguages = GetLocalizedLanguages(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string line = RemoveLineBreaks(lines[i]);
        if (line.empty()) {
            continue;
        }
        const std::vector<std::string> columns = GetLocalizationFileLineColumns(line);
        // A line of exactly two columns passes and is stored without translations, so its id is
        // known but has no text.
        if (columns.size() < LOCALIZATION_FILE_FIRST_LANGUAGE_COLUMN) {
            continue;
        }
        localizedTexts.emplace(columns.front(), GetTranslations(localizedLanguages, columns));
    }
}

}  // namespace tarnwick
