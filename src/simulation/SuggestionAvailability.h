#pragma once

// Which suggestions of one list are available in a running session, kept up to date from one
// update to the next at the cost of only the suggestions whose answer may have changed. Each
// suggestion's requirements are evaluated through a context that notes what they ask about
// (FactRecordingRequirementContext): the kinds of fact, and which story lines. An evaluation is
// a function of the answers it gets, so a suggestion is evaluated again only when a fact its last
// evaluation asked about has changed: one gated by the phase when another phase starts, one that
// asks about a story line when that line starts or stops, one of a requirement kind that reads
// the day every day. The requirement kinds declare nothing, and nothing is assumed about how the
// session changes: its facts are compared with those of the last update.
//
// For the same reason a suggestion's last few evaluations are remembered with the answers they
// got: when every answer one of them got still holds, its result is taken as it stands, so a
// game that goes through the same phases as the one before evaluates nothing again.

#include "content/RequirementFacts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tarnwick {

class FactRecordingRequirementContext;
class GameSession;
class SuggestionXmlModel;

class SuggestionAvailability {
public:
    using SuggestionList = std::vector<std::shared_ptr<const SuggestionXmlModel>>;

    // An empty list.
    SuggestionAvailability();
    // `suggestions` must not change while it is held (the registry's lists never do).
    explicit SuggestionAvailability(std::shared_ptr<const SuggestionList> suggestions);

    // Brings the availability up to date with `session`. Throws what an evaluation throws (a
    // session without a phase, asked about its phase), changing nothing.
    void Update(const GameSession& session);

    // Whether the suggestion at `index` of the list was available at the last update; none is
    // before the first.
    bool IsAvailable(std::size_t index) const { return available_[index] != 0; }
    // The positions whose availability the last update changed, in no particular order.
    const std::vector<std::size_t>& Changed() const { return changed_; }

    const std::shared_ptr<const SuggestionList>& Suggestions() const { return suggestions_; }

private:
    // The facts of a session that requirements can ask about.
    struct Facts {
        // Sorted.
        std::vector<std::int32_t> activeGameStoryIds;
        bool hasGamePhase = false;
        std::int32_t gamePhaseId = 0;
        std::int32_t gamePhaseStartDay = 0;
        std::int32_t day = 0;
        std::int32_t growthRate = 0;
    };
    // What an evaluation of one suggestion asked about.
    struct Asked {
        RequirementFacts kinds;
        std::vector<std::int32_t> gameStoryIds;
    };
    // A suggestion evaluated again, taken in once every evaluation of the update has succeeded;
    // the story lines it asked about are evaluatedStoryIds_[storyIdsBegin, storyIdsEnd).
    struct Evaluation {
        std::size_t index = 0;
        bool available = false;
        RequirementFacts kinds;
        std::size_t storyIdsBegin = 0;
        std::size_t storyIdsEnd = 0;
    };
    // One evaluation of a suggestion remembered with the answers it got: the values of the facts
    // of `kinds` that have one value, and whether each story line asked about was active.
    struct Remembered {
        bool available = false;
        RequirementFacts kinds;
        std::int32_t gamePhaseId = 0;
        std::int32_t gamePhaseStartDay = 0;
        std::int32_t day = 0;
        std::int32_t growthRate = 0;
        std::vector<std::int32_t> gameStoryIds;
        std::vector<std::uint8_t> gameStoriesActive;
    };
    // A suggestion remembers this many evaluations; a new one replaces the oldest.
    static constexpr std::size_t REMEMBERED_EVALUATIONS = 4;

    // The kinds of fact that have one value each (the story lines have one per line).
    static constexpr std::array<RequirementFacts::Fact, 4> SINGLE_FACTS{
        RequirementFacts::GamePhaseId, RequirementFacts::GamePhaseStartDay, RequirementFacts::Day,
        RequirementFacts::GrowthRate};

    static void ReadFacts(const GameSession& session, Facts& facts);
    static bool Differ(RequirementFacts::Fact fact, const Facts& before, const Facts& now);
    // The suggestions that asked about a fact that differs between `facts_` and `now`.
    void CollectChangedAskers(const Facts& now);
    void Visit(std::size_t index);
    // Takes the result of a remembered evaluation whose answers hold in `now_`; false when none.
    bool Recall(std::size_t index);
    void Evaluate(std::size_t index, FactRecordingRequirementContext& context);
    static bool AnswersHold(const Remembered& remembered, const Facts& now);
    void Remember(std::size_t index, const Evaluation& evaluation);
    void TakeIn(const Evaluation& evaluation);

    std::shared_ptr<const SuggestionList> suggestions_;
    bool updated_ = false;
    // At the last update.
    Facts facts_;
    std::vector<std::uint8_t> available_;
    std::vector<Asked> asked_;
    // What each suggestion has asked about in any evaluation so far.
    std::vector<Asked> everAsked_;
    std::vector<std::vector<Remembered>> remembered_;
    // Per suggestion, the remembered evaluation the next one replaces once there are enough.
    std::vector<std::uint8_t> oldestRemembered_;
    // The suggestions that have ever asked about each fact, each once; one whose last evaluation
    // did not ask about it is skipped.
    std::array<std::vector<std::size_t>, SINGLE_FACTS.size()> askersOfFact_;
    std::unordered_map<std::int32_t, std::vector<std::size_t>> askersOfGameStory_;
    std::vector<std::size_t> changed_;
    // The update's own storage, kept between updates.
    Facts now_;
    std::vector<std::int32_t> toggledGameStoryIds_;
    std::vector<std::size_t> candidates_;
    std::vector<std::uint8_t> visited_;
    std::vector<Evaluation> evaluations_;
    std::vector<std::int32_t> evaluatedStoryIds_;
};

}  // namespace tarnwick
