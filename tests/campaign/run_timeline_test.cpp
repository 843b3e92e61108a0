// The run's timelines as a player sees them: the count-in and pausing it, the complete, game-over,
// robot-fail and vehicle-fail sequences, the revive window, the unlock rule and the robot's conversion.
#include <climits>

#include "campaign/robot_fold.h"
#include "campaign/vehicle_link.h"
#include "core/driven_vehicle.h"
#include "level_run.h"
#include "platform/engine/animator.h"
#include "platform/scene/audio_source.h"
#include "platform/scene/camera.h"

using namespace gb;
using test::LevelRun;

TEST(LevelRun, CountInCaptionsTheLevelAndShowsTheControlsAfterThreeSeconds) {
    LevelRun run(7);
    EXPECT_EQ(run.text("levelText"), "Level 7");
    EXPECT_EQ(run.text("Starttext"), "3");
    EXPECT_FALSE(run.active("Controls"));
    run.step(1.0);
    EXPECT_EQ(run.text("Starttext"), "2");
    run.step(1.0);
    EXPECT_EQ(run.text("Starttext"), "1");
    // 2.95 s in total, just short of the 3 s mark; the next 0.1 s crosses it.
    run.step(0.95);
    EXPECT_FALSE(run.active("Controls"));
    EXPECT_TRUE(run.active("Starttext"));
    run.step(0.1);
    EXPECT_TRUE(run.active("Controls"));
    EXPECT_TRUE(run.active("robotControls"));
    EXPECT_FALSE(run.active("CarControls"));
    EXPECT_FALSE(run.active("levelText"));
    EXPECT_FALSE(run.active("Starttext"));
    EXPECT_TRUE(run.game.log().contains("ADS"));
}

TEST(LevelRun, TheLevelNumberIsClampedToTheCampaign) {
    // 0 tells LevelRun not to write a level itself, so the stored value comes from the map alone.
    // 21 is what Next stores after level 20, and it must still play level 20.
    for (auto [stored, shown] : {std::pair{0, 1}, {-4, 1}, {20, 20}, {21, 20}, {INT_MAX, 20}}) {
        LevelRun run(0, {{"C_Level", stored}});
        EXPECT_EQ(run.text("levelText"), "Level " + std::to_string(shown)) << stored;
        EXPECT_EQ(run.gp().runLevel(), shown) << stored;
    }
    // No level is stored at all here, unlike the stored 0 above; both give level 1.
    LevelRun absent(0);
    EXPECT_EQ(absent.text("levelText"), "Level 1");
}

TEST(LevelRun, PausingStandsTheCountInStillUntilResumed) {
    LevelRun run(2);
    run.ads("interstitial=ready rewarded=none", "interstitial=none rewarded=none");
    run.step(1.0);
    run.gp().pausebuttonclicked();
    EXPECT_TRUE(run.active("PauseDialouge"));
    EXPECT_EQ(run.game.time().timeScale, 0.f);
    EXPECT_TRUE(run.game.modal()) << "the pause shows an interstitial";
    EXPECT_TRUE(run.game.log().contains("Show zandor Ad"));
    run.closeAdvert();
    // These 5 s pass in real time only. The caption must still read "2", as it did after the first
    // second.
    run.step(5.0);
    EXPECT_FALSE(run.active("Controls")) << "no game time passes while paused";
    EXPECT_EQ(run.text("Starttext"), "2");
    run.button("ResumeButton").click();
    EXPECT_FALSE(run.active("PauseDialouge")) << "resume closes the panel";
    EXPECT_EQ(run.game.time().timeScale, 1.f);
    // 1.0 s before the pause and 1.9 s after it make 2.9 s of game time; the following 0.2 s takes
    // it past 3 s.
    run.step(1.9);
    EXPECT_FALSE(run.active("Controls"));
    run.step(0.2);
    EXPECT_TRUE(run.active("Controls")) << "3 s of unpaused time after the start";
}

TEST(LevelRun, EachSequenceOpensItsPanelAfterItsDelay) {
    struct Case {
        const char* what;
        void (GamePlayScript::*op)();
        const char* banner;
        const char* panel;
        double delay;
        bool controlsStay;
    };
    // The robot's panel opens after 1 s and the others after 2 s. Controls stay on after
    // completing and after a robot fail, but go at once on game over and on a vehicle fail.
    for (const Case& c :
         {Case{"complete", &GamePlayScript::ShowGameComplete, "CompleteImg", "CompleteDialog", 2, true},
          Case{"game over", &GamePlayScript::ShowGameOver, "FailedImg", "FailDialog", 2, false},
          Case{"robot fail", &GamePlayScript::RobotGameFail, "FailedImg", "RobotFailPanel", 1, true},
          Case{"vehicle fail", &GamePlayScript::FailetoStunt, "FailedImg", "GameFailStuntPanel", 2, false}}) {
        LevelRun run(3);
        run.step(3.05);
        (run.gp().*c.op)();
        run.game.frame(test::kFrame);
        EXPECT_TRUE(run.active(c.banner)) << c.what;
        EXPECT_EQ(run.active("Controls"), c.controlsStay) << c.what;
        // Counting the single frame above, this stops about 0.08 s before the panel is due. The
        // 0.1 s after it ends about one frame past that moment, where banner and panel must have
        // changed places.
        run.step(c.delay - 0.1);
        EXPECT_TRUE(run.active(c.banner)) << c.what;
        EXPECT_FALSE(run.active(c.panel)) << c.what;
        run.step(0.1);
        EXPECT_FALSE(run.active(c.banner)) << c.what;
        EXPECT_TRUE(run.active(c.panel)) << c.what;
    }
}

TEST(LevelRun, RobotFailFreezesTheRobotAndShowsAnInterstitialASecondLater) {
    LevelRun run(1);
    run.ads("interstitial=ready rewarded=none", "interstitial=none rewarded=none");
    run.step(3.05);
    run.enter(run.robot(), run.tagged("finish"));
    // 0.98 s is just before the 1 s delay, and the next 0.04 s crosses it.
    run.step(0.98);
    EXPECT_FALSE(run.active("RobotFailPanel"));
    run.step(0.04);
    EXPECT_TRUE(run.active("RobotFailPanel"));
    EXPECT_TRUE(vehicle_link::isKinematic(run.robot()));
    // The advert must not open together with the panel; it follows a second later, about 2 s after
    // the contact.
    EXPECT_FALSE(run.game.modal());
    run.step(1.0);
    EXPECT_TRUE(run.game.modal()) << "one interstitial 1 s after the panel";
    run.closeAdvert();
    // Takes the last finish volume in hierarchy order. The 3 s that follow outlast the whole fail
    // sequence of about 2 s, so a repeated fail would have shown its advert by then.
    run.enter(run.robot(), *run.allTagged("finish").back());
    run.step(3.0);
    EXPECT_FALSE(run.game.modal()) << "a second finish volume fails nothing more";
}

TEST(LevelRun, TheReviveButtonTakesTapsForFiveSecondsFromThePanelOpening) {
    LevelRun run(4);
    run.driveCar();
    run.gp().FailetoStunt();
    // The panel opens 2 s after the crash, so about 0.02 s of the five-second window has gone when
    // the checks begin.
    run.step(2.02);
    ASSERT_TRUE(run.active("GameFailStuntPanel"));
    EXPECT_TRUE(vehicle_link::isKinematic(run.car()));
    EXPECT_TRUE(vehicle_link::isKinematic(run.robot()));
    EXPECT_TRUE(run.button("ReviveButton").interactable);
    EXPECT_EQ(run.text("counterText"), "5");
    run.step(4.0);
    EXPECT_EQ(run.text("counterText"), "1");
    EXPECT_TRUE(run.button("ReviveButton").interactable);
    // About 4.92 s into the window, still open. The next 0.1 s takes it to 5.02 s, where the
    // counter shows 0 and the button refuses the tap.
    run.step(0.9);
    EXPECT_TRUE(run.button("ReviveButton").interactable);
    run.step(0.1);
    EXPECT_EQ(run.text("counterText"), "0");
    EXPECT_FALSE(run.button("ReviveButton").interactable);
    EXPECT_FALSE(run.button("ReviveButton").click());
}

TEST(LevelRun, ANewReviveWindowIsNotCutShortByTheCountdownBeforeIt) {
    LevelRun run(4);
    run.driveCar();
    run.gp().FailetoStunt();
    run.step(2.02);
    run.step(2.5);  // revived with 2.5 s of the window left, and crashed again at once
    run.gp().Respawncar();
    EXPECT_FALSE(run.active("GameFailStuntPanel"));
    // The first window opened 2 s after the first crash and would close at 7 s. This second crash
    // comes at about 4.5 s, so its panel opens at about 6.5 s, while the old countdown would still
    // have 0.5 s to run.
    run.gp().FailetoStunt();
    run.step(2.02);
    ASSERT_TRUE(run.active("GameFailStuntPanel"));
    EXPECT_EQ(run.text("counterText"), "5");
    run.step(1.0);  // the first countdown would have ended 0.5 s into this window
    EXPECT_EQ(run.text("counterText"), "4");
    EXPECT_TRUE(run.button("ReviveButton").interactable);
    // About 4.96 s into the second window; the 0.08 s after it passes the 5 s mark. The button
    // therefore has to follow the new countdown to its end.
    run.step(3.94);
    EXPECT_TRUE(run.button("ReviveButton").interactable);
    run.step(0.08);
    EXPECT_EQ(run.text("counterText"), "0");
    EXPECT_FALSE(run.button("ReviveButton").interactable);
}

TEST(LevelRun, CompletingTheHighestUnlockedLevelUnlocksTheNext) {
    struct Case {
        int level;
        int unlocked;  // 0: never written
        int stored;    // "T_Levels" afterwards (0: still absent)
    };
    // Only completing the highest unlocked level moves the limit, and never past 20. A missing
    // value acts as 1, so level 1 unlocks 2. Values that do not match the level played, such as 25
    // or −3, are left as they are, not corrected.
    for (Case c : {Case{4, 4, 5}, Case{3, 4, 4}, Case{20, 20, 20}, Case{1, 0, 2}, Case{19, 19, 20},
                   Case{20, 25, 25}, Case{2, -3, -3}}) {
        std::map<std::string, int> prefs;
        if (c.unlocked != 0) prefs["T_Levels"] = c.unlocked;
        LevelRun run(c.level, prefs);
        // The unlock is stored during this call. No frame is stepped before the checks, so a
        // version that waited for the panel would fail.
        run.gp().ShowGameComplete();
        EXPECT_EQ(run.pref("T_Levels"), c.stored) << c.level << " with " << c.unlocked;
        EXPECT_EQ(run.game.log().contains("NEXT LEVEL"), c.stored != (c.unlocked ? c.unlocked : 0))
            << c.level;
    }
}

TEST(LevelRun, CompletingStopsTheLevelMusicAndPlaysTheCompleteSound) {
    LevelRun run(3);
    run.driveCar();
    AudioSource& music = *run.obj("GameSound").get<AudioSource>();
    AudioSource& complete = *run.obj("completeSound").get<AudioSource>();
    ASSERT_TRUE(music.isPlaying()) << "the level's music plays during the run";
    EXPECT_FALSE(complete.isPlaying());
    // Both sounds must change within the call itself, well before the panel opens.
    run.gp().ShowGameComplete();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(complete.isPlaying());
}

TEST(LevelRun, TheSettingsButtonPausesTheRun) {
    LevelRun run(2);
    run.step(1.0);
    // The handler is called by its name, the way a scene's button binding can reach it, so the
    // name must stay registered with the script.
    ASSERT_TRUE(run.gp().callOp("SettingssssClicked"));
    EXPECT_EQ(run.game.time().timeScale, 0.f);
    // More than the 2 s of count-in that were left, so the controls would have appeared if the
    // clock were still running.
    run.step(5.0);
    EXPECT_FALSE(run.active("Controls")) << "the count-in stands still";
}

TEST(LevelRun, TheRobotFoldsIntoTheCarAtItsSpot) {
    // The selected number picks both halves of the pair, Robot3 and Car3.
    LevelRun run(1, {{"SelectedCar", 3}});
    run.step(3.05);
    Object& robot = run.robot();
    EXPECT_EQ(robot.name(), "Robot3");
    EXPECT_EQ(drivenVehicle(run.game), &robot);
    Object& spot = run.tagged("robot");
    run.enter(robot, spot);
    EXPECT_FALSE(spot.activeInHierarchy()) << "the spot is used once";
    EXPECT_TRUE(robot.get<Animator>()->getBool("flip"));
    EXPECT_TRUE(robot.child(1)->activeInHierarchy());
    // Halfway through the fold. The car has to stay hidden until the fold is over, so the two are
    // not seen together.
    run.step(0.7);
    float folding = robot.get<RobotFold>()->folded();
    EXPECT_GT(folding, 0.2f);
    EXPECT_LT(folding, 0.8f);
    EXPECT_FALSE(run.car().activeInHierarchy());
    // 1.5 s after the contact the swap is complete: vehicle, camera and controls have all changed
    // sides.
    run.step(0.8);
    Object& car = run.car();
    EXPECT_EQ(car.name(), "Car3");
    EXPECT_TRUE(car.activeInHierarchy());
    EXPECT_FALSE(robot.activeInHierarchy());
    EXPECT_TRUE(run.active("carCam"));
    EXPECT_FALSE(run.active("robotCam"));
    EXPECT_TRUE(run.active("CarControls"));
    EXPECT_FALSE(run.active("robotControls"));
    EXPECT_FALSE(car.find("Lights")->activeSelf()) << "the car starts with its lights off";
    // One frame is allowed for the driven vehicle to change from the robot to the car.
    run.game.frame(test::kFrame);
    EXPECT_EQ(drivenVehicle(run.game), &car);
    run.gp().LightsStatus(true);
    EXPECT_TRUE(car.find("Lights")->activeInHierarchy());
    // Vehicles that were not selected must stay inactive throughout the conversion.
    for (Object* other : {run.game.findAny("Car1"), run.game.findAny("Car2"), run.game.findAny("Robot1")})
        EXPECT_FALSE(other->activeInHierarchy()) << other->name();
}

TEST(LevelRun, TheLightsButtonDoesNothingBeforeTheConversion) {
    LevelRun run(1);
    run.gp().LightsStatus(true);
    EXPECT_FALSE(run.car().find("Lights")->activeInHierarchy());
    // Converts at once, without the fold. The check is on activeInHierarchy, so lights that are on
    // also prove that the car around them is active.
    run.gp().ConvertToCar();
    run.gp().LightsStatus(true);
    EXPECT_TRUE(run.car().find("Lights")->activeInHierarchy());
    run.gp().LightsStatus(false);
    EXPECT_FALSE(run.car().find("Lights")->activeInHierarchy());
}

TEST(LevelRun, EveryStartClearsTheRewardFlagsAndPublishesTheController) {
    LevelRun run(1);
    // The shared state belongs to the game and outlives the scene, so flags left set here would
    // reach the next run unless its start clears them.
    run.shared().doublecashstatus = true;
    run.shared().resetcar = true;
    run.game.loadScene("Levels");
    run.game.frame(test::kFrame);
    EXPECT_FALSE(run.shared().doublecashstatus);
    EXPECT_FALSE(run.shared().resetcar);
    // The reload created a new controller, and the shared reference must point to that one, not to
    // the one destroyed with the old scene.
    EXPECT_EQ(run.shared().inst.get(), &run.gp());
}

TEST(LevelRun, ColourCorrectionStaysOnlyAtTheTopQuality) {
    for (int quality : {5, 4, 0}) {
        test::ensureExitScenes();
        Game game;
        // The quality is set before the scene loads, which is why the Game is built by hand:
        // LevelRun's constructor would already have loaded the level. 5 is the top level, 4 the
        // nearest one below it.
        game.setQualityLevel(quality);
        game.loadScene("Levels");
        game.frame(test::kFrame);
        Camera* robotCam = game.findAny("robotCam")->get<Camera>();
        Camera* carCam = game.findAny("carCam")->get<Camera>();
        EXPECT_EQ(robotCam->hasEffect("ColorCurves"), quality == 5) << quality;
        EXPECT_EQ(carCam->hasEffect("ColorCurves"), quality == 5) << quality;
    }
}
