/*
 * Finds the includes in src/ that lead to a higher layer. Run walks the layers' source files,
 * reads their includes, places each in the tree with Locate, and compares the ranks of the two
 * ends. The constructor first indexes the files of the top folders, which Locate falls back on for
 * names it cannot place otherwise. Upward includes are then matched against the exception list,
 * and what is left unmatched in that list is reported as stale.
 */
#include "LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <utility>

namespace tarnwick::layers {
namespace {

namespace fs = std::filesystem;

bool IsSourceFile(const fs::path& path) {
    // Extensions are compared case-sensitively. path::extension() returns only the last one, so a
    // template such as "Config.h.in" counts through ".in".
    static const std::set<std::string> extensions = {".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp",
                                                     ".c", ".cc", ".cpp", ".cxx", ".in"};
    return extensions.contains(path.extension().string());
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsLayer(const std::string& name) {
    return Contains(LayerCheck::Order(), name);
}

std::string JoinedOrder() {
    std::string joined;
    for (const auto& layer : LayerCheck::Order()) {
        joined += (joined.empty() ? "" : " -> ") + layer;
    }
    return joined;
}

// The source files below `folder`, relative to `root`, sorted.
std::vector<fs::path> SourceFilesBelow(const fs::path& root, const fs::path& folder) {
    std::vector<fs::path> files;
    // A tree may lack some of these folders, and the iterator below would throw on a missing one.
    if (!fs::is_directory(root / folder)) {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        if (entry.is_regular_file() && IsSourceFile(entry.path())) {
            files.push_back(entry.path().lexically_relative(root));
        }
    }
    // Directory iteration has no fixed order; sorting keeps reports stable and decides which file
    // wins a shared name in IndexTopFolderFiles.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

const std::vector<std::string>& LayerCheck::Order() {
    static const std::vector<std::string> order = {
        "platform", "foundation", "content", "services", "simulation",
        "player",   "cookbook",   "screens", "shell",    "app"};
    return order;
}

const std::vector<std::string>& LayerCheck::TopFolders() {
    static const std::vector<std::string> folders = {"tools", "bench", "fuzz", "tests"};
    return folders;
}

int LayerCheck::Rank(const std::string& layer) {
    const auto& order = Order();
    const auto found = std::find(order.begin(), order.end(), layer);
    if (found != order.end()) {
        return static_cast<int>(found - order.begin());
    }
    const auto& top = TopFolders();
    const auto topFolder = std::find(top.begin(), top.end(), layer);
    if (topFolder != top.end()) {
        // The layers take ranks 0 (platform) to 9 (app), so tools gets 10 and tests 13.
        return static_cast<int>(order.size() + static_cast<std::size_t>(topFolder - top.begin()));
    }
    return -1;
}

LayerCheck::LayerCheck(fs::path root) : root_(std::move(root)) {
    IndexTopFolderFiles();
}

void LayerCheck::IndexTopFolderFiles() {
    for (const auto& folder : TopFolders()) {
        for (const auto& file : SourceFilesBelow(root_, folder)) {
            fs::path tail;
            // Builds the tails from the file name backwards: "ChildProcess.h", then
            // "support/ChildProcess.h", then "tests/support/ChildProcess.h". The break comes
            // before the iterator could step past the first part.
            for (auto part = std::prev(file.end());; --part) {
                tail = tail.empty() ? *part : *part / tail;
                // emplace keeps the first file stored under a tail, so when two files share one,
                // the folder earlier in TopFolders() wins, then the path that sorts first.
                topFolderFiles_.emplace(tail.generic_string(), file);
                if (part == file.begin()) {
                    break;
                }
            }
        }
    }
}

LayerReport LayerCheck::Run(const AllowedIncludes& allowed) const {
    LayerReport report;
    CheckTopOfSrc(report);
    std::set<std::pair<std::string, std::string>> used;
    for (const auto& file : SourceFilesOfLayers()) {
        const std::string fromLayer = LayerOf(file);
        for (const auto& include : ReadIncludes(root_ / file)) {
            const auto target = Locate(file, include);
            if (!target) {
                continue;
            }
            const std::string toLayer = LayerOf(*target);
            // Equal ranks are includes within one layer. A target in no layer has rank -1 and also
            // passes here; a stray folder of src/ is reported by CheckTopOfSrc instead. For
            // example, content (2) including screens (7) goes on, while screens including content
            // stops here.
            if (Rank(toLayer) <= Rank(fromLayer)) {
                continue;
            }
            const std::string name = file.generic_string();
            const bool isAllowed = allowed.Allows(name, include.spelled);
            if (isAllowed) {
                // Only includes that really run upward are marked as used, so an entry whose
                // include was removed, or now points down, turns up as stale below. The spelling
                // is part of the key: an entry with quotes does not cover the same path in angle
                // brackets.
                used.emplace(name, include.spelled);
            }
            report.AddUpwardInclude(
                {name, include.line, fromLayer, toLayer, include.spelled, isAllowed});
        }
    }
    for (const auto& error : allowed.errors()) {
        report.AddError(error);
    }
    for (const auto& entry : allowed.entries()) {
        if (!used.contains({entry.file, entry.include})) {
            report.AddError(allowed.Locate(entry.line, "stale exception: " + entry.file +
                                                           " has no upward include " +
                                                           entry.include + "; delete this line"));
        }
    }
    return report;
}

void LayerCheck::CheckTopOfSrc(LayerReport& report) const {
    std::vector<fs::path> strays;
    for (const auto& entry : fs::directory_iterator(root_ / "src")) {
        const std::string name = entry.path().filename().string();
        // Folders are judged by name and files by extension, so a build script or text file
        // directly in src/ is no error.
        if (entry.is_directory() ? !IsLayer(name) : IsSourceFile(entry.path())) {
            strays.push_back(entry.path().lexically_relative(root_));
        }
    }
    std::sort(strays.begin(), strays.end());
    for (const auto& stray : strays) {
        report.AddError(stray.generic_string() +
                        (fs::is_directory(root_ / stray) ? ": a folder of src/ that is not a layer"
                                                         : ": a source file outside every layer") +
                        " (the layers are " + JoinedOrder() + ")");
    }
}

std::vector<fs::path> LayerCheck::SourceFilesOfLayers() const {
    std::vector<fs::path> files;
    for (const auto& layer : Order()) {
        const auto below = SourceFilesBelow(root_, fs::path("src") / layer);
        files.insert(files.end(), below.begin(), below.end());
    }
    // Sorts across the layers, so files are visited by path and not by rank: src/app comes before
    // src/platform.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<LayerCheck::Include> LayerCheck::ReadIncludes(const fs::path& file) {
    // Group 1 keeps the delimiters, for reports and the exception list; group 2 holds an angled
    // path and group 3 a quoted one. The plain search for "include" below spares most lines the
    // slower regex.
    static const std::regex includePattern(R"re(^\s*#\s*include\s*(<([^>]*)>|"([^"]*)"))re");
    std::vector<Include> includes;
    std::ifstream stream(file, std::ios::binary);
    std::string line;
    for (int number = 1; std::getline(stream, line); ++number) {
        std::smatch match;
        if (line.find("include") == std::string::npos ||
            !std::regex_search(line, match, includePattern)) {
            continue;
        }
        const bool quoted = match[3].matched;
        includes.push_back(
            {number, match[1].str(), quoted ? match[3].str() : match[2].str(), quoted});
    }
    return includes;
}

std::optional<fs::path> LayerCheck::Locate(const fs::path& file, const Include& include) const {
    const fs::path path(include.path);
    // The pattern accepts an empty path, which has no first part to read below.
    if (path.empty() || path.is_absolute()) {
        return std::nullopt;
    }
    const fs::path beside = (file.parent_path() / path).lexically_normal();
    const bool relative = include.path.starts_with("./") || include.path.starts_with("../");
    // A "./" or "../" path is placed without asking whether the file exists: "../screens/B.h" in
    // src/content/A.cpp becomes src/screens/B.h. A plain quoted name counts as beside the file
    // only if it is there, and otherwise falls through to the include folders.
    if (relative || (include.quoted && fs::is_regular_file(root_ / beside))) {
        return beside;
    }
    const std::string first = path.begin()->string();
    if (first == "src" || Contains(TopFolders(), first)) {
        return path.lexically_normal();
    }
    // A layer's name is enough, even if the folder or header is missing, so <content/Item.h>
    // becomes src/content/Item.h.
    if (IsLayer(first) || fs::is_directory(root_ / "src" / first)) {
        return (fs::path("src") / path).lexically_normal();
    }
    // Tried last, so names that src/ can claim go there first. A hit lies in a top folder, which
    // ranks above every layer, so Run treats it as upward.
    const auto found = topFolderFiles_.find(path.lexically_normal().generic_string());
    if (found != topFolderFiles_.end()) {
        return found->second;
    }
    return std::nullopt;
}

std::string LayerCheck::LayerOf(const fs::path& path) {
    std::vector<std::string> parts;
    for (const auto& part : path) {
        parts.push_back(part.string());
    }
    // Three parts are needed because the path must name something inside the layer: "src/Main.cpp"
    // belongs to none.
    if (parts.size() >= 3 && parts[0] == "src" && IsLayer(parts[1])) {
        return parts[1];
    }
    if (parts.size() >= 2 && Contains(TopFolders(), parts[0])) {
        return parts[0];
    }
    return "";
}

}  // namespace tarnwick::layers
