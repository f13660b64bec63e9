#pragma once

#include "foundation/BaseBehaviour.h"
#include "foundation/EventMessage.h"
#include "foundation/EventMessageHandler.h"

#include <memory>

namespace tarnwick {

// The base of components that build their localized text themselves: while enabled it listens
// for LanguageChangedEvent and calls RefreshText() on it. Enabling does not refresh; a derived
// component shows its first text from OnEnabled() or when it has something to show.
class UILocalizedText : public BaseBehaviour {
public:
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void RefreshText() {}

    void OnLanguageChangedEvent(const Messages::EventMessage& eventMessage);

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    std::shared_ptr<Messages::EventMessageHandler> languageChangedHandler_;
};

}  // namespace tarnwick
