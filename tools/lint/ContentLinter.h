#pragma once

// Checks the game's data the way the game reads it: the content documents listed by the first
// scene, loaded with the game's own record code, plus every scene and template file built with
// the engine's loader. Each finding names a file (relative to the data folder) and a line.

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

    explicit ContentLinter(std::filesystem::path dataFolder);

    // Every finding, sorted by file and line; empty when the data is clean.
    std::vector<Finding> Run();

private:
    struct ContentList;
    struct RecordIndex;

    ContentList ReadContentList();
    void IndexDocuments(ContentList& list, RecordIndex& index);
    void LoadWithGameCode(const ContentList& list);
    void CheckRecords(const ContentList& list, const RecordIndex& index);
    void CheckObjectFiles();
    void Report(std::string file, int line, std::string message);

    std::filesystem::path dataFolder_;
    std::vector<Finding> findings_;
};

}  // namespace tarnwick::lint
