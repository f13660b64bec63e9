// tarnwick-layers: checks that every include in src/ points down the layer order and prints the
// report (each upward include as "file:line: <layer> includes <layer>: <include>", the errors,
// the count per pair of layers). Exit code 0 when every upward include is allowed by the list and
// nothing else is wrong, 1 otherwise, 2 when the tree or the list cannot be read.

#include "AllowedIncludes.h"
#include "LayerCheck.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The list's path as findings name it: relative to the root when it lies inside it.
std::string DisplayName(const std::filesystem::path& list, const std::filesystem::path& root) {
    const auto relative = std::filesystem::weakly_canonical(list).lexically_relative(
        std::filesystem::weakly_canonical(root));
    if (relative.empty() || *relative.begin() == "..") {
        return list.string();
    }
    return relative.generic_string();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Checks that every include in src/ points down Tarnwick's layer order.",
                 "tarnwick-layers"};
    std::string root;
    std::string allowedList;
    cli.add_option("root", root, "The source tree (the folder that holds src/)")->required();
    cli.add_option("--allowed", allowedList,
                   "The upward includes allowed for now, one \"file: include  # why\" a line");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return cli.exit(error) == 0 ? 0 : 2;
    }
    using tarnwick::layers::AllowedIncludes;
    try {
        if (!std::filesystem::is_directory(std::filesystem::path(root) / "src")) {
            std::fprintf(stderr, "tarnwick-layers: %s has no src/ folder\n", root.c_str());
            return 2;
        }
        const AllowedIncludes allowed =
            allowedList.empty()
                ? AllowedIncludes()
                : AllowedIncludes::Read(allowedList, DisplayName(allowedList, root));
        const auto report = tarnwick::layers::LayerCheck(root).Run(allowed);
        for (const auto& line : report.Lines()) {
            std::printf("%s\n", line.c_str());
        }
        std::fflush(stdout);
        if (!report.Passed()) {
            std::fprintf(stderr,
                         "tarnwick-layers: the layers are broken: %d upward include%s not "
                         "allowed, %zu other error%s\n",
                         report.NotAllowedCount(), report.NotAllowedCount() == 1 ? "" : "s",
                         report.errors().size(), report.errors().size() == 1 ? "" : "s");
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tarnwick-layers: cannot check %s: %s\n", root.c_str(), error.what());
        return 2;
    }
}
