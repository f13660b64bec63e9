#pragma once

// The content's records checked against each other and against the code: every record the code
// names by id exists (TarnwickGameConstants), every id a record names (a phase's next phase, a
// requirement's phases and stories, an option's stories, a suggestion's advisor) names a record,
// the one projection record has its stages in order,
// and the game's own start-up check of the content (PlayableContent) passes. A finding about a
// record points at its element; one about a record the content lacks, at the list of content
// documents.

#include "Finding.h"

#include <cstdint>
#include <string>

namespace tarnwick {
class RequirementXmlModel;
class XmlModelManager;
}  // namespace tarnwick

namespace tarnwick::lint {

struct RecordIndex;

class RecordCheck {
public:
    // `listFile` and `listLine`: where the list of content documents is written.
    RecordCheck(const RecordIndex& index, std::string listFile, int listLine, ReportFinding report);

    void Check(const XmlModelManager& registry);

private:
    void CheckNamedRecords(const XmlModelManager& registry);
    void CheckPhases(const XmlModelManager& registry);
    void CheckProjection(const XmlModelManager& registry);
    void CheckSuggestions(const XmlModelManager& registry);
    void CheckRequirement(const XmlModelManager& registry, std::int32_t suggestionId,
                          const RequirementXmlModel& requirement);
    void CheckPlayability(const XmlModelManager& registry);
    // At the record's element, or at the list when no document holds the id.
    void ReportAt(std::int32_t recordId, const std::string& message);
    void ReportOnList(const std::string& message);

    const RecordIndex& index_;
    std::string listFile_;
    int listLine_;
    ReportFinding report_;
};

}  // namespace tarnwick::lint
