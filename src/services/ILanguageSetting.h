#pragma once

// The player's chosen language as localization sees it: the profile's settings implement it, so
// the localization manager reads and stores the choice without knowing the player's records.

#include <optional>
#include <string>

namespace tarnwick {

class ILanguageSetting {
public:
    virtual ~ILanguageSetting() = default;

    // None or empty: no language chosen yet.
    virtual const std::optional<std::string>& GetLanguageId() const = 0;
    virtual void SetLanguageId(std::optional<std::string> newLanguageId) = 0;
};

}  // namespace tarnwick
