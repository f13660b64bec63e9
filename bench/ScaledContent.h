#pragma once

// A copy of a game data folder whose suggestions are repeated: the scaled folder holds every
// suggestion of the original `factor` times, each copy under a fresh id, so the registry, the
// advisors' bags and the draws grow with the factor while the game's rules and balance stay
// those of the original content. It is written at bench time (a whole data folder is small), so
// no scaled data is kept in the tree.

#include <filesystem>

namespace tarnwick::bench {

// Writes the scaled copy of `gameData` to `destination` (replaced when it exists). Copy k of a
// suggestion (k = 1 .. factor - 1) takes the original id plus k times a power of ten above every
// id in the content, so no copy meets another record. std::runtime_error when the folder has no
// suggestions document or a document does not parse; std::invalid_argument for a factor below 1.
void WriteScaledContent(const std::filesystem::path& gameData, int factor,
                        const std::filesystem::path& destination);

}  // namespace tarnwick::bench
