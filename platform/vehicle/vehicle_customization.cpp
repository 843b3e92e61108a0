/*
 * Applies single tuning changes to a vehicle, either on its controller or directly on its wheels
 * and parts. Each operation that takes a vehicle first passes a null check that logs and returns,
 * then stores its value. Most numbers are clamped on the way in, while a drive type outside its
 * range is turned down. Per-axle settings go through one helper that looks up the wheels and
 * writes to them, so they live on the wheels and not on the controller. The drivetrain step reads
 * many of the stored fields later, which is why the setters themselves compute nothing.
 */
#include "platform/vehicle/vehicle_customization.h"

#include <algorithm>

#include "platform/engine/object.h"
#include "platform/vehicle/vehicle_builder.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_definition.h"
#include "platform/vehicle/vehicle_part.h"
#include "platform/vehicle/vehicle_settings.h"
#include "platform/vehicle/vehicle_wheel.h"

namespace gb {

namespace {
// Every wheel of one axle, started or not.
template <class F>
void eachWheel(VehicleController& v, bool front, F&& f) {
    // The children are searched afresh on each call, so wheels swapped since the last one are
    // picked up and no wheel pointer outlives the call.
    std::vector<VehicleWheel*> all;
    v.object().getAllInChildren<VehicleWheel>(all, true);
    for (VehicleWheel* w : all)
        if (w->isFront() == front) f(*w);
}
}  // namespace

// Returns true when the caller must stop, which is the case for a null vehicle. The log line
// carries the operation's name, so the name passed in has to match the method.
bool VehicleCustomization::refuse(const VehicleController* v, const char* op) {
    if (v) return false;
    game_.log().f("VehicleCustomization.%s: no vehicle; nothing changed", op);
    return true;
}

// Returns from the enclosing method, so it fits only void members with a parameter named v, and it
// must come before the first use of v.
#define GB_REFUSE(op) \
    if (refuse(v, op)) return

// An angle outside the range is stored as the nearest limit: 45 becomes 30 and -45 becomes -30.
void VehicleCustomization::SetFrontCambers(VehicleController* v, float d) {
    GB_REFUSE("SetFrontCambers");
    eachWheel(*v, true, [&](VehicleWheel& w) { w.camber = std::clamp(d, -30.f, 30.f); });
}
void VehicleCustomization::SetRearCambers(VehicleController* v, float d) {
    GB_REFUSE("SetRearCambers");
    eachWheel(*v, false, [&](VehicleWheel& w) { w.camber = std::clamp(d, -30.f, 30.f); });
}
void VehicleCustomization::SetPreviewSmoke(VehicleController* v, bool on) {
    GB_REFUSE("SetPreviewSmoke");
    v->previewSmoke = on;
}
// The drivetrain step shows this flame only while customizationMode is also on, whatever
// useExhaustFlame says.
void VehicleCustomization::SetPreviewExhaustFlame(VehicleController* v, bool on) {
    GB_REFUSE("SetPreviewExhaustFlame");
    v->previewExhaustFlame = on;
}
void VehicleCustomization::SetSmokeColor(VehicleController* v, Color c) {
    GB_REFUSE("SetSmokeColor");
    v->smokeColor = c;
}
// The colour is kept on the controller and also painted onto the parts. Parts are matched by the
// exact role text, so taillights keep their colour.
void VehicleCustomization::SetHeadlightsColor(VehicleController* v, Color c) {
    GB_REFUSE("SetHeadlightsColor");
    v->headlightColor = c;
    std::vector<VehiclePart*> parts;
    v->object().getAllInChildren<VehiclePart>(parts, true);
    for (VehiclePart* p : parts)
        if (p->primitive.role == "headlight") p->setColor(c);
}
void VehicleCustomization::ChangeWheels(VehicleController* v, int index) {
    GB_REFUSE("ChangeWheels");
    applyWheelModel(*v, index);
}
void VehicleCustomization::SetFrontSuspensionsTargetPos(VehicleController* v, float s) {
    GB_REFUSE("SetFrontSuspensionsTargetPos");
    eachWheel(*v, true, [&](VehicleWheel& w) { w.targetPosition = std::clamp(s, 0.f, 0.9f); });
}
void VehicleCustomization::SetRearSuspensionsTargetPos(VehicleController* v, float s) {
    GB_REFUSE("SetRearSuspensionsTargetPos");
    eachWheel(*v, false, [&](VehicleWheel& w) { w.targetPosition = std::clamp(s, 0.f, 0.9f); });
}
// Two passes, one per axle. A wheel is either front or rear, so it is written once.
void VehicleCustomization::SetAllSuspensionsTargetPos(VehicleController* v, float s) {
    GB_REFUSE("SetAllSuspensionsTargetPos");
    for (bool front : {true, false})
        eachWheel(*v, front, [&](VehicleWheel& w) { w.targetPosition = std::clamp(s, 0.f, 0.9f); });
}
void VehicleCustomization::SetFrontSuspensionsDistances(VehicleController* v, float m) {
    GB_REFUSE("SetFrontSuspensionsDistances");
    eachWheel(*v, true, [&](VehicleWheel& w) { w.suspensionDistance = std::clamp(m, 0.05f, 1.f); });
}
void VehicleCustomization::SetRearSuspensionsDistances(VehicleController* v, float m) {
    GB_REFUSE("SetRearSuspensionsDistances");
    eachWheel(*v, false, [&](VehicleWheel& w) { w.suspensionDistance = std::clamp(m, 0.05f, 1.f); });
}
// The share is of maxEngineRPM: 0.85 with 7000 rpm puts the automatic upshift at 5950 rpm.
void VehicleCustomization::SetGearShiftingThreshold(VehicleController* v, float s) {
    GB_REFUSE("SetGearShiftingThreshold");
    v->gearShiftingThreshold = std::clamp(s, 0.5f, 0.95f);
}
void VehicleCustomization::SetClutchThreshold(VehicleController* v, float s) {
    GB_REFUSE("SetClutchThreshold");
    v->clutchThreshold = std::clamp(s, 0.1f, 0.9f);
}
// Refused rather than clamped, because the numbers name different layouts and the nearest one
// would be an arbitrary choice. The drivetrain step would treat an unknown value as rear drive.
void VehicleCustomization::SetDrivetrainMode(VehicleController* v, int t) {
    GB_REFUSE("SetDrivetrainMode");
    if (t < 0 || t > 2) {
        game_.log().f("VehicleCustomization.SetDrivetrainMode: no drive type %d; nothing changed", t);
        return;
    }
    v->driveType = t;
}
void VehicleCustomization::SetSteeringSensitivity(VehicleController* v, bool on) {
    GB_REFUSE("SetSteeringSensitivity");
    v->steeringSensitivity = on;
}
void VehicleCustomization::SetCounterSteering(VehicleController* v, bool on) {
    GB_REFUSE("SetCounterSteering");
    v->counterSteering = on;
}
// Only the permission changes here; the remaining charge is left as it was.
void VehicleCustomization::SetNOS(VehicleController* v, bool on) {
    GB_REFUSE("SetNOS");
    v->nos = on;
}
void VehicleCustomization::SetTurbo(VehicleController* v, bool on) {
    GB_REFUSE("SetTurbo");
    v->turbo = on;
}
void VehicleCustomization::SetUseExhaustFlame(VehicleController* v, bool on) {
    GB_REFUSE("SetUseExhaustFlame");
    v->useExhaustFlame = on;
}
// Switching the limiter off does not remove the cut, it moves it from maxEngineRPM to 1.15 times
// that.
void VehicleCustomization::SetRevLimiter(VehicleController* v, bool on) {
    GB_REFUSE("SetRevLimiter");
    v->revLimiter = on;
}
void VehicleCustomization::SetClutchMargin(VehicleController* v, bool on) {
    GB_REFUSE("SetClutchMargin");
    v->clutchMargin = on;
}
// There is a floor but no ceiling: 500 is stored as 1000, while 90000 passes unchanged.
void VehicleCustomization::SetFrontSuspensionsSpringForce(VehicleController* v, float k) {
    GB_REFUSE("SetFrontSuspensionsSpringForce");
    eachWheel(*v, true, [&](VehicleWheel& w) { w.spring = std::max(1000.f, k); });
}
void VehicleCustomization::SetRearSuspensionsSpringForce(VehicleController* v, float k) {
    GB_REFUSE("SetRearSuspensionsSpringForce");
    eachWheel(*v, false, [&](VehicleWheel& w) { w.spring = std::max(1000.f, k); });
}
void VehicleCustomization::SetFrontSuspensionsSpringDamper(VehicleController* v, float c) {
    GB_REFUSE("SetFrontSuspensionsSpringDamper");
    eachWheel(*v, true, [&](VehicleWheel& w) { w.damper = std::max(0.f, c); });
}
void VehicleCustomization::SetRearSuspensionsSpringDamper(VehicleController* v, float c) {
    GB_REFUSE("SetRearSuspensionsSpringDamper");
    eachWheel(*v, false, [&](VehicleWheel& w) { w.damper = std::max(0.f, c); });
}
void VehicleCustomization::SetMaximumSpeed(VehicleController* v, float kmh) {
    GB_REFUSE("SetMaximumSpeed");
    v->maxSpeed = std::clamp(kmh, 10.f, 600.f);
}
// This is the peak that the torque curve scales: at 320, a curve share of 0.6 gives 192.
void VehicleCustomization::SetMaximumTorque(VehicleController* v, float nm) {
    GB_REFUSE("SetMaximumTorque");
    v->maxEngineTorque = std::clamp(nm, 10.f, 10000.f);
}
void VehicleCustomization::SetMaximumBrake(VehicleController* v, float nm) {
    GB_REFUSE("SetMaximumBrake");
    v->brakeTorque = std::clamp(nm, 0.f, 20000.f);
}
// Only raises a request flag; nothing is restored within this call.
void VehicleCustomization::Repair(VehicleController* v) {
    GB_REFUSE("Repair");
    v->repairNow = true;
}
void VehicleCustomization::SetESP(VehicleController* v, bool on) {
    GB_REFUSE("SetESP");
    v->ESP = on;
}
void VehicleCustomization::SetABS(VehicleController* v, bool on) {
    GB_REFUSE("SetABS");
    v->ABS = on;
}
void VehicleCustomization::SetTCS(VehicleController* v, bool on) {
    GB_REFUSE("SetTCS");
    v->TCS = on;
}
void VehicleCustomization::SetSH(VehicleController* v, bool on) {
    GB_REFUSE("SetSH");
    v->steeringHelper = on;
}
void VehicleCustomization::SetSHStrength(VehicleController* v, float s) {
    GB_REFUSE("SetSHStrength");
    v->steeringHelperStrength = std::clamp(s, 0.f, 1.f);
}
// Stored in the shared settings, which the drivetrain step reads each time it runs. It also
// decides whether the pedals swap roles in reverse.
void VehicleCustomization::SetTransmission(bool automatic) {
    VehicleSettings::of(game_).useAutomaticGear = automatic;
}
void VehicleCustomization::SetCustomizationMode(VehicleController* v, bool on) {
    GB_REFUSE("SetCustomizationMode");
    v->customizationMode = on;
}
void VehicleCustomization::SaveStats(VehicleController* v) {
    GB_REFUSE("SaveStats");
    v->saveTuning();
}
void VehicleCustomization::LoadStats(VehicleController* v) {
    GB_REFUSE("LoadStats");
    v->loadTuning();
}
// The vehicle is checked before the definition, so when both are null only the missing vehicle is
// logged. The definition must be non-null by the time it is dereferenced.
void VehicleCustomization::ResetStats(VehicleController* v, const VehicleDefinition* to) {
    GB_REFUSE("ResetStats");
    if (!to) {
        game_.log().line(
            "VehicleCustomization.ResetStats: no vehicle definition to reset to; nothing changed");
        return;
    }
    v->resetTuning(*to);
}

#undef GB_REFUSE

}  // namespace gb
