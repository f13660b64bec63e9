#pragma once

// Which advisors a phase can offer, and whether each has a suggestion its phase requirement
// lets through there. Only phase requirements count: story requirements depend on the game's
// course, which the balance simulator plays out.

#include <cstdint>
#include <vector>

namespace tarnwick {
class RequirementXmlModel;
class XmlModelManager;
}  // namespace tarnwick

namespace tarnwick::lint {

struct CoverageGap {
    std::int32_t phaseId = 0;
    std::int32_t advisorId = 0;
};

// True when every phase requirement in `requirement` (a group is all of its members) admits
// `phaseId`; story requirements admit every phase.
bool PhaseAllows(const RequirementXmlModel& requirement, std::int32_t phaseId);

// The advisors the spawn policy of phase `phaseId` draws from: the tutorial presents its fixed
// five in turn, any other phase draws from every advisor record.
std::vector<std::int32_t> OfferedAdvisors(const XmlModelManager& registry, std::int32_t phaseId);

// Every phase and offered advisor without a suggestion allowed in that phase, phases and
// advisors in registration order.
std::vector<CoverageGap> FindCoverageGaps(const XmlModelManager& registry);

}  // namespace tarnwick::lint
