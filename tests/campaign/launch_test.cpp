// Opening a level from the command line, and the run's result as tools read it.
#include "campaign/level_launch.h"
#include "level_run.h"
#include "platform/store/progress_store.h"
#include "tests/support/registered_game.h"

using namespace gb;
using test::LevelRun;

TEST(LevelLaunch, LevelAndVehicleOptionsWriteTheKeysAndOpenTheLevelScene) {
    struct Case {
        int level, vehicle;
        int wantLevel, wantVehicle;  // 0: not written
    };
    // Traced by row: level 25 is brought down to 20, and vehicle 0 leaves its key alone; level -1
    // becomes 1 and vehicle 14 becomes 10. In the last row no level is asked for, so the first
    // scene stays "Boot" and vehicle 4 is not written either.
    for (Case c : {Case{7, 3, 7, 3}, Case{25, 0, 20, 0}, Case{-1, 14, 1, 10}, Case{0, 4, 0, 0}}) {
        Game game;
        LevelLaunchOptions launch;
        launch.level = c.level;
        launch.vehicle = c.vehicle;
        launch.autopilot = true;
        std::string first = "Boot";
        applyLevelOptions(game, launch, AppOptions{}, first);
        EXPECT_EQ(first, c.wantLevel ? "Levels" : "Boot") << c.level;
        EXPECT_EQ(game.store().getInt("C_Level"), c.wantLevel) << c.level;
        EXPECT_EQ(game.store().getInt("SelectedCar"), c.wantVehicle) << c.level;
        EXPECT_TRUE(game.shared<LevelLaunchShared>().autopilot);
    }
}

// The first end fixes outcome and reason, and a later ShowGameOver leaves them alone. Respawncar
// puts the outcome back to Playing, after which a new end can be recorded.
TEST(LevelLaunch, TheRunsResultIsItsFirstEndUntilARevive) {
    LevelRun run(6);
    run.driveCar();
    EXPECT_EQ(run.gp().result().outcome, RunResult::Outcome::Playing);
    run.collide(run.car(), run.tagged("bomb"));
    EXPECT_EQ(run.gp().result().outcome, RunResult::Outcome::Failed);
    EXPECT_EQ(run.gp().result().reason, "the car hit a bomb");
    run.step(2.1);
    run.gp().ShowGameOver();
    EXPECT_EQ(run.gp().result().reason, "the car hit a bomb") << "the first end counts";
    run.gp().Respawncar();
    EXPECT_EQ(run.gp().result().outcome, RunResult::Outcome::Playing);
    run.step(2.0);
    run.gp().ShowGameComplete();
    EXPECT_EQ(run.gp().result().outcome, RunResult::Outcome::Complete);
    // The result's seconds cover the count-in and the time spent crashed, unlike the HUD's clock:
    // about 3.05 s in driveCar, then 2.1 s and 2.0 s, is 7.15 s, within the tolerance.
    EXPECT_NEAR(run.gp().result().seconds, 7.18, 0.05);
}

TEST(LevelLaunch, AHeadlessRunWithNobodyDrivingRunsOutOfTime) {
    test::ensureExitScenes();
    Game game;
    game.store().setInt("C_Level", 2);
    // The limit is 5 seconds of game time in steps of a sixtieth. The autopilot is not switched
    // on, so the robot just stands there until the limit ends the run.
    LevelRunLine r = runLevelHeadless(game, 2, 5, 1.0 / 60);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.line, "level 2 failed: the time ran out after 5.0 s");
}

TEST(LevelLaunch, TheDemoPlaysTheFirstLevelsInARow) {
    test::ensureExitScenes();
    Game game;
    // Only the directory is set. The demo by itself has to choose the level scene and switch the
    // autopilot on.
    LevelLaunchOptions launch;
    launch.demoDir = "/tmp/unused";
    std::string first = "Boot";
    applyLevelOptions(game, launch, AppOptions{}, first);
    EXPECT_EQ(first, "Levels");
    EXPECT_TRUE(game.shared<LevelLaunchShared>().autopilot);
    game.loadScene(first);
    std::vector<int> levels;
    // The cap is 9000 frames, or 150 s of game time. The loop waits for a fourth entry, so a demo
    // that went on to level 4, or back to level 1, would be caught by the comparison below.
    for (int frame = 0; frame < 60 * 150 && levels.size() < 4; ++frame) {
        game.frame(1.0 / 60);
        GamePlayScript* gp = game.findObjectOfType<GamePlayScript>();
        // A level is noted once its run has started, and only when it differs from the last one
        // noted, so the many frames of one run give one entry.
        if (gp && gp->started() && (levels.empty() || levels.back() != gp->runLevel()))
            levels.push_back(gp->runLevel());
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3})) << "and it stays on the last one";
}

// The level launcher is a mode of the program: its run ends with its line and exit code, and the process
// goes on to close the game (a hook that exited would end this test program).
TEST(LevelLaunch, TheLauncherModeEndsTheRunWithItsLineAndCode) {
    // Nobody drives here either, so the run is lost after 3 seconds and the code is 1. The
    // captured output is compared whole: one more printed line would fail the test.
    test::ensureExitScenes();
    std::vector<std::string> words = {"gearbolt",  "--level", "2",      "--headless",
                                      "--seconds", "3",       "--save", ":memory:"};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    testing::internal::CaptureStdout();
    const int rc = test::gameApp().run(static_cast<int>(argv.size()), argv.data());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(out, "level 2 failed: the time ran out after 3.0 s\n");
}

// Unlike applyLevelOptions, which brings a number into range, the parser refuses one outside it.
// "1e1" would be ten and in range, yet it is refused and quoted as typed. A word that starts the
// next option is not taken as the demo's directory.
TEST(LevelLaunch, TheGamesOptionsRefuseWhatTheCampaignDoesNotHave) {
    struct Case {
        std::vector<std::string> words;
        const char* error;  // "" when good
    };
    const Case cases[] = {
        {{"--vehicle", "11"}, "--vehicle wants a vehicle from 1 to 10, got 11"},
        {{"--vehicle", "0"}, "--vehicle wants a vehicle from 1 to 10, got 0"},
        {{"--level", "21"}, "--level wants a level from 1 to 20, got 21"},
        {{"--level", "1e1"}, "--level wants a level from 1 to 20, got 1e1"},
        {{"--level", "20", "--vehicle", "10", "--autopilot"}, ""},
        {{"--demo", "--headless"}, "--demo needs DIR before the next option --headless"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = c.words;
        words.insert(words.begin(), "gearbolt");
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        AppOptions o = test::gameApp().parse(static_cast<int>(argv.size()), argv.data());
        // An empty message marks a row that must parse without errors; the others must give
        // exactly one.
        if (*c.error) {
            ASSERT_EQ(o.errors.size(), 1u) << c.words[0];
            EXPECT_EQ(o.errors[0], c.error);
        } else {
            EXPECT_TRUE(o.errors.empty()) << o.errors[0];
        }
    }
}
