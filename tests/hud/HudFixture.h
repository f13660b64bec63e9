#pragma once

// Shared by the HUD and chart tests: a headless application with every game component
// registered, a small tuning record with the HUD's warning levels, and a game manager that
// never boots (it is disabled before its first frame) holding a profile whose session each test
// fills in. Scene objects are built from inline templates into the active scene.

#include "content/DataModelManager.h"
#include "content/XmlModelManager.h"
#include "content/XmlModelTypeMappings.h"
#include "foundation/Singleton.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectTemplate.h"
#include "player/LocalPlayer.h"
#include "shell/ComponentRegistration.h"
#include "shell/GameManager.h"
#include "simulation/GameSession.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick::testing {

inline constexpr const char* HUD_CONTENT = R"(<content>
  <gameSession id="100" name="Session"
      initialPatients="200" initialCapacity="1000" initialGrowthRate="8" initialMoney="500"
      initialPublicOpinion="60" initialVaccineDevelopment="0"
      initialTutorialPatients="77" initialTutorialCapacity="900" initialTutorialGrowthRate="5"
      initialTutorialMoney="400" initialTutorialPublicOpinion="50"
      initialTutorialVaccineDevelopment="2"
      nextDayMoneyIncrement="20" nextDayVaccineIncrement="1" nextDayGrowthRateIncrement="1"
      publicOpinionWarningThreshold="25" moneyWarningThreshold="100"
      capacityWarningThreshold="0.8"/>
</content>)";

class HudFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterAllComponents(engine::ComponentRegistry::Instance());
        Singleton::DestroyInstance<XmlModelTypeMappings>();
        Singleton::DestroyInstance<XmlModelManager>();
        XmlModelTypeMappings::instance().RemoveAllMappings();
        DataModelManager::InitializeMapping();
        XmlModelManager::instance().LoadXml(HUD_CONTENT);
        scenes().CreateScene("Main");
        manager = &scenes().CreateGameObject("GameManager").AddComponent<GameManager>();
        manager->SetEnabled(false);
        manager->localPlayer = std::make_unique<LocalPlayer>();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Singleton::DestroyInstance<XmlModelManager>();
        Singleton::DestroyInstance<XmlModelTypeMappings>();
    }

    // The profile's game on `day` with this patients history (padded with zeros to maxDays).
    GameSession& StartSession(std::int32_t day, std::vector<std::int32_t> history,
                              std::int32_t capacity, std::int32_t growthRate,
                              std::int32_t maxDays = GameSession::INITIAL_MAX_DAYS) {
        auto session = std::make_unique<GameSession>();
        session->maxDays = maxDays;
        session->day = day;
        history.resize(static_cast<std::size_t>(maxDays), 0);
        session->patients = std::move(history);
        session->capacity = capacity;
        session->growthRate = growthRate;
        session->money = 500;
        session->publicOpinion = 60;
        manager->localPlayer->gameSession = std::move(session);
        return *manager->localPlayer->gameSession;
    }

    // Builds `objectXml` (one <object> element) in the active scene, awoken before it returns.
    static engine::GameObject& Build(const std::string& objectXml) {
        const auto parsed =
            engine::ObjectTemplate::Parse("inline.xml", "<template>" + objectXml + "</template>",
                                          engine::ObjectTemplate::Kind::Template);
        return engine::Resources::Instantiate(*parsed);
    }

    template <typename T>
    static T& Get(const engine::GameObject& root, const std::string& path = "") {
        const engine::GameObject* object = path.empty() ? &root : root.Find(path);
        if (object == nullptr || object->GetComponent<T>() == nullptr) {
            throw std::logic_error("no such component at '" + path + "'");
        }
        return *object->GetComponent<T>();
    }

    GameManager* manager = nullptr;
};

}  // namespace tarnwick::testing
