#pragma once

// Checks the game's data the way the game reads it: the content documents listed by the first
// scene, loaded with the game's own record code, plus every scene and template file built with
// the engine's loader, plus the localization table (its lines, and every id the content, the
// scenes, the templates and the code use). Each finding names a file (relative to the data
// folder) and a line.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick::lint {

struct Finding {
    std::string file;
    int line = 0;
    std::string message;

    // "file:line: message"
    std::string ToString() const;
    bool operator<(const Finding& other) const;
};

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

private:
    struct ContentList;
    struct RecordIndex;
    // A localization id named by a file, at a line.
    struct LocalizationUse {
        std::string id;
        std::string file;
        int line = 0;
        std::string field;
    };

    ContentList ReadContentList();
    void IndexDocuments(ContentList& list, RecordIndex& index);
    void LoadWithGameCode(const ContentList& list);
    void CheckRecords(const ContentList& list, const RecordIndex& index);
    void CheckObjectFiles();
    void CheckLocalization(const ContentList& list, const RecordIndex& index);
    std::vector<LocalizationUse> ContentLocalizationUses(const RecordIndex& index) const;
    void Report(std::string file, int line, std::string message);

    std::filesystem::path dataFolder_;
    std::vector<Finding> findings_;
    // Ids named by UITextLocalizer components in scenes and templates.
    std::vector<LocalizationUse> objectFileUses_;
};

}  // namespace tarnwick::lint
