// The tutorial's rules without the game screen: phase 0 is the tutorial phase with its fixed
// order of advisors, one a turn whatever is to be avoided, and the order starts again on a
// resumed game.

#include "SimulationFixture.h"
#include "simulation/GamePhase.h"
#include "simulation/GameSessionData.h"
#include "simulation/TutorialAdvisorSpawnPolicy.h"
#include "simulation/TutorialGamePhase.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarnwick {
namespace {

// Checks the tutorial's advisor order at two levels: on a bare spawn policy, and through the
// policy that a started or resumed session's phase hands out. Turns drives both and reduces the
// advisors to ids, one inner list per turn, so a whole run compares with a literal. Asking for a
// turn uses up the policy's order, so consecutive calls on one policy continue where the last
// stopped.
class TutorialPhaseTest : public testing::SimulationTest {
protected:
    // Asks `policy` for a turn's advisors `turns` times, avoiding the previous turn's advisor.
    static std::vector<std::vector<std::int32_t>> Turns(IAdvisorSpawnPolicy& policy, int turns) {
        std::vector<std::vector<std::int32_t>> handedOut;
        AdvisorList previous;
        for (int turn = 0; turn < turns; ++turn) {
            const AdvisorList advisors = policy.GetAdvisors(&previous);
            std::vector<std::int32_t> ids;
            for (const auto& advisor : advisors) {
                ids.push_back(advisor->id);
            }
            // A turn without advisors still adds an empty list, which is the closing {} in the
            // expected values.
            handedOut.push_back(ids);
            previous = advisors;
        }
        return handedOut;
    }
};

using Ids = std::vector<std::vector<std::int32_t>>;

TEST_F(TutorialPhaseTest, TheAdvisorsComeOneATurnInTheirFixedOrderThenNoneIsLeft) {
    TutorialAdvisorSpawnPolicy policy;
    policy.Initialize();
    EXPECT_EQ(Turns(policy, 6), (Ids{{2001}, {2002}, {2003}, {2004}, {2005}, {}}));

    policy.InitializeQueue();
    EXPECT_EQ(Turns(policy, 1), (Ids{{2001}})) << "a new queue starts again";
}

TEST_F(TutorialPhaseTest, AnAdvisorTheContentLacksIsLeftOutOfTheOrder) {
    // SetUp has already loaded all five advisors; the reset also destroys the element-name table,
    // so it is filled again before loading.
    testing::ResetContent();
    XmlModelTypeMappings::instance().RemoveAllMappings();
    DataModelManager::InitializeMapping();
    // Listed as 2005, 2001, 2004 but expected as 2001, 2004, 2005, so content order cannot pass
    // for the tutorial's.
    LoadContent(R"(<content>
      <advisor id="2005" name="Advisor_Commander"/>
      <advisor id="2001" name="Advisor_PR"/>
      <advisor id="2004" name="Advisor_Doctor"/>
    </content>)");
    TutorialAdvisorSpawnPolicy policy;
    policy.Initialize();
    EXPECT_EQ(Turns(policy, 4), (Ids{{2001}, {2004}, {2005}, {}}));
}

TEST_F(TutorialPhaseTest, PhaseZeroIsTheTutorialAndAResumedOneStartsTheOrderAgain) {
    player.playerSettings.showTutorial = true;
    GameSession& game = StartGame(GameSession::TUTORIAL_GAME_PHASE_ID);
    auto* tutorial = dynamic_cast<TutorialGamePhase*>(&game.GetGamePhase());
    ASSERT_NE(tutorial, nullptr);
    // Two turns are used up before saving, so a carried-over position would give 2003 below, not
    // 2001.
    EXPECT_EQ(Turns(tutorial->GetAdvisorSpawnPolicy(), 2), (Ids{{2001}, {2002}}));

    const auto saved = game.WriteSaveData();
    GameSession resumed;
    resumed.ReadSaveData(*saved);
    resumed.GetGamePhase().Resume(resumed);
    ASSERT_NE(dynamic_cast<TutorialGamePhase*>(&resumed.GetGamePhase()), nullptr);
    EXPECT_EQ(Turns(resumed.GetGamePhase().GetAdvisorSpawnPolicy(), 1), (Ids{{2001}}));
    resumed.Dispose();

    // showTutorial is still true here, so the phase id alone makes the difference. StartGame
    // replaces the player's session, leaving `game` and `tutorial` dangling.
    EXPECT_EQ(dynamic_cast<TutorialGamePhase*>(&StartGame(1).GetGamePhase()), nullptr);
}

}  // namespace
}  // namespace tarnwick
