// A car drawn from its model file: the body, its lamps (lit under "Lights", brake lights while braking),
// wheels from the wheel look's model, and a plain box when the file is missing or bad.
#include "vehicle_fixture.h"

#include <fstream>

#include "platform/scene/mesh.h"
#include "platform/vehicle/vehicle_lamps.h"
#include "platform/vehicle/vehicle_part.h"

using namespace gbtest;

namespace {

std::vector<VehiclePart*> partsUnder(Object& o) {
    std::vector<VehiclePart*> parts;
    o.getAllInChildren(parts, true);
    return parts;
}

int countRole(Object& o, std::string_view role) {
    int n = 0;
    for (VehiclePart* p : partsUnder(o)) n += p->primitive.role == role;
    return n;
}

}  // namespace

TEST(VehicleModel, ACarFromItsModelGlowsUnderLightsAndLightsItsBrakeLampsWhileBraking) {
    Game g;
    flatGround(g);
    const VehicleDefinition& d = *VehicleCatalog::of(g).at(1);  // a car with a model, head and tail lamps
    ASSERT_FALSE(d.modelFile.empty());
    Object& car = buildVehicle(g, d, "Car");
    car.setPosition({0, d.wheelRadius + 0.2f, 0});
    g.run(1.0);
    Object& model = *car.find("Model");
    EXPECT_GE(countRole(model, "body"), 1) << "painted pieces";
    EXPECT_GE(countRole(model, "window"), 1) << "glass";
    // The lamps' glow: emissive copies of the model's lamp meshes, the headlights in the car's lamp colour.
    Object& lights = *car.find("Lights");
    EXPECT_GE(countRole(lights, "headlight"), 1);
    EXPECT_GE(countRole(lights, "taillight"), 1);
    for (VehiclePart* p : partsUnder(lights)) {
        const Material& m = p->get<MeshRenderer>()->drawnMaterial();
        EXPECT_GT(m.emission.r + m.emission.g + m.emission.b, 0.5f) << p->primitive.role;
        if (p->primitive.role == "headlight") {
            EXPECT_EQ(m.emission, d.headlightColor);
        }
    }
    // Wheels: the look's model, tyre and rim, on every wheel.
    for (const char* w : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
        Object& wheel = *car.find("Wheels")->find(w);
        EXPECT_EQ(countRole(wheel, "tyre"), 1) << w;
        EXPECT_EQ(countRole(wheel, "rim"), 1) << w;
    }
    // Brake lamps follow the foot brake.
    Object& brake = *car.find("BrakeLights");
    auto& c = *car.get<VehicleController>();
    EXPECT_FALSE(brake.activeSelf());
    c.input.throttle = 1;
    g.run(1.0);
    EXPECT_FALSE(brake.activeSelf()) << "not while accelerating";
    c.input.throttle = 0;
    c.input.brake = 1;
    g.run(0.1);
    EXPECT_TRUE(brake.activeSelf()) << "lit on braking";
    c.input.brake = 0;
    g.run(0.1);
    EXPECT_FALSE(brake.activeSelf()) << "out when the brake is let go";
    // A car that cannot be driven (held in the garage) shows no brake lamps, though its brakes hold.
    c.canControl = false;
    c.input.brake = 1;
    g.run(0.1);
    EXPECT_FALSE(brake.activeSelf());
}

TEST(VehicleModel, AMissingOrBadModelFileIsOneLogLineAndAPlainBoxBody) {
    const std::string bad = testing::TempDir() + "/not_a_car.glb";
    {
        std::ofstream out(bad);
        out << "glTF but not really";
    }
    for (const std::string& file : {std::string("models/no_such_car.glb"), bad}) {
        SCOPED_TRACE(file);
        Game g;
        flatGround(g);
        VehicleDefinition d = *VehicleCatalog::of(g).at(0);
        d.modelFile = file;
        const size_t before = g.log().lines().size();
        Object& car = buildVehicle(g, d, "Car");
        EXPECT_EQ(g.log().lines().size(), before + 1);
        Object& model = *car.find("Model");
        ASSERT_EQ(model.childCount(), 1u);
        const MeshRenderer* box = model.child(0)->get<MeshRenderer>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->shape, Primitive::Box);
        EXPECT_EQ(box->size, d.colliderSize);
        EXPECT_EQ(model.child(0)->localPosition(), d.colliderCenter);
        // It still drives.
        car.setPosition({0, d.wheelRadius + 0.2f, 0});
        g.run(1.0);
        car.get<VehicleController>()->input.throttle = 1;
        g.run(2.0);
        EXPECT_GT(car.get<VehicleController>()->speed, 10.f);
    }
}
