// The HUD and the chart as authored in the main scene, on the game's own data: the Init scene
// boots a fresh profile in a temporary data folder, a game is played forward by the session's
// own daily rules, and the main scene shows it at 16:9, 4:3 and 21:9. On days 1, 10, 12 and 30
// the panels and dots on the chart keep clear of each other and inside the chart's frame, and
// the dotted forecast runs out of beds when the unattended game itself would. Screenshots go to
// the build's screenshots folder.

#include "content/AdvisorXmlModel.h"
#include "content/SuggestionOptionXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlModelManager.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/device/DataFolder.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ValueText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/LocalPlayer.h"
#include "screens/ChartChoiceMarker.h"
#include "screens/ChartChoiceTooltip.h"
#include "screens/ChartManager.h"
#include "screens/Hud.h"
#include "screens/UIBlinkText.h"
#include "screens/VaccineBar.h"
#include "services/AudioManager.h"
#include "services/LocalizationManager.h"
#include "shell/ComponentRegistration.h"
#include "shell/GameManager.h"
#include "simulation/FutureProjector.h"
#include "simulation/GameSession.h"
#include "simulation/GameSessionData.h"
#include "simulation/IGamePhase.h"
#include "support/TestDataFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

// Scene lookups take the full path of object names from the root. Child paths are appended through
// std::string, since a const char* and a literal cannot be added.
constexpr const char* CHART_AREA = "MainSceneRoot/UIMainCanvas/Chart/ChartBounds/ChartArea";

// The name ends up both in the test's name and in the screenshot's file name, so it has to be
// unique in its list and use only characters that googletest accepts in a test name.
struct ScreenCase {
    const char* name;
    int width;
    int height;
};

// googletest prints the parameter through this operator, so a failing case reads as "4x3" and not
// as a dump of bytes.
std::ostream& operator<<(std::ostream& out, const ScreenCase& c) {
    return out << c.name;
}

// Each test gets a freshly booted application at one window size. The session it plays belongs to
// the GameManager's local player, so it outlives the change from the Init scene to the Main scene,
// and a test can go on changing it through the reference it was given.
class MainScreenTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    // The order matters: the application exists before its scene manager is used, the component
    // types are registered and the data root is set before the first scene loads, and one frame
    // runs before a test asks for GameManager's instance.
    void SetUp() override {
        engine::ApplicationOptions options;
        options.headless = true;
        options.window.width = GetParam().width;
        options.window.height = GetParam().height;
        app = std::make_unique<engine::Application>(options);
        RegisterAllComponents(engine::ComponentRegistry::Instance());
        engine::Resources::SetRoot(TARNWICK_GAME_DATA);
        app->sceneManager().LoadScene("Init");
        // Switched off before the first frame runs, so that the tests alone decide which scene
        // comes next; each loads Main itself once its session is ready.
        app->sceneManager().FindGameObject("ScenesFlowManager")->SetActive(false);
        RunFrames(1);
    }
    // The application goes here, while the data folder member still stands, so that nothing it
    // does on the way out finds its folder gone.
    void TearDown() override { app.reset(); }

    // Frames are stepped by hand and in line, so nothing moves on between two checks unless a test
    // asks for it. The tests count 180 frames as three seconds.
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            app->RunOneFrame();
        }
    }

    // A game on day 24 whose choices rose the capacity and slowed the growth on day 14.
    GameSession& PlayForward() {
        // Needs the booted Init scene, because the player hangs off GameManager. The new session
        // replaces the one the player held, so a reference from an earlier call is dead
        // afterwards.
        LocalPlayer& player = *GameManager::instance()->localPlayer;
        player.playerSettings.showTutorial = false;
        player.gameSession = std::make_unique<GameSession>();
        GameSession& session = *player.gameSession;
        session.Initialize(player.playerSettings.showTutorial);
        // Runs for days 1 to 23, so 23 nights pass and the session stands on the morning of day
        // 24, the figure the HUD test expects.
        for (int day = 1; day < 24; ++day) {
            // The measures are set before the day's update, so the night of day 14 is already
            // reckoned with the growth of -6 and the 400 extra beds.
            if (day == 14) {
                session.growthRate = -6;
                session.capacity += 400;
            }
            // The values are updated first and the day is turned second. Every helper here that
            // plays a game keeps this order, so their days can be compared.
            session.UpdateNextDayValues();
            session.NextDay();
        }
        // Overwrites what the simulation arrived at with fixed figures, so that the tests can
        // compare the HUD with literals such as "75" and "48%", and the vaccine bar starts from
        // 45.
        session.money = 75;
        session.publicOpinion = 48;
        session.vaccineDevelopment = 45;
        return session;
    }

    // A game on `lastDay` played by a player who lets the first two weeks run, adds 400 beds on
    // day 10 and from day 14 takes two points off the growth every day.
    GameSession& PlayWithMeasuresTo(std::int32_t lastDay) {
        // With lastDay 1 the loop below does not run and the result is a fresh game. As with
        // PlayForward, the player's former session is destroyed by the assignment.
        LocalPlayer& player = *GameManager::instance()->localPlayer;
        player.playerSettings.showTutorial = false;
        player.gameSession = std::make_unique<GameSession>();
        GameSession& session = *player.gameSession;
        session.Initialize(player.playerSettings.showTutorial);
        for (std::int32_t day = 1; day < lastDay; ++day) {
            // The cut comes before the update, so it counts for the same night. Up to day 30 it is
            // made on days 14 to 29, which is 16 times, or 32 points in all besides what the rules
            // themselves change.
            if (day >= 14) {
                session.growthRate -= 2;
            }
            // The beds are added while day 10 is being played. A game asked for up to day 10 ends
            // its loop at day 9 and does not have them yet; one up to day 12 does.
            if (day == 10) {
                session.capacity += 400;
            }
            session.UpdateNextDayValues();
            session.NextDay();
        }
        // Gives the vaccine bar a figure that differs from day to day, whatever the played days
        // made of it.
        session.vaccineDevelopment = lastDay;
        return session;
    }

    // Needs the Main scene loaded and a frame run, so that both instances exist. It can be called
    // again after the session was swapped, which redraws the same scene for another day. The two
    // frames let the change work through before anything is measured.
    void ShowTheDay() {
        Hud::instance()->Setup();
        ChartManager::instance()->FirstDraw();
        RunFrames(2);
    }

    // Throws with the path in its message, so a renamed object in the scene fails the test by name
    // instead of ending the run on a null reference.
    engine::GameObject& Object(const std::string& path) {
        engine::GameObject* object = app->sceneManager().FindGameObject(path);
        if (object == nullptr) {
            throw std::logic_error("no object at " + path);
        }
        return *object;
    }

    // The world rectangle (left, bottom, right, top) of the object at `path`.
    std::array<float, 4> BoundsOf(const std::string& path) {
        const auto* rect = dynamic_cast<const engine::RectTransform*>(&Object(path).transform());
        const auto corners = rect->WorldCorners();
        // The box starts as the single point of the first corner and grows over the others, so the
        // result does not depend on the order of the corners, and a turned rectangle gets its
        // upright enclosing box.
        std::array<float, 4> box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const auto& corner : corners) {
            box = {std::min(box[0], corner.x), std::min(box[1], corner.y),
                   std::max(box[2], corner.x), std::max(box[3], corner.y)};
        }
        return box;
    }

    // Reads the string the component holds, not what is drawn. The object and its Text component
    // have to exist.
    std::string TextAt(const std::string& path) {
        return app->sceneManager().FindGameObject(path)->GetComponent<engine::Text>()->text();
    }

    // The file is named by what it shows and the screen, for example main_hud_16x9.png. The test's
    // name is not part of it, so two tests using the same word would write to the same file.
    std::filesystem::path Screenshot(const std::string& what) {
        std::filesystem::path file = std::filesystem::path(TARNWICK_SCREENSHOT_DIR) /
                                     ("main_" + what + "_" + GetParam().name + ".png");
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(app->SaveScreenshot(file));
        return file;
    }

    // Declared before the application so that it is constructed first and destroyed last.
    testing::TestDataFolder dataFolder{"tarnwick-hud"};
    std::unique_ptr<engine::Application> app;
};

// The session is played before Main loads, so the scene finds a running game from its first frame.
// Figures that PlayForward fixes are compared with literals, those the rules produced with the
// session itself.
TEST_P(MainScreenTest, ShowsTheGameInTheHudAndTheChart) {
    const GameSession& session = PlayForward();
    app->sceneManager().LoadScene("Main");
    RunFrames(1);
    // Asserted and not just expected, because the next lines call through both pointers.
    ASSERT_NE(Hud::instance(), nullptr);
    ASSERT_NE(ChartManager::instance(), nullptr);
    Hud::instance()->Setup();
    ChartManager::instance()->FirstDraw();
    RunFrames(2);
    EXPECT_TRUE(app->caughtExceptions().empty());

    const std::string bar = "MainSceneRoot/UIMainCanvas/Hud/TopBar/";
    EXPECT_EQ(TextAt(bar + "DayPanel/Value"), "24");
    EXPECT_EQ(TextAt(bar + "MoneyPanel/Value"), "75");
    EXPECT_EQ(TextAt(bar + "PublicOpinionPanel/Value"), "48%");
    EXPECT_EQ(TextAt(bar + "CapacityPanel/Value"), std::to_string(session.capacity));
    EXPECT_EQ(TextAt(std::string(CHART_AREA) + "/GrowthPanel/Scale/Box/Value"),
              std::to_string(session.growthRate) + "%");
    EXPECT_TRUE(
        app->sceneManager().FindGameObject(std::string(CHART_AREA) + "/FinalDot")->activeSelf());

    // Samples every 16th pixel in both directions, which at 1920 by 1080 is 120 columns by 68
    // rows. That is plenty to tell a drawn screen from an empty one.
    const auto frame = app->CaptureFrame();
    std::set<std::uint32_t> colours;
    for (int y = 0; y < frame->height(); y += 16) {
        for (int x = 0; x < frame->width(); x += 16) {
            const auto pixel = frame->PixelAt(x, y);
            // Packs red, green and blue into one number so that the set counts distinct colours;
            // alpha plays no part.
            colours.insert(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
        }
    }
    // A frame that was merely cleared would give a single colour.
    EXPECT_GT(colours.size(), 8u);
    Screenshot("hud");

    // Forty frames in, the animation must still be under way, so the picture catches the chart
    // half drawn.
    ChartManager::instance()->RestartCurrentDayChartAnimation(true);
    RunFrames(40);
    EXPECT_TRUE(ChartManager::instance()->animating);
    Screenshot("chart_animating");
}

// Boxes are left, bottom, right, top. The comparisons are strict, so boxes that only share an edge
// do not overlap: {0, 0, 10, 10} and {10, 0, 20, 10} give false, because 10 < 10 fails.
bool Overlap(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// Edges count as inside here, so a box passes even when it lies flush against the frame.
bool Inside(const std::array<float, 4>& inner, const std::array<float, 4>& outer) {
    return inner[0] >= outer[0] && inner[1] >= outer[1] && inner[2] <= outer[2] &&
           inner[3] <= outer[3];
}

// The first day whose count passes the capacity: played on with no choices by the session's
// rules, or by the chart's forecast (whose point for day d stands where day d + 1's count goes).
// 0 when the beds last to the end.
std::int32_t DayTheBedsRunOut(const GameSession& session) {
    // Plays on in a session of its own, so the one passed in keeps its day and values for the
    // checks that follow. Only the five fields below are carried over.
    GameSession game;
    game.maxDays = session.maxDays;
    game.day = session.day;
    game.patients = session.patients;
    game.growthRate = session.growthRate;
    game.capacity = session.capacity;
    while (game.day < game.maxDays) {
        game.UpdateNextDayValues();
        game.NextDay();
        // Checked after the day has turned, so the earliest answer is the day after the starting
        // one. A count equal to the capacity still fits.
        if (game.GetCurrentPatients() > game.capacity) {
            return game.day;
        }
    }
    return 0;
}

// Mirrors DayTheBedsRunOut with the projector's figures and without changing the game. If the game
// is on day 10 and the point for day 12 is the first above the capacity, the answer is 13. The
// points run from game.day to maxDays - 1, so both functions can answer the same range of days.
// Needs the projector of the loaded Main scene.
std::int32_t DayTheForecastRunsOut(const GameSession& game) {
    for (std::int32_t day = game.day; day < game.maxDays; ++day) {
        if (FutureProjector::instance()->GetPredictedPatients(day, &game) > game.capacity) {
            return day + 1;
        }
    }
    return 0;
}

// The scene is loaded once and the session swapped beneath it for each day, so this also covers
// redrawing a chart that has already shown another game.
TEST_P(MainScreenTest, PanelsKeepClearAndTheForecastRunsOutWhenTheGameWould) {
    // Gives the scene a session to start on; the loop replaces it.
    PlayWithMeasuresTo(1);
    app->sceneManager().LoadScene("Main");
    RunFrames(1);
    ASSERT_NE(FutureProjector::instance(), nullptr);
    const std::string chart = CHART_AREA;
    const auto frame = BoundsOf("MainSceneRoot/UIMainCanvas/Chart/ChartFrame");
    // Day 1 is untouched, day 10 comes just before the added beds, day 12 has the beds but no cut
    // in growth, and day 30 follows 16 cuts.
    for (const std::int32_t day : {1, 10, 12, 30}) {
        const GameSession& session = PlayWithMeasuresTo(day);
        ShowTheDay();
        EXPECT_TRUE(app->caughtExceptions().empty());

        std::vector<std::string> shown = {chart + "/GrowthPanel/Scale/Box", chart + "/InitialDot",
                                          chart + "/FinalDot"};
        // Only one of these panels is meant to be in use at a time. They are told apart by where
        // they stand and not by an active flag: one that lies wholly inside the frame counts as
        // shown.
        for (const char* panel : {"PatientsOverflow", "PatientsStraight", "PatientsBelowRight",
                                  "PatientsAbove", "PatientsAboveRight"}) {
            const std::string box = chart + "/PatientsPanels/" + panel + "/Scale/Box";
            if (Inside(BoundsOf(box), frame)) {
                shown.push_back(box);
            }
        }
        // Three fixed boxes and one patients panel. Two panels at once, or none, would make the
        // pairwise checks below meaningless.
        ASSERT_EQ(shown.size(), 4u) << "day " << day << ": one patients panel on the chart";
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(Inside(BoundsOf(shown[i]), frame)) << "day " << day << ": " << shown[i];
            // Each pair is tested once. The end dot is third in the list, so leaving it out as the
            // first of a pair drops only its pair with the patients panel; its distance from the
            // growth panel and the start dot is still checked.
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                // The end dot sits under the patients panel's pointer by design.
                if (shown[i] != chart + "/FinalDot") {
                    EXPECT_FALSE(Overlap(BoundsOf(shown[i]), BoundsOf(shown[j])))
                        << "day " << day << ": " << shown[i] << " and " << shown[j];
                }
            }
        }

        const std::int32_t runsOut = DayTheBedsRunOut(session);
        // Without this a 0 from both functions, meaning that the beds last, would pass the
        // comparison below.
        ASSERT_GT(runsOut, 0) << "day " << day << ": an unattended game runs out of beds";
        // The forecast may be up to two days off the played game in either direction.
        EXPECT_NEAR(DayTheForecastRunsOut(session), runsOut, 2) << "day " << day;
        EXPECT_TRUE(ChartManager::instance()->IsGrowthRateInWarningZone()) << "day " << day;
        Screenshot("day" + std::to_string(day));
    }
}

// A pulse could be made by hiding the text or fading it out, and either would leave the player
// unable to read the figure at times. Every frame is checked, so a single dark one fails.
TEST_P(MainScreenTest, EveryWarnedValueStaysReadableOnEveryFrameOfItsPulse) {
    GameSession& session = PlayForward();
    app->sceneManager().LoadScene("Main");
    RunFrames(1);
    session.money = 10;
    session.publicOpinion = 5;
    // Ten free beds, tied to the day's patients so that the warning does not depend on how the
    // played game went.
    session.capacity = session.GetCurrentPatients() + 10;
    ShowTheDay();
    const std::string top = "MainSceneRoot/UIMainCanvas/Hud/TopBar/";
    const std::vector<std::string> warned = {
        top + "MoneyPanel/Value", top + "PublicOpinionPanel/Value", top + "CapacityPanel/Value",
        std::string(CHART_AREA) + "/GrowthPanel/Scale/Box/Value"};
    // Confirms that the capacity and the growth really are in their warning zones, since the loop
    // below would have nothing to observe otherwise.
    ASSERT_TRUE(ChartManager::instance()->IsCapacityInWarningZone());
    ASSERT_TRUE(ChartManager::instance()->IsGrowthRateInWarningZone());
    std::vector<std::set<std::uint32_t>> colours(warned.size());
    // Ninety frames are a second and a half of pulsing.
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames(1);
        for (std::size_t i = 0; i < warned.size(); ++i) {
            const auto& text = *Object(warned[i]).GetComponent<engine::Text>();
            ASSERT_TRUE(text.enabled() && text.gameObject().activeInHierarchy())
                << warned[i] << " frame " << frame;
            ASSERT_FLOAT_EQ(text.color().a, 1.0f) << warned[i] << " frame " << frame;
            ASSERT_FALSE(text.text().empty()) << warned[i];
            const engine::Color c = text.color();
            // Channels run from 0 to 1 and are cut down to whole steps of 255, so differences too
            // small to show do not count as new colours.
            colours[i].insert(static_cast<std::uint32_t>(c.r * 255) << 16 |
                              static_cast<std::uint32_t>(c.g * 255) << 8 |
                              static_cast<std::uint32_t>(c.b * 255));
        }
        if (frame == 30) {
            Screenshot("warnings_pulsing");
        }
    }
    for (std::size_t i = 0; i < warned.size(); ++i) {
        // A plain switch between two colours would give 2 here; more than ten means a gradual
        // change.
        EXPECT_GT(colours[i].size(), 10u) << warned[i] << " pulses through its colours";
    }
}

TEST_P(MainScreenTest, AWarningTicksWhenItStartsAndOnceOnEachDayItLasts) {
    // Clear of every warning from the start (the tick is the day's once a warning has sounded).
    GameSession& session = PlayForward();
    // Set before Main loads, so that no frame of the scene sees money or beds low enough to set
    // off a tick.
    session.money = 500;
    session.capacity = 100000;
    app->sceneManager().LoadScene("Main");
    RunFrames(1);
    ShowTheDay();
    const engine::AudioSource& oneShots = *AudioManager::instance()->oneShotAudioSource;
    // The starting point has to be silence, because the counter below listens to this one source.
    ASSERT_EQ(oneShots.voiceCount(), 0);
    // The times a tick began sounding in `frames` frames.
    const auto ticks = [&](int frames) {
        // Counts the changes from silence to sound and not the frames with sound: silent,
        // sounding, sounding, silent, sounding gives 2. It starts out assuming silence, so a voice
        // left over from an earlier call would be counted again, and ticks that overlap would
        // count as one.
        int started = 0;
        bool sounding = false;
        for (int frame = 0; frame < frames; ++frame) {
            RunFrames(1);
            const bool now = oneShots.voiceCount() > 0;
            started += now && !sounding ? 1 : 0;
            sounding = now;
        }
        return started;
    };
    // No HUD method is called after the change; the frames alone have to notice it.
    session.money = 10;
    EXPECT_EQ(ticks(180), 1) << "three seconds of warning, one tick";
    // Only the day is turned, without the update of the values that a played day has, so the new
    // day is the reason for the second tick.
    session.NextDay();
    EXPECT_EQ(ticks(180), 1) << "the next day still warned: one more tick";
}

TEST_P(MainScreenTest, AChangedValueCountsToItsFigureTintedByWhatItMeansForThePlayer) {
    GameSession& session = PlayForward();
    app->sceneManager().LoadScene("Main");
    RunFrames(1);
    // Clear of every warning, so that only the counters colour the values.
    session.money = 500;
    session.capacity = 100000;
    session.growthRate = -5;
    ShowTheDay();
    const std::string top = "MainSceneRoot/UIMainCanvas/Hud/TopBar/";
    const auto& money = *Object(top + "MoneyPanel/Value").GetComponent<engine::Text>();
    const auto& growth = *Object(std::string(CHART_AREA) + "/GrowthPanel/Scale/Box/Value")
                              .GetComponent<engine::Text>();
    // The growth panel warns all game long here (the nightly growth runs away): its counter
    // tints the colour the warning pulses from.
    const auto& growthPulse = *growth.gameObject().GetComponent<UIBlinkText>();
    // The resting colours are taken before anything changes, so the end of the test can check that
    // each value returned to its own.
    const engine::Color moneyRest = money.color();
    const engine::Color growthRest = growthPulse.ownColor();
    EXPECT_EQ(money.text(), "500") << "the first showing is at once";

    // Less money hurts (coral); a lower growth rate helps (teal).
    session.money = 200;
    // From -5 to -10. Together with the money this shows that the tint follows the meaning and not
    // the direction, as both figures fall.
    session.growthRate = -10;
    // Takes the vaccine from 45 to 65, the two ends used for the bar below.
    session.vaccineDevelopment += 20;
    const VaccineBar& vaccine = *Object(top + "VaccineStrip").GetComponent<VaccineBar>();
    const auto& vaccineLabel = *Object(top + "VaccineStrip/Label").GetComponent<engine::Text>();
    const engine::Color vaccineRest = vaccineLabel.color();
    Hud::instance()->UpdateSuggestionOptions();
    std::set<std::string> figures;
    // Stops at 20 frames, a third of a second, while the values are still on their way; the tints
    // and the half-grown bar can only be seen then. Jumping straight to 200 would leave a single
    // figure in the set.
    for (int frame = 0; frame < 20; ++frame) {
        RunFrames(1);
        figures.insert(money.text());
    }
    EXPECT_GT(figures.size(), 5u) << "the money counts down";
    EXPECT_EQ(money.color(), engine::Color::FromBytes(0xff, 0x5a, 0x5f));
    EXPECT_EQ(growthPulse.ownColor(), engine::Color::FromBytes(0x00, 0x7a, 0x78));
    // The vaccine advances: the bar grows on, its label in the good colour.
    EXPECT_GT(vaccine.ShownPercentage(), 0.45f);
    // Above the old 0.45 and below the new 0.65, so the bar is moving and has not arrived.
    EXPECT_LT(vaccine.ShownPercentage(), 0.65f);
    EXPECT_EQ(vaccineLabel.color(), engine::Color::FromBytes(0x3c, 0xc3, 0xc0));
    Screenshot("hud_counting");
    // Two more seconds, enough for the counters to arrive and the tints to fade.
    RunFrames(120);
    EXPECT_EQ(money.text(), "200");
    EXPECT_EQ(growth.text(), std::to_string(session.growthRate) + "%");
    EXPECT_EQ(money.color(), moneyRest) << "settled to the normal colour";
    EXPECT_EQ(growthPulse.ownColor(), growthRest);
    EXPECT_FLOAT_EQ(vaccine.ShownPercentage(), 0.65f);
    EXPECT_EQ(vaccineLabel.color(), vaccineRest);
}

// Plays whole games on the shipped content by the session's own rules, each day hearing a
// random advisor's suggestion and taking one of its options at random, and keeps the state of
// every day the chart would show: the states of real games, from the first wave to the end.
std::vector<GameSessionData> PlayRealGames(std::uint32_t seed, int games) {
    // The C++ standard fixes the sequence of mt19937, and the picks below use a plain remainder
    // instead of a library distribution, whose results may differ between libraries. The same seed
    // therefore asks for the same picks everywhere.
    std::mt19937 random(seed);
    const auto advisors = XmlModelManager::instance().FindModels<AdvisorXmlModel>();
    std::vector<GameSessionData> states;
    for (int game = 0; game < games; ++game) {
        GameSession session;
        session.Initialize(false);
        session.StartGamePhase(GameSession::INITIAL_PHASE_ID);
        // The limit at day 150 ends a game that is neither won nor lost.
        while (!session.HasPlayerWon() && !session.HasPlayerLose() && session.day < 150) {
            // The phase changes before the state is kept, so a saved day already belongs to its
            // new phase, and before the suggestion is picked.
            if (session.IsCurrentPhaseFinished()) {
                session.GetGamePhase().ChangeGamePhase_Enter();
            }
            // The state is copied into the list within this statement, before the day's choice is
            // made. It therefore holds the choices of earlier days only.
            states.push_back(dynamic_cast<const GameSessionData&>(*session.WriteSaveData()));
            const auto suggestion =
                session.PickNextAvailableSuggestion(advisors[random() % advisors.size()]);
            // With no suggestion, or one without options, the day passes without a choice.
            if (suggestion != nullptr && !suggestion->suggestionOptionsList.empty()) {
                // Only the first two options are ever taken. With a single option the remainder is
                // by 1 and picks index 0.
                const std::size_t shown =
                    std::min<std::size_t>(2, suggestion->suggestionOptionsList.size());
                session.ApplySuggestionOption(*suggestion->suggestionOptionsList[random() % shown]);
            }
            session.UpdateNextDayValues();
            session.NextDay();
        }
        // The day that ended the game, as its game-over chart shows it.
        states.push_back(dynamic_cast<const GameSessionData&>(*session.WriteSaveData()));
    }
    return states;
}

// A real game's past days each carry a marker in the colour of the advisor heard, on the day's
// point of the curve; tapping one tells its day, the suggestion's title, the option taken and a
// tile per effect, inside the chart's frame, and a hover over another tells that one instead.
TEST_P(MainScreenTest, PastDaysCarryMarkersThatTellTheirChoice) {
    const std::vector<GameSessionData> states = PlayRealGames(11, 1);
    ASSERT_GT(states.size(), 12U);
    // One state is kept per day, so index 11 is the morning of day 12, with the choices of days 1
    // to 11 behind it.
    const GameSessionData& state = states[11];
    LocalPlayer& player = *GameManager::instance()->localPlayer;
    player.gameSession = std::make_unique<GameSession>();
    // The game comes back through the save data, so the choices the markers show have also
    // survived being written and read.
    player.gameSession->ReadSaveData(state);
    app->sceneManager().LoadScene("Main");
    RunFrames(1);
    ShowTheDay();
    const GameSession& session = *player.gameSession;
    ASSERT_EQ(session.dayChoices.size(), 11U) << "days 1 to 11";

    engine::GameObject& markers = Object(std::string(CHART_AREA) + "/ChoiceMarkers");
    std::vector<ChartChoiceMarker*> shown;
    for (ChartChoiceMarker* marker : markers.GetComponentsInChildren<ChartChoiceMarker>()) {
        shown.push_back(marker);
    }
    // The loop below pairs markers and choices by index, so the counts must agree first.
    ASSERT_EQ(shown.size(), session.dayChoices.size());
    const ChartManager& chart = *ChartManager::instance();
    const ChartPlot plot = chart.Plot();
    for (std::size_t index = 0; index < shown.size(); ++index) {
        const DayChoice& choice = session.dayChoices[index];
        EXPECT_EQ(shown[index]->choice().day, choice.day);
        const auto advisor =
            XmlModelManager::instance().FindModel<AdvisorXmlModel>(choice.suggestion->advisorId);
        EXPECT_EQ(shown[index]->dot->color(),
                  *engine::ValueText::ParseColor(advisor->accentColor.value()))
            << "day " << choice.day;
        const float units = chart.GetChartUnitsPerPixel();
        // The chart counts its days from 0: the choice of day 5 belongs to chart day 4.
        const std::int32_t chartDay = choice.day - 1;
        const engine::Vector3 local = shown[index]->transform().localPosition();
        EXPECT_FLOAT_EQ(local.x, units * static_cast<float>(plot.GetXForDay(chartDay)));
        // The plot measures y downwards from the top and the marker's position upwards from the
        // bottom, hence the subtraction from HEIGHT before scaling to units.
        EXPECT_FLOAT_EQ(
            local.y, units * static_cast<float>(ChartManager::HEIGHT -
                                                plot.GetYForPatients(plot.GetPatients(chartDay))));
    }

    const std::string tooltip = "MainSceneRoot/UIMainCanvas/Chart/ChoiceTooltip";
    EXPECT_FALSE(Object(tooltip).activeSelf());
    LocalizationManager& localization = *LocalizationManager::instance();
    // Takes its expectations from the marker's own choice, so the same checks serve the tapped and
    // the hovered marker.
    const auto told = [&](const ChartChoiceMarker& marker) {
        const DayChoice& choice = marker.choice();
        EXPECT_TRUE(Object(tooltip).activeSelf());
        std::string day = localization.GetText(ChartChoiceTooltip::DAY_LOCALIZATION_ID).value();
        // The localized text has to contain the three characters %d%; without them replace throws
        // out_of_range.
        day.replace(day.find("%d%"), 3, std::to_string(choice.day));
        EXPECT_EQ(TextAt(tooltip + "/Day"), day);
        EXPECT_EQ(TextAt(tooltip + "/Title"), localization.GetText(choice.suggestion->title));
        EXPECT_EQ(TextAt(tooltip + "/Option"), localization.GetText(choice.Option()->text));
        const SuggestionOptionXmlModel& option = *choice.Option();
        // Only effects that change something get a tile. An option with money -20, vaccine 5 and
        // zeros elsewhere needs 2.
        int effects = 0;
        for (const std::int32_t value :
             {option.moneyModifier, option.capacityModifier, option.publicOpinionModifier,
              option.growthRateModifier, option.vaccineModifier}) {
            effects += value != 0 ? 1 : 0;
        }
        EXPECT_EQ(Object(tooltip + "/Tiles").childCount(), static_cast<std::size_t>(effects));
        EXPECT_TRUE(
            Inside(BoundsOf(tooltip), BoundsOf("MainSceneRoot/UIMainCanvas/Chart/ChartFrame")));
    };
    // Index 4 is the choice of day 5. The frame after the click lets the tooltip fill and place
    // itself before it is read.
    shown[4]->button->Click();
    RunFrames(1);
    told(*shown[4]);
    Screenshot("choice_tooltip");
    shown[4]->button->Click();
    RunFrames(1);
    EXPECT_FALSE(Object(tooltip).activeSelf()) << "a second tap puts it away";

    // Highlighting stands in for the pointer resting on the button. The tooltip was put away just
    // before, so it is the hover alone that opens it.
    shown[9]->button->SetHighlighted(true);
    RunFrames(1);
    told(*shown[9]);
    shown[9]->button->SetHighlighted(false);
    RunFrames(1);
    EXPECT_FALSE(Object(tooltip).activeSelf()) << "gone with the pointer";
    EXPECT_TRUE(app->caughtExceptions().empty());
}

// Adds nothing to the fixture. A suite of its own can be given its own list of screens, here with
// an upright one, without running the other tests on it.
class ChartTagTest : public MainScreenTest {};

// Over every day of real games and at every aspect, the one patients panel on the chart stands
// inside the chart's frame and covers neither the curve's start nor any forecast point that
// shows, nor the curve's earlier days.
TEST_P(ChartTagTest, ThePatientsPanelNeverHidesTheCurveOrTheForecastNorLeavesTheChart) {
    PlayWithMeasuresTo(1);
    app->sceneManager().LoadScene("Main");
    RunFrames(1);
    const std::string chart = CHART_AREA;
    const auto frame = BoundsOf("MainSceneRoot/UIMainCanvas/Chart/ChartFrame");
    ChartManager& manager = *ChartManager::instance();
    LocalPlayer& player = *GameManager::instance()->localPlayer;
    int checked = 0;
    // Every kept day of three games is drawn in the one loaded scene, each from a new session.
    // Seed 7 makes these other games than the marker test's.
    for (const GameSessionData& state : PlayRealGames(7, 3)) {
        player.gameSession = std::make_unique<GameSession>();
        player.gameSession->ReadSaveData(state);
        // No frame runs between this and the measuring, so FirstDraw itself has to put the panel
        // in its place.
        manager.FirstDraw();
        std::vector<std::string> shown;
        for (const char* panel : {"PatientsOverflow", "PatientsStraight", "PatientsBelowRight",
                                  "PatientsAbove", "PatientsAboveRight"}) {
            const std::string box = chart + "/PatientsPanels/" + panel + "/Scale/Box";
            // Touching the frame is enough to be counted here, unlike in the test above. A panel
            // that sticks out halfway is then caught by the Inside check, with its path, instead
            // of going uncounted.
            if (Overlap(BoundsOf(box), frame)) {
                shown.push_back(box);
            }
        }
        ASSERT_EQ(shown.size(), 1U) << "day " << state.day;
        const auto tag = BoundsOf(shown[0]);
        EXPECT_TRUE(Inside(tag, frame)) << "day " << state.day << ": " << shown[0];
        EXPECT_FALSE(Overlap(tag, BoundsOf(chart + "/InitialDot"))) << "day " << state.day;
        const ChartPlot plot = manager.Plot();
        // Turns a chart point, with y counted down from the top, into the manager's local units
        // and then into the world, where the panel's box was measured. A point on the edge counts
        // as covered.
        const auto covers = [&](engine::Vector2 chartPoint) {
            const float units = manager.GetChartUnitsPerPixel();
            const engine::Vector3 world = manager.transform().TransformPoint(
                {units * chartPoint.x, units * (ChartManager::HEIGHT - chartPoint.y), 0.0f});
            return world.x >= tag[0] && world.x <= tag[2] && world.y >= tag[1] && world.y <= tag[3];
        };
        const bool overflow = shown[0].find("PatientsOverflow") != std::string::npos;
        // Starts at -1, the point before the first day, and stops short of the last drawn point,
        // GetDayToDrawTo() - 1, which is the one the panel points at. With 12 to draw to, the days
        // are -1 to 10.
        for (std::int32_t day = -1; day < plot.GetDayToDrawTo() - 1; ++day) {
            EXPECT_FALSE(covers({static_cast<float>(plot.GetXForDay(day)),
                                 static_cast<float>(plot.GetYForPatients(plot.GetPatients(day)))}))
                << "day " << state.day << " hides the curve's day " << day + 1;
        }
        // The forecast begins where the curve ends. With the overflow panel showing, the loop does
        // not run at all.
        for (std::int32_t day = plot.GetDayToDrawTo(); !overflow && day < plot.GetMaxDays();
             ++day) {
            const engine::Vector2 point = plot.GetPredictionPoint(day);
            // A negative y lies above the chart's top edge, where the point does not show and
            // cannot be hidden.
            EXPECT_FALSE(point.y >= 0.0f && covers(point))
                << "day " << state.day << " hides the forecast of day " << day + 1;
        }
        ++checked;
        // The name holds only the day, so the games share these files.
        if (state.day == 20 || state.day == 45) {
            Screenshot("tag_day" + std::to_string(state.day));
        }
    }
    // Guards against games that end after a few days and would leave hardly anything checked.
    EXPECT_GT(checked, 60);
    EXPECT_TRUE(app->caughtExceptions().empty());
}

// The name function turns the parameter into the test's suffix, so a run can be filtered by "16x9"
// and not by an index.
INSTANTIATE_TEST_SUITE_P(Screens, ChartTagTest,
                         ::testing::Values(ScreenCase{"16x9", 1920, 1080},
                                           ScreenCase{"4x3", 1440, 1080},
                                           ScreenCase{"21x9", 2560, 1080},
                                           ScreenCase{"9x16", 1080, 1920}),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) {
                             return std::string(param.param.name);
                         });

// The same wide screens as above without the upright one, since these tests are only run on
// landscape layouts.
INSTANTIATE_TEST_SUITE_P(Screens, MainScreenTest,
                         ::testing::Values(ScreenCase{"16x9", 1920, 1080},
                                           ScreenCase{"4x3", 1440, 1080},
                                           ScreenCase{"21x9", 2560, 1080}),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace tarnwick
