// The driving HUD's read-outs on the real level scene: the run's clock (from the end of the count-in,
// standing still while paused and while crashed, stopped at the finish and shown on the complete panel),
// checkpoints passed of the level's total, speed and gear, the level's progress, cash, and the thumb
// controls drawn only while the player plays by touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "campaign/level_hud.h"
#include "level_run.h"
#include "platform/ui/widget.h"
#include "platform/vehicle/vehicle_controller.h"

using namespace gb;
using namespace gb::test;

namespace {
LevelHud& hud(LevelRun& r) {
    LevelHud* h = r.obj("Hud").get<LevelHud>();
    if (!h) ADD_FAILURE() << "no HUD";
    return h ? *h : r.game.createObject("NoHud").add<LevelHud>();
}
}  // namespace

TEST(LevelHud, TimesAreMinutesSecondsAndTenths) {
    struct Case {
        double seconds;
        const char* shown;
    };
    for (Case c : {Case{0, "00:00:0"}, Case{-3, "00:00:0"}, Case{9.97, "00:09:9"}, Case{61.25, "01:01:2"},
                   Case{3599.9, "59:59:9"}})
        EXPECT_EQ(LevelHud::formatTime(c.seconds), c.shown) << c.seconds;
}

TEST(LevelHud, TheRunClockStartsAfterTheCountInStandsStillPausedOrCrashedAndStopsAtTheFinish) {
    LevelRun r(3, {{"GameScore", 750}});
    r.ads("interstitial=none rewarded=none", "interstitial=none rewarded=none");  // pausing shows none
    r.driveCar();  // 3.05 s: the controls came on 0.05 s ago
    const double t0 = hud(r).runSeconds();
    EXPECT_LT(t0, 0.2) << "the count-in is not part of the run";
    r.step(2.0);
    EXPECT_NEAR(hud(r).runSeconds(), t0 + 2.0, 0.05);
    EXPECT_EQ(r.text("TimeLabel"), LevelHud::formatTime(hud(r).runSeconds()));
    EXPECT_EQ(r.text("LevelLabel"), "LEVEL 3");
    EXPECT_EQ(r.text("CashLabel"), "750");

    r.gp().pausebuttonclicked();
    r.step(1.0);
    r.gp().Resume();
    EXPECT_NEAR(hud(r).runSeconds(), t0 + 2.0, 0.05) << "paused";

    r.gp().FailetoStunt();
    r.step(3.0);
    EXPECT_NEAR(hud(r).runSeconds(), t0 + 2.0, 0.05) << "crashed, waiting for a revive";
    r.gp().Respawncar();
    r.step(1.0);
    EXPECT_NEAR(hud(r).runSeconds(), t0 + 3.0, 0.05) << "revived: the clock goes on";

    r.gp().ShowGameComplete();
    const double at = hud(r).runSeconds();
    r.step(3.0);
    EXPECT_NEAR(hud(r).runSeconds(), at, 1e-9) << "stopped at the finish";
    ASSERT_TRUE(r.active("CompleteDialog"));
    EXPECT_EQ(r.text("RunTime"), LevelHud::formatTime(at)) << "the complete panel shows the run's time";
}

TEST(LevelHud, CheckpointsCountThoseTheCarPassedOfTheLevelsTotalAndProgressGrowsAlongTheWay) {
    LevelRun r(3);
    r.driveCar();
    r.step(0.1);
    const std::vector<Object*> points = r.allTagged("checkpoint");
    ASSERT_GE(points.size(), 2u);
    EXPECT_EQ(hud(r).checkpointsTotal(), static_cast<int>(points.size()));
    EXPECT_EQ(hud(r).checkpointsPassed(), 0);
    const float atSpot = hud(r).progress();
    EXPECT_GT(atSpot, 0.f) << "the robot's run lies behind the spot";

    r.car().setPosition(points[0]->position());
    r.enter(r.car(), *points[0]);
    r.step(0.1);
    EXPECT_EQ(hud(r).checkpointsPassed(), 1);
    EXPECT_EQ(r.text("CheckpointsLabel"), "CHECKPOINTS 1 / " + std::to_string(points.size()));
    EXPECT_GT(hud(r).progress(), atSpot);
    EXPECT_LT(hud(r).progress(), 1.f);
    // A respawn does not bring a passed checkpoint back.
    r.gp().Respawncar();
    r.step(0.1);
    EXPECT_EQ(hud(r).checkpointsPassed(), 1);
}

TEST(LevelHud, SpeedAndGearFollowTheCar) {
    LevelRun r(1);
    r.driveCar();
    VehicleController& vc = *r.car().get<VehicleController>();
    r.button("AccelButton").press();
    r.step(3.0);
    const int kmh = static_cast<int>(vc.speed);
    ASSERT_GT(kmh, 20);
    EXPECT_NEAR(std::stoi(r.text("SpeedLabel")), kmh, 3);
    EXPECT_EQ(r.text("GearLabel"), std::to_string(vc.currentGear));
    EXPECT_GT(r.obj("SpeedBar").find("Fill")->get<Image>()->fillAmount, 0.05f);
}

TEST(LevelHud, ThumbControlsAreMarkedForTouchAndFollowTheLastInput) {
    LevelRun r(1);
    r.driveCar();
    // The thumb controls are marked; the buttons a mouse or a key player still needs are not.
    for (const char* name : {"LeftButton", "RightButton", "AccelButton", "BrakeButton", "HandbrakeButton",
                             "NitroButton", "RobotLeftButton", "RobotJumpButton"})
        EXPECT_TRUE(touchOnly(r.obj(name))) << name;
    for (const char* name : {"PauseButton", "ResetButton", "ABSButton", "LightsToggle", "Hud"})
        EXPECT_FALSE(touchOnly(r.obj(name))) << name;
    // A key makes them go from the picture, a touch brings them back; the objects stay as the game set them.
    Input& in = r.game.input();
    EXPECT_TRUE(in.touchLastUsed());
    in.queueKey(Key::Up, true);
    r.game.frame(kFrame);
    EXPECT_FALSE(in.touchLastUsed());
    EXPECT_TRUE(r.active("AccelButton"));
    in.queueKey(Key::Up, false);
    in.queueKey(Key::F12, true);
    r.game.frame(kFrame);
    EXPECT_FALSE(in.touchLastUsed()) << "the window's own keys say nothing of how one plays";
    in.queueTouch(3, {100, 100}, TouchPhase::Began);
    r.game.frame(kFrame);
    EXPECT_TRUE(in.touchLastUsed());
    in.setAxis("Horizontal", 0.8f);
    EXPECT_FALSE(in.touchLastUsed()) << "a gamepad's stick";
}

TEST(LevelHud, TheAidImagesKeepTheirColoursAndStandOutFromTheirButtonsEitherWay) {
    auto lum = [](Color c) {
        auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    };
    auto ratio = [&](Color a, Color b) {
        const float la = lum(a), lb = lum(b);
        return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
    };
    LevelRun r(1);
    r.driveCar();
    for (const char* aid : {"ABS", "ESP"}) {
        Button& b = r.button(std::string(aid) + "Button");
        for (int tap = 0; tap < 2; ++tap) {
            b.click();
            r.game.frame(kFrame);
            const Image& img = *r.obj(aid == std::string("ABS") ? "abs" : "esp").get<Image>();
            const Color c = img.color;
            EXPECT_TRUE((c.r == 1 && c.g == 0 && c.b == 0) || (c.r == 0 && c.g == 1 && c.b == 0))
                << aid << ": the game's own red or green";
            EXPECT_GE(ratio(c, b.color), 4.5f) << aid << " image on its button";
        }
    }
}
