#pragma once

// The localization table read line by line as the game reads it: the header names each language
// once and has the default one, every entry keeps the table's rules (an id, a second column, no
// more texts than languages, no empty line, no repeated id) and has a text in the default language
// and in every language the content offers, each offered language has a column, and every id the
// content, the scenes, the templates and the code name (GameLocalizationIds) has an entry.

#include "Finding.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {
class XmlModelManager;
}

namespace tarnwick::lint {

struct RecordIndex;

// A localization id named by a file, at a line, in a field.
struct LocalizationUse {
    std::string id;
    std::string file;
    int line = 0;
    std::string field;
};

// The ids the content's records name, each at its record's element (an option's at its own);
// the file is empty for a record no document holds.
std::vector<LocalizationUse> ContentLocalizationUses(const XmlModelManager& registry,
                                                     const RecordIndex& index);

class LocalizationCheck {
public:
    // `listFile` and `listLine`: where the list of content documents is written.
    LocalizationCheck(const RecordIndex& index, std::string listFile, int listLine,
                      ReportFinding report);

    // `file` is the table's path relative to the data folder, `text` what it holds; `uses` are
    // every id the data names.
    void Check(const std::string& file, std::string_view text, const XmlModelManager& registry,
               const std::vector<LocalizationUse>& uses);

private:
    const RecordIndex& index_;
    std::string listFile_;
    int listLine_;
    ReportFinding report_;
};

}  // namespace tarnwick::lint
