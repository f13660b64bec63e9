#pragma once

#include <cstdint>

namespace tarnwick {

// A set of the facts of a running game that RequirementContext answers about, one per kind of
// question, so that whoever keeps the result of an evaluation knows which facts it rests on. A
// new question gets its fact here, noted by FactRecordingRequirementContext and compared by
// SuggestionAvailability.
class RequirementFacts {
public:
    enum Fact : std::uint8_t {
        GameStories = 1U << 0U,
        GamePhaseId = 1U << 1U,
        GamePhaseStartDay = 1U << 2U,
        Day = 1U << 3U,
        GrowthRate = 1U << 4U,
    };

    constexpr RequirementFacts() = default;
    constexpr RequirementFacts(Fact fact) : bits_(fact) {}  // NOLINT(google-explicit-constructor)

    constexpr void Add(RequirementFacts facts) { bits_ |= facts.bits_; }
    constexpr bool Contains(Fact fact) const { return (bits_ & fact) != 0; }
    constexpr bool IsEmpty() const { return bits_ == 0; }
    constexpr bool operator==(const RequirementFacts&) const = default;

private:
    std::uint8_t bits_ = 0;
};

}  // namespace tarnwick
