#pragma once

// The text-fit check over the game's data: every Text a localizer fills in a scene or template
// (a template's field sized by its screen is measured where the screen shows it), and every
// content text in the template field that shows it, in every language of the table, in each
// arrangement of the screens: landscape, then portrait (the same files with their portrait
// rectangles placed and the canvases at their portrait reference). A text that does not fit in
// both is reported once, for landscape.

#include "Finding.h"
#include "TextFit.h"
#include "services/LocalizationTableReader.h"

#include <set>
#include <string>
#include <vector>

namespace tarnwick::engine {
class ObjectTemplate;
}

namespace tarnwick {
class DailyChallengeButton;
}

namespace tarnwick::lint {

// A content text and the record line that names it; `shownIn` keys CONTENT_TEXT_FIELDS.
struct ContentText {
    std::string shownIn;
    std::string id;
    std::string file;
    int line = 0;
};

class TextFitCheck {
public:
    using Report = ReportFinding;

    TextFitCheck(std::vector<ShownLanguage> languages,
                 LocalizationTableReader::LocalizedTexts texts, Report report);

    // Every Text filled by a UITextLocalizer or a HighScoreText in one scene or template.
    void CheckObjectFile(const std::string& file, const engine::ObjectTemplate& parsed);
    void CheckContentTexts(const std::vector<ContentText>& texts);
    // Every parameter's name in the label of a parameter tile, at the cell size of each grid
    // that holds such tiles (the code picks the name, so no localizer names it in a file).
    void CheckParameterTileLabels();
    // Measures the portrait arrangement from now on (the caller sets the layout variant).
    void MeasurePortrait() { portrait_ = true; }
    // Fields whose size is set at run time, so they were not measured.
    int skipped() const { return skipped_; }

private:
    // `parameter` in the text is shown as `sample` (a day count when none is given).
    void Measure(const engine::GameObject& object, const std::string& id, const std::string& file,
                 int line, const std::string& where, const std::string& parameter = {},
                 const std::string& sample = {});

    // The daily challenge button's date line and each of its status lines.
    void MeasureDailyChallengeButton(const DailyChallengeButton& daily, const std::string& file,
                                     int line);

    // Measures the localized fields of a template that take their size from the screen, in the
    // template shown there (`hostedRoot`).
    void MeasureHostedLocalizers(const engine::ObjectTemplate& parsed,
                                 engine::GameObject& hostedRoot, const std::string& templatePath);

    std::vector<ShownLanguage> languages_;
    LocalizationTableReader::LocalizedTexts texts_;
    Report report_;
    int skipped_ = 0;
    bool portrait_ = false;
    // What did not fit in landscape, so that portrait reports only what it adds.
    std::set<std::string> landscapeOverflows_;
};

}  // namespace tarnwick::lint
