#pragma once

#include "foundation/BaseBehaviour.h"

#include <optional>
#include <string>

namespace tarnwick {
namespace engine {
class ComponentType;
}  // namespace engine

// The donation link. Its address is a localization text, so it can differ per language; it is
// read before the link's first frame tick.
class Donation : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    std::string urlLocalizationId;
    std::optional<std::string> url;

    // Opens the donation page; nothing when there is no address.
    void CallForDonation();

protected:
    void Start() override;
};

}  // namespace tarnwick
