/*
 * Takes the game manager's support address on Awake, hides its own object when there is none, and
 * opens the address on request.
 */
#include "shell/Donation.h"

#include "platform/core/GameObject.h"
#include "platform/device/UrlOpener.h"
#include "platform/scene/ComponentType.h"
#include "shell/GameManager.h"

namespace tarnwick {

void Donation::DescribeType(engine::ComponentType& type) {
    type.Method("CallForDonation", &Donation::CallForDonation, "opens the support page");
}

void Donation::Awake() {
    // Without a game manager, the url this component already has is kept.
    if (const GameManager* manager = GameManager::instance()) {
        url = manager->supportUrl;
    }
    if (!url || url->empty()) {
        gameObject().SetActive(false);
    }
}

void Donation::CallForDonation() {
    if (!url || url->empty()) {
        return;
    }
    engine::UrlOpener::Open(*url);
}

}  // namespace tarnwick
