// What the game asks of a vehicle besides driving: reset, damage and repair, tuning in the store, the
// customization operations, the wheels' start steps, the definitions file, the camera, the scene manager.
#include <cmath>

#include "platform/engine/object.h"
#include "platform/scene/mesh.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_customization.h"
#include "platform/vehicle/vehicle_part.h"
#include "platform/vehicle/vehicle_scene_manager.h"
#include "platform/vehicle/vehicle_selector.h"
#include "vehicle_fixture.h"

using namespace gbtest;

// Damage and drifting are dirtied first, so that the clean state checked afterwards has to come
// from the reset. The checks come in two rounds: straight after the call, then a second later,
// once physics has had time to throw the car about if it was set down badly.
TEST(VehicleOps, ResetPutsAnOverturnedCarUprightWhereItStandsAtRest) {
    Game g;
    flatGround(g);
    VehicleController& car = carAt(g, {5, 0, 5});
    Object& o = car.object();
    // A pitch of 170° gives up().y = cos 170°, about -0.98, so the car really starts overturned.
    // It falls from 1.5 up and gets two seconds to come to rest.
    o.setPose({5, 1.5f, 5}, Quat::euler(170, 30, 0));  // on its roof, heading 30°
    g.run(2);
    car.drifting = true;
    car.damage = 0.5f;
    car.ResetVehicle();
    // No frame runs between ResetVehicle and these checks. That is why the velocities can be
    // compared with exact zeros: a physics step would already have added gravity. An up().y above
    // 0.999 allows a lean of about 2.5°.
    EXPECT_GT(o.up().y, 0.999f);
    EXPECT_NEAR(o.position().x, 5, 0.3f);
    EXPECT_NEAR(o.position().z, 5, 0.3f);
    EXPECT_FALSE(car.drifting);
    EXPECT_EQ(car.damage, 0);
    EXPECT_EQ(car.body()->velocity(), Vec3{});
    EXPECT_EQ(car.body()->angularVelocity(), Vec3{});
    g.run(1);
    EXPECT_LT(car.speed, 1);  // set down on its wheels, not dropped or launched
    EXPECT_GT(o.up().y, 0.99f);
    int grounded = 0;
    // grounded counts as 0 or 1, so the sum reaches 4 when all four wheels touch.
    for (VehicleWheel* w : car.wheels()) grounded += w->contact.grounded;
    EXPECT_EQ(grounded, 4);
}

TEST(VehicleOps, AHardImpactDentsTheCarAndCostsAtMostATenthOfTopSpeedUntilRepaired) {
    Game g;
    flatGround(g);
    Object& wall = g.createObject("Wall");
    wall.setPosition({0, 1, 30});
    // The box is centred on z 30 and 1 thick, so its near face stands at 29.5, straight ahead of a
    // car that starts at 0 heading +Z. Four seconds of full throttle cover the run-up and the hit.
    wall.add<BoxCollider>().size = {20, 2, 1};
    VehicleController& car = carAt(g, {0, 0, 0});
    car.input.throttle = 1;
    g.run(4);
    ASSERT_GT(car.damage, 0) << "a crash at " << car.speed << " km/h left no damage";
    EXPECT_LE(car.damage, 1);
    // Damage runs up to 1 and takes a tenth of the top speed at the most. With a maxSpeed of 220,
    // topSpeed() has to lie from 198 up to just below 220; the 1e-3 absorbs rounding in the
    // product.
    EXPECT_GE(car.topSpeed(), car.maxSpeed * 0.9f - 1e-3f);
    EXPECT_LT(car.topSpeed(), car.maxSpeed);
    VehiclePart* front = nullptr;
    std::vector<VehiclePart*> parts;
    car.object().getAllInChildren<VehiclePart>(parts, true);
    // Both bumpers have the same role, so the sign of the local z tells front from rear. The same
    // part pointers are read again after the repair, which therefore has to mend the parts in
    // place.
    for (VehiclePart* p : parts)
        if (p->primitive.role == "bumper" && p->object().localPosition().z > 0) front = p;
    ASSERT_NE(front, nullptr);
    EXPECT_GT(front->dent, 0);
    // Compared exactly: the material has to carry the part's own dent value, not a scaled one.
    EXPECT_EQ(front->get<MeshRenderer>()->drawnMaterial().getFloat("_Dent"), front->dent);  // drawn dented

    car.repairNow = true;  // the game's request; carried out at the next physics step
    // The throttle is still 1 from the run-up. Clearing it keeps the car from being driven at the
    // wall again in the very frame that has to end with damage at exactly 0.
    car.input = {};
    g.frame(1.0 / 30);
    EXPECT_FALSE(car.repairNow);
    EXPECT_EQ(car.damage, 0);
    for (VehiclePart* p : parts) EXPECT_EQ(p->dent, 0);
    EXPECT_EQ(front->get<MeshRenderer>()->drawnMaterial().getFloat("_Dent"), 0);
    EXPECT_EQ(car.topSpeed(), car.maxSpeed);
}

// The round trip is change, save, reset, load. The reset in the middle matters: without it the
// loaded values could simply be those the setters left behind.
TEST(VehicleOps, TuningIsSavedLoadedAndResetToTheSelectedDefinition) {
    Game g;
    flatGround(g);
    VehicleController& car = carAt(g, {0, 0, 0});
    auto& custom = VehicleCustomization::of(g);
    custom.SetMaximumSpeed(&car, 250);
    custom.SetFrontSuspensionsDistances(&car, 0.31f);
    custom.SetRearCambers(&car, -2.5f);
    // 0.3 lies below the range and ends up as 0.5, whereas the drive mode 7 further down is not
    // clamped but dropped, leaving the 2 set just before it.
    custom.SetGearShiftingThreshold(&car, 0.3f);  // brought into range
    custom.SetDrivetrainMode(&car, 2);
    custom.SetDrivetrainMode(&car, 7);  // refused
    custom.SetSmokeColor(&car, Color{1, 0.5f, 0, 1});
    custom.ChangeWheels(&car, 2);
    EXPECT_EQ(car.gearShiftingThreshold, 0.5f);
    EXPECT_EQ(car.driveType, 2);
    custom.SaveStats(&car);
    // The store holds whole numbers, so the speed is written in thousandths: 250 becomes 250000.
    EXPECT_EQ(g.store().getInt("Tune.sprinter.maxSpeed"), 250000);
    EXPECT_EQ(g.store().getInt("Tune.sprinter.saved"), 1);

    auto& selector = g.createObject("Selector").add<VehicleSelector>();
    selector.fillFromCatalog();
    // Index 0 has to be the sprinter, because the values after the reset are compared with
    // sprinter(g).
    selector.selectedIndex = 0;
    custom.ResetStats(&car, selector.selected());
    EXPECT_EQ(car.maxSpeed, sprinter(g).maxSpeed);
    EXPECT_EQ(car.driveType, sprinter(g).driveType);
    // wheel() takes front first, then right. The reset is checked on the front left wheel and the
    // load on the front right one, so a setter for an axle has to reach both of its sides.
    EXPECT_EQ(car.wheel(true, false)->suspensionDistance, sprinter(g).front.suspensionDistance);
    EXPECT_EQ(car.wheelModel, 0);

    custom.LoadStats(&car);
    EXPECT_EQ(car.maxSpeed, 250);
    EXPECT_NEAR(car.wheel(true, true)->suspensionDistance, 0.31f, 1e-6f);
    EXPECT_NEAR(car.wheel(false, false)->camber, -2.5f, 1e-6f);
    EXPECT_EQ(car.driveType, 2);
    EXPECT_EQ(car.wheelModel, 2);
    EXPECT_NEAR(car.smokeColor.g, 0.5f, 0.01f);
}

TEST(VehicleOps, CustomizationWithoutAVehicleIsRefusedWithALogLine) {
    Game g;
    auto& custom = VehicleCustomization::of(g);
    // next() marks the place in the log, so that since() returns just the lines the calls below
    // cause.
    const uint64_t before = g.log().next();
    custom.SetMaximumSpeed(nullptr, 200);
    custom.SaveStats(nullptr);
    custom.SetTransmission(false);  // package-wide: needs no vehicle
    auto lines = g.log().since(before);
    // Three calls but two lines: SetMaximumSpeed and SaveStats log one each, SetTransmission none.
    // The assertion also guards the index into lines below.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("SetMaximumSpeed"), std::string::npos);
    EXPECT_FALSE(VehicleSettings::of(g).useAutomaticGear);
}

TEST(VehicleOps, WheelStartStepsRunBeforeTheWheelsOwnStart) {
    Game g;
    flatGround(g);
    g.store().setInt("CurrentVehicle", 3);
    // The step builds its key from the other value: CurrentVehicle is 3, so it reads "camber3" and
    // gets 4.
    g.store().setInt("camber3", 4);
    std::vector<float> seen;
    // The scene manager serves here as the step's owner, whose lifetime decides how long the step
    // stays registered.
    auto& owner = g.createObject("Garage").add<VehicleSceneManager>();
    // Registered before the car is built, since the step has to be in place when the wheels start
    // during carAt's settling run.
    VehicleWheel::addStartStep(g, &owner, [&](VehicleWheel& w) {
        EXPECT_FALSE(w.ready());  // the package has not started it yet
        const int n = w.game().store().getInt("CurrentVehicle");
        w.camber = float(w.game().store().getInt("camber" + std::to_string(n)));
        seen.push_back(w.camber);
    });
    VehicleController& car = carAt(g, {0, 0, 0});
    ASSERT_EQ(seen.size(), 4u);
    for (VehicleWheel* w : car.wheels()) EXPECT_EQ(w->camber, 4);
    // The wheel objects are drawn tilted: right wheels one way, left wheels the other.
    const float rightTilt = car.wheel(true, true)->object().up().x;
    const float leftTilt = car.wheel(true, false)->object().up().x;
    // A lean of 4° moves the up vector sideways by sin 4°, about 0.07, so 0.05 tells a tilted
    // wheel from an upright one.
    EXPECT_GT(std::fabs(rightTilt), 0.05f);
    EXPECT_NEAR(rightTilt, -leftTilt, 1e-3f);

    // A step whose owner is gone is dropped.
    g.destroy(owner.object());
    // The new car's four wheels start during this run. A step still registered would bring seen to
    // 8.
    buildVehicle(g, sprinter(g), "Car2").setPosition({10, 0.4f, 0});
    g.run(0.2);
    EXPECT_EQ(seen.size(), 4u);
}

TEST(VehicleOps, BadVehicleEntriesAreLeftOutWithTheirReason) {
    Game g;
    auto& cat = VehicleCatalog::of(g);
    const uint64_t before = g.log().next();
    ASSERT_TRUE(cat.loadFromString(R"({"vehicles": [
        {"id": "ok", "handling": {"mass": 900}},
        {"id": "heavy", "handling": {"mass": -5}},
        {"id": "bad id!"},
        {"name": "no id"},
        {"id": "ok"},
        {"id": "colour", "handling": {"smokeColor": "#12"}},
        {"id": "cheap", "price": -1}
    ]})",
                                   "test.json"));
    // Of seven entries, the first "ok" and "heavy" stay. The bad id, the missing id, the repeated
    // id, the malformed colour and the negative price each cost their entry. With the line for the
    // mass of "heavy", that makes the six log lines expected below.
    ASSERT_EQ(cat.vehicles().size(), 2u);
    EXPECT_EQ(cat.vehicles()[0].mass, 900);
    EXPECT_EQ(cat.vehicles()[0].maxSpeed, VehicleDefinition{}.maxSpeed);  // missing numbers keep defaults
    EXPECT_EQ(g.log().since(before).size(), 6u);
    // A physical value out of range keeps its default; the vehicle stays.
    EXPECT_EQ(cat.vehicles()[1].id, "heavy");
    EXPECT_EQ(cat.vehicles()[1].mass, VehicleDefinition{}.mass);
    EXPECT_TRUE(
        g.log().contains("vehicles: test.json: vehicle \"heavy\": handling.mass -5 is outside 50 … 100000; "
                         "the default 1400 is "
                         "kept"));
    EXPECT_TRUE(g.log().contains("a second vehicle with the id \"ok\""));
    EXPECT_FALSE(cat.loadFromString("{not json", "broken.json"));
    // A text that does not parse still empties the list: the two vehicles of the earlier load are
    // gone. The wheel models do not depend on a vehicle list having been read.
    EXPECT_TRUE(cat.vehicles().empty());
    EXPECT_FALSE(cat.wheelModels().empty());

    // The shipped file holds the garage's ten complete vehicles, dearer down the list.
    ASSERT_TRUE(cat.loadFile(VehicleCatalog::defaultPath()));
    ASSERT_EQ(cat.vehicles().size(), 10u);
    for (size_t i = 0; i < cat.vehicles().size(); ++i) {
        EXPECT_FALSE(cat.vehicles()[i].modelFile.empty()) << cat.vehicles()[i].id;
        EXPECT_FALSE(cat.vehicles()[i].robotFile.empty()) << cat.vehicles()[i].id;
        // Starts at the third vehicle, so the first two are not compared with each other and may
        // cost the same.
        if (i >= 2) {
            EXPECT_GT(cat.vehicles()[i].price, cat.vehicles()[i - 1].price) << cat.vehicles()[i].id;
        }
    }
}

TEST(VehicleOps, APhysicalValueOutsideItsRangeKeepsThatKeysDefaultAndTheVehicleDrives) {
    // line is matched as the beginning of the message, so a case may stop before the part about
    // the default. checked is null where the value is no plain float member; the comparisons made
    // for every case further down cover the collider height, front spring, gear ratios and drive
    // type.
    struct Case {
        const char* entry;  // the vehicle "v"'s sections
        const char* line;   // the log line's end, after "vehicle \"v\": "
        float VehicleDefinition::*checked;
    };
    using D = VehicleDefinition;
    // 1e39 is beyond the largest float, about 3.4e38, and 1e-39 is below the smallest normal one.
    // The log lines still quote both as written, so the range has to be checked before the number
    // is narrowed to float.
    const Case cases[] = {
        {R"("handling": {"mass": 1e-39})",
         "handling.mass 1e-39 is outside 50 … 100000; the default 1400 is kept", &D::mass},
        {R"("handling": {"mass": 1e39})", "handling.mass 1e+39 is outside", &D::mass},
        {R"("handling": {"maxSpeed": "fast"})", "handling.maxSpeed is not a number; the default 220 is kept",
         &D::maxSpeed},
        {R"("handling": {"maxEngineTorque": 0})", "handling.maxEngineTorque 0 is outside 1 … 100000",
         &D::maxEngineTorque},
        {R"("handling": {"steerAngle": 720})", "handling.steerAngle 720 is outside 0 … 80", &D::steerAngle},
        {R"("handling": {"minEngineRPM": 8000, "maxEngineRPM": 7000})",
         "handling.maxEngineRPM does not lie above handling.minEngineRPM", &D::minEngineRPM},
        {R"("handling": {"colliderSize": [1.8, 1e39, 4]})", "handling.colliderSize holds 1e+39", nullptr},
        {R"("handling": {"front": {"spring": 0}})", "handling.front.spring 0 is outside 100 … 1e+07",
         nullptr},
        {R"("handling": {"gears": [3, 0]})", "handling.gears is not a list of ratios", nullptr},
        {R"("handling": {"torqueCurve": [[1000, 50]]})", "handling.torqueCurve is not a list", nullptr},
        {R"("handling": {"driveType": 7})", "handling.driveType is not a whole number from 0 to 2", nullptr},
        {R"("wheels": {"radius": 1e30})", "wheels.radius 1e+30 is outside 0.05 … 3", &D::wheelRadius},
        {R"("wheels": {"frontAxle": -2, "rearAxle": 1})",
         "wheels.frontAxle does not lie ahead of wheels.rearAxle", &D::frontAxleZ},
    };
    const D defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // A new game for each case starts with its own catalog and log, so one case's vehicle or
        // line cannot be counted in the next.
        Game g;
        flatGround(g);
        auto& cat = VehicleCatalog::of(g);
        const uint64_t before = g.log().next();
        // The first case, for example, becomes {"vehicles": [{"id": "v", "handling": {"mass":
        // 1e-39}}]}.
        ASSERT_TRUE(
            cat.loadFromString(std::string(R"({"vehicles": [{"id": "v", )") + c.entry + "}]}", "t.json"));
        ASSERT_EQ(cat.vehicles().size(), 1u) << "the vehicle stays";
        const std::vector<std::string> lines = g.log().since(before);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(std::string("vehicles: t.json: vehicle \"v\": ") + c.line), std::string::npos)
            << lines[0];
        const D& v = cat.vehicles()[0];
        if (c.checked) {
            EXPECT_EQ(v.*c.checked, defaults.*c.checked);
        }
        EXPECT_EQ(v.colliderSize.y, defaults.colliderSize.y);
        EXPECT_EQ(v.front.spring, defaults.front.spring);
        EXPECT_EQ(v.gearRatios, defaults.gearRatios);
        EXPECT_EQ(v.driveType, defaults.driveType);
        // It drives: a mass of 1e-39 once made the car's position NaN, 1e39 never moved.
        Object& car = buildVehicle(g, v, "Car1");
        car.setPosition({0, 0.2f, 0});
        // One second without throttle lets the car settle on its springs before it is asked to
        // drive.
        g.run(1.0);
        car.get<VehicleController>()->input.throttle = 1;
        g.run(2.0);
        EXPECT_TRUE(std::isfinite(car.position().z));
        EXPECT_GT(car.position().z, 1.f);
    }
    // What the shipped file holds is all in range.
    EXPECT_EQ(VehicleCatalog::check(VehicleCatalog::defaultPath()), std::vector<std::string>{});
}

TEST(VehicleOps, TheCameraChasesTheActiveVehicleAndCirclesItInCinematicMode) {
    Game g;
    flatGround(g);
    VehicleController& car = carAt(g, {0, 0, 0});
    // No scene manager object exists yet at this point: the active vehicle is found from the game
    // alone.
    EXPECT_EQ(VehicleSceneManager::activePlayerVehicle(g), &car);
    EXPECT_TRUE(car.ABS);
    EXPECT_TRUE(car.ESP);
    Object& camObj = g.createObject("Main Camera");
    auto& cam = camObj.add<VehicleCamera>();
    ASSERT_EQ(g.findObjectOfType<VehicleCamera>(), &cam);
    car.input.throttle = 0.5f;
    g.run(3);
    // Taken into the car's own space, so that negative z means behind it whatever way it heads.
    const Vec3 rel = car.object().inverseTransformPoint(camObj.position());
    EXPECT_LT(rel.z, -4);  // behind
    EXPECT_GT(rel.y, 1);   // above
    EXPECT_GT(dot(camObj.forward(), car.object().forward()), 0.8f);

    ASSERT_TRUE(cam.callOp("SetCinematicMode"));
    // The car keeps rolling on half throttle, so the positions are noted relative to it. In world
    // space, a camera that merely followed would seem to be moving too.
    std::vector<Vec3> around;
    for (int i = 0; i < 4; ++i) {
        g.run(1);
        around.push_back(car.object().inverseTransformPoint(camObj.position()));
    }
    EXPECT_GT(distance(around[0], around[3]), 2.f);  // a moving shot
    const Vec3 toCar = car.object().position() - camObj.position();
    EXPECT_GT(dot(camObj.forward(), toCar.normalized()), 0.9f);  // still looking at the car
    ASSERT_TRUE(cam.callOp("SetChaseMode"));
    g.run(2);
    EXPECT_LT(car.object().inverseTransformPoint(camObj.position()).z, -4);

    // The scene manager's switches act on the active player vehicle.
    auto& mgr = g.createObject("VehicleManager").add<VehicleSceneManager>();
    // ABS was checked to be on above, so the first toggle has to switch it off and the second
    // restores it.
    mgr.ToggleABS();
    EXPECT_FALSE(car.ABS);
    mgr.ToggleABS();
    EXPECT_TRUE(car.ABS);
}

TEST(VehicleOps, ACopiedCarDrivesOnItsOwn) {
    Game g;
    flatGround(g);
    VehicleController& car = carAt(g, {0, 0, 0});
    // Added without an owner and before the copy is made, so a copy that took the steps along
    // would show a driftAngle of 1 as well.
    car.addPhysicsStep(nullptr, [](VehicleController& c, float) { c.driftAngle = 1; });
    Object* copy = g.instantiate(car.object(), {10, 0.4f, 0}, Quat::identity());
    ASSERT_NE(copy, nullptr);
    auto* other = copy->get<VehicleController>();
    other->input.throttle = 1;
    g.run(2);
    EXPECT_GT(other->speed, 20);
    EXPECT_LT(car.speed, 1);  // the original was not driven
    EXPECT_EQ(other->wheels().size(), 4u);
    // A copied wheel that still pointed at the original controller would tie the two cars
    // together.
    for (VehicleWheel* w : other->wheels()) EXPECT_EQ(w->controller(), other);
    EXPECT_EQ(car.driftAngle, 1);
    EXPECT_EQ(other->driftAngle, 0);  // the game's steps stay with the car they were added to
}

TEST(VehicleOps, AKinematicCarStaysPutWhateverItsInputAndDrivesAgainOnceReleased) {
    Game g;
    flatGround(g);
    VehicleController& car = carAt(g, {0, 0, 0});
    car.input.throttle = 1;
    g.run(1);
    RigidBody* rb = car.body();
    rb->setKinematic(true);  // the level's stop after the finish
    // Read while the car was moving at full throttle a moment ago, and compared exactly: not even
    // a small drift is allowed.
    const Vec3 at = car.object().position();
    g.run(2);
    EXPECT_EQ(car.object().position(), at);
    // A respawn: deactivated, released, at rest, moved, activated; then it drives from a standstill.
    car.object().setActive(false);
    // The body is released before its velocity is cleared, and all of it happens while the car is
    // inactive. The throttle stays at 1 throughout, so the car drives off again without new input.
    rb->setKinematic(false);
    rb->setVelocity({});
    car.object().setPose({20, 0.4f, 0}, Quat::identity());
    car.object().setActive(true);
    g.run(0.05);
    // After 0.05 s, speed left over from before the stop would still show here.
    EXPECT_LT(car.speed, 1);
    g.run(2);
    EXPECT_GT(car.speed, 20);
    EXPECT_GT(car.object().position().z, 5);
}
