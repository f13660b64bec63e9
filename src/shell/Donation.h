#pragma once

#include "foundation/BaseBehaviour.h"

#include <optional>
#include <string>

namespace tarnwick {
namespace engine {
class ComponentType;
}  // namespace engine

// The support link of the settings (the donation page). Its address is the game manager's
// support address, which the build names (WebAddresses); the link's cell is hidden when the
// build names none, so the settings never offer a link that goes nowhere. Read when the cell is
// first shown.
class Donation : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    std::optional<std::string> url;

    // Opens the support page; nothing when there is no address.
    void CallForDonation();

protected:
    void Awake() override;
};

}  // namespace tarnwick
