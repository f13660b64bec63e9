/*
 * Gathers the text ids that content records name and holds the localization table against them.
 * ContentLocalizationUses walks the records and ties each id to a file and line through the
 * RecordIndex, giving a list in the form Check takes as `uses`. Check splits the table with
 * LocalizationTableReader, judges the header, then the entries, and builds a map of the ids found,
 * on which the closing lookups of used ids and of ids named in code depend. Findings go to the
 * report callback as they are met, so one run can list many; an empty table is the one case that
 * ends it early.
 */
#include "LocalizationCheck.h"

#include "RecordIndex.h"
#include "content/AdvisorXmlModel.h"
#include "content/GameOverXmlModel.h"
#include "content/GameParameter.h"
#include "content/GenericDialogXmlModel.h"
#include "content/LocalizationXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlModelManager.h"
#include "services/GameLocalizationIds.h"
#include "services/LocalizationManager.h"
#include "services/LocalizationTableReader.h"

#include <map>
#include <optional>
#include <set>

namespace tarnwick::lint {

std::vector<LocalizationUse> ContentLocalizationUses(const XmlModelManager& registry,
                                                     const RecordIndex& index) {
    std::vector<LocalizationUse> uses;
    auto use = [&](const std::optional<std::string>& id, std::int32_t recordId, const char* field,
                   int optionLine = 0) {
        if (!id) {
            return;
        }
        const auto it = index.byId.find(recordId);
        std::string file = it != index.byId.end() ? it->second.file : std::string();
        int line = it != index.byId.end() ? it->second.line : 0;
        // 0 means the option's own line is not known, and the record's line stays.
        if (optionLine > 0) {
            line = optionLine;
        }
        uses.push_back({*id, std::move(file), line, field});
    };
    for (const auto& advisor : registry.FindModels<AdvisorXmlModel>()) {
        use(advisor->name, advisor->id, "name");
        use(advisor->presentation, advisor->id, "presentation");
    }
    for (const auto& suggestion : registry.FindModels<SuggestionXmlModel>()) {
        use(suggestion->title, suggestion->id, "title");
        use(suggestion->description, suggestion->id, "description");
        const auto location = index.byId.find(suggestion->id);
        for (std::size_t i = 0; i < suggestion->suggestionOptionsList.size(); ++i) {
            // Lines and options are matched by position, and the index may hold fewer lines than
            // the model has options. With two options and one line, the second option falls back
            // to the suggestion's line.
            const bool haveLine =
                location != index.byId.end() && i < location->second.optionLines.size();
            use(suggestion->suggestionOptionsList[i]->text, suggestion->id, "text",
                haveLine ? location->second.optionLines[i] : 0);
        }
    }
    for (const auto& dialog : registry.FindModels<GenericDialogXmlModel>()) {
        use(dialog->title, dialog->id, "title");
        use(dialog->message, dialog->id, "message");
        use(dialog->yesText, dialog->id, "yesText");
        use(dialog->noText, dialog->id, "noText");
    }
    for (const auto& gameOver : registry.FindModels<GameOverXmlModel>()) {
        use(gameOver->winTitle, gameOver->id, "winTitle");
        use(gameOver->winDescription, gameOver->id, "winDescription");
        use(gameOver->winButton, gameOver->id, "winButton");
        use(gameOver->loseCapacityTitle, gameOver->id, "loseCapacityTitle");
        use(gameOver->loseCapacityDescription, gameOver->id, "loseCapacityDescription");
        use(gameOver->loseMoneyTitle, gameOver->id, "loseMoneyTitle");
        use(gameOver->loseMoneyDescription, gameOver->id, "loseMoneyDescription");
        use(gameOver->losePublicOpinionTitle, gameOver->id, "losePublicOpinionTitle");
        use(gameOver->losePublicOpinionDescription, gameOver->id, "losePublicOpinionDescription");
        use(gameOver->loseButton, gameOver->id, "loseButton");
    }
    return uses;
}

// The index is kept by reference and must outlive the check; the file name and the callback are
// moved in.
LocalizationCheck::LocalizationCheck(const RecordIndex& index, std::string listFile, int listLine,
                                     ReportFinding report)
    : index_(index),
      listFile_(std::move(listFile)),
      listLine_(listLine),
      report_(std::move(report)) {}

void LocalizationCheck::Check(const std::string& file, std::string_view text,
                              const XmlModelManager& registry,
                              const std::vector<LocalizationUse>& uses) {
    using Reader = LocalizationTableReader;
    const std::vector<std::string> lines = Reader::GetLocalizationFileLines(text);
    if (lines.empty()) {
        report_(file, 1, "the localization table is empty");
        return;
    }

    // The header: two free columns, then one column per language.
    const std::vector<std::string> languages = Reader::GetLocalizedLanguages(lines.front());
    // Not fatal: the entries are still read for their ids. With no languages, an entry that
    // carries a text is then also reported as having too many.
    if (languages.empty()) {
        report_(file, 1, "the header has no language column: languages start at the third column");
    }
    // Holds the names without repeats and without the empty one, so later lookups here never match
    // an empty language id.
    std::set<std::string> headerLanguages;
    for (const std::string& language : languages) {
        if (language.empty()) {
            report_(file, 1, "the header has an empty language column");
        } else if (!headerLanguages.insert(language).second) {
            report_(file, 1, "the header names language " + language + " twice");
        }
    }
    // The default language is required even when the header lacks it. The entry loop asks
    // headerLanguages again, so a missing default column is reported once here and not once more
    // for each entry.
    std::vector<std::string> required = {LocalizationManager::DEFAULT_LANGUAGE_ID};
    if (headerLanguages.count(LocalizationManager::DEFAULT_LANGUAGE_ID) == 0) {
        report_(file, 1,
                std::string("the header has no column for the default language ") +
                    LocalizationManager::DEFAULT_LANGUAGE_ID);
    }
    for (const auto& language : registry.FindModels<LocalizationXmlModel>()) {
        // An unset languageId becomes an empty string, which headerLanguages never holds, so the
        // record is reported as having no column.
        const std::string id = language->languageId.value_or("");
        if (headerLanguages.count(id) == 0) {
            const auto it = index_.byId.find(language->id);
            report_(it != index_.byId.end() ? it->second.file : listFile_,
                    it != index_.byId.end() ? it->second.line : listLine_,
                    "language " + id + " has no column in " + file);
        } else if (id != LocalizationManager::DEFAULT_LANGUAGE_ID) {
            required.push_back(id);
        }
    }

    // The entries: an id, a free column, then the texts in header order.
    std::map<std::string, int> entries;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        // A closing line break shows up as an empty last element: with a header, one entry and
        // such a break, i is 2 and i + 1 equals the size of 3, which picks the longer message.
        if (lines[i].empty()) {
            report_(file, line,
                    i + 1 == lines.size() ? "empty line after the last entry (the table ends with "
                                            "a line break)"
                                          : "empty line");
            continue;
        }
        const std::vector<std::string> columns = Reader::GetLocalizationFileLineColumns(lines[i]);
        const std::string& id = columns.front();
        // The entry is not skipped: the empty id goes into the map like another, so a second entry
        // without an id is also reported as a duplicate.
        if (id.empty()) {
            report_(file, line, "an entry without an id");
        }
        // Leaving here keeps the unsigned subtraction below from wrapping. The id is not recorded
        // either, so a use of it is reported as missing from the table as well.
        if (columns.size() < Reader::LOCALIZATION_FILE_FIRST_LANGUAGE_COLUMN) {
            report_(file, line, "entry " + id + " has only an id: it needs a second column");
            continue;
        }
        // Languages start at the third column, so five columns hold three texts, one too many for
        // a header with two languages. Fewer texts than languages are left to the check for
        // required texts.
        const std::size_t texts = columns.size() - Reader::LOCALIZATION_FILE_FIRST_LANGUAGE_COLUMN;
        if (texts > languages.size()) {
            report_(file, line,
                    "entry " + id + " has " + std::to_string(texts) + " texts for " +
                        std::to_string(languages.size()) + " languages");
        }
        // emplace keeps the first entry on a repeat, so `first->second` is the line where the id
        // first stood. The repeat's own texts are not checked for gaps.
        if (const auto [first, inserted] = entries.emplace(id, line); !inserted) {
            report_(file, line,
                    "duplicate id " + id + " (first at " + file + ":" +
                        std::to_string(first->second) + ")");
            continue;
        }
        const Reader::Translations translations = Reader::GetTranslations(languages, columns);
        for (const std::string& language : required) {
            if (headerLanguages.count(language) != 0 && translations.count(language) == 0) {
                report_(file, line, "entry " + id + " has no " + language + " text");
            }
        }
    }

    // Every id used exists.
    for (const LocalizationUse& use : uses) {
        // Each use gets its own finding at the place that names the id, so one id missing from the
        // table but used in two records is reported twice.
        if (entries.count(use.id) == 0) {
            report_(use.file.empty() ? listFile_ : use.file, use.line,
                    use.field + " \"" + use.id + "\" is not in the localization table");
        }
    }
    // Ids named in code have no line in the data to point at, so they are gathered into a single
    // finding on the table's first line, joined as "a, b".
    std::string missing;
    const auto require = [&](const char* id) {
        if (entries.count(id) == 0) {
            missing += (missing.empty() ? "" : ", ") + std::string(id);
        }
    };
    for (const char* id : GameLocalizationIds::ALL) {
        require(id);
    }
    // These ids are derived from the parameter, so each value in ALL_GAME_PARAMETERS needs a tile
    // label entry in the table.
    for (const GameParameter parameter : ALL_GAME_PARAMETERS) {
        require(TileLabelLocalizationId(parameter));
    }
    if (!missing.empty()) {
        report_(file, 1, "the table has no entry for ids the game names: " + missing);
    }
}

}  // namespace tarnwick::lint
