#pragma once

// What a game needs of its content beyond records that parse: the session tuning, the phases a
// game starts from, phases that hand over to a phase that can follow them, advisors to pick
// from, two options in every suggestion, and a suggestion for every advisor a phase can offer.
// Content that lacks any of them loads and then freezes the game on the first day that reaches the
// gap, so the content loader refuses it at start-up and the linter reports it; both run
// FindProblems. Story requirements are left out: whether a story is active depends on the game's
// course, which the balance simulator plays out.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {
class GamePhaseXmlModel;
class RequirementXmlModel;
class XmlModelManager;
}  // namespace tarnwick

namespace tarnwick::PlayableContent {

// The suggestion screen shows a suggestion's first two options.
inline constexpr std::size_t OPTIONS_PER_SUGGESTION = 2;

struct Problem {
    // The record at fault; none when a record the game needs is missing altogether.
    std::optional<std::int32_t> recordId;
    std::string message;
};

// True when the phase's end conditions can ever hold: it has a duration condition, or a growth
// condition with at least one bound. A phase without them never hands over.
bool CanEnd(const GamePhaseXmlModel& phase);

// True when every phase requirement in `requirement` (a group is all of its members) admits
// `phaseId`; story requirements admit every phase.
bool PhaseAllows(const RequirementXmlModel& requirement, std::int32_t phaseId);

// The ids of the advisors the spawn policy of phase `phaseId` draws from: the tutorial presents
// those of TarnwickGameConstants::ADVISOR_IDS the content holds, any other phase every advisor
// record, in registration order.
std::vector<std::int32_t> OfferedAdvisors(const XmlModelManager& registry, std::int32_t phaseId);

// Every reason the content in `registry` cannot be played: missing records first, then the
// phases, the suggestions, and each phase's offered advisors without a suggestion it allows,
// in registration order. Empty when a game can be played through.
std::vector<Problem> FindProblems(const XmlModelManager& registry);

}  // namespace tarnwick::PlayableContent
