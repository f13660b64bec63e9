#pragma once

// What the layer check found: every include that runs up the layer order (allowed by the
// exception list or not), and every other error (a folder of src/ that is no layer, a bad or
// stale exception). Lines() is the report as the check prints it.

#include <string>
#include <vector>

namespace tarnwick::layers {

class LayerReport {
public:
    struct UpwardInclude {
        std::string file;  // relative to the tree's root: "src/content/A.cpp"
        int line = 0;
        std::string fromLayer;
        std::string toLayer;
        std::string include;  // as spelled in the source, delimiters and all
        bool allowed = false;
    };

    void AddUpwardInclude(UpwardInclude include) { upwardIncludes_.push_back(std::move(include)); }
    void AddError(std::string error) { errors_.push_back(std::move(error)); }

    const std::vector<UpwardInclude>& upwardIncludes() const { return upwardIncludes_; }
    const std::vector<std::string>& errors() const { return errors_; }
    int NotAllowedCount() const;
    // No error, and every upward include allowed.
    bool Passed() const { return errors_.empty() && NotAllowedCount() == 0; }

    // Each upward include as "file:line: <layer> includes <layer>: <include>" (allowed ones end
    // in " (allowed)"), each error, the count per pair of layers, then a one-line total.
    std::vector<std::string> Lines() const;

private:
    std::vector<UpwardInclude> upwardIncludes_;
    std::vector<std::string> errors_;
};

}  // namespace tarnwick::layers
