#pragma once

// Lets the files fetched on demand (the web build's music) go once the first screen is up: the
// start-up holds their fetches (OnDemandFiles::HoldFetches) so that the page spends its network
// on what the menu needs, and this component releases them at the end of the first frame in
// which the menu takes a tap, or the game's own scene is up (a start that skips the menu).

#include "platform/core/Component.h"

namespace tarnwick {

class FetchesAfterFirstScreen : public engine::Component {
protected:
    void LateUpdate() override;
};

}  // namespace tarnwick
