#pragma once

// Checks the game's data the way the game reads it: the content documents listed by the first
// scene, loaded with the game's own record code, plus every scene and template file built with
// the engine's loader, plus the localization table (its lines, and every id the content, the
// scenes, the templates and the code use). Each finding names a file (relative to the data
// folder) and a line. Beyond ids and references it runs the game's own start-up check of the
// content (PlayableContent: what the game needs to be played through, such as a suggestion
// allowed in each phase for every advisor the phase can offer), and checks that every sprite and
// clip path resolves and that every localized text fits the field that shows it in every
// language. This class reads the data and runs the checks; the checks of the records
// (RecordCheck), the localization table (LocalizationCheck), asset paths (AssetPaths) and text
// fit (TextFitCheck) live in files of their own.

#include "Finding.h"
#include "LocalizationCheck.h"
#include "platform/scene/ObjectTemplate.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick::lint {

struct ContentText;
struct RecordIndex;

// The data folder cannot be checked at all (missing, or without its first scene).
class CannotRun : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ContentLinter {
public:
    static constexpr const char* FIRST_SCENE = "Init";
    // The table read when the first scene's LocalizationManager names none.
    static constexpr const char* DEFAULT_LOCALIZATION_TABLE = "localization/Localization";

    explicit ContentLinter(std::filesystem::path dataFolder);

    // Every finding, sorted by file and line; empty when the data is clean.
    std::vector<Finding> Run();
    // Text fields the last run could not measure: their size is set at run time.
    int skippedTextFields() const { return skippedTextFields_; }

private:
    struct ContentList;

    ContentList ReadContentList();
    void IndexDocuments(ContentList& list, RecordIndex& index);
    void LoadWithGameCode(const ContentList& list);
    // RecordCheck: ids between records and those the code names, and what a game needs.
    void CheckRecords(const ContentList& list, const RecordIndex& index);
    void CheckObjectFiles();
    std::vector<std::pair<std::filesystem::path, engine::ObjectTemplate::Kind>> ObjectFiles() const;
    // Every localized text fits its field in every language; content texts in the template
    // fields that show them.
    void CheckTextFit(const ContentList& list, const RecordIndex& index);
    std::vector<ContentText> ContentTexts(const RecordIndex& index) const;
    // Every sprite and clip path resolves: content attributes, and fields of those kinds.
    void CheckContentAssetPaths(const ContentList& list);
    void CheckFieldAssetPaths(const std::string& file,
                              const std::vector<engine::ObjectTemplate::ObjectNode>& nodes);
    // LocalizationCheck on the table the first scene names.
    void CheckLocalization(const ContentList& list, const RecordIndex& index);
    void Report(std::string file, int line, std::string message);
    // Report, for the checks that live in files of their own.
    ReportFinding Reporter();

    std::filesystem::path dataFolder_;
    std::vector<Finding> findings_;
    // Ids named by UITextLocalizer components in scenes and templates.
    std::vector<LocalizationUse> objectFileUses_;
    int skippedTextFields_ = 0;
};

}  // namespace tarnwick::lint
