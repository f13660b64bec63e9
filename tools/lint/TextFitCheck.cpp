/*
 * Builds scenes and templates into the staging scene, finds the Text that each localized string
 * lands in, and reports the languages in which the string overflows it. The public checks differ
 * in how they pair a field with a text id, but all of them end in Measure, which fills in
 * placeholders, calls Overflow and drops portrait findings already seen in landscape. The
 * landscape pass therefore has to run on the same checker before MeasurePortrait, or portrait
 * repeats its findings. BuiltObjects owns what is built for one scope, so no pointer to those
 * objects may outlive it.
 */
#include "TextFitCheck.h"

#include "content/GameParameter.h"
#include "platform/core/GameObject.h"
#include "platform/log/LogCapture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/PortraitRect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GameOverEntry.h"
#include "screens/OptionParameterEntry.h"
#include "services/LocalizationManager.h"
#include "services/UITextLocalizer.h"
#include "shell/DailyChallengeButton.h"
#include "shell/HighScoreText.h"
#include "simulation/DailyChallenge.h"

#include <memory>
#include <set>

namespace tarnwick::lint {
namespace {

// A day count as wide as the high-score line will ever show.
constexpr const char* SAMPLE_DAY = "888";

// The code of a long daily game: sixty days.
std::string SampleDailyCode() {
    // The parentheses make sixty elements of value 5; braces would make a list of just 60 and 5,
    // and so a much shorter code.
    return DailyChallenge::EncodeCode(
        {DailyChallenge::LAST_DAY_NUMBER, std::vector<std::int32_t>(60, 5)});
}

// Where the game shows each content text: the template, the Text inside it, and the object the
// screen parents the template under, whose rectangle a stretching template root takes.
struct ContentTextField {
    // Compared as a string with ContentText::shownIn, so both must be spelled alike.
    const char* shownIn;
    const char* templatePath;
    // Starts below the template's root, while hostPath starts with the name of the scene's root.
    const char* fieldPath;
    const char* hostScene;
    const char* hostPath;
};
// Rows of one template must agree on their host: each row measures its own field there, but the
// template's localizers are measured only in the host of the first row that succeeds.
constexpr ContentTextField CONTENT_TEXT_FIELDS[] = {
    {"suggestion title", "GUI/SuggestionEntry", "Panel/Bubble/Title", "Main",
     "MainSceneRoot/UIMainCanvas/SuggestionMenu"},
    {"suggestion description", "GUI/SuggestionEntry", "Panel/Bubble/Description", "Main",
     "MainSceneRoot/UIMainCanvas/SuggestionMenu"},
    {"option A", "GUI/SuggestionEntry", "Panel/OptionA/Text", "Main",
     "MainSceneRoot/UIMainCanvas/SuggestionMenu"},
    {"option B", "GUI/SuggestionEntry", "Panel/OptionB/Text", "Main",
     "MainSceneRoot/UIMainCanvas/SuggestionMenu"},
    {"advisor name", "GUI/AdvisorEntry", "Card/Face/Name", "Main",
     "MainSceneRoot/UIMainCanvas/AdvisorsMenu/Cards"},
    {"advisor presentation", "GUI/TutorialDialog", "Region/Panel/Bubble/Text", "Main",
     "MainSceneRoot/UIMainCanvas/TutorialMenu"},
    {"dialog title", "GUI/GenericDialog", "Screen/Modal/Title", "Main",
     "MainSceneRoot/UIMainCanvas"},
    {"dialog message", "GUI/GenericDialog", "Screen/Modal/Message", "Main",
     "MainSceneRoot/UIMainCanvas"},
    {"dialog yes button", "GUI/GenericDialog", "Screen/Modal/Yes/Label", "Main",
     "MainSceneRoot/UIMainCanvas"},
    {"dialog no button", "GUI/GenericDialog", "Screen/Modal/No/Label", "Main",
     "MainSceneRoot/UIMainCanvas"},
    {"game-over title", "GUI/GameOverEntry", "Screen/Modal/Title", "Main",
     "MainSceneRoot/UIMainCanvas/SuggestionMenu"},
    {"game-over description", "GUI/GameOverEntry", "Screen/Modal/Message", "Main",
     "MainSceneRoot/UIMainCanvas/SuggestionMenu"},
    {"game-over button", "GUI/GameOverEntry", "Screen/Modal/Ok/Label", "Main",
     "MainSceneRoot/UIMainCanvas/SuggestionMenu"},
};

// The grids that parameter tiles are laid out in, and the tile's label.
struct TileGrid {
    const char* templatePath;
    // Starts with the root's name, as BuiltObjects::Find expects.
    const char* gridPath;
};
constexpr TileGrid PARAMETER_TILE_GRIDS[] = {
    {"GUI/SuggestionResultEntry", "SuggestionResultEntry/Panel/Column/Tiles"},
    {"GUI/NextDayEntry", "NextDayEntry/Screen/Modal/Tiles"},
};
constexpr const char* PARAMETER_TILE_LABEL = "Label";

// Objects built from a file into the staging scene, destroyed when this goes.
class BuiltObjects {
public:
    explicit BuiltObjects(const engine::ObjectTemplate& parsed) {
        std::vector<engine::LoadDiagnostic> ignored;  // the file checks report these
        try {
            roots_ = parsed.Build(engine::SceneManager::Instance().StagingScene(), &ignored);
        } catch (const engine::LoadError&) {
            // A file that cannot be built counts as one without objects: Pair then visits nothing
            // and Find gives nullptr.
            roots_.clear();
        }
        for (engine::GameObject* root : roots_) {
            SizeRootCanvases(*root);
            for (engine::PortraitRect* portrait :
                 root->GetComponentsInChildren<engine::PortraitRect>(true)) {
                portrait->Arrange();
            }
        }
    }
    ~BuiltObjects() {
        for (engine::GameObject* root : roots_) {
            engine::Object::DestroyImmediate(root);
        }
    }
    // A copy would destroy the same roots a second time.
    BuiltObjects(const BuiltObjects&) = delete;
    BuiltObjects& operator=(const BuiltObjects&) = delete;
    const std::vector<engine::GameObject*>& roots() const { return roots_; }

    // "Root/Child/..." from the file's top objects.
    engine::GameObject* Find(const std::string& path) const {
        // "MainSceneRoot/UIMainCanvas" has its slash at 13, so the root "MainSceneRoot" is
        // searched for "UIMainCanvas". Without a slash the whole path is the root's name and the
        // root itself is returned. The first root with a matching name decides, even when the rest
        // of the path is not found under it.
        const auto slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        for (engine::GameObject* root : roots_) {
            if (root->name() == rootName) {
                return slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
            }
        }
        return nullptr;
    }

private:
    std::vector<engine::GameObject*> roots_;
};

// Calls `visit(node, object)` for every object node and the object built from it.
template <typename Visit>
void Pair(const std::vector<engine::ObjectTemplate::ObjectNode>& nodes,
          const std::vector<engine::GameObject*>& objects, const Visit& visit) {
    // Nodes and objects are matched by position alone, so this relies on Build keeping the order
    // of the file. Where the counts differ, the walk stops at the shorter list.
    for (std::size_t i = 0; i < nodes.size() && i < objects.size(); ++i) {
        visit(nodes[i], *objects[i]);
        std::vector<engine::GameObject*> children;
        // The children are gathered as plain pointers because the recursion takes the same kind of
        // list as the roots.
        for (const auto& child : objects[i]->children()) {
            children.push_back(child.get());
        }
        Pair(nodes[i].children, children, visit);
    }
}

// The line of the node's first component of this type, or the node's own line when it has none, so
// that a finding always has a place in the file.
int LineOf(const engine::ObjectTemplate::ObjectNode& node, const std::string& type) {
    for (const auto& component : node.components) {
        if (component.type == type) {
            return component.line;
        }
    }
    return node.line;
}

// Climbs to the topmost parent and joins the names with slashes, root first. Once an object is
// parented into a host, its path therefore starts with the host's root.
std::string PathOf(const engine::GameObject& object) {
    const engine::GameObject* parent = object.parent();
    return parent == nullptr ? object.name() : PathOf(*parent) + "/" + object.name();
}

// The file `load` gives, or nullptr when it is missing or does not parse.
template <typename Load>
std::shared_ptr<const engine::ObjectTemplate> Loaded(const Load& load) {
    try {
        return load();
    } catch (const engine::LoadError&) {
        return nullptr;
    }
}

}  // namespace

TextFitCheck::TextFitCheck(std::vector<ShownLanguage> languages,
                           LocalizationTableReader::LocalizedTexts texts, Report report)
    : languages_(std::move(languages)), texts_(std::move(texts)), report_(std::move(report)) {}

// `object` must carry the Text itself. `file`, `line` and `where` only place the finding, which
// lets a caller measure one object and report at another's line. One call can report once for each
// language.
void TextFitCheck::Measure(const engine::GameObject& object, const std::string& id,
                           const std::string& file, int line, const std::string& where,
                           const std::string& parameter, const std::string& sample) {
    const engine::Text* field = object.GetComponent<engine::Text>();
    const auto entry = texts_.find(id);
    if (field == nullptr || entry == texts_.end()) {
        return;  // a missing id is the localization check's finding
    }
    if (!SizeIsKnown(object)) {
        // Counted in landscape only, since the portrait pass meets the same fields again and would
        // double the number.
        skipped_ += portrait_ ? 0 : 1;
        return;
    }
    for (const ShownLanguage& language : languages_) {
        auto text = entry->second.find(language.languageId);
        if (text == entry->second.end()) {
            // A text missing in this language is measured in the default language's wording, but
            // still with the font and direction of `language`, which Overflow receives below.
            text = entry->second.find(LocalizationManager::DEFAULT_LANGUAGE_ID);
        }
        if (text == entry->second.end()) {
            continue;
        }
        std::string shown = text->second;
        if (!parameter.empty()) {
            // Replaces every occurrence. The search resumes at the start of the inserted sample,
            // so a sample must not contain the placeholder itself, or the loop would not end.
            for (auto at = shown.find(parameter); at != std::string::npos;
                 at = shown.find(parameter, at)) {
                shown.replace(at, parameter.size(), sample.empty() ? SAMPLE_DAY : sample);
            }
        }
        const auto overflow = Overflow(*field, shown, language);
        if (!overflow) {
            continue;
        }
        // The key leaves out the arrangement, so both passes build the same key for the same
        // trouble. It includes the overflow's description: a portrait overflow described
        // differently from the landscape one is a finding of its own.
        const std::string key = file + ":" + std::to_string(line) + ":" + id + ":" +
                                language.languageId + ":" + where + ":" + *overflow;
        if (!portrait_) {
            landscapeOverflows_.insert(key);
        } else if (landscapeOverflows_.contains(key)) {
            continue;
        }
        report_(file, line,
                "\"" + id + "\" in " + language.languageId + " does not fit " + where +
                    (portrait_ ? " in portrait" : "") + ": " + *overflow);
    }
}

void TextFitCheck::CheckObjectFile(const std::string& file, const engine::ObjectTemplate& parsed) {
    // Declared before `built`, so it is still in place while the destructor of `built` destroys
    // the objects.
    const engine::LogCapture quiet;
    const BuiltObjects built(parsed);
    // The node supplies the line in the file, the built object the component's values and the
    // laid-out field.
    Pair(parsed.roots(), built.roots(),
         [&](const engine::ObjectTemplate::ObjectNode& node, engine::GameObject& object) {
             // A localizer is measured on its own object. The components below point at a Text
             // that may sit on another object, so for them the line is the component's and the
             // path is the Text's.
             if (const auto* localizer = object.GetComponent<UITextLocalizer>()) {
                 Measure(object, localizer->localizationId, file, LineOf(node, "UITextLocalizer"),
                         PathOf(object));
             }
             const auto* highScore = object.GetComponent<HighScoreText>();
             if (highScore != nullptr && highScore->highScoreText) {
                 const engine::GameObject& target = highScore->highScoreText->gameObject();
                 // No sample is passed, so the day placeholder becomes SAMPLE_DAY.
                 Measure(target, highScore->localizationId, file, LineOf(node, "HighScoreText"),
                         PathOf(target), HighScoreText::DAY_PARAMETER);
             }
             if (const auto* daily = object.GetComponent<DailyChallengeButton>()) {
                 MeasureDailyChallengeButton(*daily, file, LineOf(node, "DailyChallengeButton"));
             }
             const auto* gameOver = object.GetComponent<GameOverEntry>();
             if (gameOver != nullptr && gameOver->dailyCodeText) {
                 const engine::GameObject& target = gameOver->dailyCodeText->gameObject();
                 Measure(target, "GameOver_Daily_Code", file, LineOf(node, "GameOverEntry"),
                         PathOf(target), "%code%", SampleDailyCode());
             }
         });
}

void TextFitCheck::MeasureDailyChallengeButton(const DailyChallengeButton& daily,
                                               const std::string& file, int line) {
    // Either reference may be unset; the other line is still measured.
    if (daily.titleText) {
        const engine::GameObject& title = daily.titleText->gameObject();
        Measure(title, "Menu_Daily_Title", file, line, PathOf(title),
                DailyChallengeButton::DATE_PARAMETER,
                DailyChallenge::FormatDate(DailyChallenge::LAST_DAY_NUMBER));
    }
    if (daily.statusText) {
        const engine::GameObject& status = daily.statusText->gameObject();
        for (const char* id : {"Menu_Daily_NotPlayed", "Menu_Daily_Won", "Menu_Daily_LostPatients",
                               "Menu_Daily_LostMoney", "Menu_Daily_LostPublicOpinion"}) {
            // One field shows whichever of these texts applies, so each has to fit on its own. The
            // day placeholder, where a text has it, becomes SAMPLE_DAY.
            Measure(status, id, file, line, PathOf(status), DailyChallengeButton::DAY_PARAMETER);
        }
    }
}

// Rebuilds the host scene and the template for each row of the table and joins them as the screen
// does, so one row's parenting cannot affect the next.
void TextFitCheck::CheckContentTexts(const std::vector<ContentText>& texts) {
    const engine::LogCapture quiet;
    std::set<std::string> hosted;
    for (const ContentTextField& field : CONTENT_TEXT_FIELDS) {
        const auto templateFile =
            Loaded([&] { return engine::Resources::LoadTemplate(field.templatePath); });
        const auto hostFile = Loaded([&] { return engine::Resources::LoadScene(field.hostScene); });
        if (!templateFile || !hostFile) {
            continue;  // the scene and template checks report what is missing
        }
        const BuiltObjects host(*hostFile);
        // Must be declared after `host` so that it is destroyed first. Its root becomes a child of
        // an object in `host`; were `host` destroyed earlier, that child would go with it and
        // `entry` would destroy a dangling pointer.
        const BuiltObjects entry(*templateFile);
        engine::GameObject* parent = host.Find(field.hostPath);
        if (entry.roots().empty()) {
            continue;
        }
        if (parent != nullptr) {
            entry.roots().front()->SetParent(parent, false);
        }
        engine::GameObject* shown = entry.roots().front()->Find(field.fieldPath);
        if (parent == nullptr || shown == nullptr) {
            report_(std::string("templates/") + field.templatePath + ".xml", 1,
                    std::string("no ") + (parent == nullptr ? field.hostPath : field.fieldPath) +
                        " to measure " + field.shownIn + " texts in");
            continue;
        }
        const std::string where = std::string(field.templatePath) + ":" + field.fieldPath;
        for (const ContentText& text : texts) {
            // A text whose shownIn matches no row is never measured.
            if (text.shownIn == field.shownIn) {
                Measure(*shown, text.id, text.file, text.line, where);
            }
        }
        // True only for the first row of a template that gets this far: the suggestion template
        // has four rows, but its localizers are measured once. A row given up above does not use
        // up the turn.
        if (hosted.insert(field.templatePath).second) {
            MeasureHostedLocalizers(*templateFile, *entry.roots().front(), field.templatePath);
        }
    }
}

void TextFitCheck::CheckParameterTileLabels() {
    const engine::LogCapture quiet;
    const auto tileFile =
        Loaded([] { return engine::Resources::LoadTemplate(OptionParameterEntry::TEMPLATE_PATH); });
    if (!tileFile) {
        return;  // the template check reports it
    }
    const std::string tileFileName =
        std::string("templates/") + OptionParameterEntry::TEMPLATE_PATH + ".xml";
    // The tile is not put into the grid. Its root is given the grid's cell size by hand, and the
    // label inside is measured from that.
    for (const TileGrid& grid : PARAMETER_TILE_GRIDS) {
        const auto hostFile =
            Loaded([&] { return engine::Resources::LoadTemplate(grid.templatePath); });
        if (!hostFile) {
            continue;
        }
        const BuiltObjects host(*hostFile);
        const engine::GameObject* gridObject = host.Find(grid.gridPath);
        const auto* layout =
            gridObject != nullptr ? gridObject->GetComponent<engine::GridLayoutGroup>() : nullptr;
        if (layout == nullptr) {
            report_(std::string("templates/") + grid.templatePath + ".xml", 1,
                    std::string("no grid at ") + grid.gridPath + " to measure tile labels in");
            continue;
        }
        // Built anew for each grid, so the size set for one does not carry over to the next.
        const BuiltObjects tile(*tileFile);
        engine::GameObject* root = tile.roots().empty() ? nullptr : tile.roots().front();
        auto* rect =
            root != nullptr ? dynamic_cast<engine::RectTransform*>(&root->transform()) : nullptr;
        engine::GameObject* label = root != nullptr ? root->Find(PARAMETER_TILE_LABEL) : nullptr;
        if (rect == nullptr || label == nullptr) {
            report_(
                tileFileName, 1,
                std::string("no ") + PARAMETER_TILE_LABEL + " to measure the parameter names in");
            // Ends the whole check, because every grid uses the same tile and would repeat this
            // finding.
            return;
        }
        rect->SetSize(layout->cellSize);
        // Naming the grid's template keeps the keys of the two grids apart, as file, line and id
        // are the same for both.
        const std::string where = std::string(OptionParameterEntry::TEMPLATE_PATH) + ":" +
                                  PARAMETER_TILE_LABEL + " in " + grid.templatePath;
        for (const GameParameter parameter : ALL_GAME_PARAMETERS) {
            Measure(*label, TileLabelLocalizationId(parameter), tileFileName, 1, where);
        }
    }
}

void TextFitCheck::MeasureHostedLocalizers(const engine::ObjectTemplate& parsed,
                                           engine::GameObject& hostedRoot,
                                           const std::string& templatePath) {
    // The template on its own tells which of its localized fields could not be measured there:
    // those take their size from the screen they are shown in.
    const BuiltObjects alone(parsed);
    // Findings name the template's file, not the scene it is shown in, because the localizer is
    // written there.
    const std::string file = "templates/" + templatePath + ".xml";
    Pair(parsed.roots(), alone.roots(),
         [&](const engine::ObjectTemplate::ObjectNode& node, engine::GameObject& object) {
             const auto* localizer = object.GetComponent<UITextLocalizer>();
             // A field of known size was already measurable in the template alone and is left to
             // CheckObjectFile. A root is passed over because its path has no root name to cut off
             // below.
             if (localizer == nullptr || SizeIsKnown(object) || object.parent() == nullptr) {
                 return;
             }
             const std::string path = PathOf(object);
             // "Root/Screen/Title" becomes "Screen/Title", since the search starts at the hosted
             // root itself.
             engine::GameObject* shown = hostedRoot.Find(path.substr(path.find('/') + 1));
             // Still unknown in the host, so the field stays counted as skipped.
             if (shown == nullptr || !SizeIsKnown(*shown)) {
                 return;
             }
             // Takes back the skip that CheckObjectFile counts for this field in the template
             // alone. The total is right only if that check also covers this template in
             // landscape; which of the two runs first does not matter.
             skipped_ -= portrait_ ? 0 : 1;
             Measure(*shown, localizer->localizationId, file, LineOf(node, "UITextLocalizer"),
                     templatePath + ":" + path);
         });
}

}  // namespace tarnwick::lint
