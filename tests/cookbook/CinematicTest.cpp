// The cinematic on its stage: picture scenes replacing each other, pans, fades from a colour,
// speech bubbles and the taps that skip them, the Skip button that ends the whole cinematic as
// if it had played, and the credits roll with its small self-driven helpers. The bus is pumped
// after every frame, as the game manager does.

#include "cookbook/ChangeCreditsContentTransform.h"
#include "cookbook/CinematicMenu.h"
#include "cookbook/CookbookFixture.h"
#include "cookbook/CreditsMenu.h"
#include "cookbook/DisableCanvasOnStart.h"
#include "cookbook/FadeCinematicSceneIngredient.h"
#include "cookbook/PanCurrentCinematicSceneIngredient.h"
#include "cookbook/PlayCinematicCompletedEvent.h"
#include "cookbook/PlayCreditsCompletedEvent.h"
#include "cookbook/ScrollingSea.h"
#include "cookbook/ShowSpeechBubbleIngredient.h"
#include "cookbook/SkipCinematicButton.h"
#include "cookbook/SpeechMenu.h"
#include "foundation/EventMessageHandler.h"
#include "foundation/EventMessageManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

using engine::Vector3;

constexpr float TICK = 0.02f;

class CinematicTest : public testing::CookbookFixture {
protected:
    // The resource root must be set before a recipe shows a picture, since picture templates are
    // named by resource path. The bus is pumped once before the handlers are added, so events
    // still queued at that point do not end up in announced.
    void SetUp() override {
        CookbookFixture::SetUp();
        engine::Resources::SetRoot(TARNWICK_COOKBOOK_TEST_DATA);
        Bus().Update();
        for (const char* name :
             {PlayCinematicCompletedEvent::EVENT_NAME, PlayCreditsCompletedEvent::EVENT_NAME}) {
            // The handler is registered with the fixture as its owner, which is the key TearDown
            // uses to remove it. The lambda also captures the fixture, so it must not outlive the
            // test.
            Bus().AddHandler(name, std::make_shared<Messages::EventMessageHandler>(
                                       this, [this](const Messages::EventMessage& m) {
                                           announced.push_back(m.eventObject);
                                       }));
        }
    }
    // Handlers go first, so nothing sent during the base teardown can reach this fixture. The
    // resource cache is emptied last, once the base fixture has finished.
    void TearDown() override {
        for (const char* name :
             {PlayCinematicCompletedEvent::EVENT_NAME, PlayCreditsCompletedEvent::EVENT_NAME}) {
            Bus().RemoveHandler(name, this);
        }
        CookbookFixture::TearDown();
        engine::Resources::ClearCache();
    }

    // The bus is one instance shared by all tests in the process, so whatever a test registers on
    // it has to be removed again.
    static Messages::EventMessageManager& Bus() {
        return Messages::EventMessageManager::instance();
    }

    // A cinematic stage whose recipe holds `steps`; the speech menu's bubble and background
    // button start switched off, as authored in the game.
    engine::GameObject& Stage(const std::string& steps, const std::string& besides = "") {
        // A step placed directly in the recipe sits at Cinematic/Play/<step>, so "../.." leads it
        // to the Cinematic object. Steps nested deeper, or outside that recipe, use paths from
        // "/Stage" instead. The second argument adds siblings of Cinematic. Call this before the
        // helpers below, because they all read the stage pointer it sets.
        stage = &Build(R"(
          <object name="Stage">
            <object name="Cinematic">
              <CinematicMenu cinematicMenuChef="." cinematicScenesContainer="Pictures"
                             fadeImage="Fade"/>
              <CinematicMenuChef playCinematicRecipe="Play"/>
              <object name="Pictures"/>
              <object name="Fade"><RawImage color="#ffffff00"/></object>
              <object name="Play"><Recipe/>)" +
                       steps + R"(</object>
            </object>
            <object name="Speech">
              <SpeechMenu speechBubble="Bubble" blockingBackgrounButton="Background"/>
              <object name="Background" active="false">
                <Image/><Button onClick="..:SpeechMenu.OnBackgroundButtonTapped"/>
              </object>
              <object name="Bubble" active="false">
                <Image/><SpeechBubble speechText="Line" speechBubble="."/>
                <object name="Line"><Text/></object>
              </object>
            </object>
            <object name="Skip">
              <SkipCinematicButton cinematicMenu="../Cinematic" speechMenus="../Speech"/>
            </object>)" +
                       besides + R"(
          </object>)");
        return *stage;
    }
    CinematicMenu& Menu() const { return Get<CinematicMenu>(*stage, "Cinematic"); }
    engine::GameObject& Pictures() const { return *stage->Find("Cinematic/Pictures"); }
    // Both parts must be on. A false result means that at least one of them is off, not
    // necessarily both.
    bool BubbleShown() const {
        return stage->Find("Speech/Bubble")->activeSelf() &&
               stage->Find("Speech/Background")->activeSelf();
    }
    // Calls the button's handler directly, without going through UI input. The tests follow it
    // with Frame, because the effect of a tap is seen once the bus has been pumped.
    void Tap() { Get<SpeechMenu>(*stage, "Speech").OnBackgroundButtonTapped(); }

    // One frame, then one pump of the bus.
    void Frame() {
        app->RunOneFrame();
        Bus().Update();
    }
    void Ticks(int count) {
        // Frames and fixed ticks do not run in step: a frame may run no tick at all. The loop
        // therefore adds up the ticks that were really run and stops at the first frame that
        // reaches the count.
        for (int ticks = 0; ticks < count;) {
            app->RunOneFrame();
            ticks += app->fixedTicksLastFrame();
            Bus().Update();
        }
    }
    // Frames until the chef's queue is empty; the ticks it took, or -1 past `limit`.
    int TicksUntilPlayed(int limit = 2000) {
        const Chef& chef = *Menu().cinematicMenuChef;
        int ticks = 0;
        // If the queue is already empty the answer is 0 and no frame runs. The limit turns a
        // recipe that never ends into a failed check instead of a hang; the default of 2000 ticks
        // is 40 seconds of game time, longer than any line authored here.
        while (chef.recipesQueue().Count() > 0) {
            if (ticks >= limit) {
                return -1;
            }
            app->RunOneFrame();
            ticks += app->fixedTicksLastFrame();
            Bus().Update();
        }
        return ticks;
    }
    int CinematicEndsAnnounced() const {
        int count = 0;
        for (const auto& event : announced) {
            // The list mixes cinematic and credits events. The cast gives null for the other type,
            // and the pointer comparison leaves out ends announced by a different menu.
            auto completed = std::dynamic_pointer_cast<PlayCinematicCompletedEvent>(event);
            count += completed && completed->cinematicMenu == &Menu() ? 1 : 0;
        }
        return count;
    }

    engine::GameObject* stage = nullptr;
    // Shared ownership keeps the events alive after the bus has delivered them, so tests can
    // inspect them later.
    std::vector<std::shared_ptr<EventObject>> announced;
};

constexpr const char* SHOW_HARBOUR =
    R"(<object name="ShowHarbour"><ShowCinematicSceneIngredient cinematicMenu="../.."
         cinematicSceneTemplate="Cinematic/Harbour"/></object>)";
constexpr const char* SHOW_MARKET =
    R"(<object name="ShowMarket"><ShowCinematicSceneIngredient cinematicMenu="../.."
         cinematicSceneTemplate="Cinematic/Market"/></object>)";
// Holds the recipe for a few ticks, so a test can look at one picture before the next step
// replaces it.
constexpr const char* PAUSE = R"(<object name="Pause"><DelayIngredient delay="0.1"/></object>)";

TEST_F(CinematicTest, EachPictureReplacesTheOneBeforeUntilTheStageIsCleared) {
    Stage(std::string(SHOW_HARBOUR) + PAUSE + SHOW_MARKET + PAUSE +
          R"(<object name="Hide"><HideCurrentCinematicSceneIngredient cinematicMenu="../.."/>
             </object>)");
    Menu().PlayCinematic();
    // The step that shows the picture succeeds at once, so after one tick the harbour is up and
    // the recipe is waiting in the pause.
    Ticks(1);
    ASSERT_EQ(Pictures().children().size(), 1u);
    engine::GameObject* harbour = Pictures().children()[0].get();
    EXPECT_EQ(Menu().GetCurrentScene(), harbour);
    EXPECT_TRUE(harbour->activeSelf());
    EXPECT_EQ(harbour->transform().localPosition(), (Vector3{40, 20, 0}));

    // Once the pause is over, the market is shown in that same tick. It is added behind the
    // harbour, which stays a child of the container, so the indices used here are stable.
    Ticks(testing::TicksToReach(0.1f));
    ASSERT_EQ(Pictures().children().size(), 2u);
    engine::GameObject* market = Pictures().children()[1].get();
    EXPECT_EQ(Menu().GetCurrentScene(), market);
    EXPECT_FALSE(harbour->activeSelf()) << "the earlier picture is switched off, not destroyed";
    EXPECT_TRUE(market->activeSelf());

    // Any count will do here; the check just rules out the -1 of a recipe that did not end.
    EXPECT_GE(TicksUntilPlayed(), 0);
    // Hiding clears the menu's current scene and switches the picture off, but the object stays in
    // the container until the cinematic itself is disabled.
    EXPECT_FALSE(Menu().HasCurrentScene());
    EXPECT_FALSE(market->activeSelf());
    EXPECT_EQ(CinematicEndsAnnounced(), 1);

    Menu().HideCurrentScene();  // nothing to hide: nothing changes
    EXPECT_EQ(Pictures().children().size(), 2u);
    stage->Find("Cinematic")->SetActive(false);
    // The frame lets the removal of the pictures take effect before the container is inspected.
    Frame();
    EXPECT_TRUE(Pictures().children().empty()) << "disabling the cinematic clears its stage";
}

TEST_F(CinematicTest, APanMovesThePictureByItsOffsetAtItsSpeed) {
    Stage(std::string(SHOW_HARBOUR) +
          R"(<object name="Pan"><PanCurrentCinematicSceneIngredient cinematicMenu="../.."
               offset="120,-90,0" speed="50"/></object>)");
    Menu().PlayCinematic();
    Ticks(1);
    // The reference stays usable after the recipe has ended, because the picture is not destroyed
    // at that point.
    engine::Transform& picture = Menu().GetCurrentScene()->transform();
    const Vector3 start{40, 20, 0};
    Ticks(49);
    // 150 units long at 50 per second: after one second, a third of the way.
    const Vector3 partWay = picture.position() - start;
    // A third of the offset 120, -90 is 40, -30. One tick is worth 1 unit of path, or 0.8 along x,
    // which is more than the 0.6 allowed, so the pan cannot lag a whole tick behind.
    EXPECT_NEAR(partWay.x, 40.0f, 0.6f);
    EXPECT_NEAR(partWay.y, -30.0f, 0.6f);

    const int ticks = TicksUntilPlayed();
    // The 50 ticks already run count towards the total: 150 / (50 * 0.02) = 150 ticks, give or
    // take one.
    EXPECT_NEAR(50 + ticks, 150 / (50 * TICK), 1);
    const Vector3 end = picture.position() - start;
    // The margin is far below one tick's movement, so the last step has to land on the target and
    // not overshoot it.
    EXPECT_NEAR(end.x, 120.0f, 1e-3f);
    EXPECT_NEAR(end.y, -90.0f, 1e-3f);
}

TEST_F(CinematicTest, APanWithoutOffsetEndsAtOnce) {
    Stage(std::string(SHOW_HARBOUR) +
          R"(<object name="Pan"><PanCurrentCinematicSceneIngredient cinematicMenu="../.."
               speed="50"/></object>)");
    Menu().PlayCinematic();
    // A zero offset has no length and no direction, so the step must succeed without moving.
    // Showing the picture and ending the pan both fit in the first tick.
    EXPECT_EQ(TicksUntilPlayed(), 1);
}

TEST_F(CinematicTest, AFadeClearsItsColourOverItsDuration) {
    Stage(std::string(SHOW_HARBOUR) +
          R"(<object name="Fade"><FadeCinematicSceneIngredient cinematicMenu="../.."
               fadeDuration="0.5" fadeColor="#1d2b5380"/></object>)");
    // This is the image beside the recipe, at Cinematic/Fade. The step of the same name lies at
    // Cinematic/Play/Fade.
    const auto& fade = Get<engine::RawImage>(*stage, "Cinematic/Fade");
    Menu().PlayCinematic();
    Ticks(1);
    // The authored colour has alpha 0x80, but the fade is expected to start opaque. Its red and
    // blue are kept, while its alpha is replaced by one that runs from 1 down.
    const engine::Color night = engine::Color::FromBytes(0x1d, 0x2b, 0x53, 0xff);
    EXPECT_NEAR(fade.color().r, night.r, 1e-6f);
    EXPECT_NEAR(fade.color().b, night.b, 1e-6f);
    EXPECT_NEAR(fade.color().a, 1.0f - TICK / 0.5f, 1e-5f) << "full colour, less one tick";
    Ticks(12);
    // Thirteen ticks take 13 * 0.02 / 0.5 = 0.52 off the alpha, which leaves 0.48.
    EXPECT_NEAR(fade.color().a, 1.0f - 13 * TICK / 0.5f, 1e-4f);
    EXPECT_NEAR(13 + TicksUntilPlayed(), 0.5f / TICK + 1, 1);
    // One tick removes 0.04, so at most about one tick's worth of colour may be left when the step
    // ends.
    EXPECT_LT(fade.color().a, 0.05f);
}

// One step to be tapped. The markup must name its object "Step", because the test looks it up by
// that name.
struct TapCase {
    const char* name;
    const char* step;
    bool endsOnTap;
};

// Lets the test framework print a case by its name instead of by its raw bytes.
std::ostream& operator<<(std::ostream& out, const TapCase& c) {
    return out << c.name;
}

class CinematicTapTest : public CinematicTest, public ::testing::WithParamInterface<TapCase> {};

// The bubble is shown by a long line beside the step under test, so there is something to tap.
TEST_P(CinematicTapTest, ATapBehindTheBubbleEndsOnlySkippableSteps) {
    // The parallel step runs its children side by side. Backdrop cannot be skipped and lasts 30
    // seconds, so it keeps the recipe going after the tap and the tested step's status can still
    // be read.
    Stage(std::string(SHOW_HARBOUR) + R"(<object name="Together"><ParallelIngredient/>)" +
          GetParam().step +
          R"(<object name="Backdrop"><ShowSpeechBubbleIngredient speechMenu="/Stage/Speech"
               localizationId="Intro_Test" durationTime="30" skippable="false"/></object>
             </object>)");
    Menu().PlayCinematic();
    Ticks(10);
    auto& step = Get<Ingredient>(*stage, "Cinematic/Play/Together/Step");
    // All the cases need at least 10 seconds to end by themselves, and ten ticks are 0.2 seconds.
    // A Success after the tap can thus come from nothing but the tap.
    ASSERT_EQ(step.status(), CookbookStatus::Running);
    // Taken before the tap and later compared exactly, so a skipped pan may not move even in the
    // frame that handles the tap.
    const Vector3 before = Menu().GetCurrentScene()->transform().position();
    Tap();
    Frame();
    EXPECT_EQ(step.status(),
              GetParam().endsOnTap ? CookbookStatus::Success : CookbookStatus::Running);
    // Lines do not move the picture, so the position is checked for the two pan cases alone. A pan
    // that goes on covers 40 * 0.02 = 0.8 units per tick.
    if (dynamic_cast<PanCurrentCinematicSceneIngredient*>(&step) != nullptr) {
        Ticks(5);
        const bool moved = Menu().GetCurrentScene()->transform().position() != before;
        EXPECT_EQ(moved, !GetParam().endsOnTap) << "a skipped pan stays where the tap left it";
    }
}

// The skippable cases leave the attribute out, which also pins down that steps can be skipped by
// default.
INSTANTIATE_TEST_SUITE_P(
    Steps, CinematicTapTest,
    ::testing::Values(
        TapCase{"SkippableLine",
                R"(<object name="Step"><ShowSpeechBubbleIngredient speechMenu="/Stage/Speech"
                     localizationId="Intro_Test" durationTime="20"/></object>)",
                true},
        TapCase{"FixedLine",
                R"(<object name="Step"><ShowSpeechBubbleIngredient speechMenu="/Stage/Speech"
                     localizationId="Intro_Test" durationTime="20" skippable="false"/></object>)",
                false},
        TapCase{"SkippablePan",
                R"(<object name="Step"><PanCurrentCinematicSceneIngredient
                     cinematicMenu="/Stage/Cinematic" offset="0,400,0" speed="40"/></object>)",
                true},
        TapCase{"FixedPan",
                R"(<object name="Step"><PanCurrentCinematicSceneIngredient
                     cinematicMenu="/Stage/Cinematic" offset="0,400,0" speed="40"
                     skippable="false"/></object>)",
                false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(CinematicTest, ALineShowsItsBubbleForItsDurationOrUntilTapped) {
    Stage(R"(<object name="First"><ShowSpeechBubbleIngredient speechMenu="/Stage/Speech"
               localizationId="Intro_Test" durationTime="0.4"/></object>
             <object name="Second"><ShowSpeechBubbleIngredient speechMenu="/Stage/Speech"
               localizationId="Intro_Test" durationTime="30"/></object>)");
    auto& first = Get<ShowSpeechBubbleIngredient>(*stage, "Cinematic/Play/First");
    Menu().PlayCinematic();
    Ticks(1);
    EXPECT_TRUE(BubbleShown());
    // One tick has run already, so this stops one short of the end. If TicksToReach gives 20, then
    // 1 + 18 = 19 ticks have passed and the line is still running; the single tick below completes
    // it.
    Ticks(testing::TicksToReach(0.4f) - 2);
    EXPECT_EQ(first.status(), CookbookStatus::Running);
    Ticks(1);
    EXPECT_EQ(first.status(), CookbookStatus::Success);
    // Both lines share one bubble. The first ends and the second begins in the same tick, so
    // ending a line must not leave the bubble hidden once the next line has shown it.
    EXPECT_TRUE(BubbleShown()) << "the next line's bubble is up";
    Tap();
    Frame();
    // The tap takes the bubble down when the bus is pumped, before the recipe has had a tick in
    // which to see that its step is done.
    EXPECT_FALSE(BubbleShown());
    EXPECT_EQ(TicksUntilPlayed(), 1) << "the recipe goes on at the next fixed tick";
    EXPECT_EQ(CinematicEndsAnnounced(), 1);
}

// A line left behind by an aborted run must not take down a bubble that a later line shows.
TEST_F(CinematicTest, ALineOfAnAbortedRunIgnoresLaterTaps) {
    // Two chefs use the same speech menu: the stage's own with a skippable line, and Other's with
    // a fixed one.
    Stage(R"(<object name="Line"><ShowSpeechBubbleIngredient speechMenu="/Stage/Speech"
               localizationId="Intro_Test" durationTime="30"/></object>)",
          R"(<object name="Other">
               <Chef/>
               <object name="Fixed"><Recipe/>
                 <object name="Line"><ShowSpeechBubbleIngredient speechMenu="/Stage/Speech"
                   localizationId="Intro_Test" durationTime="30" skippable="false"/></object>
               </object>
             </object>)");
    Menu().PlayCinematic();
    Ticks(3);
    // Stopping gives the line no chance to finish: it is left in the middle of its run, and it is
    // the kind of line that a tap would end.
    Menu().cinematicMenuChef->StopCurrentRecipe();
    engine::GameObject& other = *stage->Find("Other");
    Get<Chef>(other).Cook(&Get<Recipe>(other, "Fixed"));
    Ticks(3);
    // Must hold before the tap, or the last check would prove nothing about the old line.
    ASSERT_TRUE(BubbleShown());
    Tap();
    Frame();
    EXPECT_TRUE(BubbleShown());
}

TEST_F(CinematicTest, SkipEndsTheCinematicAsIfItHadPlayed) {
    // The line is fixed and long, so the skip has to work where a tap would not, with the market
    // still to come behind it.
    Stage(std::string(SHOW_HARBOUR) +
          R"(<object name="Line"><ShowSpeechBubbleIngredient speechMenu="/Stage/Speech"
               localizationId="Intro_Test" durationTime="30" skippable="false"/></object>)" +
          SHOW_MARKET);
    auto& skip = Get<SkipCinematicButton>(*stage, "Skip");
    Menu().PlayCinematic();
    Ticks(5);
    ASSERT_TRUE(BubbleShown());
    skip.OnSkipButtonClick();
    Frame();
    // The skip sends the same event as a full playing, and it arrives with the pump in Frame. The
    // button also takes down the bubble that the unfinished line had left up.
    EXPECT_EQ(CinematicEndsAnnounced(), 1);
    EXPECT_FALSE(BubbleShown());
    EXPECT_EQ(Menu().cinematicMenuChef->recipesQueue().Count(), 0);
    Ticks(5);
    // Only the harbour was shown. A recipe that went on would have added the market as a second
    // picture.
    EXPECT_EQ(Pictures().children().size(), 1u) << "the rest of the recipe does not run";
    // With no recipe cooking there is nothing to end, so the count stays at 1.
    skip.OnSkipButtonClick();
    Frame();
    EXPECT_EQ(CinematicEndsAnnounced(), 1) << "a second press announces nothing";

    Menu().PlayCinematic();
    Ticks(2);
    EXPECT_TRUE(BubbleShown()) << "a later playing starts again from the first step";
}

// Reuses the bus handlers and frame helpers of the cinematic tests but does not call Stage. The
// stage pointer is therefore null here, and helpers that read it, such as Menu, must not be used.
class CreditsTest : public CinematicTest {
protected:
    void SetUp() override {
        CinematicTest::SetUp();
        // At speed 100 the panel rises 100 * 0.02 = 2 units per tick from its authored height of
        // -500.
        credits = &Get<CreditsMenu>(Build(R"(
          <object name="Credits">
            <CreditsMenu creditsMenuChef="." scrollingPanel="Panel"/>
            <CreditsMenuChef playCreditsRecipe="Roll"/>
            <object name="Panel"><Transform localPosition="0,-500,0"/></object>
            <object name="Roll"><Recipe/>
              <object name="Up"><ScrollUpIngredient transformToMove="../../Panel" speed="100"/>
              </object>
            </object>
          </object>)"));
    }
    int CreditsEndsAnnounced() const {
        int count = 0;
        for (const auto& event : announced) {
            auto completed = std::dynamic_pointer_cast<PlayCreditsCompletedEvent>(event);
            // Compares with the current credits pointer, so a test that points it at another menu
            // counts that menu's ends.
            count += completed && completed->creditsMenu == credits ? 1 : 0;
        }
        return count;
    }
    Vector3 PanelPosition() const { return credits->scrollingPanel->transform().position(); }

    CreditsMenu* credits = nullptr;
};

TEST_F(CreditsTest, EveryPlayingStartsWhereTheFirstDidAndTheExitAnnouncesTheEnd) {
    credits->PlayCredits();
    Ticks(100);
    // 100 ticks at 2 units each bring the panel from -500 to -300.
    EXPECT_NEAR(PanelPosition().y, -500 + 200, 0.5f);
    // The exit button announces the end but leaves the recipe in the queue. Stopping the roll is
    // left to whoever handles the event, or to the next playing.
    credits->OnExitButtonClick();
    Frame();
    EXPECT_EQ(CreditsEndsAnnounced(), 1);
    EXPECT_EQ(credits->creditsMenuChef->recipesQueue().Count(), 1) << "the exit does not stop it";

    credits->PlayCredits();
    // The panel is put back inside PlayCredits, before any tick, and to the height where the first
    // playing began rather than to the -300 it had reached.
    EXPECT_EQ(PanelPosition(), (Vector3{0, -500, 0}));
    Ticks(1);
    EXPECT_NEAR(PanelPosition().y, -500 + 2, 0.01f) << "the earlier run was aborted";
}

TEST_F(CreditsTest, TheEndOfTheRecipeAnnouncesTheEnd) {
    Build(R"(<object name="Short">
               <CreditsMenu creditsMenuChef="." scrollingPanel="Panel"/>
               <CreditsMenuChef playCreditsRecipe="Roll"/>
               <object name="Panel"/>
               <object name="Roll"><Recipe/>
                 <object name="Wait"><DelayIngredient delay="0.5"/></object>
               </object>
             </object>)");
    // Redirects the fixture from the menu built in SetUp to this one, whose recipe is a plain
    // delay and so ends by itself.
    credits = &Get<CreditsMenu>(*scenes().FindGameObject("Short"));
    credits->PlayCredits();
    // One tick short of the delay, nothing may be announced. The next tick completes the recipe,
    // and the pump after that frame delivers the event.
    Ticks(testing::TicksToReach(0.5f) - 1);
    EXPECT_EQ(CreditsEndsAnnounced(), 0);
    Ticks(1);
    EXPECT_EQ(CreditsEndsAnnounced(), 1);
}

// The path starts at y = -30 in all cases. A case gives its end, the seconds to run and where the
// content should then be.
struct PathCase {
    const char* name;
    Vector3 end;
    float seconds;
    Vector3 expected;
};

std::ostream& operator<<(std::ostream& out, const PathCase& c) {
    return out << c.name;
}

class CreditsContentTest : public testing::CookbookFixture,
                           public ::testing::WithParamInterface<PathCase> {};

TEST_P(CreditsContentTest, TheContentTravelsOneUnitPerSecondAndStopsAtTheEnd) {
    const PathCase& c = GetParam();
    engine::GameObject& root = Build(
        R"(<object name="Roll">
             <object name="Start"><RectTransform localPosition="0,-30,0"/></object>
             <object name="End"><RectTransform localPosition=")" +
        std::to_string(c.end.x) + "," + std::to_string(c.end.y) + R"(,0"/></object>
             <object name="Content">
               <ChangeCreditsContentTransform ContentStartPosition="../Start"
                                              ContentEndPosition="../End"/>
             </object>
           </object>)");
    // One frame to start, then 60 frames per second of travel: 1.5 seconds makes 1 + 90 = 91
    // frames.
    RunFrames(1 + static_cast<int>(c.seconds * 60));
    const Vector3 at = root.Find("Content")->transform().position();
    // The margin of 0.05 is three frames of travel at one unit per second, which absorbs the extra
    // first frame.
    EXPECT_NEAR(at.x, c.expected.x, 0.05f);
    EXPECT_NEAR(at.y, c.expected.y, 0.05f);
}

// PartWay covers 1.5 units, from -30 to -28.5. AtTheEnd has 1 unit to go but runs for 3 seconds,
// so it must stop at -29. NoDistance has its start and end in the same place; a division by that
// zero length would give a position that fails the comparison.
INSTANTIATE_TEST_SUITE_P(Paths, CreditsContentTest,
                         ::testing::Values(PathCase{"PartWay", {0, 30, 0}, 1.5f, {0, -28.5f, 0}},
                                           PathCase{"AtTheEnd", {0, -29, 0}, 3, {0, -29, 0}},
                                           PathCase{"NoDistance", {0, -30, 0}, 0, {0, -30, 0}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

class PresentationHelpersTest : public testing::CookbookFixture {};

TEST_F(PresentationHelpersTest, CanvasesHiddenAtStartComeBackOnTheirTimerOrByAnEvent) {
    // One component hides several canvases, listed as paths separated by semicolons. Manual leaves
    // the timer off and so depends on being called.
    engine::GameObject& root = Build(R"(
      <object name="Root">
        <object name="Timed"><DisableCanvasOnStart canvasList="../A; ../B" useTimer="true"
                                                   timer="0.5"/></object>
        <object name="Manual"><DisableCanvasOnStart canvasList="../C"/></object>
        <object name="A"><Canvas/></object>
        <object name="B"><Canvas/></object>
        <object name="C"><Canvas/></object>
      </object>)");
    auto enabled = [&](const char* name) { return Get<engine::Canvas>(root, name).enabled(); };
    RunFrames(1);
    EXPECT_FALSE(enabled("A"));
    EXPECT_FALSE(enabled("B"));
    EXPECT_FALSE(enabled("C"));
    // The half-second timer is 30 frames at 60 per second. The checks stand on both sides of it:
    // still hidden after 1 + 28 = 29 frames, back after 32.
    RunFrames(28);
    EXPECT_FALSE(enabled("A"));
    RunFrames(3);
    EXPECT_TRUE(enabled("A"));
    EXPECT_TRUE(enabled("B"));
    EXPECT_FALSE(enabled("C")) << "without a timer it waits for an animation event";
    // Calls the animation event's method directly; the argument 1 asks for the canvases to be
    // enabled.
    Get<DisableCanvasOnStart>(root, "Manual").AnimationEventEnableImages(1);
    EXPECT_TRUE(enabled("C"));
}

TEST_F(PresentationHelpersTest, TheSeaSlidesByTimeAndStartsOverWhenEnabled) {
    engine::GameObject& root = Build(R"(
      <object name="Sea"><RawImage uvRect="0.25,0,1,1"/>
        <ScrollingSea seaImage="." speed="0.002"/></object>)");
    auto& image = Get<engine::RawImage>(root);
    RunFrames(30);
    // In this fixture's frames the texture moves by 0.002 each, so 30 frames take it from 0.25 to
    // 0.31.
    EXPECT_NEAR(image.uvRect().x, 0.25f + 30 * 0.002f, 1e-4f);
    root.SetActive(false);
    root.SetActive(true);
    // Switching the object on again restores the authored offset of 0.25 at once, without waiting
    // for a frame.
    EXPECT_FLOAT_EQ(image.uvRect().x, 0.25f);
}

}  // namespace
}  // namespace tarnwick
