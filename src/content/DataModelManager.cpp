/*
 * Turns the authored documents into registered records when the component wakes. The element-name
 * table is filled first, then each document's text goes to XmlModelManager in array order. A
 * content error on the way is thrown again with the document's path added, which ends the loop.
 */
#include "content/DataModelManager.h"

#include "content/AdvisorXmlModel.h"
#include "content/ContentErrors.h"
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
    // Error is the type named in the catch clause, so the new exception keeps its kind as well as
    // its byte offset.
    throw Error(fmt::format("{} (in the content document {})", error.what(), document.path()),
                error.offset());
}

void LoadDocument(const engine::TextAsset& document) {
    try {
        XmlModelManager::instance().LoadXml(document.text(), document.path());
    } catch (const XmlParseError& error) {
        // The derived kinds are caught before ContentError; with the base first, it would take
        // them all and they would go on as plain ContentError.
        RethrowNamingDocument(error, document);
    } catch (const DuplicateKeyError& error) {
        RethrowNamingDocument(error, document);
    } catch (const ContentFormatError& error) {
        RethrowNamingDocument(error, document);
    } catch (const ContentError& error) {
        RethrowNamingDocument(error, document);
    }
}

}  // namespace

void DataModelManager::DescribeType(engine::ComponentType& type) {
    type.Field("dataModelFiles", &DataModelManager::dataModelFiles,
               "the content documents (text assets), loaded in this order");
}

void DataModelManager::OnMonoSingletonAwake() {
    // The mapping must come first, because loading looks up element names in the table it fills.
    InitializeMapping();
    LoadModels();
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
    mappings.AddMapping("genericDialog", XmlModelTypeOf<GenericDialogXmlModel>());
    mappings.AddMapping("gameOver", XmlModelTypeOf<GameOverXmlModel>());
    mappings.AddMapping("gamePhaseRequirement", XmlModelTypeOf<GamePhaseRequirementXmlModel>());
    mappings.AddMapping("gameStoryRequirement", XmlModelTypeOf<GameStoryRequirementXmlModel>());
    // The two end conditions are never registered as records, but a phase's "endConditions" group
    // creates its members by name through this same table, so they need entries too.
    mappings.AddMapping("gamePhaseDurationCondition",
                        XmlModelTypeOf<GamePhaseDurationConditionXmlModel>());
    mappings.AddMapping("gamePhaseGrowthCondition",
                        XmlModelTypeOf<GamePhaseGrowthRateConditionXmlModel>());
}

void DataModelManager::LoadModels() const {
    for (const auto& file : dataModelFiles) {
        // An unset array slot is null, and an empty text has no root element to parse; both are
        // passed over without an error.
        if (file && !file->text().empty()) {
            LoadDocument(*file);
        }
    }
}

}  // namespace tarnwick
