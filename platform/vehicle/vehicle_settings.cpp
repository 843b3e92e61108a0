#include "platform/vehicle/vehicle_settings.h"

namespace gb {

namespace {
//                              peakSlip peak  slideSlip slide
constexpr FrictionCurve kGrippy{0.14f, 1.10f, 0.60f, 1.00f};
constexpr FrictionCurve kRacing{0.12f, 1.15f, 0.50f, 0.95f};
constexpr FrictionCurve kArcade{0.16f, 1.25f, 0.70f, 1.15f};
constexpr FrictionCurve kDriftFront{0.14f, 1.10f, 0.60f, 0.95f};
constexpr FrictionCurve kDriftRear{0.10f, 0.85f, 0.35f, 0.55f};
constexpr FrictionCurve kForwards{0.10f, 1.10f, 0.60f, 0.90f};

const BehaviorPreset kPresets[kBehaviorTypeCount] = {
    // front, rear, forwards, handbrakeRearGrip, powerLoss, handbrakeTorque, esp, tcs, helper, counter, yawDamp
    {kGrippy, kGrippy, kForwards, 0.85f, 0.00f, 0.45f, 1.0f, 1.0f, 1.0f, 0.15f, 1.5f},  // Simulator
    {kRacing, kRacing, kForwards, 0.75f, 0.05f, 0.70f, 0.6f, 0.6f, 0.5f, 0.10f, 0.8f},  // Racing
    {kArcade, kArcade, kForwards, 0.80f, 0.00f, 0.60f, 1.0f, 1.0f, 2.0f, 0.20f, 2.0f},  // Arcade
    {kDriftFront, kDriftRear, kForwards, 0.35f, 0.30f, 1.00f, 0.0f, 0.0f, 0.25f, 0.55f, 0.0f},  // Drift
};
}  // namespace

const BehaviorPreset& behaviorPreset(BehaviorType t) {
    const int i = int(t);
    return kPresets[i >= 0 && i < kBehaviorTypeCount ? i : 0];
}

BehaviorType VehicleSettings::behavior() const {
    return behaviorType >= 0 && behaviorType < kBehaviorTypeCount ? BehaviorType(behaviorType)
                                                                  : BehaviorType::Simulator;
}

}  // namespace gb
