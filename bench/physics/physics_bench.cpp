// Physics steps per second: one car driven by the autopilot round a 500 m × 500 m world holding 500 static
// boxes and 100 trigger volumes (some on its road, so it really passes through them). Each iteration is one
// frame of one fixed step: the car's wheels and tyres, Bullet's step, the pose write-back and the contacts.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/engine/game.h"
#include "platform/engine/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/vehicle_autopilot.h"
#include "platform/vehicle/vehicle_builder.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_definition.h"

using namespace gb;

namespace {

constexpr float kRing = 120;  // m: radius of the car's road round the middle

void buildWorld(Game& g) {
    Object& ground = g.createObject("Ground");
    ground.setPosition({0, -0.5f, 0});
    ground.add<BoxCollider>().size = {500, 1, 500};
    Random& rnd = g.random();
    auto coord = [&] { return float(rnd.range(-2400, 2400)) / 10.f; };
    int boxes = 0;
    while (boxes < 500) {
        const Vec3 p{coord(), 0, coord()};
        const float r = std::sqrt(p.x * p.x + p.z * p.z);
        if (std::fabs(r - kRing) < 12) continue;  // keep the road clear
        Object& b = g.createObject("Box");
        const float h = 1 + float(rnd.range(0, 40)) / 10.f;
        b.setPosition({p.x, h / 2, p.z});
        b.setEulerAngles({0, float(rnd.range(0, 90)), 0});
        b.add<BoxCollider>().size = {2 + float(rnd.range(0, 30)) / 10.f, h,
                                     2 + float(rnd.range(0, 30)) / 10.f};
        ++boxes;
    }
    for (int i = 0; i < 100; ++i) {
        Object& v = g.createObject("Volume");
        v.setTag(i % 2 ? "checkpoint" : "cash");
        Vec3 p;
        if (i < 30) {  // across the road
            const float a = 2 * kPi * float(i) / 30;
            p = {kRing * std::sin(a), 1.5f, kRing * std::cos(a)};
        } else {
            p = {coord(), 1.5f, coord()};
        }
        v.setPosition(p);
        auto& c = v.add<BoxCollider>();
        c.size = {8, 3, 3};
        c.isTrigger = true;
    }
    const VehicleDefinition* def = VehicleCatalog::of(g).find("sprinter");
    if (!def) def = VehicleCatalog::of(g).at(0);
    Object& car = buildVehicle(g, *def, "Car1");
    car.setPose({0, 0.4f, kRing}, Quat::euler(0, 90, 0));
    auto& ap = car.add<VehicleAutopilot>();
    for (int i = 1; i <= 24; ++i) {
        const float a = 2 * kPi * float(i) / 24;
        ap.waypoints.push_back({{kRing * std::sin(a), 0, kRing * std::cos(a)}, 70, false});
    }
    ap.loop = true;
    ap.reachRadius = 10;
}

void BM_PhysicsStep(benchmark::State& state) {
    Game g;
    buildWorld(g);
    g.run(3, 0.02);  // settled and up to speed
    auto* car = g.find("Car1")->get<VehicleController>();
    for (auto _ : state) g.frame(0.02);  // one fixed step per frame
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["steps_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["car_kmh"] = car->speed;
    state.counters["objects"] = double(PhysicsWorld::of(g).objectCount());
}
BENCHMARK(BM_PhysicsStep)->MinTime(2.0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
