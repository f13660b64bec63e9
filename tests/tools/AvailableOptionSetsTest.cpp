// The heuristic bot's view of an advisor: suggestions that show the same options form one set,
// counted by how many of them are available as the game goes from phase to phase.

#include "AvailableOptionSets.h"
#include "simulation/GameSession.h"
#include "simulation/SimulationFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace tarnwick::sim {
namespace {

constexpr const char* SUGGESTIONS = R"(<content>
  <suggestion id="4001" advisorId="2001" title="A"/>
  <suggestion id="4002" advisorId="2001" title="BInPhase1">
    <requirements><gamePhaseRequirement><phaseId>1</phaseId></gamePhaseRequirement></requirements>
  </suggestion>
  <suggestion id="4003" advisorId="2001" title="AInPhase2">
    <requirements><gamePhaseRequirement><phaseId>2</phaseId></gamePhaseRequirement></requirements>
  </suggestion>
  <suggestion id="4004" advisorId="2001" title="AInPhase1Or2">
    <requirements>
      <gamePhaseRequirement><phaseId>1</phaseId><phaseId>2</phaseId></gamePhaseRequirement>
    </requirements>
  </suggestion>
  <suggestion id="4005" advisorId="2001" title="NothingShown"/>
</content>)";

class AvailableOptionSetsTest : public testing::SimulationTest {};

TEST_F(AvailableOptionSetsTest, SuggestionsShowingTheSameOptionsAreCountedTogether) {
    LoadContent(SUGGESTIONS);
    const std::vector<std::vector<std::size_t>> shown{{0, 1}, {2}, {0, 1}, {0, 1}, {}};
    AvailableOptionSets sets(XmlModelManager::instance().FindSuggestionsOfAdvisor(2001), shown);
    GameSession& game = StartGame(1);

    struct Case {
        std::int32_t phaseId;
        // Per set, in the order of their first suggestion: {0, 1}, then {2}.
        std::vector<int> available;
    };
    for (const Case& c : std::vector<Case>{{1, {2, 1}}, {2, {3, 0}}, {3, {1, 0}}, {1, {2, 1}}}) {
        if (game.gamePhaseId != c.phaseId) {
            game.StartGamePhase(c.phaseId);
        }
        const auto& optionSets = sets.In(game);
        ASSERT_EQ(optionSets.size(), 2U);
        EXPECT_EQ(optionSets[0].shown, (std::vector<std::size_t>{0, 1}));
        EXPECT_EQ(optionSets[1].shown, (std::vector<std::size_t>{2}));
        EXPECT_EQ((std::vector<int>{optionSets[0].available, optionSets[1].available}), c.available)
            << "phase " << c.phaseId;
    }
    EXPECT_THROW(
        AvailableOptionSets(XmlModelManager::instance().FindSuggestionsOfAdvisor(2001), {{0}}),
        std::invalid_argument)
        << "every suggestion needs its shown options";
}

}  // namespace
}  // namespace tarnwick::sim
