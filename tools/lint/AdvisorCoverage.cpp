/*
 * Finds the phases in which an advisor can turn up with nothing to suggest. FindCoverageGaps walks
 * the registered phases, takes the advisors OfferedAdvisors gives for each, and looks for one
 * suggestion of that advisor whose requirements PhaseAllows accepts. Nothing is kept between calls
 * and the registry is only read, so the content has to be loaded into it first.
 */
#include "AdvisorCoverage.h"

#include "content/AdvisorXmlModel.h"
#include "content/GamePhaseRequirementXmlModel.h"
#include "content/GamePhaseXmlModel.h"
#include "content/RequirementGroupXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlModelManager.h"

#include <algorithm>

namespace tarnwick::lint {
namespace {

constexpr std::int32_t TUTORIAL_PHASE_ID = 0;
constexpr std::int32_t TUTORIAL_ADVISOR_IDS[] = {2001, 2002, 2003, 2004, 2005};

bool HasAllowedSuggestion(const XmlModelManager& registry, std::int32_t advisorId,
                          std::int32_t phaseId) {
    for (const auto& suggestion : registry.FindModels<SuggestionXmlModel>()) {
        if (suggestion->advisorId == advisorId &&
            (!suggestion->requirements || PhaseAllows(*suggestion->requirements, phaseId))) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool PhaseAllows(const RequirementXmlModel& requirement, std::int32_t phaseId) {
    if (const auto* group = dynamic_cast<const RequirementGroupXmlModel*>(&requirement)) {
        // An empty group admits every phase, since all_of holds for no members. Nested groups are
        // resolved by the recursion.
        return std::all_of(group->requirementXmlModels.begin(), group->requirementXmlModels.end(),
                           [phaseId](const auto& member) { return PhaseAllows(*member, phaseId); });
    }
    if (const auto* phases = dynamic_cast<const GamePhaseRequirementXmlModel*>(&requirement)) {
        const auto& ids = phases->gamePhaseIds;
        // An empty id list means no restriction, not that no phase is allowed.
        return ids.empty() || std::find(ids.begin(), ids.end(), phaseId) != ids.end();
    }
    return true;
}

std::vector<std::int32_t> OfferedAdvisors(const XmlModelManager& registry, std::int32_t phaseId) {
    std::vector<std::int32_t> ids;
    if (phaseId == TUTORIAL_PHASE_ID) {
        for (const std::int32_t id : TUTORIAL_ADVISOR_IDS) {
            // A missing tutorial advisor is left out here, so it does not show up as a coverage
            // gap as well.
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

std::vector<CoverageGap> FindCoverageGaps(const XmlModelManager& registry) {
    std::vector<CoverageGap> gaps;
    for (const auto& phase : registry.FindModels<GamePhaseXmlModel>()) {
        for (const std::int32_t advisorId : OfferedAdvisors(registry, phase->id)) {
            if (!HasAllowedSuggestion(registry, advisorId, phase->id)) {
                gaps.push_back({phase->id, advisorId});
            }
        }
    }
    return gaps;
}

}  // namespace tarnwick::lint
