// The engine, clutch, gearbox, turbo and nitrous: how much torque each driven wheel gets this step.
#include <algorithm>
#include <cmath>

#include "platform/engine/game.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_settings.h"

namespace gb {

namespace {
constexpr float kRadPerSecToRPM = 60.f / (2 * kPi);
constexpr float kDriveEfficiency = 0.9f;
constexpr float kReverseTopSpeed = 40;  // km/h
constexpr float kFlameRevShare = 0.9f;  // of maxEngineRPM: high revs, where hard throttle pops flames
}  // namespace

// The share of maxEngineTorque comes from torqueCurve by linear interpolation; it is held flat
// outside the first and last points and is 1 when the curve is empty. The search takes the first
// point at or above rpm, so the points must be in rising rpm order.
float VehicleController::engineTorqueAt(float rpm) const {
    float share = 1;
    if (!torqueCurve.empty()) {
        if (rpm <= torqueCurve.front().rpm) {
            share = torqueCurve.front().share;
        } else if (rpm >= torqueCurve.back().rpm) {
            share = torqueCurve.back().share;
        } else {
            for (size_t i = 1; i < torqueCurve.size(); ++i)
                if (rpm <= torqueCurve[i].rpm) {
                    const TorquePoint& a = torqueCurve[i - 1];
                    const TorquePoint& b = torqueCurve[i];
                    const float t = b.rpm > a.rpm ? (rpm - a.rpm) / (b.rpm - a.rpm) : 1.f;
                    share = a.share + (b.share - a.share) * t;
                    break;
                }
        }
    }
    // Past maxEngineRPM the torque fades linearly to zero at 1.15 times that speed: with a maximum
    // of 6000, 6450 rpm leaves half and 6900 none.
    if (rpm > maxEngineRPM) share *= std::max(0.f, 1 - (rpm - maxEngineRPM) / (0.15f * maxEngineRPM));
    return std::max(0.f, share) * maxEngineTorque;
}

// The stages depend on their order: the gear and shift timer come first, then the pedals, engine
// speed and torque that use them. stepWheels takes driveTorque and rt_.footBrake from here, and
// rt_.espThrottle is what stepAssists set.
void VehicleController::stepDrivetrain(const DriveInput& in, float dt) {
    const bool automatic = VehicleSettings::of(game()).useAutomaticGear;
    const int gears = std::max(1, gearCount());
    const bool driveFront = driveType == int(DriveType::Front) || driveType == int(DriveType::AllWheel);
    const bool driveRear = driveType != int(DriveType::Front);  // rear, all-wheel, and unknown values
    std::vector<VehicleWheel*>& driven = rt_.driven;
    driven.clear();
    for (VehicleWheel* w : rt_.wheels)
        if ((w->isFront() && driveFront) || (!w->isFront() && driveRear)) driven.push_back(w);
    float wheelSpin = 0;
    float radius = 0.34f;
    for (VehicleWheel* w : driven) {
        wheelSpin += w->spin;
        radius = w->radius;
    }
    // With no driven wheels the road speed stands in for their mean spin, which also avoids
    // dividing by zero.
    wheelSpin = driven.empty() ? forwardSpeed() / radius : wheelSpin / float(driven.size());

    // Gear choice.
    const float vF = forwardSpeed();
    currentGear = std::clamp(currentGear, -1, gears);
    // ratioOf indexes gearRatios[g - 1], so gear 0 must not get past this point.
    if (currentGear == 0) currentGear = 1;
    auto ratioOf = [&](int g) { return g < 0 ? reverseRatio : gearRatios.empty() ? 1.f : gearRatios[g - 1]; };
    auto shift = [&](int g, float time) {
        // Asking for the gear already engaged leaves both timers alone, so a shift up in top gear
        // does not cut the torque.
        if (g == currentGear) return;
        currentGear = g;
        rt_.shiftTimer = time;
        rt_.sinceShift = 0;
    };
    rt_.sinceShift += dt;
    if (automatic) {
        if (currentGear > 0 && vF < 1.f && in.brake > 0.1f && in.throttle < 0.05f)
            shift(-1, gearShiftTime);
        else if (currentGear < 0 && in.throttle > 0.05f && vF > -1.f)
            shift(1, gearShiftTime);
        else if (currentGear > 0 && rt_.shiftTimer <= 0 && rt_.sinceShift > 0.6f) {
            // Decided on the road speed (a spinning wheel does not shift), with room between the two
            // thresholds so that a shift never calls for the opposite one.
            const float up = std::clamp(gearShiftingThreshold, 0.5f, 0.95f) * maxEngineRPM;
            // Example: 20 m/s on a 0.34 m wheel with an overall ratio of 8 gives about 4490 rpm.
            const float rpmHere =
                std::fabs(vF) / radius * ratioOf(currentGear) * finalDrive * kRadPerSecToRPM;
            const float rpmLower =
                currentGear > 1 ? rpmHere * ratioOf(currentGear - 1) / ratioOf(currentGear) : 0;
            // Example: with up at 5600 and minEngineRPM at 1000, the gearbox shifts down only
            // below 2520 rpm, and only if the lower gear would stay under 3920, well short of the
            // next upshift.
            if (rpmHere > up && currentGear < gears && in.throttle > 0.05f)
                shift(currentGear + 1, gearShiftTime);
            else if (currentGear > 1 && rpmLower < 0.7f * up &&
                     rpmHere < std::max(minEngineRPM * 1.5f, 0.45f * up))
                shift(currentGear - 1, gearShiftTime * 0.5f);
        }
    } else {
        // From reverse a shift up goes straight to first; reverse itself is reached only from
        // first, below 1 m/s.
        if (in.shiftUp) shift(currentGear < 0 ? 1 : std::min(gears, currentGear + 1), gearShiftTime);
        if (in.shiftDown) {
            if (currentGear > 1)
                shift(currentGear - 1, gearShiftTime);
            else if (currentGear == 1 && vF < 1.f)
                shift(-1, gearShiftTime);
        }
    }
    rt_.shiftTimer = std::max(0.f, rt_.shiftTimer - dt);
    changingGear = rt_.shiftTimer > 0;

    // Pedals: in reverse the brake pedal drives and the throttle brakes (automatic only).
    const bool reverse = currentGear < 0;
    rt_.throttle = reverse && automatic ? in.brake : in.throttle;
    rt_.footBrake = reverse && automatic ? in.throttle : in.brake;

    // Engine speed: locked to the wheels above the clutch band, slipping (revving on the throttle) below it.
    const float ratio = ratioOf(currentGear) * finalDrive;
    const float wheelRPM = std::fabs(wheelSpin) * ratio * kRadPerSecToRPM;
    const float band = std::clamp(clutchThreshold, 0.1f, 0.9f) * (clutchMargin ? 1.3f : 1.f);
    // Example: 1000 to 7000 rpm with a band of 0.3 puts the clutch point at 1900; at rest, half
    // throttle then aims for 1450.
    const float clutchRPM = minEngineRPM + band * (maxEngineRPM - minEngineRPM) * 0.5f;
    float target = std::max(wheelRPM, minEngineRPM);
    if (wheelRPM < clutchRPM)
        target = std::max(target, minEngineRPM + rt_.throttle * (clutchRPM - minEngineRPM));
    if (changingGear) target = std::max(minEngineRPM, wheelRPM);
    // The engine closes a share of the gap each step, 24 % at dt = 0.02; the cap at 1 keeps a long
    // step from overshooting.
    engineRPM += (target - engineRPM) * std::min(1.f, dt * 12);

    // Torque.
    float torque = changingGear ? 0.f : engineTorqueAt(engineRPM) * rt_.throttle * rt_.espThrottle;
    // The boost lags behind the throttle and runs down the same way when the turbo is switched
    // off.
    rt_.turboLevel += ((turbo ? rt_.throttle : 0.f) - rt_.turboLevel) * std::min(1.f, dt * 1.5f);
    if (turbo) torque *= 1 + 0.25f * rt_.turboLevel;
    nosActive = nos && in.nitro && nosRemaining > 0 && rt_.throttle > 0.1f && !reverse;
    if (nosActive) {
        torque *= 1.6f;
        // nosRemaining is a share from 0 to 1: with nosSeconds at 3, a full charge lasts 3 s and
        // takes 12 s to refill.
        nosRemaining = std::max(0.f, nosRemaining - dt / std::max(0.1f, nosSeconds));
    } else {
        nosRemaining = std::min(1.f, nosRemaining + dt / std::max(0.4f, 4 * nosSeconds));
    }
    // Without the limiter the cut comes at 1.15 times the maximum, where engineTorqueAt has
    // already faded to zero.
    rt_.limiterCut = engineRPM >= maxEngineRPM * (revLimiter ? 1.f : 1.15f);
    if (rt_.limiterCut) torque = 0;
    if (!reverse && speed >= topSpeed()) torque = 0;
    if (reverse && speed >= kReverseTopSpeed) torque = 0;
    // The sign for reverse is applied here, so reverseRatio has to be positive. Example: 300 of
    // engine torque at an overall ratio of 8 gives 2160, or 1080 for each of two driven wheels.
    const float atWheels = torque * ratio * kDriveEfficiency * (reverse ? -1.f : 1.f);
    // Every wheel is cleared first, so one that is no longer driven after a change of driveType
    // keeps no old torque.
    for (VehicleWheel* w : rt_.wheels) w->driveTorque = 0;
    for (VehicleWheel* w : driven) w->driveTorque = atWheels / float(driven.size());

    const bool hardThrottle = rt_.throttle > 0.5f;
    const bool highRevs = engineRPM >= kFlameRevShare * maxEngineRPM;
    // The preview counts only in customization mode and needs neither throttle nor revs.
    exhaustFlameActive =
        (useExhaustFlame && (nosActive || (hardThrottle && (rt_.limiterCut || changingGear || highRevs)))) ||
        (customizationMode && previewExhaustFlame);
}

}  // namespace gb
