#pragma once

// Plays a run's games in forked worker processes. The content registry and the game's singletons
// live for a process, so each worker boots its own headless game after the fork (the parent boots
// nothing and starts no thread); worker w plays the games w, w + J, w + 2J, ... and writes one
// JSON line per game to its pipe. The parent reads every pipe as it fills and returns the records
// in game order, which, with one seed per game, makes a run's figures independent of J.

#include "GameRecord.h"
#include "HeadlessGame.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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

// The workers a run starts: J, but never more than its games.
int EffectiveJobs(const RunOptions& options);

// std::runtime_error when a worker cannot start, fails or sends too few records.
std::vector<GameRecord> PlayInWorkers(const RunOptions& options);

}  // namespace tarnwick::sim
