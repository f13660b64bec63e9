#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick::engine {

// One problem found while loading a data file: where it is and what is wrong.
struct LoadDiagnostic {
    std::string file;
    int line = 0;
    // The objects from the root down to the one at fault, e.g. "AdvisorEntry > Card".
    std::string chain;
    std::string message;

    // "file:line: message (in chain)"
    std::string ToString() const;
};

// Raised when a scene or template file cannot be loaded; carries every problem found in it.
class LoadError : public std::runtime_error {
public:
    explicit LoadError(std::vector<LoadDiagnostic> diagnostics);
    const std::vector<LoadDiagnostic>& diagnostics() const { return diagnostics_; }

private:
    std::vector<LoadDiagnostic> diagnostics_;
};

}  // namespace tarnwick::engine
