/*
 * Keeps one availability flag per suggestion in step with a session, by comparing the session's
 * facts with those of the last update and reconsidering just the suggestions whose recorded
 * questions touch a difference. Update gathers those candidates, gets a result for each from its
 * remembered evaluations or from a new one, and stages the results in evaluations_. Once the whole
 * set has succeeded, TakeIn writes the flags and the records of who asked what, on which the next
 * update's search for candidates relies.
 */
#include "simulation/SuggestionAvailability.h"

#include "content/FactRecordingRequirementContext.h"
#include "content/GameStoryXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "simulation/GameRequirementContext.h"
#include "simulation/GameSession.h"
#include "simulation/IGamePhase.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tarnwick {
namespace {

bool Holds(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

SuggestionAvailability::SuggestionAvailability()
    : SuggestionAvailability(std::make_shared<const SuggestionList>()) {}

SuggestionAvailability::SuggestionAvailability(std::shared_ptr<const SuggestionList> suggestions)
    : suggestions_(std::move(suggestions)),
      available_(suggestions_->size(), 0),
      asked_(suggestions_->size()),
      everAsked_(suggestions_->size()),
      remembered_(suggestions_->size()),
      oldestRemembered_(suggestions_->size(), 0),
      visited_(suggestions_->size(), 0) {}

void SuggestionAvailability::Update(const GameSession& session) {
    ReadFacts(session, now_);
    candidates_.clear();
    // Before the first update no suggestion has recorded what it asks about, so comparing facts
    // would find no askers; the first pass therefore takes the whole list.
    if (updated_) {
        CollectChangedAskers(now_);
    } else {
        for (std::size_t index = 0; index < suggestions_->size(); ++index) {
            candidates_.push_back(index);
        }
    }
    // The marks only keep duplicates out of candidates_. They are cleared before any evaluation
    // runs, since a throw would otherwise leave marks that make the next update's Visit pass over
    // those suggestions.
    for (const std::size_t index : candidates_) {
        visited_[index] = 0;
    }
    evaluations_.clear();
    evaluatedStoryIds_.clear();
    const GameRequirementContext gameContext(session);
    FactRecordingRequirementContext recordingContext(gameContext);
    for (const std::size_t index : candidates_) {
        if (!Recall(index)) {
            Evaluate(index, recordingContext);
        }
    }
    // Up to here nothing the caller can read has changed: a throw above leaves the flags, changed_
    // and facts_ as they were, so the next update compares with the same old facts and finds the
    // differences again.
    changed_.clear();
    for (const Evaluation& evaluation : evaluations_) {
        TakeIn(evaluation);
    }
    std::swap(facts_, now_);
    updated_ = true;
}

void SuggestionAvailability::ReadFacts(const GameSession& session, Facts& facts) {
    facts.activeGameStoryIds.clear();
    for (const auto& story : session.activeGameStories) {
        facts.activeGameStoryIds.push_back(story->id);
    }
    // The set difference and the binary searches need ascending order; sorting also keeps a mere
    // reordering of the session's stories from counting as a change.
    std::sort(facts.activeGameStoryIds.begin(), facts.activeGameStoryIds.end());
    // Read from the session itself rather than through its context, so that a session without a
    // phase has facts too.
    const IGamePhase* phase = session.gamePhase.get();
    facts.hasGamePhase = phase != nullptr;
    facts.gamePhaseId = phase != nullptr ? phase->GetPhaseId() : 0;
    facts.gamePhaseStartDay = phase != nullptr ? phase->GetStartDay() : 0;
    facts.day = session.day;
    facts.growthRate = session.growthRate;
}

bool SuggestionAvailability::Differ(RequirementFacts::Fact fact, const Facts& before,
                                    const Facts& now) {
    switch (fact) {
        case RequirementFacts::GamePhaseId:
            // Without a phase the id reads 0, so the flag is compared too: going from no phase to
            // a phase whose id is 0 still counts as a change.
            return before.hasGamePhase != now.hasGamePhase || before.gamePhaseId != now.gamePhaseId;
        case RequirementFacts::GamePhaseStartDay:
            return before.hasGamePhase != now.hasGamePhase ||
                   before.gamePhaseStartDay != now.gamePhaseStartDay;
        case RequirementFacts::Day:
            return before.day != now.day;
        case RequirementFacts::GrowthRate:
            return before.growthRate != now.growthRate;
        case RequirementFacts::GameStories:
            return before.activeGameStoryIds != now.activeGameStoryIds;
    }
    return true;
}

void SuggestionAvailability::CollectChangedAskers(const Facts& now) {
    for (std::size_t slot = 0; slot < SINGLE_FACTS.size(); ++slot) {
        const RequirementFacts::Fact fact = SINGLE_FACTS[slot];
        if (!Differ(fact, facts_, now)) {
            continue;
        }
        for (const std::size_t index : askersOfFact_[slot]) {
            // askersOfFact_ lists whoever has asked at some time. A suggestion that first asked
            // about the phase and the day, and last time only about the phase, is still listed
            // under the day, but a new day leaves it alone.
            if (asked_[index].kinds.Contains(fact)) {
                Visit(index);
            }
        }
    }
    // Lines in exactly one of the two sorted lists have started or stopped: {2, 5, 7} before and
    // {2, 7, 9} now gives {5, 9}, so only the askers of 5 and 9 are looked at.
    toggledGameStoryIds_.clear();
    std::set_symmetric_difference(facts_.activeGameStoryIds.begin(),
                                  facts_.activeGameStoryIds.end(), now.activeGameStoryIds.begin(),
                                  now.activeGameStoryIds.end(),
                                  std::back_inserter(toggledGameStoryIds_));
    for (const std::int32_t storyId : toggledGameStoryIds_) {
        const auto askers = askersOfGameStory_.find(storyId);
        if (askers == askersOfGameStory_.end()) {
            continue;
        }
        for (const std::size_t index : askers->second) {
            if (Holds(asked_[index].gameStoryIds, storyId)) {
                Visit(index);
            }
        }
    }
}

void SuggestionAvailability::Visit(std::size_t index) {
    if (visited_[index] == 0) {
        visited_[index] = 1;
        candidates_.push_back(index);
    }
}

// Stages a remembered result in the same shape as Evaluate does, with its story ids in the order
// they were asked, so TakeIn treats both alike. The memory is left as it is: a recall does not
// make the entry newer in the replacement order.
bool SuggestionAvailability::Recall(std::size_t index) {
    for (const Remembered& remembered : remembered_[index]) {
        if (AnswersHold(remembered, now_)) {
            Evaluation evaluation;
            evaluation.index = index;
            evaluation.available = remembered.available;
            evaluation.kinds = remembered.kinds;
            evaluation.storyIdsBegin = evaluatedStoryIds_.size();
            evaluatedStoryIds_.insert(evaluatedStoryIds_.end(), remembered.gameStoryIds.begin(),
                                      remembered.gameStoryIds.end());
            evaluation.storyIdsEnd = evaluatedStoryIds_.size();
            evaluations_.push_back(evaluation);
            return true;
        }
    }
    return false;
}

bool SuggestionAvailability::AnswersHold(const Remembered& remembered, const Facts& now) {
    const RequirementFacts kinds = remembered.kinds;
    const bool phaseAnswers = (!kinds.Contains(RequirementFacts::GamePhaseId) ||
                               remembered.gamePhaseId == now.gamePhaseId) &&
                              (!kinds.Contains(RequirementFacts::GamePhaseStartDay) ||
                               remembered.gamePhaseStartDay == now.gamePhaseStartDay);
    const bool asksPhase = kinds.Contains(RequirementFacts::GamePhaseId) ||
                           kinds.Contains(RequirementFacts::GamePhaseStartDay);
    // Without a phase the id and start day read 0 and could match a remembered 0; refusing here
    // sends the suggestion to a real evaluation, which meets the missing phase itself.
    if ((asksPhase && !now.hasGamePhase) || !phaseAnswers ||
        (kinds.Contains(RequirementFacts::Day) && remembered.day != now.day) ||
        (kinds.Contains(RequirementFacts::GrowthRate) && remembered.growthRate != now.growthRate)) {
        return false;
    }
    for (std::size_t story = 0; story < remembered.gameStoryIds.size(); ++story) {
        const bool active =
            std::binary_search(now.activeGameStoryIds.begin(), now.activeGameStoryIds.end(),
                               remembered.gameStoryIds[story]);
        if (active != (remembered.gameStoriesActive[story] != 0)) {
            return false;
        }
    }
    return true;
}

void SuggestionAvailability::Remember(std::size_t index, const Evaluation& evaluation) {
    std::vector<Remembered>& remembered = remembered_[index];
    Remembered* replaced = nullptr;
    if (remembered.size() < REMEMBERED_EVALUATIONS) {
        replaced = &remembered.emplace_back();
    } else {
        // With four entries kept, the fifth evaluation overwrites entry 0, the sixth entry 1, and
        // the ninth entry 0 again.
        std::uint8_t& oldest = oldestRemembered_[index];
        replaced = &remembered[oldest];
        oldest = static_cast<std::uint8_t>((oldest + 1) % REMEMBERED_EVALUATIONS);
    }
    Remembered& slot = *replaced;
    slot.available = evaluation.available;
    slot.kinds = evaluation.kinds;
    slot.gamePhaseId = now_.gamePhaseId;
    slot.gamePhaseStartDay = now_.gamePhaseStartDay;
    slot.day = now_.day;
    slot.growthRate = now_.growthRate;
    slot.gameStoryIds.assign(
        evaluatedStoryIds_.begin() + static_cast<std::ptrdiff_t>(evaluation.storyIdsBegin),
        evaluatedStoryIds_.begin() + static_cast<std::ptrdiff_t>(evaluation.storyIdsEnd));
    // Runs parallel to gameStoryIds, entry for entry; a reused slot still holds the replaced
    // evaluation's answers until they are cleared.
    slot.gameStoriesActive.clear();
    for (const std::int32_t storyId : slot.gameStoryIds) {
        slot.gameStoriesActive.push_back(std::binary_search(now_.activeGameStoryIds.begin(),
                                                            now_.activeGameStoryIds.end(), storyId)
                                             ? 1
                                             : 0);
    }
}

void SuggestionAvailability::Evaluate(std::size_t index, FactRecordingRequirementContext& context) {
    // One context serves the whole update, so the questions of the suggestion before must be
    // dropped or they would be recorded as this one's.
    context.ForgetAsked();
    Evaluation evaluation;
    evaluation.index = index;
    evaluation.available = (*suggestions_)[index]->IsAvailable(context);
    evaluation.kinds = context.AskedFacts();
    // Positions, not iterators, mark the range, because later evaluations append to the vector and
    // may reallocate it.
    evaluation.storyIdsBegin = evaluatedStoryIds_.size();
    evaluatedStoryIds_.insert(evaluatedStoryIds_.end(), context.AskedGameStoryIds().begin(),
                              context.AskedGameStoryIds().end());
    evaluation.storyIdsEnd = evaluatedStoryIds_.size();
    evaluations_.push_back(evaluation);
    // What an evaluation found is true whatever happens to the rest of the update.
    Remember(index, evaluation);
}

void SuggestionAvailability::TakeIn(const Evaluation& evaluation) {
    const std::size_t index = evaluation.index;
    if ((available_[index] != 0) != evaluation.available) {
        available_[index] = evaluation.available ? 1 : 0;
        changed_.push_back(index);
    }
    const auto storyIdsBegin =
        evaluatedStoryIds_.begin() + static_cast<std::ptrdiff_t>(evaluation.storyIdsBegin);
    const auto storyIdsEnd =
        evaluatedStoryIds_.begin() + static_cast<std::ptrdiff_t>(evaluation.storyIdsEnd);
    Asked& asked = asked_[index];
    // With the same questions in the same order as last time, the asker lists already cover them.
    // The same ids in another order take the longer way below, which adds nothing twice.
    if (evaluation.kinds == asked.kinds &&
        std::equal(storyIdsBegin, storyIdsEnd, asked.gameStoryIds.begin(),
                   asked.gameStoryIds.end())) {
        return;
    }
    Asked& ever = everAsked_[index];
    // Must run before ever.kinds takes in the new kinds, or no kind would look new and the
    // suggestion would miss the asker list, leaving its flag stale when that fact changes.
    for (std::size_t slot = 0; slot < SINGLE_FACTS.size(); ++slot) {
        const RequirementFacts::Fact fact = SINGLE_FACTS[slot];
        if (evaluation.kinds.Contains(fact) && !ever.kinds.Contains(fact)) {
            askersOfFact_[slot].push_back(index);
        }
    }
    ever.kinds.Add(evaluation.kinds);
    for (auto storyId = storyIdsBegin; storyId != storyIdsEnd; ++storyId) {
        if (!Holds(ever.gameStoryIds, *storyId)) {
            ever.gameStoryIds.push_back(*storyId);
            askersOfGameStory_[*storyId].push_back(index);
        }
    }
    asked.kinds = evaluation.kinds;
    asked.gameStoryIds.assign(storyIdsBegin, storyIdsEnd);
}

}  // namespace tarnwick
