// The car in the level: checkpoints and the respawn, camera shots, completion and crashes, the reset, the
// driving aids, repair and the nitro button.
#include <cmath>

#include "campaign/level_path.h"
#include "campaign/point_script.h"
#include "campaign/vehicle_link.h"
#include "extras/vehicle_nitro.h"
#include "level_run.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/audio_source.h"
#include "platform/scene/mesh.h"
#include "platform/vehicle/vehicle_definition.h"
#include "platform/vehicle/vehicle_part.h"
#include "settings/paint.h"

using namespace gb;
using test::LevelRun;

namespace {
// Measures the straight-line gap, not each axis apart, and a gap of exactly `eps` still passes.
// Checks made after a respawn pass a wider 0.05.
bool near(Vec3 a, Vec3 b, float eps = 0.01f) {
    return distance(a, b) <= eps;
}
}  // namespace

// Walks the whole revive path: two checkpoints, a fail through the "finish" volume, the revive
// button, the advert, then the car back at the later checkpoint. Only the second advert source has
// a rewarded advert ready, and that is enough for the button to work.
TEST(LevelCar, EachCheckpointPassedBecomesTheRespawnPoint) {
    LevelRun run(3);
    run.ads("interstitial=none rewarded=none", "interstitial=none rewarded=ready");
    run.driveCar();
    Object& carStart = run.obj("carStartpos");
    EXPECT_EQ(run.shared().lastCheckpointPosition.get(), &carStart) << "before any checkpoint";
    std::vector<Object*> gates = run.allTagged("checkpoint");
    ASSERT_GE(gates.size(), 2u);
    Object& a = *gates[0];
    Object& b = *gates[1];
    // A is entered before B so that the two candidates differ: the respawn point has to be the
    // latest checkpoint, not the first.
    run.enter(run.car(), a);
    EXPECT_FALSE(a.activeInHierarchy()) << "a checkpoint counts once";
    run.enter(run.car(), b);
    EXPECT_EQ(run.shared().lastCheckpointPosition.get(), &b);
    const Vec3 bAt = b.position();
    const Quat bRot = b.rotation();

    // About 42.7 units from B, far beyond the 0.05 tolerance below, so the car can only pass the
    // position check by really being moved back.
    run.car().setPosition(bAt + Vec3{30, 5, 30});
    run.step(0.5);
    run.enter(run.car(), run.tagged("finish"));
    // The fail panel, and with it the revive button, comes up after a delay, so the click has to
    // wait for this step.
    run.step(2.02);
    ASSERT_TRUE(run.active("GameFailStuntPanel"));
    ASSERT_TRUE(run.button("ReviveButton").click());
    // The flag marks a respawn that is waiting for its advert: it is set by the click and cleared
    // once the advert has finished.
    EXPECT_TRUE(run.shared().resetcar);
    run.finishAdvert();
    EXPECT_FALSE(run.shared().resetcar);
    Object& car = run.car();
    EXPECT_TRUE(near(car.position(), bAt, 0.05f)) << "at B's position";
    EXPECT_LT(angleBetween(car.rotation(), bRot), 1.f) << "and rotation";
    // A car left kinematic would stand at the right place but no longer answer to physics, so the
    // pose alone does not prove a working respawn.
    EXPECT_FALSE(vehicle_link::isKinematic(car));
    EXPECT_LT(vehicle_link::velocity(car).length(), 0.5f);
    EXPECT_TRUE(run.active("Controls"));
    EXPECT_FALSE(run.active("GameFailStuntPanel"));
    EXPECT_TRUE(run.button("ReviveButton").interactable);
    // The car takes one more fail after the respawn.
    run.enter(car, run.tagged("finish"));
    EXPECT_TRUE(car.get<pointScript>()->failed());
}

TEST(LevelCar, TheReviveBeforeAnyCheckpointUsesTheStartPoint) {
    LevelRun run(1);
    run.driveCar();
    Object& start = run.obj("carStartpos");
    run.car().setPosition(start.position() + Vec3{40, 5, 0});  // off the track, over the void
    // Calls the fail and the respawn directly, without a volume or an advert. No checkpoint has
    // been entered, so the stored respawn point is still the start object.
    run.gp().FailetoStunt();
    run.step(2.02);
    run.gp().Respawncar();
    EXPECT_TRUE(near(run.car().position(), start.position(), 0.05f));
}

TEST(LevelCar, TheReviveAsksTheMediationManagerOnly) {
    LevelRun run(1);
    // The reverse of the advert setup in the checkpoint test: the ready rewarded advert is now on
    // the first source only. The click must then neither open a modal nor leave a respawn pending.
    run.ads("interstitial=none rewarded=ready", "interstitial=none rewarded=none");
    run.driveCar();
    run.gp().FailetoStunt();
    run.step(2.02);
    run.button("ReviveButton").click();
    EXPECT_FALSE(run.game.modal());
    EXPECT_FALSE(run.shared().resetcar);
}

TEST(LevelCar, TheCheckpointFlashAndEffectFollowTheirTimes) {
    LevelRun run(1);
    run.driveCar();
    Object& gate = run.tagged("checkpoint");
    // Read before the car enters. The effect is expected 0.6 below this point.
    const Vec3 at = gate.position();
    run.enter(run.car(), gate);
    Object& effect = run.obj("PointEffect");
    EXPECT_TRUE(effect.activeInHierarchy());
    EXPECT_TRUE(near(effect.position(), at - Vec3{0, 0.6f, 0}));
    EXPECT_TRUE(run.active("flashImage"));
    // The steps add up from the moment of entry: the flash is still on at 0.18 s and gone at 0.23
    // s, while the effect is still on at 1.13 s and gone at 1.23 s.
    run.step(0.18);
    EXPECT_TRUE(run.active("flashImage"));
    run.step(0.05);
    EXPECT_FALSE(run.active("flashImage"));
    EXPECT_TRUE(effect.activeInHierarchy());
    run.step(0.9);
    EXPECT_TRUE(effect.activeInHierarchy());
    run.step(0.1);
    EXPECT_FALSE(effect.activeInHierarchy()) << "1.2 s after the checkpoint";
}

TEST(LevelCar, ActionVolumesGiveFourSecondsOfCinematicCamera) {
    LevelRun run(4);
    run.driveCar();
    Object& action = run.tagged("action");
    run.enter(run.car(), action);
    EXPECT_TRUE(vehicle_link::cinematic(run.game));
    // Times from the first entry: the second entry comes at 2.0 s, the camera is still cinematic
    // at 3.98 s and back at 4.03 s. Entering again therefore does not lengthen the running shot.
    run.step(2.0);
    run.enter(run.car(), action);  // action volumes stay and can be entered again
    run.step(1.98);
    EXPECT_TRUE(vehicle_link::cinematic(run.game));
    run.step(0.05);
    EXPECT_FALSE(vehicle_link::cinematic(run.game)) << "the first shot switches back at 4 s";
    // Reaches 6.03 s, just past four seconds from the second entry, to show that this entry brings
    // no late change of camera either.
    run.step(2.0);
    EXPECT_FALSE(vehicle_link::cinematic(run.game));
}

TEST(LevelCar, ARespawnOrResetCuttingAShotOrAFlashLeavesTheChaseCameraAndNoFlash) {
    // Both operations must clean up in the same way, so each gets a fresh level with its own shot
    // and flash running.
    for (void (GamePlayScript::*op)() : {&GamePlayScript::Respawncar, &GamePlayScript::ResetCar}) {
        LevelRun run(4);
        run.driveCar();
        run.enter(run.car(), run.tagged("action"));
        run.enter(run.car(), run.tagged("checkpoint"));
        // Short enough that the flash, the effect and the four-second shot are all still running
        // when the operation cuts in.
        run.step(0.1);
        (run.gp().*op)();
        EXPECT_FALSE(vehicle_link::cinematic(run.game));
        EXPECT_FALSE(run.active("flashImage"));
        EXPECT_FALSE(run.active("PointEffect"));
        // Runs past the time at which every cut timer would have ended, so a leftover one cannot
        // bring the cinematic camera back unnoticed.
        run.step(5.0);
        EXPECT_FALSE(vehicle_link::cinematic(run.game));
    }
}

TEST(LevelCar, TheCompleteVolumeCompletesOnceAndFreezesTheCarASecondLater) {
    LevelRun run(2, {{"T_Levels", 2}});
    run.driveCar();
    Object& goal = run.tagged("complete");
    run.enter(run.car(), goal);
    EXPECT_FALSE(goal.activeInHierarchy());
    EXPECT_TRUE(run.active("CompleteImg"));
    EXPECT_EQ(run.game.log().count("Complete...."), 1u);
    // The volume switched itself off on the first entry. It is switched on again by hand so that
    // the second entry tests the once-only rule itself and not just the hidden object.
    goal.setActive(true);
    run.enter(run.car(), goal);
    EXPECT_EQ(run.game.log().count("Complete...."), 1u);
    EXPECT_EQ(run.game.log().count("NEXT LEVEL"), 1u);
    // Brackets the one-second delay: the car still moves freely at 0.95 s and is frozen at 1.05 s.
    run.step(0.95);
    EXPECT_FALSE(vehicle_link::isKinematic(run.car()));
    run.step(0.1);
    EXPECT_TRUE(vehicle_link::isKinematic(run.car()));
}

TEST(LevelCar, ABombBlowsUpOnceUntilTheCarIsBackAndStaysInPlace) {
    LevelRun run(6);
    run.driveCar();
    std::vector<Object*> bombs = run.allTagged("bomb");
    ASSERT_GE(bombs.size(), 2u);
    // A blast adds objects to the game, so the object count shows whether a bomb went off: it
    // rises on the first hit, stays level on the ignored one and rises again after the respawn.
    const size_t before = run.game.objectCount();
    run.collide(run.car(), *bombs[0]);
    EXPECT_TRUE(run.car().get<pointScript>()->failed());
    Object* blast = nullptr;
    for (Object* r : run.game.roots())
        if (r->name() == "blastEffect" && r->activeInHierarchy()) blast = r;
    ASSERT_NE(blast, nullptr);
    EXPECT_TRUE(near(blast->position(), bombs[0]->position()));
    EXPECT_TRUE(bombs[0]->activeInHierarchy()) << "the bomb itself is left in place";
    const size_t after = run.game.objectCount();
    run.collide(run.car(), *bombs[1]);
    EXPECT_EQ(run.game.objectCount(), after) << "a second bomb after the crash is ignored";
    EXPECT_GT(after, before);
    run.step(2.02);
    run.gp().Respawncar();
    run.collide(run.car(), *bombs[1]);
    EXPECT_GT(run.game.objectCount(), after) << "after the respawn the car takes one more fail";
}

TEST(LevelCar, GameOverCallNeedsTheMark) {
    LevelRun run(1);
    run.driveCar();
    pointScript& ps = *run.car().get<pointScript>();
    // Without `GameOVER` first, the call writes its log line but opens no dialog, even after the
    // 2.1 s that suffice below.
    ps.GameOverCall();
    EXPECT_TRUE(run.game.log().contains("Game OVER Called"));
    run.step(2.1);
    EXPECT_FALSE(run.active("FailDialog"));
    ps.GameOVER();
    ps.GameOverCall();
    // The mark is used up by the call at once, before the dialog appears, so one mark serves one
    // call.
    EXPECT_FALSE(run.game.shared<pointScriptShared>().over);
    run.step(2.1);
    EXPECT_TRUE(run.active("FailDialog"));
}

TEST(LevelCar, ResetRightsTheCarWhereItStandsFacingForward) {
    LevelRun run(1);
    run.driveCar();
    Object& car = run.car();
    // On its roof, rolled almost over, pitched with a sideways heading, and already upright: the
    // last pose checks that a reset does no harm to a car that needs none.
    for (Vec3 euler : {Vec3{180, 37, 0}, Vec3{0, 200, 175}, Vec3{-60, 90, 20}, Vec3{0, 0, 0}}) {
        const Vec3 at = car.position() + Vec3{0, 3, 0};
        car.setPose(at, Quat::euler(euler));
        run.gp().ResetCar();
        EXPECT_TRUE(near(car.position(), at)) << euler.x << "," << euler.y << "," << euler.z;
        const Vec3 e = car.eulerAngles();
        // Angles wrap at 360, so the distance to zero is taken both ways round: 359.5 gives 0.5
        // and passes. Yaw is included, so the car must also face world forward on this stretch.
        for (float a : {e.x, e.y, e.z}) EXPECT_LT(std::min(a, 360 - a), 1.f) << euler.x << "," << euler.y;
        run.step(0.5);
    }
}

TEST(LevelCar, ResetOnABendFacesTheCarAlongTheRoadThereNotAlongWorldForward) {
    // Counts the bends tested, one per level and three at most, which keeps the number of loaded
    // levels small.
    int tried = 0;
    for (int level = 2; level <= 20 && tried < 3; ++level) {
        LevelRun run(level);
        const LevelPath* path = run.game.findObjectOfType<LevelPath>();
        ASSERT_NE(path, nullptr);
        const std::vector<PathPoint> way = path->worldCarPath();
        // A stretch of the car's way heading well away from world +Z.
        for (size_t i = 1; i < way.size(); ++i) {
            Vec3 d = way[i].position - way[i - 1].position;
            d.y = 0;
            // Skips stretches under one unit long and those within 30 degrees of the world Z axis.
            // A step of (3, 0, 4) has length 5 and passes as 3 is at least 2.5; (2, 0, 4) has
            // length 4.47 and is skipped as 2 is below 2.24. The 30 degrees exceed the 10 allowed
            // below, so a car turned to world forward would fail.
            if (d.length() < 1 || std::fabs(d.x) < 0.5f * d.length()) continue;
            ++tried;
            SCOPED_TRACE("level " + std::to_string(level) + ", point " + std::to_string(i));
            run.driveCar();
            Object& car = run.car();
            // The middle of the stretch, raised by 2, so that the nearest piece of road is the one
            // `d` was taken from.
            const Vec3 at = (way[i].position + way[i - 1].position) * 0.5f + Vec3{0, 2, 0};
            car.setPose(at, Quat::euler({170, 20, -30}));  // on its roof, turned, still moving
            vehicle_link::setVelocity(car, {15, 0, -15});
            car.get<RigidBody>()->setAngularVelocity({3, 1, 0});
            run.gp().ResetCar();
            EXPECT_TRUE(near(car.position(), at)) << "it stays where it is";
            EXPECT_LT(vehicle_link::velocity(car).length(), 0.01f) << "at rest";
            EXPECT_LT(car.get<RigidBody>()->angularVelocity().length(), 0.01f);
            EXPECT_GT(dot(car.up(), Vec3::up()), std::cos(1 * kDeg2Rad)) << "upright";
            // The cosine falls as the angle grows, so a dot product above cos(10°) means less than
            // 10 degrees off. `d` was flattened, so slope in the road counts towards that angle.
            EXPECT_GT(dot(car.forward(), d.normalized()), std::cos(10 * kDeg2Rad)) << "along the road";
            break;
        }
    }
    // Without this the test would pass silently if no level had a suitable bend.
    EXPECT_GT(tried, 0) << "some level's way turns";
}

TEST(LevelCar, AidButtonsSwitchAndRecolourTheirImages) {
    LevelRun run(1);
    run.driveCar();
    const Color green(0, 1, 0, 1), red(1, 0, 0, 1);
    Image& abs = *run.obj("abs").get<Image>();
    Image& esp = *run.obj("esp").get<Image>();
    EXPECT_EQ(abs.color, green);
    EXPECT_EQ(esp.color, green);
    ASSERT_TRUE(run.button("ABSButton").click());
    EXPECT_EQ(abs.color, red);
    EXPECT_FALSE(vehicle_link::absOn(run.game));
    EXPECT_EQ(run.game.log().count("ABS"), 1u);
    run.button("ABSButton").click();
    EXPECT_EQ(abs.color, green);
    EXPECT_TRUE(vehicle_link::absOn(run.game));
    run.button("ESPButton").click();
    EXPECT_EQ(esp.color, red);
    EXPECT_FALSE(vehicle_link::espOn(run.game));
    // The two aids are independent: switching ESP leaves the ABS image as it was.
    EXPECT_EQ(abs.color, green);
    EXPECT_EQ(run.game.log().count("ABS"), 2u) << "ESP writes no log line";
}

TEST(LevelCar, RepairAsksTheVehicleForARepair) {
    LevelRun run(1);
    run.driveCar();
    EXPECT_FALSE(vehicle_link::repairRequested(run.car()));
    run.button("RepairButton").click();
    EXPECT_TRUE(vehicle_link::repairRequested(run.car()));
}

TEST(LevelCar, TheNitroButtonHoldsTheNitroOnAndItsReleaseSettlesTheView) {
    LevelRun run(1);
    run.driveCar();
    auto& nitro = run.game.shared<VehicleNitroShared>();
    EXPECT_EQ(nitro.inst.get(), run.car().get<VehicleNitro>());
    Button& b = run.button("NitroButton");
    // Uses press and release apart, since a click would not show that the nitro stays on while the
    // button is held.
    ASSERT_TRUE(b.press());
    EXPECT_TRUE(nitro.IsNitro);
    run.step(0.5);
    EXPECT_TRUE(nitro.IsNitro);
    b.release();
    EXPECT_FALSE(nitro.IsNitro);
    EXPECT_TRUE(run.car().get<VehicleNitro>()->settling());
    run.gp().NoseClicked(true);
    EXPECT_TRUE(nitro.IsNitro) << "pressing only sets the switch";
}

TEST(LevelCar, EveryCheckpointReplaysTheEffectAndItsChime) {
    LevelRun run(3);
    run.driveCar();
    AudioSource& chime = *run.obj("PointEffect").get<AudioSource>();
    for (int i = 0; i < 2; ++i) {
        run.enter(run.car(), run.tagged("checkpoint"));
        // Longer than the effect's 1.2 s, so the first showing is over and the second checkpoint
        // has to start it and its sound afresh.
        run.step(1.5);
    }
    EXPECT_EQ(chime.playCount(), 2u);
}

TEST(LevelCar, ThePaintChosenInTheSettingsIsOnTheChosenCarAndItsRobot) {
    // This game only lends its log to the palette loader; the level under test runs in its own.
    Game probe;
    const PaintPalette palette = loadPaintPalette(probe.log());
    ASSERT_GE(palette.body.size(), 3u);
    // The number ending each paint key is the vehicle's number and the value is a palette index
    // from zero, so body colour 2 is the third entry. That is why the palette must hold at least
    // three.
    LevelRun run(1, {{"SelectedCar", 4}, {"BodyColor4", 2}, {"WheelColor4", 0}});
    // Gathers the colours the renderers really draw with for one role, so a choice that was stored
    // but never applied would show up.
    auto colours = [](Object& o, std::string_view role) {
        std::vector<VehiclePart*> parts;
        o.getAllInChildren(parts, true);
        std::vector<Color> out;
        for (VehiclePart* p : parts)
            if (p->primitive.role == role) out.push_back(p->get<MeshRenderer>()->drawnMaterial().color);
        return out;
    };
    for (Object* o : {&run.car(), &run.robot()}) {
        SCOPED_TRACE(o->name());
        const std::vector<Color> body = colours(*o, "body"), rims = colours(*o, "rim");
        // An empty list would let the colour loops below pass without checking a single part.
        ASSERT_FALSE(body.empty());
        ASSERT_FALSE(rims.empty());
        for (Color c : body) EXPECT_EQ(c, palette.body[2]);
        for (Color c : rims) EXPECT_EQ(c, palette.wheels[0]);
    }
    // Another vehicle keeps its own paint from the data.
    Object& other = run.obj("Car2");
    // Vehicles are numbered from 1 but the catalog is indexed from 0, so "Car2" is entry 1.
    for (Color c : colours(other, "body")) EXPECT_EQ(c, VehicleCatalog::of(run.game).at(1)->paintBody);
}
