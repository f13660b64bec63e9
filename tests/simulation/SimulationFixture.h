#pragma once

// Shared by the simulation tests: every test starts from the game's element-name table and a
// registry holding a small tuning record, four phases, five advisors and three stories, plus
// whatever content the test loads itself. The local player plays an ordinary (non-tutorial)
// game unless the test says otherwise.

#include "content/AdvisorXmlModel.h"
#include "content/DataModelManager.h"
#include "content/GameStoryXmlModel.h"
#include "content/SuggestionOptionXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlModelManager.h"
#include "content/XmlModelTypeMappings.h"
#include "foundation/Singleton.h"
#include "platform/random/Random.h"
#include "player/LocalPlayer.h"
#include "simulation/GameSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick::testing {

// Tutorial values differ from the ordinary ones everywhere, and the daily growth increment is
// negative, so a test can tell which values and which sign were used.
inline constexpr const char* BASE_CONTENT = R"(<content>
  <gameSession id="100" name="Session"
      initialPatients="200" initialCapacity="1000" initialGrowthRate="8" initialMoney="500"
      initialPublicOpinion="60" initialVaccineDevelopment="0"
      initialTutorialPatients="100" initialTutorialCapacity="900" initialTutorialGrowthRate="5"
      initialTutorialMoney="400" initialTutorialPublicOpinion="50"
      initialTutorialVaccineDevelopment="2"
      nextDayMoneyIncrement="20" nextDayVaccineIncrement="1" nextDayGrowthRateIncrement="-5"/>
  <gamePhase id="0" name="Tutorial" nextPhaseId="1"/>
  <gamePhase id="1" name="Outbreak" nextPhaseId="2"/>
  <gamePhase id="2" name="First wave" nextPhaseId="3"/>
  <gamePhase id="3" name="Long haul" nextPhaseId="3"/>
  <advisor id="2001" name="Advisor_PR"/>
  <advisor id="2002" name="Advisor_Treasurer"/>
  <advisor id="2003" name="Advisor_Scientist"/>
  <advisor id="2004" name="Advisor_Doctor"/>
  <advisor id="2005" name="Advisor_Commander"/>
  <gameStory id="10" name="Story_FieldHospital"/>
  <gameStory id="11" name="Story_Volunteers"/>
  <gameStory id="12" name="Story_Curfew"/>
</content>)";

inline void ResetContent() {
    Singleton::DestroyInstance<XmlModelTypeMappings>();
    Singleton::DestroyInstance<XmlModelManager>();
}

// A fresh registry with the game's element-name table and BASE_CONTENT, and a fixed seed.
inline void PrepareBaseContent() {
    ResetContent();
    engine::Random::SetProcessSeed(7);
    XmlModelTypeMappings::instance().RemoveAllMappings();
    DataModelManager::InitializeMapping();
    XmlModelManager::instance().LoadXml(BASE_CONTENT);
}

class SimulationTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareBaseContent();
        player.playerSettings.showTutorial = false;
    }
    void TearDown() override {
        player.gameSession.reset();
        ResetContent();
    }

    static void LoadContent(const std::string& xml) { XmlModelManager::instance().LoadXml(xml); }

    template <typename T>
    static std::shared_ptr<const T> Find(std::int32_t id) {
        auto model = XmlModelManager::instance().FindModel<T>(id);
        if (model == nullptr) {
            throw std::logic_error("no record " + std::to_string(id) + " of the expected kind");
        }
        return model;
    }

    // A new game of the player, started in `phaseId`.
    GameSession& StartGame(std::int32_t phaseId = GameSession::INITIAL_PHASE_ID) {
        player.gameSession = std::make_unique<GameSession>();
        player.gameSession->Initialize(player.playerSettings.showTutorial);
        player.gameSession->Start(phaseId);
        return *player.gameSession;
    }

    GameSession& session() { return *player.gameSession; }

    void SetActiveStories(const std::vector<std::int32_t>& storyIds) {
        session().activeGameStories.clear();
        for (const std::int32_t storyId : storyIds) {
            session().activeGameStories.push_back(Find<GameStoryXmlModel>(storyId));
        }
    }

    std::vector<std::int32_t> ActiveStoryIds() {
        std::vector<std::int32_t> ids;
        for (const auto& story : session().activeGameStories) {
            ids.push_back(story->id);
        }
        return ids;
    }

    static SuggestionOptionXmlModel StoryOption(std::int32_t startStoryId,
                                                std::int32_t stopStoryId) {
        SuggestionOptionXmlModel option;
        option.startStoryId = startStoryId;
        option.stopStoryId = stopStoryId;
        return option;
    }

    LocalPlayer player;
};

}  // namespace tarnwick::testing
