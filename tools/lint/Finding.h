#pragma once

// What every check of the linter reports: a file (relative to the data folder), a line, and what
// is wrong there.

#include <functional>
#include <string>
#include <tuple>

namespace tarnwick::lint {

struct Finding {
    std::string file;
    int line = 0;
    std::string message;

    // "file:line: message"
    std::string ToString() const { return file + ":" + std::to_string(line) + ": " + message; }
    bool operator<(const Finding& other) const {
        return std::tie(file, line, message) < std::tie(other.file, other.line, other.message);
    }
};

// How a check hands its findings to the linter.
using ReportFinding =
    std::function<void(const std::string& file, int line, const std::string& message)>;

}  // namespace tarnwick::lint
