/*
 * Looks up the ids that records and code refer to and reports those that lead nowhere, along with
 * projection stages out of order and the problems PlayableContent finds. Check runs the separate
 * passes over one registry, which they read and do not change. Their findings leave through
 * ReportAt, which turns a record id into a file and line by way of the RecordIndex, or through
 * ReportOnList when there is no element to point at; an option with a known line of its own is
 * reported there directly.
 */
#include "RecordCheck.h"

#include "RecordIndex.h"
#include "content/AdvisorXmlModel.h"
#include "content/FutureProjectionXmlModel.h"
#include "content/GamePhaseRequirementXmlModel.h"
#include "content/GamePhaseXmlModel.h"
#include "content/GameStoryRequirementXmlModel.h"
#include "content/GameStoryXmlModel.h"
#include "content/GenericDialogXmlModel.h"
#include "content/PlayableContent.h"
#include "content/RequirementGroupXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/TarnwickGameConstants.h"
#include "content/XmlModelManager.h"

namespace tarnwick::lint {
namespace {

template <typename Kind>
bool Exists(const XmlModelManager& registry, std::int32_t id) {
    return registry.FindModel<Kind>(id) != nullptr;
}

}  // namespace

// The index is held by reference and must outlive this object.
RecordCheck::RecordCheck(const RecordIndex& index, std::string listFile, int listLine,
                         ReportFinding report)
    : index_(index),
      listFile_(std::move(listFile)),
      listLine_(listLine),
      report_(std::move(report)) {}

// The passes do not build on one another; their order only sets the order of the findings.
void RecordCheck::Check(const XmlModelManager& registry) {
    CheckNamedRecords(registry);
    CheckPhases(registry);
    CheckProjection(registry);
    CheckSuggestions(registry);
    CheckPlayability(registry);
}

// The id is that of the record at fault, not of the one it fails to find. If the index does not
// know it, the message still goes out, at the list of documents.
void RecordCheck::ReportAt(std::int32_t recordId, const std::string& message) {
    const auto it = index_.byId.find(recordId);
    if (it == index_.byId.end()) {
        ReportOnList(message);
    } else {
        report_(it->second.file, it->second.line, message);
    }
}

void RecordCheck::ReportOnList(const std::string& message) {
    report_(listFile_, listLine_, message);
}

// The phases the code names are part of what a game needs, checked with PlayableContent.
void RecordCheck::CheckNamedRecords(const XmlModelManager& registry) {
    for (const std::int32_t id : TarnwickGameConstants::ADVISOR_IDS) {
        if (!Exists<AdvisorXmlModel>(registry, id)) {
            // A record that does not exist has no element, so the finding points at the list where
            // its document would be named.
            ReportOnList("the content has no advisor " + std::to_string(id));
        }
    }
    if (!Exists<GenericDialogXmlModel>(registry, TarnwickGameConstants::QUIT_GAME_DIALOG_XML_ID)) {
        ReportOnList("the content has no generic dialog " +
                     std::to_string(TarnwickGameConstants::QUIT_GAME_DIALOG_XML_ID));
    }
}

// A phase that can end is checked with the rest of what a game needs; a dangling nextPhaseId of
// one that never ends is harmless to the game but still a slip.
void RecordCheck::CheckPhases(const XmlModelManager& registry) {
    for (const auto& phase : registry.FindModels<GamePhaseXmlModel>()) {
        // Phases that can end are left to CheckPlayability, which keeps the two passes from
        // covering the same phase. The tutorial's phase id is accepted without a lookup, so it
        // passes even when no record carries it.
        if (!PlayableContent::CanEnd(*phase) &&
            phase->nextPhaseId != TarnwickGameConstants::TUTORIAL_GAME_PHASE_ID &&
            !Exists<GamePhaseXmlModel>(registry, phase->nextPhaseId)) {
            ReportAt(phase->id,
                     "nextPhaseId " + std::to_string(phase->nextPhaseId) + " names no game phase");
        }
    }
}

// The game reads the first projection record only, and its stages follow each other.
void RecordCheck::CheckProjection(const XmlModelManager& registry) {
    const auto projections = registry.FindModels<FutureProjectionXmlModel>();
    // Starts at the second record: of three projections, the last two are each reported. Having
    // none is no finding in this pass.
    for (std::size_t i = 1; i < projections.size(); ++i) {
        ReportAt(projections[i]->id, "a second projection record: the game reads only the first");
    }
    // The emptiness test must come first, as it guards the access to element 0. Equal days pass:
    // with phase1FinalDay 10, a phase2FinalDay of 10 is accepted and 9 is reported.
    if (!projections.empty() && projections[0]->phase2FinalDay < projections[0]->phase1FinalDay) {
        ReportAt(projections[0]->id, "phase2FinalDay " +
                                         std::to_string(projections[0]->phase2FinalDay) +
                                         " comes before phase1FinalDay " +
                                         std::to_string(projections[0]->phase1FinalDay));
    }
}

// Walks the requirement tree by its runtime type: a group passes each member back into this
// method, so groups may nest, while phase and story requirements have their ids looked up. The
// suggestion's id travels down unchanged because findings point at the suggestion, not at the
// requirement. A requirement of another kind is passed over in silence, so a new kind that names
// records needs a branch here.
void RecordCheck::CheckRequirement(const XmlModelManager& registry, std::int32_t suggestionId,
                                   const RequirementXmlModel& requirement) {
    if (const auto* group = dynamic_cast<const RequirementGroupXmlModel*>(&requirement)) {
        for (const auto& member : group->requirementXmlModels) {
            CheckRequirement(registry, suggestionId, *member);
        }
    } else if (const auto* phases =
                   dynamic_cast<const GamePhaseRequirementXmlModel*>(&requirement)) {
        for (const std::int32_t id : phases->gamePhaseIds) {
            if (!Exists<GamePhaseXmlModel>(registry, id)) {
                ReportAt(suggestionId, "requirement names game phase " + std::to_string(id) +
                                           ", which does not exist");
            }
        }
    } else if (const auto* stories =
                   dynamic_cast<const GameStoryRequirementXmlModel*>(&requirement)) {
        for (const std::int32_t id : stories->gameStoryIds) {
            if (!Exists<GameStoryXmlModel>(registry, id)) {
                ReportAt(suggestionId, "requirement names story " + std::to_string(id) +
                                           ", which does not exist");
            }
        }
    }
}

void RecordCheck::CheckSuggestions(const XmlModelManager& registry) {
    for (const auto& suggestion : registry.FindModels<SuggestionXmlModel>()) {
        if (!Exists<AdvisorXmlModel>(registry, suggestion->advisorId)) {
            ReportAt(suggestion->id,
                     "advisorId " + std::to_string(suggestion->advisorId) + " names no advisor");
        }
        // May be the end iterator, so it is read only where haveLine is true.
        const auto location = index_.byId.find(suggestion->id);
        for (std::size_t i = 0; i < suggestion->suggestionOptionsList.size(); ++i) {
            const auto& option = *suggestion->suggestionOptionsList[i];
            // The index may know the suggestion but hold fewer option lines than the model has
            // options; such an option is reported at the suggestion's element.
            const bool haveLine =
                location != index_.byId.end() && i < location->second.optionLines.size();
            // Falls back in steps: the option's line, then the suggestion's element, then, through
            // ReportAt, the list of documents. It captures this turn's locals by reference and
            // must not be kept beyond it.
            auto reportOption = [&](const std::string& message) {
                if (haveLine) {
                    report_(location->second.file, location->second.optionLines[i], message);
                } else {
                    ReportAt(suggestion->id, message);
                }
            };
            // An option without a story is not looked up, so having none is no finding. Start and
            // stop are tested apart, and one option can be reported for both.
            if (option.HasStartStoryId() &&
                !Exists<GameStoryXmlModel>(registry, option.GetStartStoryId())) {
                reportOption("startStoryId " + std::to_string(option.GetStartStoryId()) +
                             " names no story");
            }
            if (option.HasStopStoryId() &&
                !Exists<GameStoryXmlModel>(registry, option.GetStopStoryId())) {
                reportOption("stopStoryId " + std::to_string(option.GetStopStoryId()) +
                             " names no story");
            }
        }
        // A suggestion may have no requirements, and the pointer is then null.
        if (suggestion->requirements) {
            CheckRequirement(registry, suggestion->id, *suggestion->requirements);
        }
    }
}

void RecordCheck::CheckPlayability(const XmlModelManager& registry) {
    for (const PlayableContent::Problem& problem : PlayableContent::FindProblems(registry)) {
        // A problem that belongs to no single record carries no id and goes to the list.
        if (problem.recordId) {
            ReportAt(*problem.recordId, problem.message);
        } else {
            ReportOnList(problem.message);
        }
    }
}

}  // namespace tarnwick::lint
