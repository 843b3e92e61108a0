#include "platform/vehicle/vehicle_autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game.h"
#include "platform/engine/object.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/drive_input.h"
#include "platform/vehicle/vehicle_controller.h"

namespace gb {

void VehicleAutopilot::describe(ClassInfo& c) {
    c.op("StartDriving", &VehicleAutopilot::StartDriving);
    c.op("StopDriving", &VehicleAutopilot::StopDriving);
    c.field("current", &VehicleAutopilot::current);
    c.field("reached", &VehicleAutopilot::reached);
    c.field("laps", &VehicleAutopilot::laps);
    c.field("finished", &VehicleAutopilot::finished);
    c.field("driving", &VehicleAutopilot::driving);
    c.field("style", &VehicleAutopilot::style);
    c.reading<VehicleAutopilot>("sliding", [](const VehicleAutopilot& a) { return Value::of(a.sliding()); });
}

Drivable* VehicleAutopilot::drivable() const {
    // Drivable is not a Component, so each live component is cast and the first match wins.
    for (const auto& c : object().components())
        if (!c->destroyed())
            if (auto* d = dynamic_cast<Drivable*>(c.get())) return d;
    return nullptr;
}

void VehicleAutopilot::setPathFrom(const Object& parent, float targetSpeed, bool loopIt) {
    waypoints.clear();
    for (const Object* ch : parent.children()) waypoints.push_back({ch->position(), targetSpeed, false});
    loop = loopIt;
    StartDriving();
}

void VehicleAutopilot::StartDriving() {
    sliding_ = false;
    kick_ = 0;
    current = 0;
    reached = 0;
    laps = 0;
    finished = false;
    driving = true;
}

void VehicleAutopilot::StopDriving() {
    driving = false;
}

void VehicleAutopilot::FixedUpdate() {
    if (!driving) return;
    Drivable* d = drivable();
    if (!d) return;
    DriveInput& in = d->driveInput();
    const bool isCar = dynamic_cast<VehicleController*>(d) != nullptr;
    in.clear();
    if (waypoints.empty()) finished = true;
    auto halt =
        [&] {  // the handbrake and, while it still rolls, the brake (held at a standstill it would reverse)
            if (!isCar) return;
            in.handbrake = 1;
            in.brake = std::fabs(d->forwardSpeed()) > 1 ? 1.f : 0.f;
        };
    if (finished) {
        halt();
        return;
    }
    const Object& me = d->drivenObject();
    const Vec3 pos = me.position();
    current = std::clamp(current, 0, int(waypoints.size()) - 1);

    // Move on past every point already within reach.
    for (int guard = 0; guard < int(waypoints.size()); ++guard) {
        Vec3 to = waypoints[size_t(current)].position - pos;
        to.y = 0;
        if (to.length() > reachRadius) break;
        if (waypoints[size_t(current)].jump) in.jump = true;
        ++reached;
        if (current + 1 < int(waypoints.size())) {
            ++current;
        } else if (loop) {
            current = 0;
            ++laps;
        } else {
            finished = true;
            halt();
            return;
        }
    }
    const Waypoint& wp = waypoints[size_t(current)];
    Vec3 to = wp.position - pos;
    to.y = 0;
    const float dist = to.length();

    // Steer at the point.
    const Vec3 fwd = me.forward(), right = me.right();
    const float angle = std::atan2(dot(to, right), dot(to, fwd)) * kRad2Deg;
    in.steer = std::clamp(angle / std::max(1.f, d->maxSteerDegrees()), -1.f, 1.f);

    // Hold the point's speed: less into a sharp turn, and brake in time for a slower next point.
    float want = wp.targetSpeed * std::clamp(1 - std::fabs(angle) / 120, 0.35f, 1.f);
    const Waypoint* next = current + 1 < int(waypoints.size()) ? &waypoints[size_t(current + 1)]
                           : loop                              ? &waypoints.front()
                                                               : nullptr;
    const float arrive = next ? next->targetSpeed / 3.6f : 0.f;
    want = std::min(want, std::sqrt(arrive * arrive + 2 * brakingDecel * dist) * 3.6f);
    if (std::fabs(angle) > 100) want = std::min(want, 15.f);  // behind it: come round slowly
    const float now = d->forwardSpeed() * 3.6f;
    const float err = want - now;
    in.throttle = std::clamp(err / 8, 0.f, 1.f);
    in.brake = err < -3 ? std::clamp(-err / 15, 0.f, 1.f) : 0.f;
    if (now < -1 && isCar) {  // rolling backwards: drive forwards out of it
        in.brake = 0;
        in.throttle = 1;
        return;
    }
    if (style == Drifting && isCar)
        drift(*static_cast<VehicleController*>(d), in, to, angle, game().time().fixedDeltaTime);
}

namespace {
// Signed degrees from `a` to `b` about +Y (+ when b lies to the right of a), both flat.
float signedAngle(Vec3 a, Vec3 b) {
    const float cross = a.z * b.x - a.x * b.z;
    return std::atan2(cross, a.x * b.x + a.z * b.z) * kRad2Deg;
}
}  // namespace

void VehicleAutopilot::drift(VehicleController& car, DriveInput& in, Vec3 toPoint, float angleToPoint,
                             float dt) {
    RigidBody* body = car.body();
    if (!body) return;
    Vec3 vel = body->velocity();
    vel.y = 0;
    const float kmh = vel.length() * 3.6f;
    Vec3 fwd = car.object().forward();
    fwd.y = 0;
    const float slide = kmh > 8 ? signedAngle(fwd, vel) : 0.f;  // heading → path of travel
    const float pathToPoint = kmh > 8 ? signedAngle(vel, toPoint) : angleToPoint;

    if (!sliding_ && std::fabs(angleToPoint) > driftEntryAngle && kmh > 15) {
        sliding_ = true;
        kick_ = kmh >= driftHandbrakeSpeed ? handbrakeKick : 0.f;
    }
    if (!sliding_) return;
    if (kick_ > 0) {  // handbrake entry: steer into the turn and pull
        kick_ -= dt;
        in.handbrake = 1;
        in.throttle = 0.3f;
        in.brake = 0;
        in.steer = angleToPoint > 0 ? 1.f : -1.f;
        return;
    }
    if (std::fabs(slide) < 8) {  // power entry, or the slide is yet to build: full power and full lock
        in.throttle = 1;
        in.brake = 0;
        in.steer = std::clamp(angleToPoint / std::max(1.f, car.maxSteerDegrees()), -1.f, 1.f);
        if (std::fabs(angleToPoint) < driftEntryAngle * 0.5f) sliding_ = false;  // done: it points there
        return;
    }
    // The held slide: the wheels along the path of travel (counter-steer), turned on towards the point.
    const float steerDeg = slide + 0.6f * pathToPoint;
    in.steer = std::clamp(steerDeg / std::max(1.f, car.maxSteerDegrees()), -1.f, 1.f);
    in.throttle = std::fabs(slide) > 40 ? driftThrottle * 0.5f : driftThrottle;
    in.brake = 0;
    if (std::fabs(pathToPoint) < 10 && std::fabs(slide) < 12) sliding_ = false;
}

}  // namespace gb
