// The real game drawn frame by frame into a kept frame redrawn only where it changed, beside a
// renderer that redraws every frame whole: a bot plays the first days (cards, suggestions,
// results, the chart's animation, the next-day summary) and after every other frame both pictures
// must be the same to the byte.

#include "GameDriver.h"
#include "platform/device/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiSystem.h"
#include "shell/AutoplayBot.h"
#include "simulation/GameSession.h"
#include "support/PixelDifference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace tarnwick {
namespace {

class PartialRedrawGameTest : public testing::GameDriver {};

TEST_F(PartialRedrawGameTest, ThreeDaysOfTheGameLookTheSameRedrawnInParts) {
    WriteProfile(TutorialDoneProfile());
    BootIntoMainScene();
    engine::GameObject& object = scenes().CreateGameObject("Autoplay");
    auto& bot = object.AddComponent<AutoplayBot>();
    bot.seed = 5;
    bot.games = 1000;
    bot.chronicle = [](const std::string&) {};

    auto whole =
        engine::Renderer::CreateOffscreen(engine::Screen::width(), engine::Screen::height());
    auto kept =
        engine::Renderer::CreateOffscreen(engine::Screen::width(), engine::Screen::height());
    kept->SetPartialRedraw(true);
    const engine::PixelArea screen =
        engine::PixelArea::Whole(engine::Screen::width(), engine::Screen::height());
    int wholeFrames = 0;
    int partFrames = 0;
    int unchangedFrames = 0;
    std::string firstDifference;
    const bool reachedDayFour = RunUntil(
        [&] {
            if (app->framesRun() % 2 == 0) {
                whole->DrawFrame(engine::UiSystem::BuildDrawLists(), app->backgroundColor);
                kept->DrawFrame(engine::UiSystem::BuildDrawLists(), app->backgroundColor);
                const engine::PixelArea& area = kept->lastRedrawnArea();
                ++(area.empty() ? unchangedFrames : area == screen ? wholeFrames : partFrames);
                if (firstDifference.empty()) {
                    const std::string difference =
                        testing::FirstPixelDifference(*whole->ReadPixels(), *kept->ReadPixels());
                    if (!difference.empty()) {
                        firstDifference =
                            "frame " + std::to_string(app->framesRun()) + ": " + difference;
                    }
                }
            }
            return !firstDifference.empty() || (Player().gameSession && Session().day >= 4);
        },
        12000);
    EXPECT_EQ(firstDifference, "");
    EXPECT_TRUE(reachedDayFour) << "the bot did not reach day 4";
    // Entrances and fades change the whole screen; the chart, the counters and the buttons'
    // presses only a part of it.
    EXPECT_GT(partFrames, wholeFrames / 4) << partFrames << " frames in part, " << wholeFrames
                                           << " whole, " << unchangedFrames << " unchanged";
}

}  // namespace
}  // namespace tarnwick
