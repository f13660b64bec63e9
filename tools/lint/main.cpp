// tarnwick-lint: checks the game's data folder and prints each finding as "file:line: message".
// Exit code 0 when clean, 1 with findings, 2 when the data cannot be checked at all.

#include "ContentLinter.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "shell/ComponentRegistration.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

// Reads the command line, silences the engine's log, registers the components, then runs the
// linter over the chosen folder and turns the result into the exit code. Findings go to standard
// output and the totals and errors to standard error, so the list can be piped on its own.
// Registration comes before the linter is created, so that component types are known when data is
// read.
int main(int argc, char** argv) {
    CLI::App cli{"Checks Tarnwick's content, scenes and templates.", "tarnwick-lint"};
    std::string dataFolder;
    cli.add_option("--data", dataFolder, "The data folder to check (default: the build's own)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws for --help, where exit prints the help and returns 0. Its other codes
        // are folded into 2, since 1 is kept for findings.
        return cli.exit(error) == 0 ? 0 : 2;
    }
    tarnwick::engine::Log::SetStderrEnabled(false);
    tarnwick::RegisterAllComponents(tarnwick::engine::ComponentRegistry::Instance());
    const std::filesystem::path folder = dataFolder.empty()
                                             ? tarnwick::engine::Resources::DefaultRoot()
                                             : std::filesystem::path(dataFolder);
    try {
        tarnwick::lint::ContentLinter linter(folder);
        const auto findings = linter.Run();
        for (const auto& finding : findings) {
            std::printf("%s\n", finding.ToString().c_str());
        }
        // Fields left unmeasured are only mentioned; they do not change the exit code, so a run
        // with skipped fields and no findings still returns 0.
        if (linter.skippedTextFields() > 0) {
            std::fprintf(stderr, "tarnwick-lint: %d text field%s not measured: sized at run time\n",
                         linter.skippedTextFields(), linter.skippedTextFields() == 1 ? "" : "s");
        }
        if (!findings.empty()) {
            std::fprintf(stderr, "tarnwick-lint: %zu finding%s in %s\n", findings.size(),
                         findings.size() == 1 ? "" : "s", folder.string().c_str());
            return 1;
        }
        return 0;
    } catch (const tarnwick::lint::CannotRun& error) {
        std::fprintf(stderr, "tarnwick-lint: %s\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tarnwick-lint: cannot check %s: %s\n", folder.string().c_str(),
                     error.what());
        return 2;
    }
}
