#pragma once

// The upward includes the layer check lets through for now: a text file, one include a line,
// "file: include  # why" (the file relative to the tree's root, the include spelled as in the
// source, delimiters and all), with blank lines and "#" comment lines between them. An entry
// names an include, not a line number, so editing around the include keeps the entry valid.
// Every entry must give a reason; an entry that matches no upward include is stale and fails the
// check as well, so the list can only shrink.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick::layers {

// The exception list cannot be read.
class CannotReadList : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AllowedIncludes {
public:
    struct Entry {
        std::string file;
        std::string include;
        int line = 0;
    };

    AllowedIncludes() = default;
    // Reads `listFile`; `displayName` is how findings name it ("tests/layers/....txt").
    static AllowedIncludes Read(const std::filesystem::path& listFile, std::string displayName);
    static AllowedIncludes Parse(const std::string& text, std::string displayName);

    bool Allows(const std::string& file, const std::string& include) const;
    const std::vector<Entry>& entries() const { return entries_; }
    // Lines that are not entries, entries without a reason, entries listed twice.
    const std::vector<std::string>& errors() const { return errors_; }
    // "name:line: message"
    std::string Locate(int line, const std::string& message) const;

private:
    void ParseLine(const std::string& line, int number);

    std::string displayName_;
    std::vector<Entry> entries_;
    std::vector<std::string> errors_;
};

}  // namespace tarnwick::layers
