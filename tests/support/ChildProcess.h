#pragma once

// Runs an executable as a child process for tests of what only a whole process shows: its exit
// code, how it takes a signal, what it leaves behind when killed. Its standard output and error
// go to files in a folder of the test's; a child still running when the object goes is killed.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace tarnwick::testing {

class ChildProcess {
public:
    // How the child ended: its exit code, or the signal that ended it.
    struct Ending {
        std::optional<int> exitCode;
        std::optional<int> signal;
    };

    // `environment` holds "NAME=value" entries that replace or add to the test's own.
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                 const std::filesystem::path& outputFolder,
                 const std::vector<std::string>& environment = {})
        : stdoutPath_(outputFolder / "stdout"), stderrPath_(outputFolder / "stderr") {
        std::filesystem::create_directories(outputFolder);
        std::vector<std::string> words{program.string()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        argv.reserve(words.size() + 1);
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutPath_.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrPath_.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> variables = WithOverrides(environment);
        std::vector<char*> envp;
        envp.reserve(variables.size() + 1);
        for (std::string& variable : variables) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        const int error = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0) {
            throw std::system_error(error, std::generic_category(),
                                    "cannot start " + program.string());
        }
    }
    ~ChildProcess() {
        if (!ending_) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void Signal(int signalNumber) const { ::kill(pid_, signalNumber); }

    // Waits for the child to end, at most `timeout`; none when it is still running then.
    std::optional<Ending> Wait(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!ending_) {
            int status = 0;
            const pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                ending_ = WIFEXITED(status) ? Ending{WEXITSTATUS(status), std::nullopt}
                                            : Ending{std::nullopt, WTERMSIG(status)};
            } else if (std::chrono::steady_clock::now() >= deadline) {
                break;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return ending_;
    }

    // Waits until `condition` holds while the child runs; false when the child ended or the
    // time ran out first (the condition is asked once more after the child ended).
    bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition()) {
                return true;
            }
            if (Wait(std::chrono::milliseconds(20))) {
                return condition();
            }
        }
        return false;
    }

    // Waits until the child's standard error holds `text`; see WaitUntil.
    bool WaitForError(const std::string& text, std::chrono::milliseconds timeout) {
        return WaitUntil([&] { return StandardError().find(text) != std::string::npos; }, timeout);
    }

    std::string StandardOutput() const { return ReadFile(stdoutPath_); }
    std::string StandardError() const { return ReadFile(stderrPath_); }

private:
    // The test's environment with each of `overrides` in place of the variable of its name.
    static std::vector<std::string> WithOverrides(const std::vector<std::string>& overrides) {
        const auto nameOf = [](const std::string& variable) {
            return variable.substr(0, variable.find('='));
        };
        std::vector<std::string> variables;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string entry = *variable;
            const bool replaced = std::any_of(
                overrides.begin(), overrides.end(),
                [&](const std::string& override) { return nameOf(override) == nameOf(entry); });
            if (!replaced) {
                variables.push_back(entry);
            }
        }
        variables.insert(variables.end(), overrides.begin(), overrides.end());
        return variables;
    }

    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream stream(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    }

    std::filesystem::path stdoutPath_;
    std::filesystem::path stderrPath_;
    pid_t pid_ = 0;
    std::optional<Ending> ending_;
};

}  // namespace tarnwick::testing
