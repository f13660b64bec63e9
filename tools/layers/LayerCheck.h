#pragma once

// Checks that every include in a tree's src/ points down the layer order
//   platform -> foundation -> content -> services -> simulation -> player -> cookbook
//   -> screens -> shell -> app
// with tools/, bench/, fuzz/ and tests/ on top (they may include anything, and src/ never
// includes them). A layer is a top folder of src/; platform's subfolders are one layer, so they
// include each other freely. A top folder of src/ outside the order, or a source file directly in
// src/, is an error.
//
// An include is placed the way the compiler finds it: a quoted include beside the including file
// first, one starting with "./" or "../" (quoted or angled) against the including file's folder,
// and otherwise against src/, the include folder every library exports. One that names
// src/, tools/, bench/, fuzz/ or tests/ as its first folder is placed there, and one found only
// under tools/, bench/, fuzz/ or tests/ (their own include folders) is placed there too. Anything
// else is a system or library header and not checked. Includes are read from the lines of each
// file ("#include" after optional blanks); a macro include is not followed.

#include "AllowedIncludes.h"
#include "LayerReport.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::layers {

class LayerCheck {
public:
    // The layers of src/, lowest first.
    static const std::vector<std::string>& Order();
    // The top folders above every layer.
    static const std::vector<std::string>& TopFolders();
    // A layer's place in the order, the top folders' places above the last layer (in the order
    // of TopFolders()), -1 for anything else.
    static int Rank(const std::string& layer);

    // `root` holds src/ (and tools/, bench/, fuzz/, tests/ when present).
    explicit LayerCheck(std::filesystem::path root);

    LayerReport Run(const AllowedIncludes& allowed) const;

private:
    struct Include {
        int line = 0;
        std::string spelled;  // with its delimiters
        std::string path;
        bool quoted = false;
    };

    void CheckTopOfSrc(LayerReport& report) const;
    std::vector<std::filesystem::path> SourceFilesOfLayers() const;
    static std::vector<Include> ReadIncludes(const std::filesystem::path& file);
    // Where `include` of `file` lands, relative to the root; nothing for a system header.
    std::optional<std::filesystem::path> Locate(const std::filesystem::path& file,
                                                const Include& include) const;
    // The layer or top folder a path relative to the root lies in ("" for none).
    static std::string LayerOf(const std::filesystem::path& path);
    void IndexTopFolderFiles();

    std::filesystem::path root_;
    // Every trailing part of the path of each source file under the top folders ("ChildProcess.h",
    // "support/ChildProcess.h", ...), with that file's path relative to the root.
    std::map<std::string, std::filesystem::path> topFolderFiles_;
};

}  // namespace tarnwick::layers
