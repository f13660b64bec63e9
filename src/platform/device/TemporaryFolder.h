#pragma once

// A folder of the process's own for files nobody keeps: made under $TMPDIR (/tmp when unset)
// with a unique name only this user can enter, and removed with everything in it when the object
// goes (a normal end or an error that unwinds; a killed process leaves it to the system's
// cleaning of its temporary folder).

#include <filesystem>
#include <string>

namespace tarnwick::engine {

class TemporaryFolder {
public:
    // Makes "<prefix>-XXXXXX" under the temporary folder; throws std::runtime_error when it
    // cannot.
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // $TMPDIR, or /tmp when it is unset or empty.
    static std::filesystem::path SystemTemporaryFolder();

private:
    std::filesystem::path path_;
};

}  // namespace tarnwick::engine
