#pragma once

// A tutorial dialog: an advisor presenting itself (icon, bubble, panel and presentation text)
// or a tip without advisor. It enters when shown and leaves on its button; when its exit has
// finished it announces TutorialDialogExitCompletedEvent. A presentation is given back to its
// pool by the tutorial menu; a tip is not given back: its exit takes it off the screen, and the
// next tip takes a fresh dialog. A dialog takes one press per showing, so a second press
// while it leaves cannot announce it twice.

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

namespace tarnwick {
namespace engine {
class ComponentType;
class Image;
class Text;
class Transform;
}  // namespace engine

class AdvisorXmlModel;
class TutorialDialogChef;

class TutorialDialog : public BaseBehaviour {
public:
    static constexpr const char* ADVISOR_TEMPLATE_PATH = "GUI/TutorialDialog";
    static constexpr const char* TIP_TEMPLATE_PATH = "GUI/TutorialTipDialog";

    static void DescribeType(engine::ComponentType& type);

    // The advisor's presentation under `parent`, entering; nullptr when the template is missing.
    static TutorialDialog* ShowAdvisorPresentation(
        const std::shared_ptr<const AdvisorXmlModel>& advisor, engine::Transform& parent);
    // The tip of that localization id under `parent`, entering; nullptr when the template is
    // missing.
    static TutorialDialog* ShowTutorialTip(const std::string& localizationId,
                                           engine::Transform& parent);
    // A dialog of the template at `templatePath`, active at unit scale, filling `parent`.
    static TutorialDialog* CreateDialog(engine::Transform& parent, const std::string& templatePath);

    engine::Ref<engine::Text> presentationText;
    engine::Ref<TutorialDialogChef> tutorialDialogChef;
    // The presenting advisor; none for a tip.
    std::shared_ptr<const AdvisorXmlModel> advisorXmlModel;
    engine::Ref<engine::Image> advisorIcon;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> advisorBubble;
    // The template the dialog was made from, whose pool takes it back.
    std::string templatePath;

    void SetAdvisorDialog(const std::shared_ptr<const AdvisorXmlModel>& advisor);
    void SetTutorialTipDialog(const std::string& localizationId);
    void PlayEnterRecipe();
    // The dialog's button: the exit, then the announcement.
    void OnClick();
    void Release();

    // True from the press that closes the dialog until it is filled again.
    bool isClosing() const { return closing_; }

private:
    void OnExitRecipeCompleted();

    bool closing_ = false;
};

}  // namespace tarnwick
