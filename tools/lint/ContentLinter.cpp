#include "ContentLinter.h"

#include "AssetPaths.h"
#include "TextFitCheck.h"
#include "content/AdvisorXmlModel.h"
#include "content/ContentErrors.h"
#include "content/DataModelManager.h"
#include "content/GameOverXmlModel.h"
#include "content/GamePhaseRequirementXmlModel.h"
#include "content/GamePhaseXmlModel.h"
#include "content/GameStoryRequirementXmlModel.h"
#include "content/GameStoryXmlModel.h"
#include "content/GenericDialogXmlModel.h"
#include "content/LocalizationXmlModel.h"
#include "content/PlayableContent.h"
#include "content/RequirementGroupXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlDocumentReader.h"
#include "content/XmlModelGroup.h"
#include "content/XmlModelManager.h"
#include "content/XmlModelTypeMappings.h"
#include "platform/core/GameObject.h"
#include "platform/log/LogCapture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/ValueText.h"
#include "services/LocalizationManager.h"
#include "services/LocalizationTableReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace tarnwick::lint {
namespace {

constexpr int QUIT_DIALOG_ID = 5001;
// Localization ids the game's code names itself, whatever the content says.
constexpr const char* GAME_NAMED_LOCALIZATION_IDS[] = {"FREE",
                                                       "OkText",
                                                       "YesText",
                                                       "NoText",
                                                       "PrivacyTitle",
                                                       "PrivacyText",
                                                       "ButtonPrivacyPolicy",
                                                       "ButtonAnalyticsOpOut",
                                                       "Tutorial_NextDay_Text",
                                                       "Notice_SaveFailed"};

// Lexical, so that a data folder made of links names its own files, not the links' targets.
std::string Relative(const std::filesystem::path& file, const std::filesystem::path& folder) {
    return file.lexically_normal().lexically_relative(folder.lexically_normal()).generic_string();
}

int LineAt(std::string_view text, std::ptrdiff_t offset) {
    const auto end =
        text.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text.size()));
    return static_cast<int>(std::count(text.begin(), end, '\n')) + 1;
}

// The first component node of `type` in a parsed scene, depth first.
const engine::ObjectTemplate::ComponentNode* FindComponent(
    const std::vector<engine::ObjectTemplate::ObjectNode>& nodes, const std::string& type) {
    for (const auto& node : nodes) {
        for (const auto& component : node.components) {
            if (component.type == type) {
                return &component;
            }
        }
        if (const auto* found = FindComponent(node.children, type); found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

// Every component node of `type` in a parsed file, depth first.
void CollectComponents(const std::vector<engine::ObjectTemplate::ObjectNode>& nodes,
                       const std::string& type,
                       std::vector<const engine::ObjectTemplate::ComponentNode*>& found) {
    for (const auto& node : nodes) {
        for (const auto& component : node.components) {
            if (component.type == type) {
                found.push_back(&component);
            }
        }
        CollectComponents(node.children, type, found);
    }
}

std::string FieldValue(const engine::ObjectTemplate::ComponentNode& component,
                       const std::string& name) {
    for (const auto& field : component.fields) {
        if (field.name == name) {
            return std::string(engine::ValueText::Trim(field.value));
        }
    }
    return {};
}

template <typename Kind>
bool Exists(const XmlModelManager& registry, std::int32_t id) {
    return registry.FindModel<Kind>(id) != nullptr;
}

// The engine's own warning for a sprite or clip field that loads nothing; the path check reports
// those fields with the files it looked for instead.
bool IsMissingSpriteOrClipWarning(const std::string& message) {
    return message.rfind("no sprite at '", 0) == 0 || message.rfind("no audio clip at '", 0) == 0;
}

}  // namespace

std::string Finding::ToString() const {
    return file + ":" + std::to_string(line) + ": " + message;
}

bool Finding::operator<(const Finding& other) const {
    return std::tie(file, line, message) < std::tie(other.file, other.line, other.message);
}

// The documents the first scene's DataModelManager loads, in order.
struct ContentLinter::ContentList {
    std::string sceneFile;
    int line = 1;
    // The localization table's resource path, and whether the first scene names it.
    std::string localizationTable = DEFAULT_LOCALIZATION_TABLE;
    bool localizationTableNamed = false;
    struct Document {
        std::string resourcePath;
        std::string file;  // relative to the data folder
        std::string text;
        bool wellFormed = true;
    };
    std::vector<Document> documents;
};

// Where each top-level record was written, by id.
struct RecordLocation {
    std::string file;
    int line = 0;
    std::string element;
    std::vector<int> optionLines;
};
struct ContentLinter::RecordIndex {
    std::map<std::int32_t, RecordLocation> byId;
};

ContentLinter::ContentLinter(std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder)) {}

void ContentLinter::Report(std::string file, int line, std::string message) {
    findings_.push_back({std::move(file), line, std::move(message)});
}

std::vector<Finding> ContentLinter::Run() {
    if (!std::filesystem::is_directory(dataFolder_)) {
        throw CannotRun("no data folder at " + dataFolder_.string());
    }
    findings_.clear();
    objectFileUses_.clear();
    skippedTextFields_ = 0;
    engine::Resources::SetRoot(dataFolder_);
    std::unique_ptr<engine::SceneManager> ownScenes;
    if (!engine::SceneManager::HasInstance()) {
        ownScenes = std::make_unique<engine::SceneManager>();
    }
    ContentList list = ReadContentList();
    RecordIndex index;
    IndexDocuments(list, index);
    LoadWithGameCode(list);
    CheckRecords(list, index);
    CheckContentAssetPaths(list);
    CheckPlayability(list, index);
    CheckObjectFiles();
    CheckLocalization(list, index);
    CheckTextFit(list, index);
    engine::Resources::ClearCache();
    std::sort(findings_.begin(), findings_.end());
    return findings_;
}

ContentLinter::ContentList ContentLinter::ReadContentList() {
    ContentList list;
    list.sceneFile = std::string("scenes/") + FIRST_SCENE + ".xml";
    std::shared_ptr<const engine::ObjectTemplate> scene;
    try {
        scene = engine::Resources::LoadScene(FIRST_SCENE);
    } catch (const engine::LoadError&) {
        return list;  // reported with the other scene files
    }
    if (!scene) {
        throw CannotRun("no " + list.sceneFile + " in " + dataFolder_.string());
    }
    if (const auto* localization = FindComponent(scene->roots(), "LocalizationManager")) {
        const std::string table = FieldValue(*localization, "localizationFile");
        if (!table.empty()) {
            list.localizationTable = table;
            list.localizationTableNamed = true;
        }
    }
    const auto* manager = FindComponent(scene->roots(), "DataModelManager");
    if (manager == nullptr) {
        Report(list.sceneFile, 1, "no DataModelManager lists the content documents");
        return list;
    }
    list.line = manager->line;
    for (const auto& field : manager->fields) {
        if (field.name != "dataModelFiles") {
            continue;
        }
        for (const auto path : engine::ValueText::Split(field.value, ';')) {
            const std::string resourcePath(path);
            const auto asset = engine::Resources::LoadText(resourcePath);
            const auto file = engine::Resources::FindTextFile(resourcePath);
            if (!asset || !file) {
                continue;  // the scene's own check reports the missing text asset
            }
            list.documents.push_back({resourcePath, Relative(*file, dataFolder_), asset->text()});
        }
    }
    return list;
}

void ContentLinter::IndexDocuments(ContentList& list, RecordIndex& index) {
    XmlModelTypeMappings::instance().RemoveAllMappings();
    DataModelManager::InitializeMapping();
    const auto known = XmlModelTypeMappings::instance().MappingNames();
    const std::set<std::string> knownNames(known.begin(), known.end());

    for (auto& document : list.documents) {
        if (document.text.empty()) {
            continue;  // the game's load step reports it
        }
        pugi::xml_document xml;
        try {
            XmlDocumentReader::Load(document.text, xml);
        } catch (const ContentError& error) {
            Report(document.file,
                   LineAt(document.text, std::max<std::ptrdiff_t>(error.offset(), 0)),
                   error.what());
            document.wellFormed = false;
            continue;
        }
        auto line = [&document](const pugi::xml_node& node) {
            return LineAt(document.text, node.offset_debug());
        };
        std::function<void(const pugi::xml_node&)> walkGroup = [&](const pugi::xml_node& group) {
            for (const pugi::xml_node& child : group.children()) {
                if (child.type() != pugi::node_element) {
                    continue;
                }
                const std::string element = child.name();
                if (element == XmlModelGroup::ELEMENT_NAME) {
                    walkGroup(child);
                } else if (knownNames.count(element) == 0) {
                    Report(document.file, line(child), "unknown record element <" + element + ">");
                    continue;
                }
                const std::int32_t id = XmlModel::ParseIntAttribute(child, "id", 0);
                RecordLocation location{document.file, line(child), element, {}};
                for (const auto& option :
                     child.child("suggestionOptions").children("suggestionOption")) {
                    location.optionLines.push_back(line(option));
                }
                const auto [existing, inserted] = index.byId.emplace(id, location);
                if (!inserted) {
                    Report(document.file, location.line,
                           "duplicate id " + std::to_string(id) + " (first used at " +
                               existing->second.file + ":" + std::to_string(existing->second.line) +
                               ")");
                }
            }
        };
        walkGroup(xml.document_element());
    }
}

void ContentLinter::LoadWithGameCode(const ContentList& list) {
    XmlModelManager& registry = XmlModelManager::instance();
    registry.UnregisterAllModels();
    const engine::LogCapture quiet;  // the index reports unknown elements with their lines
    for (const auto& document : list.documents) {
        if (!document.wellFormed) {
            continue;  // reported by the index; the game would stop at it as well
        }
        try {
            DataModelManager::LoadDocument(engine::TextAsset(document.resourcePath, document.text));
        } catch (const DuplicateKeyError&) {
            // Reported by the index with both places; the game would stop this document here.
        } catch (const ContentError& error) {
            const int line = error.offset() >= 0 ? LineAt(document.text, error.offset()) : 1;
            Report(document.file, line,
                   std::string("the game stops loading here: ") + error.what());
        }
    }
}

void ContentLinter::CheckRecords(const ContentList& list, const RecordIndex& index) {
    const XmlModelManager& registry = XmlModelManager::instance();
    auto where = [&index, &list](std::int32_t id) -> std::pair<std::string, int> {
        const auto it = index.byId.find(id);
        if (it == index.byId.end()) {
            return {list.sceneFile, list.line};
        }
        return {it->second.file, it->second.line};
    };
    auto reportAt = [this, &where](std::int32_t id, const std::string& message) {
        const auto [file, line] = where(id);
        Report(file, line, message);
    };

    for (const std::int32_t id : PlayableContent::TUTORIAL_ADVISOR_IDS) {
        if (!Exists<AdvisorXmlModel>(registry, id)) {
            Report(list.sceneFile, list.line, "the content has no advisor " + std::to_string(id));
        }
    }
    if (!Exists<GenericDialogXmlModel>(registry, QUIT_DIALOG_ID)) {
        Report(list.sceneFile, list.line,
               "the content has no generic dialog " + std::to_string(QUIT_DIALOG_ID));
    }

    // A phase that can end is checked with the rest of what a game needs; a dangling
    // nextPhaseId of one that never ends is harmless to the game but still a slip.
    for (const auto& phase : registry.FindModels<GamePhaseXmlModel>()) {
        if (!PlayableContent::CanEnd(*phase) &&
            phase->nextPhaseId != PlayableContent::TUTORIAL_PHASE_ID &&
            !Exists<GamePhaseXmlModel>(registry, phase->nextPhaseId)) {
            reportAt(phase->id,
                     "nextPhaseId " + std::to_string(phase->nextPhaseId) + " names no game phase");
        }
    }

    std::function<void(std::int32_t, const RequirementXmlModel&)> checkRequirement =
        [&](std::int32_t suggestionId, const RequirementXmlModel& requirement) {
            if (const auto* group = dynamic_cast<const RequirementGroupXmlModel*>(&requirement)) {
                for (const auto& member : group->requirementXmlModels) {
                    checkRequirement(suggestionId, *member);
                }
            } else if (const auto* phases =
                           dynamic_cast<const GamePhaseRequirementXmlModel*>(&requirement)) {
                for (const std::int32_t id : phases->gamePhaseIds) {
                    if (!Exists<GamePhaseXmlModel>(registry, id)) {
                        reportAt(suggestionId, "requirement names game phase " +
                                                   std::to_string(id) + ", which does not exist");
                    }
                }
            } else if (const auto* stories =
                           dynamic_cast<const GameStoryRequirementXmlModel*>(&requirement)) {
                for (const std::int32_t id : stories->gameStoryIds) {
                    if (!Exists<GameStoryXmlModel>(registry, id)) {
                        reportAt(suggestionId, "requirement names story " + std::to_string(id) +
                                                   ", which does not exist");
                    }
                }
            }
        };

    for (const auto& suggestion : registry.FindModels<SuggestionXmlModel>()) {
        if (!Exists<AdvisorXmlModel>(registry, suggestion->advisorId)) {
            reportAt(suggestion->id,
                     "advisorId " + std::to_string(suggestion->advisorId) + " names no advisor");
        }
        const auto location = index.byId.find(suggestion->id);
        for (std::size_t i = 0; i < suggestion->suggestionOptionsList.size(); ++i) {
            const auto& option = *suggestion->suggestionOptionsList[i];
            const bool haveLine =
                location != index.byId.end() && i < location->second.optionLines.size();
            auto reportOption = [&](const std::string& message) {
                if (haveLine) {
                    Report(location->second.file, location->second.optionLines[i], message);
                } else {
                    reportAt(suggestion->id, message);
                }
            };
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
        if (suggestion->requirements) {
            checkRequirement(suggestion->id, *suggestion->requirements);
        }
    }
}

std::vector<std::pair<std::filesystem::path, engine::ObjectTemplate::Kind>>
ContentLinter::ObjectFiles() const {
    std::vector<std::pair<std::filesystem::path, engine::ObjectTemplate::Kind>> found;
    for (const auto& [folder, kind] :
         {std::pair{"templates", engine::ObjectTemplate::Kind::Template},
          std::pair{"scenes", engine::ObjectTemplate::Kind::Scene}}) {
        const auto root = dataFolder_ / folder;
        if (!std::filesystem::is_directory(root)) {
            continue;
        }
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.is_regular_file() && entry.path().extension() == ".xml") {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        for (auto& file : files) {
            found.emplace_back(std::move(file), kind);
        }
    }
    return found;
}

void ContentLinter::CheckObjectFiles() {
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    const engine::LogCapture quiet;  // warnings come back as findings below
    for (const auto& [file, kind] : ObjectFiles()) {
        const std::string relative = Relative(file, dataFolder_);
        std::vector<engine::LoadDiagnostic> problems;
        try {
            const auto text = engine::Resources::ReadFile(file).value_or("");
            const auto parsed = engine::ObjectTemplate::Parse(relative, text, kind);
            std::vector<const engine::ObjectTemplate::ComponentNode*> localizers;
            CollectComponents(parsed->roots(), "UITextLocalizer", localizers);
            for (const auto* localizer : localizers) {
                objectFileUses_.push_back({FieldValue(*localizer, "localizationId"), relative,
                                           localizer->line, "localizationId"});
            }
            CheckFieldAssetPaths(relative, parsed->roots());
            for (engine::GameObject* built : parsed->Build(scenes.StagingScene(), &problems)) {
                engine::Object::DestroyImmediate(built);
            }
        } catch (const engine::LoadError& error) {
            problems.insert(problems.end(), error.diagnostics().begin(), error.diagnostics().end());
        }
        for (const auto& problem : problems) {
            if (IsMissingSpriteOrClipWarning(problem.message)) {
                continue;
            }
            Report(problem.file, problem.line,
                   problem.message + (problem.chain.empty() ? "" : " (in " + problem.chain + ")"));
        }
    }
}

void ContentLinter::CheckPlayability(const ContentList& list, const RecordIndex& index) {
    for (const PlayableContent::Problem& problem :
         PlayableContent::FindProblems(XmlModelManager::instance())) {
        const auto it = problem.recordId ? index.byId.find(*problem.recordId) : index.byId.end();
        if (it != index.byId.end()) {
            Report(it->second.file, it->second.line, problem.message);
        } else {
            Report(list.sceneFile, list.line, problem.message);
        }
    }
}

std::vector<ContentText> ContentLinter::ContentTexts(const RecordIndex& index) const {
    const XmlModelManager& registry = XmlModelManager::instance();
    std::vector<ContentText> texts;
    auto add = [&](const char* shownIn, const std::optional<std::string>& id, std::int32_t record,
                   int line = 0) {
        const auto it = index.byId.find(record);
        if (id && it != index.byId.end()) {
            texts.push_back({shownIn, *id, it->second.file, line > 0 ? line : it->second.line});
        }
    };
    for (const auto& advisor : registry.FindModels<AdvisorXmlModel>()) {
        add("advisor name", advisor->name, advisor->id);
        add("advisor presentation", advisor->presentation, advisor->id);
    }
    for (const auto& suggestion : registry.FindModels<SuggestionXmlModel>()) {
        add("suggestion title", suggestion->title, suggestion->id);
        add("suggestion description", suggestion->description, suggestion->id);
        const auto it = index.byId.find(suggestion->id);
        const auto& options = suggestion->suggestionOptionsList;
        for (std::size_t i = 0; i < options.size() && i < 2; ++i) {
            const bool haveLine = it != index.byId.end() && i < it->second.optionLines.size();
            add(i == 0 ? "option A" : "option B", options[i]->text, suggestion->id,
                haveLine ? it->second.optionLines[i] : 0);
        }
    }
    for (const auto& dialog : registry.FindModels<GenericDialogXmlModel>()) {
        add("dialog title", dialog->title, dialog->id);
        add("dialog message", dialog->message, dialog->id);
    }
    for (const auto& over : registry.FindModels<GameOverXmlModel>()) {
        for (const auto* title : {&over->winTitle, &over->loseCapacityTitle, &over->loseMoneyTitle,
                                  &over->losePublicOpinionTitle}) {
            add("game-over title", *title, over->id);
        }
        for (const auto* text :
             {&over->winDescription, &over->loseCapacityDescription, &over->loseMoneyDescription,
              &over->losePublicOpinionDescription}) {
            add("game-over description", *text, over->id);
        }
        add("game-over button", over->winButton, over->id);
        add("game-over button", over->loseButton, over->id);
    }
    return texts;
}

void ContentLinter::CheckTextFit(const ContentList& list, const RecordIndex& index) {
    const auto asset = engine::Resources::LoadText(list.localizationTable);
    if (!asset) {
        return;  // reported by the localization check
    }
    std::vector<std::string> columns;
    LocalizationTableReader::LocalizedTexts texts;
    LocalizationTableReader::Read(asset->text(), columns, texts);
    std::vector<ShownLanguage> languages;
    for (const auto& language : XmlModelManager::instance().FindModels<LocalizationXmlModel>()) {
        const std::string id = language->languageId.value_or("");
        if (std::find(columns.begin(), columns.end(), id) != columns.end()) {
            languages.push_back({id, language->useLatinFont, language->isRightToLeft});
        }
    }
    TextFitCheck check(std::move(languages), std::move(texts),
                       [this](const std::string& file, int line, const std::string& message) {
                           Report(file, line, message);
                       });
    for (const auto& [file, kind] : ObjectFiles()) {
        const std::string relative = Relative(file, dataFolder_);
        try {
            const auto text = engine::Resources::ReadFile(file).value_or("");
            check.CheckObjectFile(relative, *engine::ObjectTemplate::Parse(relative, text, kind));
        } catch (const engine::LoadError&) {
            continue;  // reported by the scene and template check
        }
    }
    check.CheckContentTexts(ContentTexts(index));
    skippedTextFields_ = check.skipped();
}

void ContentLinter::CheckContentAssetPaths(const ContentList& list) {
    for (const auto& document : list.documents) {
        pugi::xml_document xml;
        if (!document.wellFormed || !xml.load_buffer(document.text.data(), document.text.size())) {
            continue;
        }
        for (const pugi::xpath_node& found : xml.select_nodes("//*[@*]")) {
            for (const pugi::xml_attribute& attribute : found.node().attributes()) {
                const AssetKind kind = KindOfContentAttribute(attribute.name());
                const std::string path(engine::ValueText::Trim(attribute.value()));
                if (kind != AssetKind::None && !path.empty() && !Resolves(kind, path)) {
                    Report(document.file, LineAt(document.text, found.node().offset_debug()),
                           std::string(attribute.name()) + ": " + MissingMessage(kind, path));
                }
            }
        }
    }
}

void ContentLinter::CheckFieldAssetPaths(
    const std::string& file, const std::vector<engine::ObjectTemplate::ObjectNode>& nodes) {
    const engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    for (const auto& node : nodes) {
        for (const auto& component : node.components) {
            const engine::ComponentType* type = registry.Find(component.type);
            for (const auto& field : component.fields) {
                const engine::FieldInfo* info =
                    type != nullptr ? type->FindField(field.name) : nullptr;
                const AssetKind kind = info != nullptr ? KindOfField(*info) : AssetKind::None;
                if (kind == AssetKind::None) {
                    continue;
                }
                for (const auto piece : engine::ValueText::Split(field.value, ';')) {
                    const std::string path(engine::ValueText::Trim(piece));
                    if (!path.empty() && !Resolves(kind, path)) {
                        Report(
                            file, component.line,
                            component.type + "." + field.name + ": " + MissingMessage(kind, path));
                    }
                }
            }
        }
        CheckFieldAssetPaths(file, node.children);
    }
}

std::vector<ContentLinter::LocalizationUse> ContentLinter::ContentLocalizationUses(
    const RecordIndex& index) const {
    const XmlModelManager& registry = XmlModelManager::instance();
    std::vector<LocalizationUse> uses;
    auto use = [&](const std::optional<std::string>& id, std::int32_t recordId, const char* field,
                   int optionLine = 0) {
        if (!id) {
            return;
        }
        const auto it = index.byId.find(recordId);
        std::string file = it != index.byId.end() ? it->second.file : std::string();
        int line = it != index.byId.end() ? it->second.line : 0;
        if (optionLine > 0) {
            line = optionLine;
        }
        uses.push_back({*id, std::move(file), line, field});
    };
    for (const auto& advisor : registry.FindModels<AdvisorXmlModel>()) {
        use(advisor->name, advisor->id, "name");
        use(advisor->presentation, advisor->id, "presentation");
    }
    for (const auto& suggestion : registry.FindModels<SuggestionXmlModel>()) {
        use(suggestion->title, suggestion->id, "title");
        use(suggestion->description, suggestion->id, "description");
        const auto location = index.byId.find(suggestion->id);
        for (std::size_t i = 0; i < suggestion->suggestionOptionsList.size(); ++i) {
            const bool haveLine =
                location != index.byId.end() && i < location->second.optionLines.size();
            use(suggestion->suggestionOptionsList[i]->text, suggestion->id, "text",
                haveLine ? location->second.optionLines[i] : 0);
        }
    }
    for (const auto& dialog : registry.FindModels<GenericDialogXmlModel>()) {
        use(dialog->title, dialog->id, "title");
        use(dialog->message, dialog->id, "message");
    }
    for (const auto& gameOver : registry.FindModels<GameOverXmlModel>()) {
        use(gameOver->winTitle, gameOver->id, "winTitle");
        use(gameOver->winDescription, gameOver->id, "winDescription");
        use(gameOver->winButton, gameOver->id, "winButton");
        use(gameOver->loseCapacityTitle, gameOver->id, "loseCapacityTitle");
        use(gameOver->loseCapacityDescription, gameOver->id, "loseCapacityDescription");
        use(gameOver->loseMoneyTitle, gameOver->id, "loseMoneyTitle");
        use(gameOver->loseMoneyDescription, gameOver->id, "loseMoneyDescription");
        use(gameOver->losePublicOpinionTitle, gameOver->id, "losePublicOpinionTitle");
        use(gameOver->losePublicOpinionDescription, gameOver->id, "losePublicOpinionDescription");
        use(gameOver->loseButton, gameOver->id, "loseButton");
    }
    return uses;
}

void ContentLinter::CheckLocalization(const ContentList& list, const RecordIndex& index) {
    using Reader = LocalizationTableReader;
    const auto asset = engine::Resources::LoadText(list.localizationTable);
    const auto path = engine::Resources::FindTextFile(list.localizationTable);
    if (!asset || !path) {
        if (!list.localizationTableNamed) {  // a named one is reported with the scene's fields
            Report(list.sceneFile, 1, "no localization table at '" + list.localizationTable + "'");
        }
        return;
    }
    const std::string file = Relative(*path, dataFolder_);
    const std::vector<std::string> lines = Reader::GetLocalizationFileLines(asset->text());
    if (lines.empty()) {
        Report(file, 1, "the localization table is empty");
        return;
    }

    // The header: two free columns, then one column per language.
    const std::vector<std::string> languages = Reader::GetLocalizedLanguages(lines.front());
    if (languages.empty()) {
        Report(file, 1, "the header has no language column: languages start at the third column");
    }
    std::set<std::string> headerLanguages;
    for (const std::string& language : languages) {
        if (language.empty()) {
            Report(file, 1, "the header has an empty language column");
        } else if (!headerLanguages.insert(language).second) {
            Report(file, 1, "the header names language " + language + " twice");
        }
    }
    std::vector<std::string> required = {LocalizationManager::DEFAULT_LANGUAGE_ID};
    if (headerLanguages.count(LocalizationManager::DEFAULT_LANGUAGE_ID) == 0) {
        Report(file, 1,
               std::string("the header has no column for the default language ") +
                   LocalizationManager::DEFAULT_LANGUAGE_ID);
    }
    for (const auto& language : XmlModelManager::instance().FindModels<LocalizationXmlModel>()) {
        const std::string id = language->languageId.value_or("");
        if (headerLanguages.count(id) == 0) {
            const auto it = index.byId.find(language->id);
            Report(it != index.byId.end() ? it->second.file : list.sceneFile,
                   it != index.byId.end() ? it->second.line : list.line,
                   "language " + id + " has no column in " + file);
        } else if (id != LocalizationManager::DEFAULT_LANGUAGE_ID) {
            required.push_back(id);
        }
    }

    // The entries: an id, a free column, then the texts in header order.
    std::map<std::string, int> entries;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        if (lines[i].empty()) {
            Report(file, line,
                   i + 1 == lines.size() ? "empty line after the last entry (the table ends with a "
                                           "line break)"
                                         : "empty line");
            continue;
        }
        const std::vector<std::string> columns = Reader::GetLocalizationFileLineColumns(lines[i]);
        const std::string& id = columns.front();
        if (id.empty()) {
            Report(file, line, "an entry without an id");
        }
        if (columns.size() < Reader::LOCALIZATION_FILE_FIRST_LANGUAGE_COLUMN) {
            Report(file, line, "entry " + id + " has only an id: it needs a second column");
            continue;
        }
        const std::size_t texts = columns.size() - Reader::LOCALIZATION_FILE_FIRST_LANGUAGE_COLUMN;
        if (texts > languages.size()) {
            Report(file, line,
                   "entry " + id + " has " + std::to_string(texts) + " texts for " +
                       std::to_string(languages.size()) + " languages");
        }
        if (const auto [first, inserted] = entries.emplace(id, line); !inserted) {
            Report(file, line,
                   "duplicate id " + id + " (first at " + file + ":" +
                       std::to_string(first->second) + ")");
            continue;
        }
        const Reader::Translations translations = Reader::GetTranslations(languages, columns);
        for (const std::string& language : required) {
            if (headerLanguages.count(language) != 0 && translations.count(language) == 0) {
                Report(file, line, "entry " + id + " has no " + language + " text");
            }
        }
    }

    // Every id used exists.
    std::vector<LocalizationUse> uses = ContentLocalizationUses(index);
    uses.insert(uses.end(), objectFileUses_.begin(), objectFileUses_.end());
    for (const LocalizationUse& use : uses) {
        if (entries.count(use.id) == 0) {
            Report(use.file.empty() ? list.sceneFile : use.file, use.line,
                   use.field + " \"" + use.id + "\" is not in the localization table");
        }
    }
    std::string missing;
    for (const char* id : GAME_NAMED_LOCALIZATION_IDS) {
        if (entries.count(id) == 0) {
            missing += (missing.empty() ? "" : ", ") + std::string(id);
        }
    }
    if (!missing.empty()) {
        Report(file, 1, "the table has no entry for ids the game names: " + missing);
    }
}

}  // namespace tarnwick::lint
