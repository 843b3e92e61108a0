// A small driving range for the vehicle tests: flat ground, a car from the real catalog, helpers to drive.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/game.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_builder.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_definition.h"
#include "platform/vehicle/vehicle_effects.h"
#include "platform/vehicle/vehicle_settings.h"

namespace gbtest {

using namespace gb;

// Records what its object is told of.
class ContactRecorder : public Component {
    GB_COMPONENT(ContactRecorder)
public:
    struct Item {
        std::string kind, tag;
        Vec3 selfPos;
    };
    std::vector<Item> items;
    void OnTriggerEnter(const Contact& c) override {
        items.push_back({"enter", std::string(c.tag), object().position()});
    }
    void OnTriggerExit(const Contact& c) override {
        items.push_back({"exit", std::string(c.tag), object().position()});
    }
    int count(const std::string& kind, const std::string& tag = "") const {
        int n = 0;
        for (auto& i : items) n += i.kind == kind && (tag.empty() || i.tag == tag);
        return n;
    }
    const Item* first(const std::string& kind) const {
        for (auto& i : items)
            if (i.kind == kind) return &i;
        return nullptr;
    }
};

inline Object& flatGround(Game& g, float size = 600) {
    Object& o = g.createObject("Ground");
    o.setTag("road");
    o.setPosition({0, -0.5f, 0});
    o.add<BoxCollider>().size = {size, 1, size};
    return o;
}

inline Object& volume(Game& g, const char* name, const char* tag, Vec3 at, Vec3 size) {
    Object& o = g.createObject(name);
    o.setTag(tag);
    o.setPosition(at);
    auto& c = o.add<BoxCollider>();
    c.size = size;
    c.isTrigger = true;
    return o;
}

// The test cars live beside the tests, so the game's own vehicles can change freely.
inline std::string testVehiclesPath() {
    return GEARBOLT_SOURCE_DIR "/tests/platform/vehicle/test_vehicles.json";
}

inline const VehicleDefinition& sprinter(Game& g) {
    VehicleCatalog& cat = VehicleCatalog::of(g);
    if (!cat.find("sprinter")) cat.loadFile(testVehiclesPath());
    const VehicleDefinition* d = cat.find("sprinter");
    EXPECT_NE(d, nullptr) << testVehiclesPath() << " has no sprinter";
    return *d;
}

// A car standing on the ground at `at`, heading +Z, after it has settled on its springs.
inline VehicleController& carAt(Game& g, Vec3 at, float settleSeconds = 1.0f) {
    Object& car = buildVehicle(g, sprinter(g), "Car1");
    car.setPosition(at + Vec3{0, 0.2f, 0});
    g.run(settleSeconds);
    return *car.get<VehicleController>();
}

// Runs `seconds` of frames, calling `each` once per physics step of `v` (after its tyres).
inline void driveFor(Game& g, VehicleController& v, double seconds,
                     std::function<void(VehicleController&)> each = {}) {
    Component* owner = nullptr;
    if (each) {
        auto& probe = v.object().add<ContactRecorder>();
        owner = &probe;
        v.addPhysicsStep(owner, [each](VehicleController& c, float) { each(c); });
    }
    g.run(seconds);
    if (owner) g.destroy(*owner);
}

// Degrees of heading about +Y (0 = +Z, 90 = +X).
inline float headingOf(const Object& o) {
    Vec3 f = o.forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
}

// The effects component every built car has (a test failure when it is missing).
inline VehicleEffects& effectsOf(VehicleController& car) {
    VehicleEffects* fx = car.get<VehicleEffects>();
    EXPECT_NE(fx, nullptr) << "a built car has no VehicleEffects";
    return *fx;
}

}  // namespace gbtest
