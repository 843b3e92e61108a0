// The city's pause panel on the real "City" scene: the game stands still while it is open, every exit sets
// time scale 1 first, leaving a stunt run ends it as StuntModeComplete does, home pays a tally that is due.
#include <gtest/gtest.h>

#include "core/vehicle_manager.h"
#include "freeroam/city_pause.h"
#include "freeroam/game_controller.h"
#include "platform/ads/ads_runtime.h"
#include "platform/engine/contacts.h"
#include "platform/engine/game.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/vehicle_controller.h"

using namespace gb;

namespace {
// Runs the real city with a stub garage, registered only if no scene holds that name yet, so going
// home has a scene to load. Both ad SDKs are told they have nothing ready before the scene loads,
// so no advert can come between a test's steps.
struct City {
    Game game;
    City() {
        if (!SceneRegistry::find("VehicleSelection"))
            SceneRegistry::add("VehicleSelection", [](Game& g) { g.createObject("Garage"); });
        setScripted(game, true);
        EXPECT_EQ(adsCommand(game, {"network", "interstitial=none", "rewarded=none"}), "");
        EXPECT_EQ(adsCommand(game, {"mediation", "interstitial=none", "rewarded=none"}), "");
        game.loadScene("City");
        game.frame(1.0 / 60);
    }
    GameController& gc() { return *game.findObjectOfType<GameController>(); }
    CityPause& pause() { return *game.findObjectOfType<CityPause>(); }
    // Press and release each get a frame of their own, so the game sees the key go up before a
    // later press of the same key.
    void pressKey(Key k) {
        game.input().queueKey(k, true);
        game.frame(1.0 / 60);
        game.input().queueKey(k, false);
        game.frame(1.0 / 60);
    }
};
}  // namespace

TEST(CityPause, OpensOnEscapeOrPAndTheGameStandsStill) {
    City c;
    for (Key k : {Key::Escape, Key::P}) {
        c.pressKey(k);
        EXPECT_TRUE(c.pause().open());
        EXPECT_EQ(c.game.time().timeScale, 0);
        // Compared exactly, not within a tolerance: at time scale 0 a whole second of frames must
        // add nothing.
        const double t = c.game.time().time;
        c.game.run(1);
        EXPECT_EQ(c.game.time().time, t) << "no game time passes";
        // The key that opened the panel also closes it.
        c.pressKey(k);
        EXPECT_FALSE(c.pause().open());
        EXPECT_EQ(c.game.time().timeScale, 1);
    }
}

TEST(CityPause, LeavingAStuntRunEndsItAndRestoresTheCar) {
    City c;
    Object& car = *VehicleManagerScript::selectedCar(c.game);
    auto& vc = *car.get<VehicleController>();
    // Set before the run starts, so the check after leaving compares against a known value that
    // the run has to give back.
    vc.driveType = int(DriveType::Front);
    c.gc().SetCourseForTools(9);
    c.gc().StartStuntMode();
    c.pause().Open();
    c.pause().LeaveRun();
    EXPECT_EQ(c.game.time().timeScale, 1);
    const auto& s = c.game.shared<GameControllerShared>();
    EXPECT_FALSE(s.isStunt);
    EXPECT_EQ(vc.driveType, int(DriveType::Front));
    // Child 9 of the root is the stunt group itself, so the whole group must be hidden, not just
    // the course inside it.
    EXPECT_FALSE(c.game.findAny("CheckPointsLevels")->child(9)->activeInHierarchy());
    EXPECT_TRUE(c.game.findAny("All_Check_Point")->activeInHierarchy());
    EXPECT_FALSE(c.gc().runOn());
}

TEST(CityPause, HomePaysADueTallyAndLoadsTheGarage) {
    City c;
    // Starting from zero makes the balance equal the reward alone.
    c.game.store().setInt("GameScore", 0);
    const int reward = c.gc().CashArray[0];
    c.gc().SetCourseForTools(0);
    c.gc().StartCheckPointMode();
    Object& course = *c.game.findAny("CheckPointsLevels")->child(0);
    auto& d = c.game.shared<GameControllerShared>();
    // Skips ahead in the count instead of driving the course: with 3 checkpoints the counter
    // becomes 2, and the next gate completes the run.
    d.currentPoint = d.Total_checkPoints - 1;  // one gate to go
    for (Object* gate : course.children())
        if (gate->activeInHierarchy()) {
            // One contact is enough to finish. The loop stops here because passing a gate changes
            // which gates are active, and a second contact would blur the result.
            Contacts::sendTriggerEnter(c.game, *VehicleManagerScript::selectedCar(c.game), *gate);
            break;
        }
    // The run is complete but its reward is not yet in the store; without this state the payment
    // check below would prove nothing.
    ASSERT_TRUE(c.gc().tallyDue());
    c.pause().Open();
    c.pause().Home();
    EXPECT_EQ(c.game.time().timeScale, 1) << "the loader counts game time";
    EXPECT_EQ(c.game.store().getInt("GameScore"), reward) << "paid before leaving";
    // Long enough in game time for the loader to finish. The balance is read again afterwards to
    // catch a second payment made on the way out.
    c.game.run(4.5);
    EXPECT_EQ(c.game.sceneName(), "VehicleSelection");
    EXPECT_EQ(c.game.store().getInt("GameScore"), reward) << "once";
}
