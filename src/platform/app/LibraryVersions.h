#pragma once

// The versions of the libraries the engine is built on, for the executables' --version: the one
// a library reports at run time where it has a call for it, and the one its headers declared
// when the engine was compiled. A mismatch between the two points at a shared library that is
// not the one the package was built against.

#include <string>
#include <vector>

namespace tarnwick::engine {

struct LibraryVersion {
    std::string name;
    // Empty when the library has no run-time version call (header-only, or it exposes none).
    std::string linked;
    // Empty when the headers declare no version (the library only reports it at run time).
    std::string compiled;
};

// Every library the engine links, in a fixed order.
std::vector<LibraryVersion> EngineLibraryVersions();

// One line per library: "name linked (compiled with compiled)", or the one version known with
// "(headers)" when only the headers tell it.
std::string FormatLibraryVersions(const std::vector<LibraryVersion>& libraries);

}  // namespace tarnwick::engine
