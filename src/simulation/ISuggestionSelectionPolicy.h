#pragma once

#include <memory>

namespace tarnwick {

class AdvisorXmlModel;
class GameSession;
class SuggestionXmlModel;

// Chooses the suggestion the picked advisor presents; each game session owns one.
class ISuggestionSelectionPolicy {
public:
    virtual ~ISuggestionSelectionPolicy() = default;

    // Binds the policy to the session whose requirements its suggestions are drawn under.
    virtual void Initialize(const GameSession& gameSession) = 0;
    virtual void Reset() = 0;
    // None when the advisor has no suggestion available now.
    virtual std::shared_ptr<const SuggestionXmlModel> GetSuggestion(
        const std::shared_ptr<const AdvisorXmlModel>& advisorXmlModel) = 0;
};

}  // namespace tarnwick
