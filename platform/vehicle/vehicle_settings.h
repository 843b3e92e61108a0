// platform/vehicle/vehicle_settings.h — package-wide settings: the behaviour type and the gearbox
// switch.
//
// One VehicleSettings per game (`VehicleSettings::of(game)`), read by every vehicle each physics step, so a
// change takes effect at the next step. The runner reads them as `VehicleSceneManager.behaviorType` and
// `VehicleSceneManager.useAutomaticGear`.
#pragma once

#include "platform/engine/game.h"
#include "platform/vehicle/internal/friction_curve.h"

namespace gb {

// Handling styles. The game uses Simulator and Drift.
enum class BehaviorType : int {
    Simulator = 0,  // grippy and stable: the rear holds, assists at full strength
    Racing = 1,     // grippy, lighter assists: the car does what the driver asks
    Arcade = 2,     // extra grip and a strong steering helper
    Drift = 3,      // the rear steps out under power or the handbrake and holds a controllable slide
};
constexpr int kBehaviorTypeCount = 4;

// What a behaviour type does to every vehicle.
struct BehaviorPreset {
    FrictionCurve frontSideways, rearSideways, forwards;
    float handbrakeRearGrip;  // rear sideways grip factor at full handbrake
    float powerRearGripLoss;  // rear sideways grip lost at full throttle (power oversteer)
    float handbrakeTorqueScale;
    float espScale, tcsScale;   // how much the ESP and traction-control switches do
    float steeringHelperScale;  // multiplies the vehicle's steering-helper strength
    float counterSteerFactor;   // degrees of counter-steer per degree of slide (with counter-steering on)
    float yawDamping;           // share of the yaw rate removed per second while no steer is asked
    float maxSlideAngle;  // degrees between heading and path beyond which the yaw that widens it is held
};

const BehaviorPreset& behaviorPreset(BehaviorType t);

struct VehicleSettings {
    int behaviorType = int(BehaviorType::Simulator);  // a BehaviorType; other values read as Simulator
    bool useAutomaticGear = true;                     // false: gears change on the input's shift presses

    static VehicleSettings& of(Game& game) { return game.shared<VehicleSettings>(); }
    BehaviorType behavior() const;
    const BehaviorPreset& preset() const { return behaviorPreset(behavior()); }
};

}  // namespace gb
