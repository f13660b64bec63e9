/*
 * Turns the authored documents into registered records in three steps: the element-name table is
 * filled, the documents are loaded one after another, and the whole result is checked for
 * playability. The order matters, since loading needs the table and the check needs all the
 * records. Along the way LoadModels notes in documentOfRecord_ which document each record came
 * from, and CheckPlayable reads those notes to say where a problem lies. A failure in one step
 * leaves as an exception, so the following steps do not run.
 */
#include "content/DataModelManager.h"

#include "content/AchievementXmlModel.h"
#include "content/AdvisorXmlModel.h"
#include "content/ContentErrors.h"
#include "content/FutureProjectionXmlModel.h"
#include "content/GameOverXmlModel.h"
#include "content/GamePhaseDurationConditionXmlModel.h"
#include "content/GamePhaseGrowthRateConditionXmlModel.h"
#include "content/GamePhaseRequirementXmlModel.h"
#include "content/GamePhaseXmlModel.h"
#include "content/GameSessionXmlModel.h"
#include "content/GameStoryRequirementXmlModel.h"
#include "content/GameStoryXmlModel.h"
#include "content/GenericDialogXmlModel.h"
#include "content/LocalizationXmlModel.h"
#include "content/PlayableContent.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlModelManager.h"
#include "content/XmlModelTypeMappings.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentType.h"

#include <fmt/format.h>

namespace tarnwick {
namespace {

// The same error, naming the document it stopped in.
template <typename Error>
[[noreturn]] void RethrowNamingDocument(const Error& error, const engine::TextAsset& document) {
    // Error is deduced from the catch clause, so the new exception has that clause's type; the
    // byte offset is handed over separately because it is stored apart from the message.
    throw Error(fmt::format("{} (in the content document {})", error.what(), document.path()),
                error.offset());
}

}  // namespace

void DataModelManager::LoadDocument(const engine::TextAsset& document) {
    if (document.text().empty()) {
        // Thrown outside the try block, whose handlers would otherwise add the document's path to
        // the message a second time.
        throw ContentError(fmt::format("the content document {} is empty", document.path()));
    }
    // The three derived kinds are caught ahead of ContentError, their base, which would otherwise
    // take them first and rethrow them as plain ContentError. A kind without a clause of its own
    // leaves as the base.
    try {
        XmlModelManager::instance().LoadXml(document.text(), document.path());
    } catch (const XmlParseError& error) {
        RethrowNamingDocument(error, document);
    } catch (const DuplicateKeyError& error) {
        RethrowNamingDocument(error, document);
    } catch (const ContentFormatError& error) {
        RethrowNamingDocument(error, document);
    } catch (const ContentError& error) {
        RethrowNamingDocument(error, document);
    }
}

void DataModelManager::DescribeType(engine::ComponentType& type) {
    type.Field("dataModelFiles", &DataModelManager::dataModelFiles,
               "the content documents (text assets), loaded in this order")
        .AssetsMustLoad();
}

void DataModelManager::OnMonoSingletonAwake() {
    InitializeMapping();
    LoadModels();
    CheckPlayable();
}

void DataModelManager::InitializeMapping() {
    XmlModelTypeMappings& mappings = XmlModelTypeMappings::instance();
    mappings.InitializeCoreMappings();
    mappings.AddMapping("localization", XmlModelTypeOf<LocalizationXmlModel>());
    mappings.AddMapping("advisor", XmlModelTypeOf<AdvisorXmlModel>());
    mappings.AddMapping("gamePhase", XmlModelTypeOf<GamePhaseXmlModel>());
    mappings.AddMapping("gameStory", XmlModelTypeOf<GameStoryXmlModel>());
    mappings.AddMapping("suggestion", XmlModelTypeOf<SuggestionXmlModel>());
    mappings.AddMapping("gameSession", XmlModelTypeOf<GameSessionXmlModel>());
    mappings.AddMapping(FutureProjectionXmlModel::ELEMENT_NAME,
                        XmlModelTypeOf<FutureProjectionXmlModel>());
    mappings.AddMapping("genericDialog", XmlModelTypeOf<GenericDialogXmlModel>());
    mappings.AddMapping("gameOver", XmlModelTypeOf<GameOverXmlModel>());
    mappings.AddMapping("gamePhaseRequirement", XmlModelTypeOf<GamePhaseRequirementXmlModel>());
    mappings.AddMapping("gameStoryRequirement", XmlModelTypeOf<GameStoryRequirementXmlModel>());
    mappings.AddMapping("gamePhaseDurationCondition",
                        XmlModelTypeOf<GamePhaseDurationConditionXmlModel>());
    mappings.AddMapping("gamePhaseGrowthCondition",
                        XmlModelTypeOf<GamePhaseGrowthRateConditionXmlModel>());
    mappings.AddMapping("achievement", XmlModelTypeOf<AchievementXmlModel>());
}

void DataModelManager::LoadModels() {
    const XmlModelManager& registry = XmlModelManager::instance();
    documentOfRecord_.clear();
    // Records already in the registry are counted first, so they are not put down to the first
    // document.
    std::size_t registered = registry.FindModels<XmlModel>().size();
    for (std::size_t i = 0; i < dataModelFiles.size(); ++i) {
        if (!dataModelFiles[i]) {
            throw ContentError(fmt::format("the content document {} of {} did not load", i + 1,
                                           dataModelFiles.size()));
        }
        LoadDocument(*dataModelFiles[i]);
        const auto records = registry.FindModels<XmlModel>();
        // The new records are those past the earlier count, which relies on the registry listing
        // records in the order of registration: with 3 before and 5 after, indices 3 and 4 belong
        // to this document.
        for (std::size_t r = registered; r < records.size(); ++r) {
            documentOfRecord_.emplace(records[r]->id, dataModelFiles[i]->path());
        }
        registered = records.size();
    }
}

void DataModelManager::CheckPlayable() const {
    const auto problems = PlayableContent::FindProblems(XmlModelManager::instance());
    if (problems.empty()) {
        return;
    }
    // Problems are joined into one message, as in "A (in the content document X); B", with no
    // separator before the first.
    std::string reasons;
    for (const PlayableContent::Problem& problem : problems) {
        reasons += reasons.empty() ? "" : "; ";
        reasons += problem.message;
        // A problem tied to no record, or to one registered outside LoadModels, is reported
        // without a document.
        if (problem.recordId) {
            if (const auto found = documentOfRecord_.find(*problem.recordId);
                found != documentOfRecord_.end()) {
                reasons += " (in the content document " + found->second + ")";
            }
        }
    }
    throw UnplayableContentError("the content cannot be played: " + reasons);
}

}  // namespace tarnwick
