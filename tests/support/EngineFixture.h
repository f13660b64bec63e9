#pragma once

#include "platform/app/Application.h"
#include "platform/core/CaughtExceptions.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarnwick::testing {

// A headless application in virtual time for each test, with the record of caught exceptions
// cleared before and checked by the test where it matters.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::CaughtExceptions::Clear();
        engine::ApplicationOptions options;
        options.headless = true;
        app = std::make_unique<engine::Application>(options);
    }
    void TearDown() override { app.reset(); }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            app->RunOneFrame();
        }
    }
    engine::SceneManager& scenes() { return app->sceneManager(); }

    std::unique_ptr<engine::Application> app;
};

}  // namespace tarnwick::testing
