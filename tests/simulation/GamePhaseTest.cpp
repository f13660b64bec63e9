// Phases: when their end conditions hold (duration from the phase's start day, growth outside
// the band, any of several), their save record, and their music through the audio manager.

#include "SimulationFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "services/AudioManager.h"
#include "simulation/GamePhase.h"
#include "simulation/GamePhaseData.h"
#include "simulation/IAdvisorSpawnPolicy.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>

namespace tarnwick {
namespace {

// Each record isolates one shape of end condition, so a failing row points at one rule. 52 and 53
// are a pair: a duration without days behaves like days="0" and ends on the day it starts. 55 and
// 56 each give one side of the growth band and leave the other open, and 57 leaves both open, so
// no rate can end it. 58 holds two conditions, either of which is enough.
constexpr const char* PHASES = R"(<content>
  <gamePhase id="50" name="NoConditions" nextPhaseId="1"/>
  <gamePhase id="51" name="EmptyConditions" nextPhaseId="1"><endConditions/></gamePhase>
  <gamePhase id="52" name="ZeroDays" nextPhaseId="1">
    <endConditions><gamePhaseDurationCondition days="0"/></endConditions>
  </gamePhase>
  <gamePhase id="53" name="DaysAbsent" nextPhaseId="1">
    <endConditions><gamePhaseDurationCondition/></endConditions>
  </gamePhase>
  <gamePhase id="54" name="ThreeDays" nextPhaseId="1">
    <endConditions><gamePhaseDurationCondition days="3"/></endConditions>
  </gamePhase>
  <gamePhase id="55" name="GrowthAtMost20" nextPhaseId="1">
    <endConditions><gamePhaseGrowthCondition maxGrowthRate="20"/></endConditions>
  </gamePhase>
  <gamePhase id="56" name="GrowthAtLeastMinus5" nextPhaseId="1">
    <endConditions><gamePhaseGrowthCondition minGrowthRate="-5"/></endConditions>
  </gamePhase>
  <gamePhase id="57" name="GrowthUnbounded" nextPhaseId="1">
    <endConditions><gamePhaseGrowthCondition/></endConditions>
  </gamePhase>
  <gamePhase id="58" name="FiveDaysOrGrowthAbove20" nextPhaseId="1">
    <endConditions>
      <gamePhaseDurationCondition days="5"/>
      <gamePhaseGrowthCondition maxGrowthRate="20"/>
    </endConditions>
  </gamePhase>
</content>)";

// One row of the table: the phase to start, the state of the session at the moment of the
// question, and the answer expected.
struct EndCase {
    std::int32_t phaseId;
    // Days since the phase started on day 4.
    std::int32_t daysLater;
    std::int32_t growthRate;
    bool finished;
};

// GoogleTest prints a parameter through this operator when a row fails; without it the row would
// show as raw bytes. The expected answer is left out because the failing assertion already prints
// it.
std::ostream& operator<<(std::ostream& out, const EndCase& c) {
    return out << "phase " << c.phaseId << ", " << c.daysLater << " days later, growth "
               << c.growthRate;
}

class EndConditionTest : public testing::SimulationTest,
                         public ::testing::WithParamInterface<EndCase> {
protected:
    // The base fixture is set up first, so that the phases above are loaded into content that is
    // already prepared.
    void SetUp() override {
        SimulationTest::SetUp();
        LoadContent(PHASES);
    }
};

// The day is set before the phase starts, because the phase takes its start day from the session.
// A duration then holds once the day less the start day reaches its days: with days="3", day 6
// gives 6 - 4 = 2 and the phase goes on, while day 7 gives 3 and ends it.
TEST_P(EndConditionTest, PhaseFinishesWhenAnyConditionHolds) {
    const EndCase& c = GetParam();
    GameSession& game = StartGame();
    game.day = 4;
    game.StartGamePhase(c.phaseId);
    // The rows count from day 4, so with another start day their results would mean nothing; the
    // test stops here instead of going on.
    ASSERT_EQ(game.GetGamePhase().GetStartDay(), 4);
    game.day = 4 + c.daysLater;
    // Set after the phase has started: the condition looks at the growth rate at the time of the
    // question, not at the one the phase began with.
    game.growthRate = c.growthRate;
    EXPECT_EQ(game.IsCurrentPhaseFinished(), c.finished);
}

constexpr std::int32_t MAX_INT = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MIN_INT = std::numeric_limits<std::int32_t>::min();

// Both bounds belong to the band: a rate of 20 under maxGrowthRate="20" goes on and 21 ends the
// phase, just as -5 goes on and -6 ends it. The int limits show that an open side really is open.
// For 58, one day at growth 21 ends it by growth alone, and five days at growth 0 by duration
// alone.
INSTANTIATE_TEST_SUITE_P(
    Table, EndConditionTest,
    ::testing::Values(EndCase{50, 1000, MAX_INT, false}, EndCase{51, 1000, MAX_INT, false},
                      EndCase{52, 0, 0, true}, EndCase{53, 0, 0, true}, EndCase{54, 2, 0, false},
                      EndCase{54, 3, 0, true}, EndCase{55, 0, 20, false}, EndCase{55, 0, 21, true},
                      EndCase{55, 0, MIN_INT, false}, EndCase{56, 0, -5, false},
                      EndCase{56, 0, -6, true}, EndCase{57, 0, MAX_INT, false},
                      EndCase{57, 0, MIN_INT, false}, EndCase{58, 1, 20, false},
                      EndCase{58, 1, 21, true}, EndCase{58, 5, 0, true}));

class GamePhaseTest : public testing::SimulationTest {};

TEST_F(GamePhaseTest, SaveRecordKeepsRecordAndStartDayAndTheResumedPhaseBuildsAFreshPolicy) {
    GameSession& game = StartGame();
    game.day = 6;
    game.StartGamePhase(3);
    const auto written = game.GetGamePhase().WriteSaveData();
    // A cast to a reference throws std::bad_cast if the record is of another kind, so the test
    // fails here and does not read through a null pointer.
    const auto& data = dynamic_cast<const GamePhaseData&>(*written);
    EXPECT_EQ(data.gamePhaseId, 3);
    EXPECT_EQ(data.startDay, 6);

    GamePhase restored;
    restored.ReadSaveData(data);
    EXPECT_EQ(restored.GetPhaseId(), 3);
    EXPECT_EQ(restored.GetName(), "Long haul");
    // Phase 3 names itself as its successor, so the same number as the phase id is intended.
    EXPECT_EQ(restored.GetNextPhaseId(), 3);
    EXPECT_EQ(restored.GetStartDay(), 6);
    EXPECT_THROW(restored.GetAdvisorSpawnPolicy(), std::logic_error) << "not resumed yet";
    // Reading restores only the plain values. The policy is built when the phase is resumed with a
    // session, which is why the same call threw just before.
    restored.Resume(game);
    EXPECT_EQ(restored.GetAdvisorSpawnPolicy().GetAdvisors().size(), 3U);
}

TEST_F(GamePhaseTest, APhaseIdWithoutARecordFailsOnFirstUseNamingTheId) {
    GameSession& game = StartGame();
    try {
        game.StartGamePhase(77);
        // Reached only if nothing was thrown. FAIL records the failure and returns from the test,
        // so it does not end up in the handler below.
        FAIL() << "a phase without a record started";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("77"), std::string::npos) << error.what();
    }
}

// A headless application with the audio manager and its music source, as the Init scene holds
// them.
class PhaseMusicTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        testing::PrepareBaseContent();
        // The two volumes differ so that a volume taken over from the silent phase would show up
        // as 0.9 instead of 0.4.
        XmlModelManager::instance().LoadXml(R"(<content>
            <gamePhase id="60" name="Loud" musicAudioClip="audio/music/no-such-tune"
                       musicVolume="0.4" nextPhaseId="61"/>
            <gamePhase id="61" name="Silent" musicAudioClip="" musicVolume="0.9" nextPhaseId="60"/>
        </content>)");
        engine::GameObject& object = scenes().CreateGameObject("Audio");
        source = &object.AddComponent<engine::AudioSource>();
        manager = &object.AddComponent<AudioManager>();
        // Must be wired before a phase with music starts, since the phase plays on the source it
        // gets from the manager.
        manager->musicAudioSource = source;
        player.playerSettings.showTutorial = false;
        player.gameSession = std::make_unique<GameSession>();
        player.gameSession->Initialize(player.playerSettings.showTutorial);
    }
    void TearDown() override {
        // The session goes first, while the content and the engine objects its phase refers to
        // still exist; the engine is taken down last.
        player.gameSession.reset();
        testing::ResetContent();
        EngineFixture::TearDown();
    }

    const AudioChannel& music() const { return manager->channels.at(EAudioChannelType::Music); }
    // Looked up anew at each call, so it gives the current phase even after a phase change. The
    // session holds the phase by its interface, and the cast reaches the audio source that the
    // interface does not offer.
    GamePhase& phase() { return dynamic_cast<GamePhase&>(*player.gameSession->gamePhase); }

    LocalPlayer player;
    engine::AudioSource* source = nullptr;
    AudioManager* manager = nullptr;
};

TEST_F(PhaseMusicTest, MusicPlaysOnTheManagersSourceAtThePhaseVolumeAndStopsWithThePhase) {
    player.gameSession->Start(60);
    EXPECT_FLOAT_EQ(manager->GetChannelVolume(EAudioChannelType::Music), 0.4f);
    EXPECT_EQ(phase().musicAudioSource.Get(), source);
    ASSERT_EQ(music().audioSources.size(), 1U);
    EXPECT_EQ(music().audioSources[0].Get(), source);

    // Stopping has to undo both sides: the phase lets go of the source, and the manager's music
    // channel drops it from its list.
    phase().Stop();
    EXPECT_FALSE(phase().musicAudioSource);
    EXPECT_TRUE(music().audioSources.empty());

    player.gameSession->StartGamePhase(61);
    EXPECT_FLOAT_EQ(manager->GetChannelVolume(EAudioChannelType::Music), 0.4f)
        << "a phase without a clip leaves the volume";
    EXPECT_FALSE(phase().musicAudioSource);
    EXPECT_TRUE(music().audioSources.empty());
}

TEST_F(PhaseMusicTest, ResumingStartsTheMusicAndDisposingStopsIt) {
    player.gameSession->Start(60);
    const auto written = player.gameSession->WriteSaveData();
    phase().Dispose();
    EXPECT_TRUE(music().audioSources.empty());
    // Moves the volume away from 0.4, so that finding 0.4 again further down can only be the work
    // of the resumed phase.
    manager->SetChannelVolume(EAudioChannelType::Music, 1.0f);

    GameSession restored;
    restored.ReadSaveData(*written);
    EXPECT_TRUE(music().audioSources.empty()) << "reading does not play";
    restored.Resume();
    EXPECT_FLOAT_EQ(manager->GetChannelVolume(EAudioChannelType::Music), 0.4f);
    EXPECT_EQ(music().audioSources.size(), 1U);
    restored.Dispose();
    EXPECT_TRUE(music().audioSources.empty());
}

}  // namespace
}  // namespace tarnwick
