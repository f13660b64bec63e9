#include "ContentLinter.h"

#include <pugixml.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "content/AdvisorXmlModel.h"
#include "content/ContentErrors.h"
#include "content/DataModelManager.h"
#include "content/GamePhaseDurationConditionXmlModel.h"
#include "content/GamePhaseEndConditionGroupXmlModel.h"
#include "content/GamePhaseGrowthRateConditionXmlModel.h"
#include "content/GamePhaseRequirementXmlModel.h"
#include "content/GamePhaseXmlModel.h"
#include "content/GameStoryRequirementXmlModel.h"
#include "content/GameStoryXmlModel.h"
#include "content/GenericDialogXmlModel.h"
#include "content/RequirementGroupXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlModelGroup.h"
#include "content/XmlModelManager.h"
#include "content/XmlModelTypeMappings.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/log/LogCapture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/ValueText.h"

namespace tarnwick::lint {
namespace {

constexpr int FIRST_ADVISOR_ID = 2001;
constexpr int LAST_ADVISOR_ID = 2005;
constexpr int TUTORIAL_PHASE_ID = 0;
constexpr int FIRST_PHASE_ID = 1;
constexpr int QUIT_DIALOG_ID = 5001;

std::string Relative(const std::filesystem::path& file, const std::filesystem::path& folder) {
    return std::filesystem::relative(file, folder).generic_string();
}

int LineAt(std::string_view text, std::ptrdiff_t offset) {
    const auto end = text.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text.size()));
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

template <typename Kind>
bool Exists(const XmlModelManager& registry, std::int32_t id) {
    return registry.FindModel<Kind>(id) != nullptr;
}

bool CanEverHold(const GamePhaseEndConditionGroupXmlModel& group) {
    for (const auto& condition : group.gamePhaseEndConditionsXmlModels) {
        if (dynamic_cast<const GamePhaseDurationConditionXmlModel*>(condition.get()) != nullptr) {
            return true;
        }
        if (const auto* growth =
                dynamic_cast<const GamePhaseGrowthRateConditionXmlModel*>(condition.get())) {
            if (growth->minGrowthRate > INT32_MIN || growth->maxGrowthRate < INT32_MAX) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::string Finding::ToString() const { return file + ":" + std::to_string(line) + ": " + message; }

bool Finding::operator<(const Finding& other) const {
    return std::tie(file, line, message) < std::tie(other.file, other.line, other.message);
}

// The documents the first scene's DataModelManager loads, in order.
struct ContentLinter::ContentList {
    std::string sceneFile;
    int line = 1;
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

ContentLinter::ContentLinter(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

void ContentLinter::Report(std::string file, int line, std::string message) {
    findings_.push_back({std::move(file), line, std::move(message)});
}

std::vector<Finding> ContentLinter::Run() {
    if (!std::filesystem::is_directory(dataFolder_)) {
        throw CannotRun("no data folder at " + dataFolder_.string());
    }
    findings_.clear();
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
    CheckObjectFiles();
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
        pugi::xml_document xml;
        const auto parsed = xml.load_buffer(document.text.data(), document.text.size());
        if (!parsed) {
            Report(document.file, LineAt(document.text, parsed.offset),
                   std::string("malformed XML: ") + parsed.description());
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
                for (const auto& option : child.child("suggestionOptions").children("suggestionOption")) {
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
            registry.LoadXml(document.text, document.resourcePath);
        } catch (const DuplicateKeyError&) {
            // Reported by the index with both places; the game would stop this document here.
        } catch (const ContentError& error) {
            const int line = error.offset() >= 0 ? LineAt(document.text, error.offset()) : 1;
            Report(document.file, line, std::string("the game stops loading here: ") + error.what());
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

    for (int id = FIRST_ADVISOR_ID; id <= LAST_ADVISOR_ID; ++id) {
        if (!Exists<AdvisorXmlModel>(registry, id)) {
            Report(list.sceneFile, list.line, "the content has no advisor " + std::to_string(id));
        }
    }
    for (const int id : {TUTORIAL_PHASE_ID, FIRST_PHASE_ID}) {
        if (!Exists<GamePhaseXmlModel>(registry, id)) {
            Report(list.sceneFile, list.line, "the content has no game phase " + std::to_string(id));
        }
    }
    if (!Exists<GenericDialogXmlModel>(registry, QUIT_DIALOG_ID)) {
        Report(list.sceneFile, list.line,
               "the content has no generic dialog " + std::to_string(QUIT_DIALOG_ID));
    }

    for (const auto& phase : registry.FindModels<GamePhaseXmlModel>()) {
        if (phase->nextPhaseId != TUTORIAL_PHASE_ID && !Exists<GamePhaseXmlModel>(registry, phase->nextPhaseId)) {
            reportAt(phase->id, "nextPhaseId " + std::to_string(phase->nextPhaseId) + " names no game phase");
        }
        if (phase->id != TUTORIAL_PHASE_ID && phase->nextPhaseId == TUTORIAL_PHASE_ID &&
            phase->endConditions && CanEverHold(*phase->endConditions)) {
            reportAt(phase->id, "game phase " + std::to_string(phase->id) +
                                    " can end but its nextPhaseId is 0: it would fall back into the tutorial");
        }
    }

    std::function<void(std::int32_t, const RequirementXmlModel&)> checkRequirement =
        [&](std::int32_t suggestionId, const RequirementXmlModel& requirement) {
            if (const auto* group = dynamic_cast<const RequirementGroupXmlModel*>(&requirement)) {
                for (const auto& member : group->requirementXmlModels) {
                    checkRequirement(suggestionId, *member);
                }
            } else if (const auto* phases = dynamic_cast<const GamePhaseRequirementXmlModel*>(&requirement)) {
                for (const std::int32_t id : phases->gamePhaseIds) {
                    if (!Exists<GamePhaseXmlModel>(registry, id)) {
                        reportAt(suggestionId, "requirement names game phase " + std::to_string(id) + ", which does not exist");
                    }
                }
            } else if (const auto* stories = dynamic_cast<const GameStoryRequirementXmlModel*>(&requirement)) {
                for (const std::int32_t id : stories->gameStoryIds) {
                    if (!Exists<GameStoryXmlModel>(registry, id)) {
                        reportAt(suggestionId, "requirement names story " + std::to_string(id) + ", which does not exist");
                    }
                }
            }
        };

    for (const auto& suggestion : registry.FindModels<SuggestionXmlModel>()) {
        if (!Exists<AdvisorXmlModel>(registry, suggestion->advisorId)) {
            reportAt(suggestion->id, "advisorId " + std::to_string(suggestion->advisorId) + " names no advisor");
        }
        if (suggestion->suggestionOptionsList.size() < 2) {
            reportAt(suggestion->id, "suggestion " + std::to_string(suggestion->id) + " has " +
                                         std::to_string(suggestion->suggestionOptionsList.size()) +
                                         " options; it needs two");
        }
        const auto location = index.byId.find(suggestion->id);
        for (std::size_t i = 0; i < suggestion->suggestionOptionsList.size(); ++i) {
            const auto& option = *suggestion->suggestionOptionsList[i];
            const bool haveLine = location != index.byId.end() && i < location->second.optionLines.size();
            auto reportOption = [&](const std::string& message) {
                if (haveLine) {
                    Report(location->second.file, location->second.optionLines[i], message);
                } else {
                    reportAt(suggestion->id, message);
                }
            };
            if (option.HasStartStoryId() && !Exists<GameStoryXmlModel>(registry, option.GetStartStoryId())) {
                reportOption("startStoryId " + std::to_string(option.GetStartStoryId()) + " names no story");
            }
            if (option.HasStopStoryId() && !Exists<GameStoryXmlModel>(registry, option.GetStopStoryId())) {
                reportOption("stopStoryId " + std::to_string(option.GetStopStoryId()) + " names no story");
            }
        }
        if (suggestion->requirements) {
            checkRequirement(suggestion->id, *suggestion->requirements);
        }
    }
}

void ContentLinter::CheckObjectFiles() {
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    const engine::LogCapture quiet;  // warnings come back as findings below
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
        for (const auto& file : files) {
            const std::string relative = Relative(file, dataFolder_);
            std::vector<engine::LoadDiagnostic> problems;
            try {
                const auto text = engine::Resources::ReadFile(file).value_or("");
                const auto parsed = engine::ObjectTemplate::Parse(relative, text, kind);
                for (engine::GameObject* built : parsed->Build(scenes.StagingScene(), &problems)) {
                    engine::Object::DestroyImmediate(built);
                }
            } catch (const engine::LoadError& error) {
                problems.insert(problems.end(), error.diagnostics().begin(), error.diagnostics().end());
            }
            for (const auto& problem : problems) {
                Report(problem.file, problem.line,
                       problem.message + (problem.chain.empty() ? "" : " (in " + problem.chain + ")"));
            }
        }
    }
}

}  // namespace tarnwick::lint
