/*
 * Turns the findings gathered by the layer check into printable lines and totals. Lines makes one
 * pass over the upward includes, writing a line for each and counting them per pair of layers,
 * then adds the errors, the pair counts and the total. Nothing is cached, so the results follow
 * whatever has been added so far.
 */
#include "LayerReport.h"

#include "LayerCheck.h"

#include <algorithm>
#include <map>
#include <utility>

namespace tarnwick::layers {
namespace {

struct PairCount {
    int total = 0;
    int allowed = 0;
};

std::string Plural(int count, const std::string& word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

}  // namespace

int LayerReport::NotAllowedCount() const {
    return static_cast<int>(
        std::count_if(upwardIncludes_.begin(), upwardIncludes_.end(),
                      [](const UpwardInclude& include) { return !include.allowed; }));
}

std::vector<std::string> LayerReport::Lines() const {
    std::vector<std::string> lines;
    // Pairs in the layer order: by the including layer, then by the included one.
    std::map<std::pair<int, int>, std::pair<std::string, PairCount>> pairs;
    for (const auto& include : upwardIncludes_) {
        lines.push_back(include.file + ":" + std::to_string(include.line) + ": " +
                        include.fromLayer + " includes " + include.toLayer + ": " +
                        include.include + (include.allowed ? " (allowed)" : ""));
        // The first include of a pair creates its entry with zero counts. Keying by rank, not
        // name, makes content -> screens (2, 7) print before player -> screens (5, 7).
        auto& [name, count] =
            pairs[{LayerCheck::Rank(include.fromLayer), LayerCheck::Rank(include.toLayer)}];
        name = include.fromLayer + " -> " + include.toLayer;
        ++count.total;
        count.allowed += include.allowed ? 1 : 0;
    }
    lines.insert(lines.end(), errors_.begin(), errors_.end());
    for (const auto& [ranks, pair] : pairs) {
        lines.push_back(pair.first + ": " + std::to_string(pair.second.total) + " (" +
                        std::to_string(pair.second.allowed) + " allowed)");
    }
    const int total = static_cast<int>(upwardIncludes_.size());
    // With three upward includes, one of them not allowed, and no errors this reads "3 upward
    // includes, 2 allowed, 0 other errors".
    lines.push_back(Plural(total, "upward include") + ", " +
                    std::to_string(total - NotAllowedCount()) + " allowed, " +
                    Plural(static_cast<int>(errors_.size()), "other error"));
    return lines;
}

}  // namespace tarnwick::layers
