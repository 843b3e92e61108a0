// The garage's ten vehicles as the play scenes build them: each settles on its wheels and drives.
#include <gtest/gtest.h>

#include "frontend/garage_vehicles.h"
#include "platform/engine/game.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/vehicle_builder.h"
#include "platform/vehicle/vehicle_controller.h"

using namespace gb;

// Loads the garage's vehicle definitions once, then builds each one in a fresh Game over its own
// ground, so that no vehicle can disturb the next. The car is dropped from just above the ground
// and gets 1.5 s to come to rest before its wheels and tilt are checked. Six seconds of full
// throttle follow, and the distance is measured from the resting position.
TEST(GarageVehicles, EveryVehicleSettlesOnItsWheelsAndDrivesOffStraight) {
    Game probe;
    const std::vector<GarageVehicle> vehicles = loadGarageVehicles(probe);
    ASSERT_EQ(vehicles.size(), 10u);
    EXPECT_FALSE(probe.log().contains("the garage shows")) << "the catalog should list exactly ten";
    for (size_t i = 0; i < vehicles.size(); ++i) {
        const GarageVehicle& v = vehicles[i];
        SCOPED_TRACE(v.name);
        Game g;
        Object& ground = g.createObject("Ground");
        ground.setPosition({0, -0.5f, 0});
        ground.add<BoxCollider>().size = {800, 1, 800};
        Object& car = buildVehicle(g, v.definition, "Car" + std::to_string(i + 1));
        car.setPosition({0, v.definition.wheelRadius + 0.2f, 0});
        g.run(1.5);
        auto* c = car.get<VehicleController>();
        ASSERT_NE(c, nullptr);
        int grounded = 0;
        // The values of w give (true, false), (true, true), (false, false) and (false, true), so
        // each wheel is counted once.
        for (int w = 0; w < 4; ++w) grounded += c->wheel(w < 2, w % 2 == 1)->contact.grounded;
        EXPECT_EQ(grounded, 4) << "all four wheels on the ground at rest";
        EXPECT_GT(car.up().y, 0.98f) << "stands level";
        const Vec3 start = car.position();
        c->input.throttle = 1;
        g.run(6.0);
        EXPECT_GT(c->speed, 40.f) << "gets going";
        EXPECT_GT(car.up().y, 0.9f) << "stays on its wheels";
        Vec3 moved = car.position() - start;
        EXPECT_GT(moved.z, 30.f);
        // The allowance grows with distance: 30 units forward permits less than 3 sideways.
        EXPECT_LT(std::fabs(moved.x), 0.1f * moved.z) << "drives straight";
    }
}
