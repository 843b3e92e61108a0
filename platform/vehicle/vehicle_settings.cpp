#include "platform/vehicle/vehicle_settings.h"

namespace gb {

namespace {
//                                   peakSlip peak  slideSlip slide
constexpr FrictionCurve kGrippyFront{0.14f, 1.05f, 0.60f, 0.95f};
constexpr FrictionCurve kGrippyRear{0.14f, 1.30f, 0.60f, 1.20f};  // the rear holds: a grippy car understeers
constexpr FrictionCurve kRacingFront{0.12f, 1.15f, 0.50f, 0.95f};
constexpr FrictionCurve kRacingRear{0.12f, 1.20f, 0.50f, 1.00f};
constexpr FrictionCurve kArcadeFront{0.16f, 1.25f, 0.70f, 1.15f};
constexpr FrictionCurve kArcadeRear{0.16f, 1.35f, 0.70f, 1.25f};
constexpr FrictionCurve kDriftFront{0.14f, 1.10f, 0.60f, 0.95f};
constexpr FrictionCurve kDriftRear{0.10f, 0.85f, 0.35f, 0.70f};  // steps out, then slides on steady grip
constexpr FrictionCurve kForwards{0.10f, 1.10f, 0.60f, 0.90f};

const BehaviorPreset kPresets[kBehaviorTypeCount] = {
    // front, rear, forwards, handbrakeRearGrip, powerLoss, handbrakeTorque, esp, tcs, helper, counter,
    // yawDamp, maxSlide
    {kGrippyFront, kGrippyRear, kForwards, 0.85f, 0.00f, 0.30f, 1.0f, 1.0f, 2.0f, 0.15f, 1.5f,
     10},  // Simulator
    {kRacingFront, kRacingRear, kForwards, 0.75f, 0.05f, 0.60f, 0.6f, 0.6f, 0.5f, 0.10f, 0.8f, 25},  // Racing
    {kArcadeFront, kArcadeRear, kForwards, 0.80f, 0.00f, 0.60f, 1.0f, 1.0f, 3.0f, 0.20f, 2.0f, 15},  // Arcade
    {kDriftFront, kDriftRear, kForwards, 0.40f, 0.20f, 1.00f, 0.0f, 0.0f, 0.25f, 0.80f, 0.0f, 45},   // Drift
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
