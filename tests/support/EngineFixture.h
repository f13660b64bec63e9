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

    // Starts the test's application again, headless, with a screen of this size.
    void RestartWithScreen(int width, int height) {
        app.reset();
        engine::ApplicationOptions options;
        options.headless = true;
        options.window.width = width;
        options.window.height = height;
        app = std::make_unique<engine::Application>(options);
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            app->RunOneFrame();
        }
    }
    engine::SceneManager& scenes() { return app->sceneManager(); }

    std::unique_ptr<engine::Application> app;
};

}  // namespace tarnwick::testing
