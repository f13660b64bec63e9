/*
 * Checks loaded content for gaps that would stop a game and reports them as a list of problems,
 * without changing the registry. FindProblems runs four finders in turn, each appending to one
 * shared vector, so a single run reports the gaps of every kind. The finders rest on three
 * questions: whether a phase can end, which advisors it offers, and whether a requirement admits
 * it. These are answered from the records alone, with no running game, so anything that depends on
 * the course of play is taken as met.
 */
#include "content/PlayableContent.h"

#include "content/AdvisorXmlModel.h"
#include "content/GamePhaseGrowthRateConditionXmlModel.h"
#include "content/GamePhaseRequirementXmlModel.h"
#include "content/GamePhaseXmlModel.h"
#include "content/GameSessionXmlModel.h"
#include "content/RequirementGroupXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/TarnwickGameConstants.h"
#include "content/XmlModelManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace tarnwick::PlayableContent {
namespace {

// A growth bound left at the limit of int32 counts as not set. A condition with maxGrowthRate 5
// and the lowest possible minimum has one bound and passes; one with both at their limits is
// refused. Every other kind of condition is assumed able to hold.
bool CanEverHold(const GamePhaseEndConditionXmlModel& condition) {
    if (const auto* growth =
            dynamic_cast<const GamePhaseGrowthRateConditionXmlModel*>(&condition)) {
        return growth->minGrowthRate > std::numeric_limits<std::int32_t>::min() ||
               growth->maxGrowthRate < std::numeric_limits<std::int32_t>::max();
    }
    return true;
}

// Gives "game phase 3 (Calm)" for a named phase and "game phase 3" for one without a name.
std::string PhaseLabel(const GamePhaseXmlModel& phase) {
    return fmt::format("game phase {}{}", phase.id, phase.name ? " (" + *phase.name + ")" : "");
}

// A suggestion without requirements suits every phase; the null test must come first because
// PhaseAllows takes a reference.
bool HasAllowedSuggestion(const std::vector<std::shared_ptr<const SuggestionXmlModel>>& suggestions,
                          std::int32_t advisorId, std::int32_t phaseId) {
    return std::any_of(suggestions.begin(), suggestions.end(), [&](const auto& suggestion) {
        return suggestion->advisorId == advisorId &&
               (!suggestion->requirements || PhaseAllows(*suggestion->requirements, phaseId));
    });
}

// The four tests are independent, so empty content yields four problems. None carries a record id,
// since there is no record to point at.
void FindMissingRecords(const XmlModelManager& registry, std::vector<Problem>& problems) {
    if (registry.FindModel<GameSessionXmlModel>() == nullptr) {
        problems.push_back({std::nullopt,
                            "the content has no gameSession record: a game takes its starting "
                            "values from it"});
    }
    if (registry.FindModel<GamePhaseXmlModel>(TarnwickGameConstants::TUTORIAL_GAME_PHASE_ID) ==
        nullptr) {
        problems.push_back(
            {std::nullopt, fmt::format("the content has no game phase {}: a first "
                                       "game starts its tutorial there",
                                       TarnwickGameConstants::TUTORIAL_GAME_PHASE_ID)});
    }
    if (registry.FindModel<GamePhaseXmlModel>(TarnwickGameConstants::INITIAL_PHASE_ID) == nullptr) {
        problems.push_back({std::nullopt, fmt::format("the content has no game phase {}: every "
                                                      "game after the tutorial starts there",
                                                      TarnwickGameConstants::INITIAL_PHASE_ID)});
    }
    if (registry.FindModel<AdvisorXmlModel>() == nullptr) {
        problems.push_back(
            {std::nullopt, "the content has no advisor record: each day the player picks one"});
    }
}

// A phase that can end must hand over to another ordinary phase: one the content holds, not
// itself, and not the tutorial.
void FindBrokenHandOvers(const XmlModelManager& registry, std::vector<Problem>& problems) {
    for (const auto& phase : registry.FindModels<GamePhaseXmlModel>()) {
        // The nextPhaseId of a phase that cannot end is never followed, so whatever it holds is no
        // problem.
        if (!CanEnd(*phase)) {
            continue;
        }
        const std::int32_t next = phase->nextPhaseId;
        std::string fault;
        // The first match decides, so a phase gets at most one problem. This test and the next
        // precede the lookup because the registry would find both records and accept them. The
        // field's default of 0 is also the tutorial's id, so a phase that can end but keeps that
        // default is caught by the second test.
        if (next == phase->id) {
            fault = "its nextPhaseId names the phase itself";
        } else if (next == TarnwickGameConstants::TUTORIAL_GAME_PHASE_ID) {
            fault = fmt::format("its nextPhaseId is {}: it would fall back into the tutorial",
                                TarnwickGameConstants::TUTORIAL_GAME_PHASE_ID);
        } else if (registry.FindModel<GamePhaseXmlModel>(next) == nullptr) {
            fault = fmt::format("its nextPhaseId {} names no game phase", next);
        } else {
            continue;
        }
        problems.push_back({phase->id, PhaseLabel(*phase) + " can end, but " + fault});
    }
}

void FindShortSuggestions(const std::vector<std::shared_ptr<const SuggestionXmlModel>>& suggestions,
                          std::vector<Problem>& problems) {
    for (const auto& suggestion : suggestions) {
        const std::size_t options = suggestion->suggestionOptionsList.size();
        // Further options are no problem. One option gives "has 1 option", while none gives "has 0
        // options".
        if (options < OPTIONS_PER_SUGGESTION) {
            problems.push_back(
                {suggestion->id,
                 fmt::format("suggestion {} has {} option{}; the suggestion screen needs {}",
                             suggestion->id, options, options == 1 ? "" : "s",
                             OPTIONS_PER_SUGGESTION)});
        }
    }
}

// Reports one problem for each pair of phase and offered advisor, so an advisor without any
// suggestion appears once for every phase that offers it. Without advisor records the inner loop
// does nothing; FindMissingRecords covers that case.
void FindSilentAdvisors(const XmlModelManager& registry,
                        const std::vector<std::shared_ptr<const SuggestionXmlModel>>& suggestions,
                        std::vector<Problem>& problems) {
    for (const auto& phase : registry.FindModels<GamePhaseXmlModel>()) {
        for (const std::int32_t advisorId : OfferedAdvisors(registry, phase->id)) {
            if (!HasAllowedSuggestion(suggestions, advisorId, phase->id)) {
                problems.push_back(
                    {phase->id, fmt::format("{} can offer advisor {}, but no suggestion of that "
                                            "advisor allows this phase",
                                            PhaseLabel(*phase), advisorId)});
            }
        }
    }
}

}  // namespace

bool CanEnd(const GamePhaseXmlModel& phase) {
    if (phase.endConditions == nullptr) {
        return false;
    }
    const auto& conditions = phase.endConditions->gamePhaseEndConditionsXmlModels;
    // An empty list gives false, so a group without conditions counts as never ending, just like a
    // missing group.
    return std::any_of(conditions.begin(), conditions.end(),
                       [](const auto& condition) { return CanEverHold(*condition); });
}

bool PhaseAllows(const RequirementXmlModel& requirement, std::int32_t phaseId) {
    if (const auto* group = dynamic_cast<const RequirementGroupXmlModel*>(&requirement)) {
        // Recursion handles groups inside groups, and an empty group admits every phase. With
        // members listing phases {1, 2} and {2, 3}, phase 2 is admitted, but phase 1 fails on the
        // second member.
        return std::all_of(group->requirementXmlModels.begin(), group->requirementXmlModels.end(),
                           [phaseId](const auto& member) { return PhaseAllows(*member, phaseId); });
    }
    if (const auto* phases = dynamic_cast<const GamePhaseRequirementXmlModel*>(&requirement)) {
        const auto& ids = phases->gamePhaseIds;
        // An empty list sets no restriction, so it must be tested before the search, which would
        // find nothing in it.
        return ids.empty() || std::find(ids.begin(), ids.end(), phaseId) != ids.end();
    }
    return true;
}

std::vector<std::int32_t> OfferedAdvisors(const XmlModelManager& registry, std::int32_t phaseId) {
    std::vector<std::int32_t> ids;
    // The tutorial draws on the fixed list, in its order; ids without a record are skipped here,
    // so they cannot show up as advisors lacking a suggestion.
    if (phaseId == TarnwickGameConstants::TUTORIAL_GAME_PHASE_ID) {
        for (const std::int32_t id : TarnwickGameConstants::ADVISOR_IDS) {
            if (registry.FindModel<AdvisorXmlModel>(id) != nullptr) {
                ids.push_back(id);
            }
        }
        return ids;
    }
    for (const auto& advisor : registry.FindModels<AdvisorXmlModel>()) {
        ids.push_back(advisor->id);
    }
    return ids;
}

std::vector<Problem> FindProblems(const XmlModelManager& registry) {
    // Fetched once and shared by the two finders that go through the suggestions.
    const auto suggestions = registry.FindModels<SuggestionXmlModel>();
    std::vector<Problem> problems;
    FindMissingRecords(registry, problems);
    FindBrokenHandOvers(registry, problems);
    FindShortSuggestions(suggestions, problems);
    FindSilentAdvisors(registry, suggestions, problems);
    return problems;
}

}  // namespace tarnwick::PlayableContent
