#pragma once

// One language of the language grid. It shows the language's own name as the content writes it,
// whatever language is in force, laid out right to left for a right-to-left language; a click
// closes the grid and asks for that language.

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

namespace tarnwick {
namespace engine {
class ComponentType;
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

    void OnClick();

protected:
    void Awake() override;
};

}  // namespace tarnwick
