// The renderer check on a real display. CTest runs these under a virtual X display, where OpenGL
// is Mesa drawing on the CPU (tarnwick.RendererCheck.*), each in a process of its own, since a
// window drawn with OpenGL leaves the library in the process; without a display they skip.

#include "platform/render/RendererCheck.h"
#include "platform/render/Window.h"
#include "support/TestDataFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace tarnwick::engine {
namespace {

class RendererCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            ASSERT_EQ(std::getenv("TARNWICK_REQUIRE_DISPLAY"), nullptr) << "no DISPLAY";
            GTEST_SKIP() << "no display";
        }
        ASSERT_EQ(std::getenv("SDL_RENDER_DRIVER"), nullptr) << "a named renderer skips the check";
    }

    std::unique_ptr<Window> OpenWindow() const {
        WindowOptions options;
        options.width = 320;
        options.height = 180;
        options.rendererCheckFolder = folder.path();
        return Window::Open(options);
    }
    void Keep(const std::string& identity, const std::string& answer) const {
        std::ofstream(folder.path() / RendererCheck::FILE_NAME) << identity << "\n"
                                                                << answer << "\n";
    }
    // The kept file's two lines: the identity and the answer.
    std::pair<std::string, std::string> Kept() const {
        std::ifstream file(folder.path() / RendererCheck::FILE_NAME);
        std::pair<std::string, std::string> lines;
        std::getline(file, lines.first);
        std::getline(file, lines.second);
        return lines;
    }

    testing::TestDataFolder folder{"tarnwick-renderer-check"};
};

std::string RendererName(const Window& window) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window.sdlRenderer(), &info);
    return info.name;
}

// Whether an OpenGL library or a Mesa driver is mapped into this process.
bool OpenGlLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        for (const char* library : {"libGL.so", "libGLX", "libEGL", "_dri.so", "libgallium"}) {
            if (line.find(library) != std::string::npos) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(RendererCheckTest, OpenGlOnTheCpuGivesTheSoftwareRendererWithoutLoadingOpenGlHere) {
    const auto window = OpenWindow();
    EXPECT_EQ(RendererName(*window), "software");
    EXPECT_FALSE(OpenGlLoaded()) << "the check ran in this process";
    const auto [identity, answer] = Kept();
    EXPECT_EQ(identity, RendererCheck::DriverIdentity());
    EXPECT_EQ(answer.substr(0, 4), "cpu\t") << answer;
    EXPECT_NE(answer.find("llvmpipe"), std::string::npos) << answer;
}

TEST_F(RendererCheckTest, AKeptAnswerStandsOnlyForTheDisplayAndDriverItWasFoundFor) {
    const struct {
        std::string identity;
        std::string expectedRenderer;
    } cases[] = {
        {RendererCheck::DriverIdentity() + ";another driver", "software"},
        {RendererCheck::DriverIdentity(), "opengl"},
    };
    for (const auto& kept : cases) {
        Keep(kept.identity, "gpu\topengl");
        const auto window = OpenWindow();
        EXPECT_EQ(RendererName(*window), kept.expectedRenderer) << kept.identity;
        if (kept.expectedRenderer == "software") {
            EXPECT_EQ(Kept().first, RendererCheck::DriverIdentity()) << "checked anew and kept";
            EXPECT_EQ(Kept().second.substr(0, 4), "cpu\t");
        }
    }
}

}  // namespace
}  // namespace tarnwick::engine
