#pragma once

// Plays a run's games in forked worker processes. The content registry and the game's singletons
// live for a process, so each worker boots its own headless game after the fork (the parent boots
// nothing and starts no thread); worker w plays the games w, w + J, w + 2J, ... and folds each
// into its figures as it ends, then writes them to its pipe as one JSON line. The parent reads
// every pipe as it fills and folds the workers' figures together. The figures are counts and
// sums, so with one seed per game a run's figures do not depend on J, and neither a worker nor
// the parent keeps anything per game. A run that keeps records has each worker write every game,
// as soon as it ends, to its pipe as a line of its own, which the parent hands on as it comes: the
// records arrive in the order the games end, each naming its game.

#include "HeadlessGame.h"
#include "Summary.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tarnwick::sim {

struct RunOptions {
    std::int64_t games = 0;
    std::string strategy;
    std::uint64_t seed = 0;
    int jobs = 1;
    std::filesystem::path gameData;
    // Whether the games serialize the profile at their save points (see HeadlessGame).
    ProfileSaves profileSaves = ProfileSaves::Skipped;
};

// Takes one game's record, a JSON object on one line (no newline): its game index and seed, then
// GameRecordToJson. std::runtime_error when it cannot keep it.
using RecordSink = std::function<void(std::string_view line)>;

// The workers a run starts: J, but never more than its games.
int EffectiveJobs(const RunOptions& options);

// The game figures of the run (see Summary), each game's record handed to `records` when one is
// given; std::runtime_error when a worker cannot start, fails or sends figures of too few games.
Summary PlayInWorkers(const RunOptions& options, const RecordSink& records = {});

}  // namespace tarnwick::sim
