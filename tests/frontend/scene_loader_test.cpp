// The progress-bar loader's timeline: 1.5 s + 0.4 s before the load, the bar leading to activation, and
// what happens without a known scene or without a bar.
#include <gtest/gtest.h>

#include "frontend/game_start.h"
#include "frontend/loading_screen.h"
#include "tests/frontend/front_fixture.h"

using namespace gb;

namespace {

void loaderScene(Game& g) {
    Object& screen = g.createObject("Screen");
    screen.setActive(false);
    g.createObject("Bar", &screen).add<Image>().fillAmount = 0;
    screen.add<LoadingScript>();
}
void targetScene(Game& g) {
    g.createObject("Arrived");
}
// The loader and its target, added by each test's fixture.
struct LoaderGame : test::FrontGame {
    LoaderGame() {
        SceneRegistry::add("Test.Loader", loaderScene);
        SceneRegistry::add("Test.Target", targetScene);
    }
};

// Moments in game seconds after the screen started; -1 means the moment never came, which is how
// the tests recognise a load that did not begin or a scene that did not switch.
struct Timeline {
    double begun = -1, allowed = -1, switched = -1;
    float fillBefore = -1;  // the bar's fill in the frame before activation was allowed
    float progressBefore = -1;
};

// Opens a loading screen towards `target` (bar starting at `barStart`, or none) and records its moments,
// in game time after the screen started.
Timeline watch(test::FrontGame& f, const std::string& target, float barStart, bool withBar = true,
               double seconds = 8) {
    // The scene must be open before its script can be configured, and the screen is activated
    // last, because its Start reads these settings.
    f.open("Test.Loader");
    Object* screen = f.obj("Screen");
    LoadingScript* ls = screen->get<LoadingScript>();
    ls->sceneName = target;
    // The switch of scene destroys the bar and the script, so both are held by handles that are
    // tested before use.
    Handle<Image> bar = f.obj("Screen/Bar")->get<Image>();
    bar->fillAmount = barStart;
    if (withBar) ls->loader.loadingBar = bar;
    Handle<LoadingScript> h(ls);
    screen->setActive(true);
    const double t0 = f.game.time().time;  // Starts run before the frame's time advances
    f.frames(1);                           // Start: StartGame
    Timeline t;
    std::shared_ptr<SceneLoad> op;  // kept past the switch
    float fill = barStart, progress = 0;
    // Runs frame by frame until the target scene is current or the time is up, so an unknown scene
    // costs the full `seconds` and leaves `switched` at -1.
    for (double s = 0; s < seconds && t.switched < 0; s += test::FrontGame::kFrame) {
        f.game.frame(test::FrontGame::kFrame);
        const double now = f.game.time().time - t0;
        // The operation appears on the loader after the waits; the first one seen is kept.
        if (!op && h) op = h->loader.sceneLoadingOperation;
        if (op && t.begun < 0) t.begun = now;
        if (op && op->allowSceneActivation && t.allowed < 0) {
            t.allowed = now;
            // `fill` and `progress` are refreshed at the bottom of the loop, so here they still
            // hold the values of the previous frame, the last one in which activation was held
            // back.
            t.fillBefore = fill;
            t.progressBefore = progress;
        }
        if (f.game.sceneName() == "Test.Target") t.switched = now;
        if (bar) fill = bar->fillAmount;
        if (op) progress = op->progress;
    }
    return t;
}

constexpr double kFrame = test::FrontGame::kFrame;

}  // namespace

TEST(SceneLoader, LoadsAfterTheTwoWaitsAndActivatesOnceTheBarPassesTheProgress) {
    LoaderGame f;
    Timeline t = watch(f, "Test.Target", 0);
    EXPECT_GE(t.begun, 1.9 - 1e-6);
    EXPECT_LE(t.begun, 1.9 + 2 * kFrame);
    // The load reaches 0.9 at once; the bar, at 0.5 per second, passes it after about 1.8 s.
    EXPECT_NEAR(t.allowed - t.begun, 1.8, 3 * kFrame);
    EXPECT_FLOAT_EQ(t.progressBefore, 0.9f);
    EXPECT_LE(t.fillBefore, 0.9f) << "held back while the bar was not above the progress";
    EXPECT_GT(t.fillBefore + 0.5f * float(kFrame), 0.9f) << "allowed in the frame it passed";
    ASSERT_GT(t.switched, 0) << "the scene switches once activation is allowed";
    EXPECT_LE(t.switched - t.allowed, 2 * kFrame);
    EXPECT_NE(f.game.findAny("Arrived"), nullptr);
}

TEST(SceneLoader, ABarAlreadyAheadOfTheProgressLetsTheSceneInAsSoonAsItHasLoaded) {
    LoaderGame f;
    Timeline t = watch(f, "Test.Target", 0.5f);
    EXPECT_LE(t.allowed - t.begun, 2 * kFrame) << "allowed on the first frame after the load began";
    ASSERT_GT(t.switched, 0);
    EXPECT_LT(t.switched - t.begun, 0.5) << "it does not wait for the bar to fill";
}

TEST(SceneLoader, AnUnknownSceneLeavesTheScreenOnItsLoadingDisplay) {
    LoaderGame f;
    Timeline t = watch(f, "Nowhere", 0, true, 6);
    EXPECT_LT(t.begun, 0) << "no handle is stored";
    EXPECT_EQ(f.game.sceneName(), "Test.Loader");
    EXPECT_FLOAT_EQ(f.obj("Screen/Bar")->get<Image>()->fillAmount, 0);
    EXPECT_TRUE(f.game.log().contains("Nowhere"));
}

TEST(SceneLoader, AScreenWithoutABarStillArrives) {
    LoaderGame f;
    Timeline t = watch(f, "Test.Target", 0, false);
    ASSERT_GT(t.switched, 0);
    EXPECT_LT(t.switched - t.begun, 0.5);
    EXPECT_TRUE(f.game.log().contains("no loading bar"));
}

TEST(SceneLoader, ASecondStartDoesNotRestartOrDelayTheLoad) {
    LoaderGame f;
    f.open("Test.Loader");
    Object* screen = f.obj("Screen");
    LoadingScript* ls = screen->get<LoadingScript>();
    ls->sceneName = "Test.Target";
    ls->loader.loadingBar = f.obj("Screen/Bar")->get<Image>();
    screen->setActive(true);
    const double t0 = f.game.time().time;
    f.frames(1);
    f.run(1.0);
    ls->StartGame();
    EXPECT_TRUE(ls->loader.startingGame);
    f.run(0.9 + 2 * kFrame);
    ASSERT_TRUE(ls->loader.sceneLoadingOperation) << "still 1.9 s after the first start";
    EXPECT_LE(f.game.time().time - t0, 1.9 + 4 * kFrame);
    auto first = ls->loader.sceneLoadingOperation;
    ls->StartGame();
    f.frames(30);
    EXPECT_EQ(ls->loader.sceneLoadingOperation, first);
}

TEST(SceneLoader, BootLogsTheLoadOnceAndOpensTheGarage) {
    LoaderGame f;
    f.open("Boot");
    GameStartScript* boot = f.the<GameStartScript>();
    ASSERT_NE(boot, nullptr);
    boot->StartGame();  // a second start
    f.run(1.85);
    EXPECT_FALSE(f.game.log().contains("Load Scene"));
    f.run(0.1);
    EXPECT_EQ(f.game.log().count("Load Scene"), 1u);
    EXPECT_TRUE(f.runUntilScene("VehicleSelection", 3.0));
    EXPECT_EQ(f.game.log().count("Load Scene"), 1u);
}
