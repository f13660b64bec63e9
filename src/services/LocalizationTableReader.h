#pragma once

// Reads the localization table: a TAB-separated text, one line per entry, cut into lines at
// every CR LF, lone CR and lone LF. The header's columns from index 2 on are the language ids;
// every further line is an id, a column that is ignored, then one text per language in header
// order (a line may stop early: its later languages are missing). There is no quoting or
// escaping; "%n%" inside a text stands for a line break and is replaced when the text is shown.
//
// The reader is lenient, since the table is outside input: it never throws for any text. Lines
// that the authored table never has are handled so: an empty line and a line with fewer than
// two columns are skipped, text columns past the last language are ignored, a repeated id keeps
// its first entry, and a repeated language id in the header keeps its first column. The linter
// reports each of these with its line.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

class LocalizationTableReader {
public:
    // Language id → text, for one entry.
    using Translations = std::map<std::string, std::string>;
    // Localization id → its translations.
    using LocalizedTexts = std::map<std::string, Translations>;

    static constexpr std::size_t LOCALIZATION_FILE_FIRST_LANGUAGE_COLUMN = 2;

    // The lines of the text: each CR LF, lone CR and lone LF ends one; no line holds either.
    // A text ending in a separator has an empty last line; an empty text has no line.
    static std::vector<std::string> GetLocalizationFileLines(std::string_view text);
    // The header's language ids, in column order.
    static std::vector<std::string> GetLocalizedLanguages(std::string_view localizationFileHeader);
    // The line cut at every TAB; a line without TAB is one column.
    static std::vector<std::string> GetLocalizationFileLineColumns(std::string_view line);
    // Language id → text of one entry line's columns, the id and the ignored column dropped.
    static Translations GetTranslations(const std::vector<std::string>& localizedLanguages,
                                        const std::vector<std::string>& lineColumns);
    // The line without one leading and one trailing CR or LF.
    static std::string RemoveLineBreaks(std::string_view inputLine);

    // Reads the whole table into `localizedLanguages` and `localizedTexts`, which it clears
    // first. Entries are added as they are read.
    static void Read(std::string_view text, std::vector<std::string>& localizedLanguages,
                     LocalizedTexts& localizedTexts);
};

}  // namespace tarnwick
