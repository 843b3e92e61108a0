// Wheels: the suspension ray, the tyre model, the brakes with ABS, traction control, the assists that act on
// the whole car, and the placing of the wheel objects.
//
// A tyre either rolls (its grip carries what the drive, the brakes and the cornering ask, and the wheel
// turns with the road) or slips (asked more than its grip: it spins or locks, and the contact slides, its
// friction opposing the sliding direction — which is why a spinning or locked rear has little sideways
// grip left).
#include <algorithm>
#include <cmath>

#include "platform/engine/game.h"
#include "platform/engine/object.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_settings.h"

namespace gb {

namespace {
constexpr float kCatchUpSlip = 0.3f;  // m/s of surface slip below which a wheel counts as rolling
}  // namespace

namespace {
constexpr float kGravity = 9.81f;
constexpr float kMinRollSpeed = 0.5f;  // m/s below which slip angles use this speed (no blow-up at rest)
constexpr float kBumpStiffness = 8;    // × spring, past the end of the travel
constexpr float kABSSlip = -0.15f;     // a braked wheel slipping more than this is eased
constexpr float kTCSSlip = 0.2f;
constexpr float kSlideSpeed = 0.3f;  // m/s of contact sliding from which friction opposes the slide
constexpr float kStopShare = 0.5f;   // share of a wheel's sliding a tyre takes out in one step at low speed
constexpr float kRollInfluence = 0.3f;  // tyre forces act this share of the way from the centre of mass's
                                        // height down to the road (less body roll and pitch than at the road)

float sign(float v) {
    return v > 0 ? 1.f : v < 0 ? -1.f : 0.f;
}
}  // namespace

void VehicleController::stepWheels(const DriveInput& in, float dt) {
    RigidBody* rb = body();
    PhysicsWorld& world = PhysicsWorld::of(game());
    const BehaviorPreset& preset = VehicleSettings::of(game()).preset();
    const Pose pose = rb->pose();
    const Vec3 up = pose.rotation * Vec3::up();
    const Vec3 fwd = pose.rotation * Vec3::forward();

    // Steering: the input eased, less at speed, plus counter-steer into a slide.
    const float stepMax = steerRate * dt;
    rt_.steerInput += std::clamp(in.steer - rt_.steerInput, -stepMax, stepMax);
    float steerDeg = rt_.steerInput * maxSteerDegrees();
    if (counterSteering && speed > 10 && std::fabs(rt_.bodySlip) > 4)
        steerDeg += rt_.bodySlip * preset.counterSteerFactor;
    steerDeg = std::clamp(steerDeg, -steerAngle, steerAngle);

    smokeActive = customizationMode && previewSmoke;
    const Vec3 comWorld = pose.position + pose.rotation * rb->centerOfMass;
    for (VehicleWheel* w : rt_.wheels) {
        WheelContact& ct = w->contact;
        const float r = w->radius;
        const float travel = std::max(0.01f, w->suspensionDistance);
        const float inertia = std::max(0.1f, 0.5f * w->mass * r * r);
        w->steerAngle = w->isFront() ? steerDeg : 0.f;

        // Brakes (ABS eases a wheel the foot brake locks; the handbrake may lock the rear on purpose).
        float brake = brakeTorque * rt_.footBrake;
        if (ABS && brake > 0 && ct.grounded && ct.forwardSlip < kABSSlip) brake *= 0.3f;
        if (!w->isFront()) brake += handbrakeTorque * in.handbrake * preset.handbrakeTorqueScale;
        w->brakeTorque = brake;
        if (TCS && preset.tcsScale > 0 && ct.grounded && w->driveTorque * ct.forwardSlip > 0 &&
            std::fabs(ct.forwardSlip) > kTCSSlip)
            w->driveTorque *= 1 - 0.7f * preset.tcsScale;

        // Suspension ray, from the top of the travel down through the wheel's bottom.
        const Vec3 mount = pose.position + pose.rotation * (w->restLocal() + Vec3{0, travel, 0});
        const float rayLength = travel + r;
        RaycastHit hit;
        if (!world.raycast(mount, -up, rayLength, &hit, wheelLayerMask, QueryTriggers::Ignore, rb)) {
            ct = WheelContact{};
            w->compression = 0;
            w->lastCompression_ = 0;
            // In the air the wheel spins up on the drive and stops on the brakes.
            float spin = w->spin + w->driveTorque / inertia * dt;
            const float stop = w->brakeTorque / inertia * dt + 0.5f * dt;
            spin = std::fabs(spin) <= stop ? 0.f : spin - sign(spin) * stop;
            w->spin = spin;
            w->locked_ = false;
            continue;
        }
        const float reach = rayLength - hit.distance;  // how far the ground pushes the wheel up
        const float c = std::clamp(reach, 0.f, travel);
        const float cVel = (c - w->lastCompression_) / dt;
        w->lastCompression_ = c;
        w->compression = c;
        const float targetShare = std::clamp(w->targetPosition, 0.f, 0.9f);
        float load = w->spring * std::max(0.f, c - targetShare * travel) + w->damper * cVel;
        if (reach > travel) load += w->spring * kBumpStiffness * (reach - travel);
        load = std::max(0.f, load);

        // Contact frame on the ground.
        const Vec3 n = hit.normal;
        const Vec3 heading = Quat::angleAxis(w->steerAngle, up) * fwd;
        Vec3 f = (heading - n * dot(heading, n)).normalized();
        if (f.lengthSq() == 0) f = fwd;
        const Vec3 s = cross(n, f);
        Vec3 vp = rb->pointVelocity(hit.point);
        if (hit.body) vp -= hit.body->pointVelocity(hit.point);
        const float vL = dot(vp, f), vS = dot(vp, s);
        const float mEff = load / kGravity;  // the mass this wheel can stop in a step

        // Sideways grip of this wheel now.
        const FrictionCurve& curve = w->isFront() ? preset.frontSideways : preset.rearSideways;
        float gripSide = 1;
        if (!w->isFront()) {
            gripSide *= 1 + (preset.handbrakeRearGrip - 1) * in.handbrake;
            if (w->driveTorque > 0) gripSide *= 1 - preset.powerRearGripLoss * rt_.throttle;
        }
        const float alpha = std::atan2(vS, std::max(std::fabs(vL), kMinRollSpeed));
        float fSide = -sign(vS) * curve.evaluate(alpha) * gripSide * load;
        const float fSideStop = -vS * mEff * kStopShare / dt;
        if (std::fabs(fSideStop) < std::fabs(fSide)) fSide = fSideStop;

        // Forwards: what the drive and the brakes ask of the road while the wheel rolls.
        const float fDrive = w->driveTorque / r;
        const float fBrake = -sign(vL) * std::min(w->brakeTorque / r, mEff * kStopShare * std::fabs(vL) / dt);
        const float fAsk = fDrive + fBrake;
        const float capLong = preset.forwards.peak * load;
        const float capSide = std::max(1e-3f, curve.peak * gripSide * load);
        const float rollSpin = vL / r;
        const bool wasSlipping = std::fabs(w->spin - rollSpin) * r > 0.5f;
        const float use = capLong > 0 ? std::hypot(fAsk / capLong, fSide / capSide) : 2.f;
        float fLong;
        if (use <= 1 && !(wasSlipping && std::fabs(fAsk) > 0.8f * capLong)) {
            // Rolling.
            fLong = fAsk;
            w->spin = rollSpin;
            w->locked_ = false;
            ct.forwardSlip = capLong > 0 ? fAsk / capLong * preset.forwards.peakSlip : 0.f;
        } else {
            // Slipping: the wheel turns on its own torques; the contact slides against its motion.
            const float muSlide = 0.5f * (preset.forwards.slide + curve.slide * gripSide);
            float slipL = vL - w->spin * r;  // contact sliding forwards relative to the road
            const float slipLen = std::hypot(slipL, vS);
            if (slipLen > kSlideSpeed) {
                fLong = -muSlide * load * slipL / slipLen;
                const float side = -muSlide * load * vS / slipLen;
                fSide = std::fabs(fSideStop) < std::fabs(side) ? fSideStop : side;
            } else {
                // Only just asked past its grip: the force points the way it is asked until a slide builds.
                const float sideShare = std::min(1.f, std::fabs(fSide) / capSide);
                const float room = muSlide * load * std::sqrt(std::max(0.f, 1 - sideShare * sideShare));
                fLong = std::clamp(fAsk, -room, room);
            }
            // The wheel: drive, road reaction, then the brake as friction that can hold it still.
            float spin = w->spin + (w->driveTorque - fLong * r) / inertia * dt;
            const float brakeStep = w->brakeTorque / inertia * dt;
            spin = std::fabs(spin) <= brakeStep ? 0.f : spin - sign(spin) * brakeStep;
            // Back to rolling once a slipping wheel has caught up with the road. A wheel that was rolling
            // is left to spin up or lock: snapping it back every step would make wheelspin impossible.
            const float before = w->spin - rollSpin, after = spin - rollSpin;
            const bool wasSlipping = std::fabs(before) * r > kCatchUpSlip;
            if (wasSlipping && before * after < 0) spin = rollSpin;
            w->locked_ = spin == 0 && std::fabs(vL) > 0.5f;
            w->spin = spin;
            slipL = vL - spin * r;
            ct.forwardSlip = -slipL / std::max(std::fabs(vL), 1.f);
        }

        ct.grounded = true;
        ct.point = hit.point;
        ct.normal = n;
        ct.collider = Handle<Object>(hit.object);
        ct.sidewaysSlip = alpha;
        ct.load = load;
        if (std::fabs(alpha) > kSmokeSlipSideways || std::fabs(ct.forwardSlip) > kSmokeSlipForwards)
            smokeActive = true;

        rb->addForceAtPosition(up * load, hit.point);
        const Vec3 at = hit.point + up * (dot(comWorld - hit.point, up) * (1 - kRollInfluence));
        rb->addForceAtPosition(f * fLong + s * fSide, at);
    }
}

void VehicleController::stepAssists(const DriveInput& in, float dt) {
    RigidBody* rb = body();
    const BehaviorPreset& preset = VehicleSettings::of(game()).preset();
    int grounded = 0;
    for (VehicleWheel* w : rt_.wheels) grounded += w->contact.grounded;
    rt_.espThrottle = 1;
    if (grounded < 2) return;
    const Vec3 up = object().up();
    Vec3 v = rb->velocity();
    const float vUp = dot(v, up);
    Vec3 flat = v - up * vUp;
    const float flatSpeed = flat.length();

    // Steering helper: turn the path towards the heading.
    if (steeringHelper && flatSpeed > 2) {
        const float share =
            std::clamp(steeringHelperStrength * preset.steeringHelperScale * dt * 10, 0.f, 1.f);
        const Vec3 fwd = object().forward() * (dot(flat, object().forward()) >= 0 ? 1.f : -1.f);
        const Vec3 along = (fwd - up * dot(fwd, up)).normalized() * flatSpeed;
        const Vec3 turned = lerp(flat, along, share).normalized() * flatSpeed;
        rb->setVelocity(turned + up * vUp);
    }

    // Slide limit: past the behaviour's largest slide angle, the yaw that would widen the slide is held
    // back and the path is drawn towards the heading (a controllable slide, not a spin).
    if (preset.maxSlideAngle > 0 && speed > 10) {
        const float excess = std::fabs(rt_.bodySlip) - preset.maxSlideAngle;
        const Vec3 w = rb->angularVelocity();
        const float yaw = dot(w, up);
        if (excess > 0 && yaw * rt_.bodySlip < 0) {
            const float hold = std::min(1.f, excess / 10) * std::min(1.f, 10 * dt);
            rb->setAngularVelocity(w - up * (yaw * hold));
        }
    }

    // Yaw damping while no steer is asked.
    if (preset.yawDamping > 0 && std::fabs(in.steer) < 0.1f) {
        const Vec3 w = rb->angularVelocity();
        const float yaw = dot(w, up);
        rb->setAngularVelocity(w - up * (yaw * std::min(1.f, preset.yawDamping * dt)));
    }

    // ESP: keep the yaw rate near what the steering asks, as braking single wheels would, and ease the
    // throttle.
    if (ESP && preset.espScale > 0 && speed > 15) {
        float wheelbase = 2.6f;
        VehicleWheel* fl = wheel(true, false);
        VehicleWheel* rl = wheel(false, false);
        if (fl && rl) wheelbase = std::max(0.5f, fl->restLocal().z - rl->restLocal().z);
        const float vF = forwardSpeed();
        const float steerRad = (fl ? fl->steerAngle : 0.f) * kDeg2Rad;
        float want = vF * std::tan(steerRad) / wheelbase;
        const float limit = 1.1f * kGravity / std::max(1.f, std::fabs(vF));
        want = std::clamp(want, -limit, limit);
        const float err = rt_.yawRate - want;
        if (std::fabs(err) > 0.15f) {
            const float correction = -err * std::min(1.f, 4 * preset.espScale * dt);
            const Vec3 w = rb->angularVelocity();
            rb->setAngularVelocity(w + up * correction);
            rt_.espThrottle = 1 - 0.5f * std::min(1.f, std::fabs(err)) * preset.espScale;
        }
    }
}

void VehicleController::placeWheels(float dt) {
    const Object& car = object();
    const Quat carRot = car.rotation();
    for (VehicleWheel* w : rt_.wheels) {
        w->spinAngle = std::fmod(w->spinAngle + w->spin * dt, 2 * kPi);
        const Vec3 local = w->restLocal() + Vec3{0, w->compression, 0};
        const float camberSigned = w->isRight() ? w->camber : -w->camber;
        const Quat q = carRot * Quat::angleAxis(w->steerAngle, Vec3::up()) *
                       Quat::angleAxis(camberSigned, Vec3::forward()) *
                       Quat::angleAxis(w->spinAngle * kRad2Deg, Vec3::right()) * w->restRotation();
        w->object().setPose(car.position() + carRot * local, q.normalized());
    }
}

}  // namespace gb
