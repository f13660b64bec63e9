#pragma once

// One language of the language grid. It shows the language's own name as the content writes it,
// whatever language is in force, laid out right to left for a right-to-left language; a click
// closes the grid and asks for that language. Each time the grid shows it, the button of the
// language in force shows its mark and takes the keyboard focus, so a player reads which one is
// chosen by eye and by the focus alike (the grid closes on every choice, so showing it is when
// the mark can change).

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

namespace tarnwick {
namespace engine {
class ComponentType;
class GameObject;
class Text;
}  // namespace engine

class LocalizationXmlModel;

class LanguageButton : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    std::string languageId;
    engine::Ref<engine::Text> languageButtonText;
    // The record of `languageId`; none when no language has that id.
    std::shared_ptr<const LocalizationXmlModel> languageXmlModel;
    // Shown exactly while this button's language is the one in force; optional.
    engine::Ref<engine::GameObject> currentMark;

    void OnClick();
    // Whether this button's language is the one in force.
    bool IsCurrentLanguage() const;

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace tarnwick
