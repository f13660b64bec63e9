/*
 * Plays the games of a run in forked worker processes and folds their results in the parent.
 * PlayInWorkers starts the workers, ReadAll drains their pipes until each is closed, and only then
 * are the exit codes collected. A worker sends lines of text: a record per game if the caller
 * wants them, then one line of figures, or an error. The run succeeds only if no error came, each
 * worker exited with 0 and the games add up.
 */
#include "Workers.h"

#include "HeadlessGame.h"
#include "Strategy.h"

#include <fmt/format.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace tarnwick::sim {
namespace {

// The start of a pipe line that carries a game's record; any other line is figures or an error.
constexpr std::string_view RECORD_LINE = "record ";

// The parent's view of a worker: fd is the read end of its pipe, and pending keeps the bytes of a
// line whose end has not arrived yet.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
};

// A write may take only part of the text or be interrupted by a signal, so it goes on from where
// it stopped. False means the rest could not be sent.
bool WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t result = ::write(fd, text.data() + written, text.size() - written);
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (result <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(result);
    }
    return true;
}

std::string RecordLine(std::int64_t index, std::uint64_t seed, const GameRecord& record) {
    nlohmann::ordered_json line = {{"game", index}, {"seed", seed}};
    line.update(GameRecordToJson(record));
    // dump without indentation escapes line breaks inside strings, so the one added here is the
    // only one and marks the end of the record.
    return std::string(RECORD_LINE) + line.dump() + '\n';
}

// The body of worker `workerIndex`: its exit code.
int RunWorker(const RunOptions& options, bool keepRecords, int workerIndex, int fd) {
    try {
        HeadlessGame game(options.gameData, options.profileSaves);
        const auto strategy = MakeStrategy(options.strategy);
        Summary figures;
        figures.contentSuggestions = HeadlessGame::SuggestionIds();
        figures.contentStories = HeadlessGame::StoryIds();
        // Worker 1 of 3 plays games 1, 4 and 7 out of 8. The seed comes from the game's index, not
        // the worker, so the number of jobs does not change it. The step must be at least 1, which
        // EffectiveJobs ensures.
        for (std::int64_t index = workerIndex; index < options.games; index += options.jobs) {
            const std::uint64_t seed = GameSeed(options.seed, index);
            const GameRecord record = game.Play(seed, *strategy);
            figures.Add(record);
            if (keepRecords && !WriteAll(fd, RecordLine(index, seed, record))) {
                return 1;
            }
        }
        return WriteAll(fd, GameFiguresToJson(figures).dump() + '\n') ? 0 : 1;
    } catch (const std::exception& error) {
        // The exception ends here as a line for the parent; otherwise it would unwind through the
        // parent's code copied into the child.
        WriteAll(fd, nlohmann::json{{"error", error.what()}}.dump() + '\n');
        return 1;
    }
}

Worker StartWorker(const RunOptions& options, bool keepRecords, int workerIndex) {
    int fds[2];
    if (::pipe(fds) != 0) {
        throw std::runtime_error(std::string("cannot open a pipe: ") + std::strerror(errno));
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error(std::string("cannot start a worker: ") + std::strerror(errno));
    }
    // The child leaves through _exit, so it neither runs the parent's exit handlers nor flushes
    // output buffers copied by the fork.
    if (pid == 0) {
        ::close(fds[0]);
        const int code = RunWorker(options, keepRecords, workerIndex, fds[1]);
        ::close(fds[1]);
        ::_exit(code);
    }
    ::close(fds[1]);
    // The parent's copy of the write end is closed by now; while it stayed open, reading would
    // never report the end of the pipe.
    return {pid, fds[0], {}};
}

// Takes every whole line out of `worker.pending`: records go to `records`, figures are folded
// into `figures`.
void TakeLines(Worker& worker, const RecordSink& records, Summary& figures, std::string& failure) {
    std::size_t start = 0;
    std::size_t end = 0;
    while ((end = worker.pending.find('\n', start)) != std::string::npos) {
        // The view points into pending, so a record passed to the sink is valid only during that
        // call. The erase waits until after the loop for the same reason.
        const std::string_view line(worker.pending.data() + start, end - start);
        start = end + 1;
        if (line.substr(0, RECORD_LINE.size()) == RECORD_LINE) {
            records(line.substr(RECORD_LINE.size()));
            continue;
        }
        const auto json = nlohmann::json::parse(line);
        if (json.contains("error")) {
            failure = json.at("error").get<std::string>();
        } else {
            figures.Merge(GameFiguresFromJson(json));
        }
    }
    worker.pending.erase(0, start);
}

// Reads the workers' pipes until each has closed.
void ReadAll(std::vector<Worker>& workers, const RecordSink& records, Summary& figures,
             std::string& failure) {
    std::vector<pollfd> polls;
    polls.reserve(workers.size());
    for (const Worker& worker : workers) {
        // polls[i] and workers[i] belong together, so entries are never removed. A closed pipe
        // gets fd -1, which poll skips.
        polls.push_back({worker.fd, POLLIN, 0});
    }
    std::size_t open = workers.size();
    char buffer[65536];
    while (open > 0) {
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error(std::string("cannot wait for the workers: ") +
                                     std::strerror(errno));
        }
        for (std::size_t i = 0; i < polls.size(); ++i) {
            if (polls[i].fd < 0 || polls[i].revents == 0) {
                continue;
            }
            const ssize_t got = ::read(polls[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                workers[i].pending.append(buffer, static_cast<std::size_t>(got));
                TakeLines(workers[i], records, figures, failure);
            } else if (got == 0 || errno != EINTR) {
                ::close(polls[i].fd);
                polls[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

// 8 jobs for 3 games become 3, and 0 jobs become 1. A run of 0 games still gets one worker, which
// sends empty figures.
int EffectiveJobs(const RunOptions& options) {
    return static_cast<int>(
        std::clamp<std::int64_t>(options.jobs, 1, std::max<std::int64_t>(options.games, 1)));
}

Summary PlayInWorkers(const RunOptions& options, const RecordSink& records) {
    RunOptions shared = options;
    shared.jobs = EffectiveJobs(options);
    std::vector<Worker> workers;
    workers.reserve(static_cast<std::size_t>(shared.jobs));
    for (int index = 0; index < shared.jobs; ++index) {
        // An empty sink turns record lines off in the workers, so TakeLines has no cause to call
        // it.
        workers.push_back(StartWorker(shared, static_cast<bool>(records), index));
    }
    Summary figures;
    std::string failure;
    ReadAll(workers, records, figures, failure);
    bool allExited = true;
    for (const Worker& worker : workers) {
        // Waiting comes after reading, as a worker blocked on a full pipe would never exit. The
        // call stands outside the && so that each child is collected even after one has failed.
        int status = 0;
        ::waitpid(worker.pid, &status, 0);
        allExited = allExited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (!failure.empty()) {
        throw std::runtime_error("a worker failed: " + failure);
    }
    if (!allExited || figures.games != options.games) {
        throw std::runtime_error(
            fmt::format("the workers sent {} of {} games", figures.games, options.games));
    }
    return figures;
}

}  // namespace tarnwick::sim
