// Leaving the level: next, restart and home through the progress-bar loader, the immediate load after the
// last level, and the complete panel's second button set.
#include "campaign/game_complete_script.h"
#include "level_run.h"

using namespace gb;
using test::LevelRun;

// Only Next raises the stored level, here from 5 to 6. Restart and Home leave it at 5, so the
// scene they lead to picks up the same level again.
TEST(LevelLeaving, EachButtonLoadsItsSceneBehindTheBarAfterTheLoadersWaits) {
    struct Case {
        const char* button;  // a button on the complete panel
        const char* scene;
        int level;      // the level played
        int nextLevel;  // "C_Level" afterwards
    };
    for (Case c : {Case{"NextButton", "VehicleSelection", 5, 6}, Case{"RestartButton", "Levels", 5, 5},
                   Case{"HomeButton", "VehicleSelection", 5, 5}}) {
        LevelRun run(c.level);
        // With neither manager holding an advert, the tap opens nothing full-screen and the steps
        // below time the loader alone.
        run.ads("interstitial=none rewarded=none", "interstitial=none rewarded=none");
        run.step(3.05);
        run.gp().ShowGameComplete();
        // The complete panel opens 2 s after ShowGameComplete, and its buttons can be tapped from
        // then on.
        run.step(2.02);
        run.game.setTimeScale(0);  // a paused game is set going again by the button
        ASSERT_TRUE(run.button(c.button).click()) << c.button;
        EXPECT_EQ(run.game.time().timeScale, 1.f) << c.button;
        EXPECT_EQ(run.pref("C_Level"), c.nextLevel) << c.button;
        EXPECT_TRUE(run.active("Loading")) << c.button;
        EXPECT_EQ(run.gp().targetScene(), c.scene) << c.button;
        // 1.85 s is still inside the 1.9 s wait. The next 0.1 s brings the total to 1.95 s, so the
        // load is about 0.05 s old when the fill is read, worth about 0.025 at half a fill per
        // second.
        run.step(1.85);
        EXPECT_EQ(run.gp().loadHandle(), nullptr) << c.button << ": the load begins 1.9 s after the tap";
        run.step(0.1);
        ASSERT_NE(run.gp().loadHandle(), nullptr) << c.button;
        const float fillAtStart = run.obj("loadingBar").get<Image>()->fillAmount;
        EXPECT_LT(fillAtStart, 0.05f) << c.button;
        ASSERT_TRUE(run.button(c.button).click()) << "a second tap starts no second load";
        // The reference goes null when the old scene's objects are destroyed, which marks the end
        // of the load. The scene name could not serve for Restart, because it is "Levels" before
        // and after.
        ObjectRef loading = run.obj("Loading").ref();
        const double took = run.stepUntil([&] { return !loading.get(); }, 5.0);
        EXPECT_LT(took, 5.0) << c.button;
        EXPECT_EQ(run.game.sceneName(), c.scene) << c.button;
    }
}

TEST(LevelLeaving, TheBarAdvancesAtHalfAFillPerSecondAndNeverOvershoots) {
    LevelRun run(2);
    run.gp().HomeClicked();
    // Just past the loader's 1.9 s wait, so the bar is followed from almost the start of the load.
    run.step(1.92);
    Handle<Image> bar = run.obj("loadingBar").get<Image>();
    Handle<GamePlayScript> gp = &run.gp();
    ASSERT_NE(gp->loadHandle(), nullptr);
    float last = bar->fillAmount;
    int frames = 0;
    // Both handles empty once the scene is replaced, and that ends the loop. The bar and the load
    // handle are read before the frame is stepped, because that frame may destroy them.
    while (bar && gp) {
        const float now = bar->fillAmount;
        EXPECT_LE(now - last, 0.5f * test::kFrame + 1e-5f);
        // The fill may run at most 0.2 ahead of the real progress: at progress 0.3 the bar may
        // show up to 0.5.
        EXPECT_LE(now, gp->loadHandle()->progress + 0.2f + 1e-5f);
        last = now;
        run.game.frame(test::kFrame);
        // 600 frames are 10 s of game, so a load that never ends fails the test instead of hanging
        // it.
        ASSERT_LT(++frames, 600);
    }
}

TEST(LevelLeaving, NextAfterTheLastLevelLeavesAtOnce) {
    LevelRun run(20);
    run.gp().NextClicked();
    EXPECT_EQ(run.pref("C_Level"), 21);
    // A single frame is enough here, as there is no bar and no 1.9 s wait in the way.
    run.game.frame(test::kFrame);
    EXPECT_EQ(run.game.sceneName(), "VehicleSelection");

    // The other side of the boundary. The scene name alone proves little, since "Levels" is simply
    // the scene still running during the wait; the active "Loading" object shows that the bar was
    // used.
    LevelRun before(19);
    before.gp().NextClicked();
    EXPECT_EQ(before.pref("C_Level"), 20);
    before.game.frame(test::kFrame);
    EXPECT_EQ(before.game.sceneName(), "Levels") << "level 20 is still to come: behind the bar";
    EXPECT_TRUE(before.active("Loading"));
}

TEST(LevelLeaving, EachWayOutShowsAnInterstitialFromTheMediationManagerElseTheAdNetwork) {
    struct Case {
        void (GamePlayScript::*op)();
        const char* what;
    };
    const Case ops[] = {{&GamePlayScript::NextClicked, "next"},
                        {&GamePlayScript::RestartGame, "restart"},
                        {&GamePlayScript::HomeClicked, "home"}};
    for (const Case& c : ops)
        for (bool mediationReady : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (mediationReady ? ", mediation ready" : ", network only"));
            LevelRun run(5);
            // The first argument sets the ad network and the second the mediation manager. The
            // network is ready in both rounds, so the mediation round proves which one is
            // preferred and not just which one is available.
            run.ads("interstitial=ready rewarded=none",
                    mediationReady ? "interstitial=ready rewarded=none" : "interstitial=none rewarded=none");
            (run.gp().*c.op)();
            const AdFullScreenView up = adDisplay(run.game)->fullScreen();
            EXPECT_EQ(up.kind, AdFullScreenView::Kind::Interstitial);
            EXPECT_EQ(up.network, mediationReady ? "mediation" : "network");
        }
}

TEST(LevelLeaving, RestartPlaysTheSameLevelWithFreshFlags) {
    LevelRun run(8);
    run.ads("interstitial=none rewarded=ready", "interstitial=none rewarded=none");
    run.gp().ShowGameComplete();
    run.step(2.02);
    // Closing the rewarded video early leaves doublecashstatus set, which gives the restart a
    // stale flag to clear.
    run.button("doubleCashbtn").click();
    run.closeAdvert();
    ASSERT_TRUE(run.shared().doublecashstatus);
    ObjectRef loading = run.obj("Loading").ref();
    run.gp().RestartGame();
    run.stepUntil([&] { return !loading.get(); }, 5.0);
    // One more frame after the old scene has gone lets the new scene's Start methods run; they
    // write the caption and clear the flags.
    run.game.frame(test::kFrame);
    EXPECT_EQ(run.game.sceneName(), "Levels");
    EXPECT_EQ(run.text("levelText"), "Level 8");
    EXPECT_FALSE(run.shared().doublecashstatus);
    EXPECT_FALSE(run.shared().resetcar);
}

TEST(LevelLeaving, TheFailPanelsLeaveThroughTheSameLoader) {
    for (const char* button :
         {"FailRestartButton", "FailHomeButton", "StuntRestartButton", "StuntHomeButton",
          "RobotRestartButton", "RobotHomeButton", "PauseRestartButton", "PauseHomeButton"}) {
        LevelRun run(3);
        // The panel is switched on directly instead of through its fail or pause sequence. This
        // relies on each button sitting two levels below its panel, so a change to that nesting
        // breaks the test.
        Object& b = run.obj(button);
        Object* panel = b.parent()->parent();
        panel->setActive(true);
        ASSERT_TRUE(run.button(button).click()) << button;
        EXPECT_TRUE(run.active("Loading")) << button;
        EXPECT_EQ(run.gp().targetScene(),
                  std::string(button).find("Restart") != std::string::npos ? "Levels" : "VehicleSelection")
            << button;
    }
}

// These handlers keep their own limit: Next after level 9 goes on to level 10, while after level
// 10 it stores 11 and goes to the main menu. GamePlayScript's Next has its limit at level 20.
TEST(LevelLeaving, TheSecondButtonSetLoadsAtOnceAndEndsAfterLevelTen) {
    struct Case {
        void (GameCompleteScript::*op)();
        int level;
        const char* scene;
        int stored;
    };
    for (Case c : {Case{&GameCompleteScript::NextClicked, 4, "Levels", 5},
                   Case{&GameCompleteScript::NextClicked, 9, "Levels", 10},
                   Case{&GameCompleteScript::NextClicked, 10, "MainMenu", 11},
                   Case{&GameCompleteScript::RestartClicked, 6, "Levels", 6},
                   Case{&GameCompleteScript::HomeClicked, 6, "MainMenu", 6}}) {
        LevelRun run(c.level);
        // Each handler has to set a stopped clock going again, since the time scale is expected to
        // be 1 in the scene that follows.
        run.game.setTimeScale(0);
        (run.game.findAny("CompleteDialog")->get<GameCompleteScript>()->*c.op)();
        run.game.frame(test::kFrame);
        EXPECT_EQ(run.game.sceneName(), c.scene) << c.level;
        EXPECT_EQ(run.pref("C_Level"), c.stored) << c.level;
        EXPECT_EQ(run.game.time().timeScale, 1.f) << c.level;
        // Only the level scene has this caption. It must already show the stored number after one
        // frame, so the level has to be written before the load.
        if (std::string(c.scene) == "Levels") {
            EXPECT_EQ(run.text("levelText"), "Level " + std::to_string(c.stored));
        }
    }
}
