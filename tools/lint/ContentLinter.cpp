/*
 * Runs the checks over one data folder and gathers their findings in a single list. The first
 * scene names the content documents; these are indexed by id and line, then loaded into the global
 * XmlModelManager, and the record, localization and text checks read both the index and that
 * registry. Scene and template files are built separately, and the localization ids they use are
 * kept for the table check. The order of steps in Run therefore matters: index, load, object
 * files, then localization. The resource root, type mappings, registry and layout variant are
 * process-wide and are changed by a run.
 */
#include "ContentLinter.h"

#include "AssetPaths.h"
#include "LocalizationCheck.h"
#include "RecordCheck.h"
#include "RecordIndex.h"
#include "TextFitCheck.h"
#include "content/AdvisorXmlModel.h"
#include "content/ContentErrors.h"
#include "content/DataModelManager.h"
#include "content/GameOverXmlModel.h"
#include "content/GenericDialogXmlModel.h"
#include "content/LocalizationXmlModel.h"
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
#include "platform/ui/LayoutVariant.h"
#include "platform/ui/TextSystem.h"
#include "services/LanguageFonts.h"
#include "services/LocalizationManager.h"
#include "services/LocalizationTableReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace tarnwick::lint {
namespace {

// Lexical, so that a data folder made of links names its own files, not the links' targets.
std::string Relative(const std::filesystem::path& file, const std::filesystem::path& folder) {
    // Both sides are normalized first so that "data/./scenes/Init.xml" under "data" still gives
    // "scenes/Init.xml"; generic_string keeps forward slashes on every platform.
    return file.lexically_normal().lexically_relative(folder.lexically_normal()).generic_string();
}

int LineAt(std::string_view text, std::ptrdiff_t offset) {
    // Only the upper end is clamped, so the offset has to be zero or more.
    const auto end =
        text.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text.size()));
    // Lines count from 1: in "a\nb" offset 0 has no newline before it and gives 1, offset 2 has
    // one and gives 2.
    return static_cast<int>(std::count(text.begin(), end, '\n')) + 1;
}

// The first component node of `type` in a parsed scene, depth first.
const engine::ObjectTemplate::ComponentNode* FindComponent(
    const std::vector<engine::ObjectTemplate::ObjectNode>& nodes, const std::string& type) {
    // A node's own components are looked at before its children. The pointer returned leads into
    // the parsed scene and is good only as long as that scene is kept.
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
                // These pointers lead into the parsed nodes, so the parsed file has to outlive the
                // list.
                found.push_back(&component);
            }
        }
        CollectComponents(node.children, type, found);
    }
}

std::string FieldValue(const engine::ObjectTemplate::ComponentNode& component,
                       const std::string& name) {
    // The first field of that name wins. A missing field and a blank one both give an empty
    // string, so callers cannot tell them apart.
    for (const auto& field : component.fields) {
        if (field.name == name) {
            return std::string(engine::ValueText::Trim(field.value));
        }
    }
    return {};
}

// The engine's own warning for a sprite or clip field that loads nothing; the path check reports
// those fields with the files it looked for instead.
bool IsMissingSpriteOrClipWarning(const std::string& message) {
    // rfind with position 0 can match only at the very start, which makes it a prefix test. Both
    // prefixes have to stay in step with the engine's wording, or such a field is reported twice,
    // once by the build and once by the path check.
    return message.rfind("no sprite at '", 0) == 0 || message.rfind("no audio clip at '", 0) == 0;
}

}  // namespace

// The documents the first scene's DataModelManager loads, in order.
struct ContentLinter::ContentList {
    std::string sceneFile;
    // Stays 1 until a DataModelManager is found, then holds that component's line; findings about
    // the content as a whole point there.
    int line = 1;
    // The localization table's resource path, and whether the first scene names it.
    std::string localizationTable = DEFAULT_LOCALIZATION_TABLE;
    bool localizationTableNamed = false;
    // The Latin font family the first scene's LocalizationManager gives the languages that name
    // none.
    std::string latinFont = LocalizationManager::LATIN_FONT_PATH;
    struct Document {
        std::string resourcePath;
        std::string file;  // relative to the data folder
        // Kept for the whole run because line numbers are worked out later from offsets into
        // exactly this text.
        std::string text;
        // Cleared by IndexDocuments when the XML cannot be read; the load and the asset path check
        // then pass the document over, so one syntax error gives one finding.
        bool wellFormed = true;
    };
    std::vector<Document> documents;
};

ContentLinter::ContentLinter(std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder)) {}

void ContentLinter::Report(std::string file, int line, std::string message) {
    findings_.push_back({std::move(file), line, std::move(message)});
}

ReportFinding ContentLinter::Reporter() {
    // The callback holds a plain pointer to this linter, so a check that keeps it must not outlive
    // the linter.
    return [this](const std::string& file, int line, const std::string& message) {
        Report(file, line, message);
    };
}

std::vector<Finding> ContentLinter::Run() {
    if (!std::filesystem::is_directory(dataFolder_)) {
        throw CannotRun("no data folder at " + dataFolder_.string());
    }
    // Results of an earlier run are dropped, so the same linter can be run again.
    findings_.clear();
    objectFileUses_.clear();
    skippedTextFields_ = 0;
    // Must come before the first scene, text or asset lookup, as these are all resolved against
    // this root.
    engine::Resources::SetRoot(dataFolder_);
    // CheckObjectFiles builds objects in the scene manager's staging scene, so one has to exist.
    // An instance that is already there is used as it is; otherwise this one serves and is
    // destroyed when Run ends, which is why it is declared outside the if.
    std::unique_ptr<engine::SceneManager> ownScenes;
    if (!engine::SceneManager::HasInstance()) {
        ownScenes = std::make_unique<engine::SceneManager>();
    }
    ContentList list = ReadContentList();
    RecordIndex index;
    IndexDocuments(list, index);
    // Has to come before the record, localization and text fit checks, which read the models it
    // registers.
    LoadWithGameCode(list);
    CheckRecords(list, index);
    CheckContentAssetPaths(list);
    // Fills objectFileUses_, which CheckLocalization reads next; the other way round, the ids used
    // in scenes and templates would go unchecked.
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
    // A first scene that fails to load gives a list with the default table and font and no
    // documents, and the remaining checks still run. A scene that is not there at all ends the run
    // with CannotRun instead.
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
            // Decides who reports a table that cannot be found: a table named here is covered by
            // the scene's field check, the default one by CheckLocalization.
            list.localizationTableNamed = true;
        }
        if (const std::string latin = FieldValue(*localization, "latinFont"); !latin.empty()) {
            list.latinFont = latin;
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
        // The order of the paths is kept and becomes the load order. A path listed twice is added
        // twice, so the ids of its records then come out as duplicates.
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
    // The mappings are process-wide, so they are emptied and filled again from the game's own
    // setup. What counts as a known element then depends on that setup alone and not on mappings
    // added before.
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
        // A std::function rather than a plain lambda, because it has to call itself for nested
        // groups. It must not be used beyond this turn of the loop, as it refers to the document
        // and the line helper.
        std::function<void(const pugi::xml_node&)> walkGroup = [&](const pugi::xml_node& group) {
            for (const pugi::xml_node& child : group.children()) {
                if (child.type() != pugi::node_element) {
                    continue;
                }
                const std::string element = child.name();
                if (element == XmlModelGroup::ELEMENT_NAME) {
                    // The members are indexed before the group itself, whose own id is then
                    // handled below like a record's. If a group and a member share id 5, the
                    // member counts as the first use and the group is reported.
                    walkGroup(child);
                } else if (knownNames.count(element) == 0) {
                    Report(document.file, line(child), "unknown record element <" + element + ">");
                    // The element's id stays out of the index, so a reference to it finds no
                    // record there.
                    continue;
                }
                // 0 is passed as the fallback id, so two records that both end up with it clash as
                // duplicates.
                const std::int32_t id = XmlModel::ParseIntAttribute(child, "id", 0);
                RecordLocation location{document.file, line(child), element, {}};
                // Position i holds the line of the i-th option, which ContentTexts relies on.
                // pugixml gives an empty range when the element has no suggestionOptions, so other
                // records keep an empty list.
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
        // The walk starts with the root's children; the root element itself is neither matched
        // against the known names nor indexed.
        walkGroup(xml.document_element());
    }
}

void ContentLinter::LoadWithGameCode(const ContentList& list) {
    XmlModelManager& registry = XmlModelManager::instance();
    // The registry is shared by the whole process; models left from an earlier load would
    // otherwise be checked along with these.
    registry.UnregisterAllModels();
    const engine::LogCapture quiet;  // the index reports unknown elements with their lines
    for (const auto& document : list.documents) {
        if (!document.wellFormed) {
            continue;  // reported by the index; the game would stop at it as well
        }
        // Each document has its own try, so a failure in one does not keep the later ones from
        // loading. Duplicates are caught apart from the other content errors to avoid a second
        // finding for the same id.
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
    RecordCheck(index, list.sceneFile, list.line, Reporter()).Check(XmlModelManager::instance());
}

std::vector<std::pair<std::filesystem::path, engine::ObjectTemplate::Kind>>
ContentLinter::ObjectFiles() const {
    std::vector<std::pair<std::filesystem::path, engine::ObjectTemplate::Kind>> found;
    for (const auto& [folder, kind] :
         {std::pair{"templates", engine::ObjectTemplate::Kind::Template},
          std::pair{"scenes", engine::ObjectTemplate::Kind::Scene}}) {
        const auto root = dataFolder_ / folder;
        // A data folder without templates or without scenes is accepted and simply adds no files.
        if (!std::filesystem::is_directory(root)) {
            continue;
        }
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.is_regular_file() && entry.path().extension() == ".xml") {
                files.push_back(entry.path());
            }
        }
        // Directory iteration has no fixed order; sorting makes each run visit the files alike.
        // Templates as a group still come before scenes.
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
            // A file that cannot be read goes to the parser as empty text, so it takes the same
            // error path as a faulty one.
            const auto text = engine::Resources::ReadFile(file).value_or("");
            const auto parsed = engine::ObjectTemplate::Parse(relative, text, kind);
            std::vector<const engine::ObjectTemplate::ComponentNode*> localizers;
            CollectComponents(parsed->roots(), "UITextLocalizer", localizers);
            for (const auto* localizer : localizers) {
                // Collected after parsing but before building, so the ids still count when the
                // build throws. The line is the component's.
                objectFileUses_.push_back({FieldValue(*localizer, "localizationId"), relative,
                                           localizer->line, "localizationId"});
            }
            CheckFieldAssetPaths(relative, parsed->roots());
            // Building is what brings up the loader's warnings; the objects themselves are not
            // needed. They are destroyed at once so that the staging scene does not fill up with
            // one file's objects while the next is built.
            for (engine::GameObject* built : parsed->Build(scenes.StagingScene(), &problems)) {
                engine::Object::DestroyImmediate(built);
            }
        } catch (const engine::LoadError& error) {
            // Appended rather than assigned, so warnings gathered before the loader gave up are
            // kept.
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

std::vector<ContentText> ContentLinter::ContentTexts(const RecordIndex& index) const {
    const XmlModelManager& registry = XmlModelManager::instance();
    std::vector<ContentText> texts;
    auto add = [&](const char* shownIn, const std::optional<std::string>& id, std::int32_t record,
                   int line = 0) {
        // Drops texts whose id is not set and records the index does not know, since a finding
        // would have no file to point at. A line of 0 stands for "use the record's own line",
        // which works because real lines start at 1.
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
        // Only the first two options are taken, as A and B. The model's list and the index's
        // optionLines are matched by position; when the index holds fewer lines, the finding falls
        // back to the suggestion's line.
        for (std::size_t i = 0; i < options.size() && i < 2; ++i) {
            const bool haveLine = it != index.byId.end() && i < it->second.optionLines.size();
            add(i == 0 ? "option A" : "option B", options[i]->text, suggestion->id,
                haveLine ? it->second.optionLines[i] : 0);
        }
    }
    for (const auto& dialog : registry.FindModels<GenericDialogXmlModel>()) {
        add("dialog title", dialog->title, dialog->id);
        add("dialog message", dialog->message, dialog->id);
        add("dialog yes button", dialog->yesText, dialog->id);
        add("dialog no button", dialog->noText, dialog->id);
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
    // The fonts the game gives each language and hands the engine at boot.
    const auto records = XmlModelManager::instance().FindModels<LocalizationXmlModel>();
    const LanguageFonts fonts(list.latinFont, LocalizationManager::NON_LATIN_FONT_PATH);
    // Set before anything is measured, since the widths depend on the fonts the engine uses.
    engine::TextSystem::Instance().SetFontFamilies(fonts.FallbackOrder(records));
    std::vector<ShownLanguage> languages;
    for (const auto& language : records) {
        const std::string id = language->languageId.value_or("");
        // Only languages with a column in the table are measured. With records for en and ar but
        // columns en and fr, just en is kept.
        if (std::find(columns.begin(), columns.end(), id) != columns.end()) {
            languages.push_back({id, fonts.FamilyOf(language.get()), language->isRightToLeft});
        }
    }
    TextFitCheck check(std::move(languages), std::move(texts), Reporter());
    // The texts do not depend on the layout, so they are gathered once and checked in both
    // variants.
    const std::vector<ContentText> contentTexts = ContentTexts(index);
    for (const engine::LayoutVariant variant :
         {engine::LayoutVariant::Landscape, engine::LayoutVariant::Portrait}) {
        // The variant is a global setting and is switched before the files are parsed, so every
        // file is parsed anew and checked once per variant.
        engine::LayoutVariants::Set(variant);
        if (variant == engine::LayoutVariant::Portrait) {
            // Called before the first portrait file, so that no portrait field is checked while
            // the check still measures for landscape.
            check.MeasurePortrait();
        }
        for (const auto& [file, kind] : ObjectFiles()) {
            const std::string relative = Relative(file, dataFolder_);
            try {
                const auto text = engine::Resources::ReadFile(file).value_or("");
                check.CheckObjectFile(relative,
                                      *engine::ObjectTemplate::Parse(relative, text, kind));
            } catch (const engine::LoadError&) {
                continue;  // reported by the scene and template check
            }
        }
        check.CheckContentTexts(contentTexts);
        check.CheckParameterTileLabels();
    }
    // Leaves the global setting at landscape instead of the portrait value the loop ended with.
    engine::LayoutVariants::Set(engine::LayoutVariant::Landscape);
    skippedTextFields_ = check.skipped();
}

void ContentLinter::CheckContentAssetPaths(const ContentList& list) {
    for (const auto& document : list.documents) {
        pugi::xml_document xml;
        // An empty document still counts as well formed but fails to parse here, so it is skipped
        // as well. Parsing document.text itself keeps the node offsets valid for LineAt.
        if (!document.wellFormed || !xml.load_buffer(document.text.data(), document.text.size())) {
            continue;
        }
        // The XPath selects every element, at whatever depth, that has at least one attribute, so
        // no list of record types has to be kept here.
        for (const pugi::xpath_node& found : xml.select_nodes("//*[@*]")) {
            for (const pugi::xml_attribute& attribute : found.node().attributes()) {
                const AssetKind kind = KindOfContentAttribute(attribute.name());
                const std::string path(engine::ValueText::Trim(attribute.value()));
                // A blank attribute means no asset and is accepted. The finding carries the line
                // of the element, not of the attribute.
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
                // An unregistered component or an unknown field gives no type information, ends up
                // as None and is passed over by this check.
                const engine::FieldInfo* info =
                    type != nullptr ? type->FindField(field.name) : nullptr;
                const AssetKind kind = info != nullptr ? KindOfField(*info) : AssetKind::None;
                if (kind == AssetKind::None) {
                    continue;
                }
                // Single and list fields take the same path: a value without ';' is one piece,
                // while "a;b" is checked as two paths, each with its own finding. Blank pieces are
                // skipped.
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

void ContentLinter::CheckLocalization(const ContentList& list, const RecordIndex& index) {
    const auto asset = engine::Resources::LoadText(list.localizationTable);
    const auto path = engine::Resources::FindTextFile(list.localizationTable);
    if (!asset || !path) {
        if (!list.localizationTableNamed) {  // a named one is reported with the scene's fields
            Report(list.sceneFile, 1, "no localization table at '" + list.localizationTable + "'");
        }
        return;
    }
    // Joins the ids used by content records with those CheckObjectFiles collected, so the table is
    // checked once against both.
    std::vector<LocalizationUse> uses = ContentLocalizationUses(XmlModelManager::instance(), index);
    uses.insert(uses.end(), objectFileUses_.begin(), objectFileUses_.end());
    LocalizationCheck(index, list.sceneFile, list.line, Reporter())
        .Check(Relative(*path, dataFolder_), asset->text(), XmlModelManager::instance(), uses);
}

}  // namespace tarnwick::lint
