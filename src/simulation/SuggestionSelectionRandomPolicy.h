#pragma once

// One shuffle bag of suggestions per advisor. A draw goes through the rest of the advisor's
// current cycle and then one whole reshuffled cycle looking for a suggestion whose requirements
// hold. The suggestion it presents is used up for its cycle; those it passed over because their
// requirements failed are put back into the rest of the cycle, so that a story's follow-up
// waiting for its story still comes up once the story starts, instead of missing a whole cycle
// for having been drawn too early. When both cycles run dry it logs a warning per cycle and the
// diagnostic text as an error, and finds none.
//
// Every bag keeps the log of what was done to it (a draw, or a suggestion put back), so a bag
// can be brought back to where it stood by doing the same again: a put-back draws from the bag's
// generator, so counting draws alone would not do.

#include "foundation/ShuffleBag.h"
#include "simulation/ISuggestionSelectionPolicy.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tarnwick {

class SuggestionSelectionRandomPolicy : public ISuggestionSelectionPolicy {
public:
    void Initialize(const GameSession& session) override;
    // One freshly shuffled bag per advisor record, holding that advisor's suggestions.
    void Reset() override;
    std::shared_ptr<const SuggestionXmlModel> GetSuggestion(
        const std::shared_ptr<const AdvisorXmlModel>& advisorXmlModel) override;
    // The advisor, the session's phase and stories, and every suggestion of the advisor with
    // whether it is available now; each line ends with a line feed.
    std::string ReturnNoAvailableSuggestionErrorLog(const AdvisorXmlModel& advisorXmlModel,
                                                    const GameSession& session) const;

    // What was done to an advisor's bag, in order: DRAWN for a draw, a suggestion's id for that
    // suggestion put back. Empty for an advisor whose bag was never touched.
    const std::vector<std::int32_t>& OperationsOf(std::int32_t advisorId) const;
    // Does to the advisor's bag what `operations` (a log OperationsOf gave) tells, in order.
    void Replay(const std::shared_ptr<const AdvisorXmlModel>& advisorXmlModel,
                const std::vector<std::int32_t>& operations);

    static constexpr std::int32_t DRAWN = 0;

    // Keyed by the advisor record itself.
    std::map<std::shared_ptr<const AdvisorXmlModel>,
             ShuffleBag<std::shared_ptr<const SuggestionXmlModel>>>
        advisorSuggestionDictionary;
    const GameSession* gameSession = nullptr;

private:
    std::shared_ptr<const SuggestionXmlModel> Draw(
        ShuffleBag<std::shared_ptr<const SuggestionXmlModel>>& bag, std::int32_t advisorId);
    void PutBack(ShuffleBag<std::shared_ptr<const SuggestionXmlModel>>& bag, std::int32_t advisorId,
                 const std::shared_ptr<const SuggestionXmlModel>& item);

    std::map<std::int32_t, std::vector<std::int32_t>> operations_;
};

}  // namespace tarnwick
