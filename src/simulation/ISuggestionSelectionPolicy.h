#pragma once

#include <memory>

namespace tarnwick {

class AdvisorXmlModel;
class LocalPlayer;
class SuggestionXmlModel;

// Chooses the suggestion the picked advisor presents; each game session owns one.
class ISuggestionSelectionPolicy {
public:
    virtual ~ISuggestionSelectionPolicy() = default;

    virtual void Initialize(const LocalPlayer& localPlayer) = 0;
    virtual void Reset() = 0;
    // None when the advisor has no suggestion available now.
    virtual std::shared_ptr<const SuggestionXmlModel> GetSuggestion(
        const std::shared_ptr<const AdvisorXmlModel>& advisorXmlModel) = 0;
};

}  // namespace tarnwick
