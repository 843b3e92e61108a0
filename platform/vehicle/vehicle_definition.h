// platform/vehicle/vehicle_definition.h — a vehicle as data: handling numbers and a model of primitives.
//
// One entry of `data/vehicles.json` (the schema is written at the top of that file). The catalog reads the
// file once per game; an entry that does not parse (no id, a bad price, colour or model part) is left out
// with one log line naming it and why; a missing number keeps its default below. Each physical value has
// a finite valid range (vehicle_definition.cpp lists them): a value outside it, or of the wrong type, is
// ignored with one log line naming the vehicle and the key, which keeps its default; the vehicle stays.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game.h"
#include "platform/engine/math.h"
#include "platform/vehicle/vehicle_controller.h"

namespace gb {

// One drawn piece: a box, cylinder (along the piece's Y axis), sphere or wedge (a ramp rising towards +Z).
struct ModelPrimitive {
    enum class Shape : uint8_t { Box, Cylinder, Sphere, Wedge };
    std::string role = "body";  // body, cabin, window, bumper, spoiler, headlight, taillight, exhaust, ...
    Shape shape = Shape::Box;
    Vec3 position;            // m, in the car's frame
    Vec3 size = Vec3::one();  // m, full extents (a cylinder: diameter × height × diameter)
    Vec3 rotation;            // Euler degrees
    Color color = Color::white();
    bool emissive = false;  // lights glow
};

// A wheel look from the package's list of changeable wheels.
struct WheelModel {
    std::string id = "stock";
    Color rim = Color::hex(0xb8b8b8);
    Color tyre = Color::hex(0x1c1c1c);
    int spokes = 5;
    float rimShare = 0.62f;  // rim diameter as a share of the wheel's
    std::string file;        // its model (data/models/wheel_<id>.glb: a unit wheel); empty: drawn from
                             // primitives by the numbers above
};

struct AxleDefinition {
    float suspensionDistance = 0.25f;  // m
    float spring = 40000;              // N/m
    float damper = 3500;               // N·s/m
    float targetPosition = 0.2f;       // 0 … 0.9
    float camber = 0;                  // degrees
};

struct VehicleDefinition {
    std::string id;    // unique, short (names tuning keys)
    std::string name;  // shown to the player
    int price = 0;     // cash, in the garage (vehicle 1 is always owned)
    // The garage's colours; the paint menu starts from them.
    Color paintBody = Color::hex(0x888888), paintAccent = Color::hex(0x333333),
          paintWheels = Color::hex(0x222222);
    // Handling.
    float mass = 1400;  // kg
    Vec3 centerOfMass{0, -0.25f, 0.05f};
    Vec3 colliderCenter{0, 0.35f, 0};
    Vec3 colliderSize{1.8f, 0.9f, 4.2f};
    float maxSpeed = 220;  // km/h
    float maxEngineTorque = 320;
    float brakeTorque = 2400;
    float handbrakeTorque = 3500;
    int driveType = 1;
    float minEngineRPM = 900, maxEngineRPM = 7000;
    std::vector<TorquePoint> torqueCurve{{1000, 0.6f}, {4200, 1.0f}, {7000, 0.78f}};
    std::vector<float> gearRatios{3.30f, 2.10f, 1.50f, 1.15f, 0.92f, 0.76f};
    float reverseRatio = 3.2f, finalDrive = 3.6f;
    float gearShiftingThreshold = 0.85f, clutchThreshold = 0.3f;
    float steerAngle = 35, highSpeedSteerAngle = 12;
    bool ABS = true, ESP = true, TCS = true, steeringHelper = true;
    float steeringHelperStrength = 0.1f;
    bool counterSteering = true, steeringSensitivity = true;
    bool turbo = false, nos = true, revLimiter = true, clutchMargin = false, useExhaustFlame = true;
    Color smokeColor = Color::white();
    Color headlightColor = Color::hex(0xfff4d6);
    AxleDefinition front, rear;
    // Wheels: centres hanging fully out, in the car's frame.
    float wheelRadius = 0.34f, wheelWidth = 0.24f, wheelMass = 20;
    float frontAxleZ = 1.35f, rearAxleZ = -1.3f, track = 1.6f, wheelY = 0.05f;
    std::string wheelModel = "stock";
    // Model: a glTF file (relative to the data folder) drawn in the car's frame, and its robot's; without
    // a file (or when it cannot be read) the primitives of `parts`, or else a plain box the collider's size.
    std::string modelFile, robotFile;
    std::vector<ModelPrimitive> parts;
};

class VehicleCatalog {
public:
    explicit VehicleCatalog(Game& game);
    static VehicleCatalog& of(Game& game) { return game.service<VehicleCatalog>(); }
    static std::string defaultPath();  // data/vehicles.json of the source tree

    // Replaces the entries with those of `json` (a whole vehicles file); false when it does not parse at all.
    bool loadFromString(std::string_view json, std::string_view source = "vehicles.json");
    bool loadFile(const std::string& path);
    // The lines loadFile would log for the file at `path` (empty: every vehicle reads as written); the
    // start-up check of the data files.
    static std::vector<std::string> check(const std::string& path);

    const std::vector<VehicleDefinition>& vehicles() const { return vehicles_; }
    const VehicleDefinition* find(std::string_view id) const;
    const VehicleDefinition* at(size_t index) const {
        return index < vehicles_.size() ? &vehicles_[index] : nullptr;
    }
    const std::vector<WheelModel>& wheelModels() const { return wheels_; }  // never empty
    const WheelModel* findWheelModel(std::string_view id) const;
    int wheelModelIndex(std::string_view id) const;  // −1 when absent

private:
    Game& game_;
    std::vector<VehicleDefinition> vehicles_;
    std::vector<WheelModel> wheels_;
};

// Parses one vehicle entry (a JSON object as text); nullopt, with the reason in `error`, when it is unusable.
// A physical value outside its range keeps its default and adds a line to `notes`.
std::optional<VehicleDefinition> parseVehicleDefinition(std::string_view json, std::string* error = nullptr,
                                                        std::vector<std::string>* notes = nullptr);

}  // namespace gb
