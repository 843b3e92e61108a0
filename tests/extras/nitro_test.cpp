// The nitro: the pickup's and the button's timelines, the push below the speed limit, and the view's
// widening and narrowing with its limits.
#include <gtest/gtest.h>

#include "extras/vehicle_nitro.h"
#include "platform/engine/contacts.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/camera.h"

using namespace gb;

namespace {
constexpr double kFrame = 1.0 / 60;

// Each test builds its own world: a car that carries the nitro, a tagged pickup and the main
// camera. The pointers refer to objects that belong to game and are usable only as long as it
// lives.
struct NitroWorld {
    Game game;
    Object* car;
    Object* pickup;
    VehicleNitro* nitro;
    RigidBody* body;
    Camera* cam;
    explicit NitroWorld(VehicleNitro::Mode mode = VehicleNitro::Mode::Acceleration) {
        Object& c = game.createObject("Main Camera");
        c.setTag("MainCamera");
        cam = &c.add<Camera>();
        car = &game.createObject("Car");
        body = &car->add<RigidBody>();
        body->mass = 1500;
        // With gravity and drag off, the nitro's push is the only thing here that changes the
        // car's speed, which the speed checks rely on.
        body->useGravity = false;
        body->drag = 0;
        car->add<BoxCollider>().size = {2, 1, 4};
        nitro = &car->add<VehicleNitro>();
        nitro->mode = mode;
        pickup = &game.createObject("Nos");
        pickup->setTag("nos");
        game.frame(kFrame);
    }
    bool on() { return game.shared<VehicleNitroShared>().IsNitro; }
    // Sends the trigger message directly, so the car need not touch the pickup and one pickup can
    // be taken more than once.
    void pick() { Contacts::sendTriggerEnter(game, *car, *pickup); }
    void step(double s) { game.run(s, kFrame); }
};
}  // namespace

TEST(Nitro, APickupBoostsForOneAndAHalfSecondsThenSettlesTheViewLater) {
    NitroWorld w;
    EXPECT_EQ(w.game.shared<VehicleNitroShared>().inst.get(), w.nitro);
    w.pick();
    EXPECT_TRUE(w.on());
    // The waits stop just short of each change and then just past it: the boost ends at 1.5 s
    // (1.45, 1.55), and the view settles from 2.5 s (2.45, 2.55) until 4.5 s (4.45, 4.55).
    w.step(1.45);
    EXPECT_TRUE(w.on());
    w.step(0.1);
    EXPECT_FALSE(w.on());
    EXPECT_FALSE(w.nitro->settling());
    w.step(0.9);
    EXPECT_FALSE(w.nitro->settling()) << "a second with neither flag";
    w.step(0.1);
    EXPECT_TRUE(w.nitro->settling());
    w.step(1.9);
    EXPECT_TRUE(w.nitro->settling());
    w.step(0.1);
    EXPECT_FALSE(w.nitro->settling());
}

TEST(Nitro, ASecondPickupDoesNotExtendTheFirst) {
    NitroWorld w;
    w.pick();
    w.step(1.0);
    w.pick();
    // Now 1.55 s after the first pickup but only 0.55 s after the second, which on its own would
    // have kept the boost on until 2.5 s.
    w.step(0.55);
    EXPECT_FALSE(w.on()) << "the first pickup's routine switches it off 1.5 s after the first pickup";
    w.step(0.5);
    EXPECT_FALSE(w.on());
}

TEST(Nitro, OtherVolumesDoNothing) {
    NitroWorld w;
    w.pickup->setTag("checkpoint");
    w.pick();
    EXPECT_FALSE(w.on());
}

TEST(Nitro, TheViewWidensToNinetyAndNarrowsToSixtyAtTwentyDegreesASecond) {
    NitroWorld w;
    w.cam->fieldOfView = 60;
    // Setting the flag by hand starts no pickup routine, so nothing ends the boost after 1.5 s and
    // the widening can run its full length.
    w.game.shared<VehicleNitroShared>().IsNitro = true;
    w.step(1.0);
    EXPECT_NEAR(w.cam->fieldOfView, 80, 0.5f);
    // From 80 the last ten degrees take half a second; the rest of the wait shows that the limit
    // holds.
    w.step(2.0);
    EXPECT_EQ(w.cam->fieldOfView, 90.f) << "held exactly at 90";
    w.nitro->StopNos();
    EXPECT_FALSE(w.on());
    w.step(1.0);
    EXPECT_NEAR(w.cam->fieldOfView, 70, 0.5f);
    w.step(2.0);
    EXPECT_EQ(w.cam->fieldOfView, 60.f) << "held exactly at 60";
    w.step(3.0);
    EXPECT_EQ(w.cam->fieldOfView, 60.f);
    EXPECT_TRUE(w.nitro->settling()) << "a release leaves the view settling until a pickup routine clears it";
    EXPECT_TRUE(w.game.log().contains("Here"));
}

TEST(Nitro, PushesOnlyBelowTheSpeedLimitAndOnlyInAccelerationMode) {
    struct Case {
        VehicleNitro::Mode mode;
        float startSpeed;
        bool pushed;
    };
    for (Case c :
         {Case{VehicleNitro::Mode::Acceleration, 0, true}, Case{VehicleNitro::Mode::Acceleration, 55, false},
          Case{VehicleNitro::Mode::Impulse, 0, false}}) {
        NitroWorld w(c.mode);
        w.car->setRotation(Quat::euler(0, 90, 0));  // facing +X: the push is along the car's own forward
        // Of the two starting speeds, 0 lies below the limit and 55 above it.
        w.body->setVelocity({c.startSpeed, 0, 0});
        w.game.frame(kFrame);
        w.cam->fieldOfView = 60;
        w.game.shared<VehicleNitroShared>().IsNitro = true;
        w.step(1.0);
        const Vec3 v = w.body->velocity();
        if (c.pushed) {
            EXPECT_NEAR(v.x, c.startSpeed + 10, 0.6f) << "10 m/s² for a second, whatever the mass";
            EXPECT_NEAR(v.z, 0, 0.1f);
            EXPECT_TRUE(w.game.log().contains("NOSS"));
        } else {
            EXPECT_NEAR(v.x, c.startSpeed, 0.1f);
            EXPECT_FALSE(w.game.log().contains("NOSS"));
        }
        EXPECT_GT(w.cam->fieldOfView, 75.f) << "the view widens in every case";
    }
}

TEST(Nitro, BecomingActiveAgainStartsOff) {
    NitroWorld w;
    w.pick();
    w.nitro->StopNos();
    // StopNos leaves the view settling, so switching the car off and on has to clear that flag
    // too.
    w.car->setActive(false);
    w.car->setActive(true);
    EXPECT_FALSE(w.on());
    EXPECT_FALSE(w.nitro->settling());
}

TEST(Nitro, AResetOrRespawnDuringABoostPutsTheViewBackAtItsBaseField) {
    // A reset and a respawn both switch the car off and on again, which ends the pickup's routine; the
    // view must not stay wide for good. Cut off while boosting, and while settling after a release.
    for (bool released : {false, true}) {
        NitroWorld w;
        w.cam->fieldOfView = 60;
        w.pick();
        // One second is still inside the 1.5 s routine, and the view has widened to about 80.
        w.step(1.0);
        ASSERT_GT(w.cam->fieldOfView, 75.f);
        if (released) w.nitro->StopNos(), w.step(0.2);
        w.car->setActive(false);
        w.car->setActive(true);
        // No frame runs between the switch and this check, so the view has to be restored by the
        // switch itself.
        EXPECT_EQ(w.cam->fieldOfView, 60.f) << (released ? "settling" : "boosting");
        w.step(3.0);
        EXPECT_EQ(w.cam->fieldOfView, 60.f) << "and it stays there";
    }
}
