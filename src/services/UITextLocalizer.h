#pragma once

#include "foundation/BaseBehaviour.h"
#include "foundation/EventMessage.h"
#include "foundation/EventMessageHandler.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

namespace tarnwick {
namespace engine {
class ComponentType;
class Text;
}  // namespace engine

// Keeps the text field of its own object showing one localization id: set when enabled and
// again on every LanguageChangedEvent while enabled. Without a localization manager (a scene
// run on its own) the field keeps its authored text.
class UITextLocalizer : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    std::string localizationId;
    engine::Ref<engine::Text> text;

    void RefreshText();
    void OnLanguageChangedEvent(const Messages::EventMessage& eventMessage);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Messages::EventMessageHandler> languageChangedHandler_;
};

}  // namespace tarnwick
