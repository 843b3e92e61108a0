// The controller's lifecycle, operations, game steps and damage; the drivetrain, tyres and tuning live in
// vehicle_drivetrain.cpp, vehicle_tyres.cpp and vehicle_tuning.cpp.
#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game.h"
#include "platform/engine/object.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_part.h"
#include "platform/vehicle/vehicle_scene_manager.h"
#include "platform/vehicle/vehicle_settings.h"

namespace gb {

namespace {
// Speed changes here are impulse divided by mass, so at 0.05 per m/s a single hit of 24 m/s takes
// a car from no damage to full: (24 - 4) * 0.05 = 1.
constexpr float kDamageFreeDeltaV = 4.f;   // m/s of sudden speed change a car takes without a mark
constexpr float kDamagePerDeltaV = 0.05f;  // damage per m/s beyond that
constexpr float kDentRadius = 1.5f;        // m around the impact that dents
}  // namespace

VehicleController::~VehicleController() = default;

void VehicleController::describe(ClassInfo& c) {
    c.op("ResetVehicle", &VehicleController::ResetVehicle);
    c.op("Repair", &VehicleController::Repair);
    c.field("vehicleId", &VehicleController::vehicleId);
    c.field("speed", &VehicleController::speed);
    c.field("driveType", &VehicleController::driveType);
    c.field("currentGear", &VehicleController::currentGear);
    c.field("engineRPM", &VehicleController::engineRPM);
    c.field("maxSpeed", &VehicleController::maxSpeed);
    c.field("maxEngineTorque", &VehicleController::maxEngineTorque);
    c.field("brakeTorque", &VehicleController::brakeTorque);
    c.field("ABS", &VehicleController::ABS);
    c.field("ESP", &VehicleController::ESP);
    c.field("TCS", &VehicleController::TCS);
    c.field("steeringHelper", &VehicleController::steeringHelper);
    c.field("drifting", &VehicleController::drifting);
    c.field("driftAngle", &VehicleController::driftAngle);
    c.field("damage", &VehicleController::damage);
    c.field("repairNow", &VehicleController::repairNow);
    c.field("canControl", &VehicleController::canControl);
    c.field("customizationMode", &VehicleController::customizationMode);
    c.field("nosRemaining", &VehicleController::nosRemaining);
}

RigidBody* VehicleController::body() const {
    return get<RigidBody>();
}

void VehicleController::Awake() {
    if (!get<RigidBody>())
        game().log().f("VehicleController on %s: no RigidBody on the same object; the car cannot move",
                       object().name().c_str());
}

// Runs again on each activation, so a respawned car starts with cleared motion state, no dents and
// full top speed, and a player car takes over as the active one.
void VehicleController::OnEnable() {
    PhysicsWorld::of(game()).addStepListener(this);
    clearMotion();
    Repair();
    if (playerVehicle) VehicleSceneManager::setActivePlayerVehicle(game(), this);
}

void VehicleController::OnDisable() {
    if (PhysicsWorld* w = game().findService<PhysicsWorld>()) w->removeStepListener(this);
}

// --- operations -----------------------------------------------------------------------------------------

void VehicleController::clearMotion() {
    // Walks the gathered list directly instead of calling wheels(), so clearing does not trigger a
    // search for wheels. The chassis velocity, the damage and the nitrous left are not touched
    // here; ResetVehicle zeroes the velocity itself.
    for (VehicleWheel* w : rt_.wheels) w->clearState();
    drifting = false;
    driftAngle = 0;
    rt_.steerInput = 0;
    rt_.shiftTimer = 0;
    rt_.espThrottle = 1;
    rt_.bodySlip = 0;
    rt_.yawRate = 0;
    changingGear = false;
    currentGear = 1;
    engineRPM = minEngineRPM;
    speed = 0;
    nosActive = false;
    exhaustFlameActive = false;
    smokeActive = false;
}

void VehicleController::ResetVehicle() {
    RigidBody* rb = body();
    Object& o = object();
    // Upright, keeping the heading: the forward direction flattened onto the ground plane.
    Vec3 f = o.forward();
    f.y = 0;
    if (f.lengthSq() < 1e-6f) {  // nose straight up or down: the roof points the way it faced
        // With the nose straight up the roof points backwards, so it is negated: a car that faced
        // +z and pitched up has its up along -z, which gives +z again. Nose down, the roof already
        // points along the old heading.
        f = o.up() * (o.forward().y > 0 ? -1.f : 1.f);
        f.y = 0;
    }
    if (f.lengthSq() < 1e-6f) f = Vec3::forward();
    Vec3 p = o.position();
    // Stand on what is below (a car on its roof is lifted clear of the ground), else where it is.
    if (auto* w = game().findService<PhysicsWorld>()) {
        RaycastHit hit;
        float hang = 0;
        // The depth of the lowest tyre bottom below the car's origin. A wheel resting at y = -0.1
        // with radius 0.35 gives 0.45, so the origin ends 0.50 above the ground with the 0.05
        // clearance.
        for (VehicleWheel* wh : wheels()) hang = std::max(hang, -(wh->restLocal().y - wh->radius));
        // The ray starts 3 m above the origin and is 8 m long, so it finds ground down to 5 m
        // below the car. With no hit the height stays as it was.
        if (w->raycast(p + Vec3{0, 3, 0}, {0, -1, 0}, 8, &hit, wheelLayerMask, QueryTriggers::Ignore, rb))
            p.y = hit.point.y + hang + 0.05f;
    }
    o.setPose(p, Quat::lookRotation(f.normalized(), Vec3::up()));
    if (rb) rb->setVelocity({});
    clearMotion();
    Repair();
}

void VehicleController::Repair() {
    damage = 0;
    repairNow = false;
    std::vector<VehiclePart*>& parts = rt_.parts;  // kept between knocks: a bump allocates nothing
    parts.clear();
    object().getAllInChildren<VehiclePart>(parts, true);
    for (VehiclePart* p : parts)
        if (p->dent != 0) p->setDent(0, {});
}

void VehicleController::addPhysicsStep(Component* owner, Step step) {
    // Ownership is stored as a flag of its own because an empty handle alone could mean either a
    // step without an owner or an owner that is gone.
    rt_.hooks.push_back({Handle<Component>(owner), owner != nullptr, std::move(step)});
}

void VehicleController::runHooks(float dt) {
    std::erase_if(rt_.hooks, [](const HookEntry& h) { return h.owned && !h.owner.get(); });
    // Indexed, with the size read afresh on each pass, because a step may add to the list and move
    // its storage. A step added this way already runs in the same round.
    for (size_t i = 0; i < rt_.hooks.size(); ++i) {
        Step step = rt_.hooks[i].step;  // a step may add steps
        // Checked again after the sweep above, since an earlier step in this round may have
        // destroyed the owner.
        if (rt_.hooks[i].owned && !rt_.hooks[i].owner.get()) continue;
        step(*this, dt);
        if (destroyed()) return;
    }
}

// --- damage ---------------------------------------------------------------------------------------------

void VehicleController::OnCollisionEnter(const Contact& c) {
    RigidBody* rb = body();
    if (!rb || !(rb->mass > 0)) return;
    // Impulse over mass is the speed change: 12000 N·s on 1200 kg is 10 m/s, which gives (10 - 4)
    // * 0.05 = 0.3 damage.
    const float deltaV = c.impulse / rb->mass;
    if (deltaV <= kDamageFreeDeltaV) return;
    applyDamage((deltaV - kDamageFreeDeltaV) * kDamagePerDeltaV, c.point);
}

void VehicleController::applyDamage(float amount, Vec3 worldPoint) {
    damage = std::clamp(damage + amount, 0.f, 1.f);
    std::vector<VehiclePart*>& parts = rt_.parts;  // kept between knocks: a bump allocates nothing
    parts.clear();
    object().getAllInChildren<VehiclePart>(parts, true);
    for (VehiclePart* p : parts) {
        if (p->wheelPart) continue;
        const float d = distance(p->object().position(), worldPoint);
        if (d >= kDentRadius) continue;
        // The dent fades linearly to nothing at the radius: amount 0.3 at 0.5 m adds 0.6 * (1 -
        // 1/3) = 0.4.
        const float add = amount * 2 * (1 - d / kDentRadius);
        // The dent's centre, kept in the part's own space, moves to the new impact when that adds
        // more than half the present depth. A part dented 0.6 keeps its old centre unless the hit
        // adds over 0.3.
        const Vec3 at = add > p->dent * 0.5f ? p->object().inverseTransformPoint(worldPoint) : p->dentPoint;
        p->setDent(std::clamp(p->dent + add, 0.f, 1.f), at);
    }
}

float VehicleController::topSpeed() const {
    return maxSpeed * (1 - 0.1f * std::clamp(damage, 0.f, 1.f));
}

// --- wheels ---------------------------------------------------------------------------------------------

void VehicleController::gatherWheels() {
    std::vector<VehicleWheel*> all;
    object().getAllInChildren<VehicleWheel>(all, true);
    rt_.wheels.clear();
    bool waiting = false;
    for (VehicleWheel* w : all) {
        // The controller check keeps out a wheel below this object that answers to another
        // vehicle. Unstarted wheels that are inactive do not count as waiting, or the tree would
        // be searched again on each call.
        if (w->controller() == this && w->ready())
            rt_.wheels.push_back(w);
        else if (!w->started() && w->object().activeInHierarchy())
            waiting = true;
    }
    rt_.wheelsDirty = waiting;  // look again once every wheel has started
}

const std::vector<VehicleWheel*>& VehicleController::wheels() {
    if (rt_.wheelsDirty) gatherWheels();
    // The returned reference is to the live list, which a later call may shrink or rebuild, so do
    // not call this again while iterating over it.
    std::erase_if(rt_.wheels, [](VehicleWheel* w) { return w->destroyed(); });
    return rt_.wheels;
}

VehicleWheel* VehicleController::wheel(bool front, bool right) {
    // A running car answers from its gathered wheels (the physics step's hooks ask every step).
    if (!rt_.wheelsDirty && !rt_.wheels.empty()) {
        for (VehicleWheel* w : rt_.wheels)
            if (!w->destroyed() && w->isFront() == front && w->isRight() == right) return w;
        return nullptr;
    }
    // Started or not (a customizer may read a car built this frame).
    std::vector<VehicleWheel*> all;
    object().getAllInChildren<VehicleWheel>(all, true);
    const Quat inv = object().rotation().inverse();
    for (VehicleWheel* w : all) {
        // A wheel that is not ready has its side worked out from its position in the car's frame,
        // where positive x is right.
        const bool onRight =
            w->ready() ? w->isRight() : (inv * (w->object().position() - object().position())).x > 0;
        if (w->isFront() == front && onRight == right) return w;
    }
    return nullptr;
}

float VehicleController::forwardSpeed() const {
    const RigidBody* rb = body();
    return rb ? dot(rb->velocity(), object().forward()) : 0.f;
}

float VehicleController::maxSteerDegrees() const {
    if (!steeringSensitivity) return steerAngle;
    // At 65 km/h with the default numbers t is 0.5, giving 35 + (12 - 35) * 0.5 = 23.5 degrees.
    // The floor of 1 keeps a zero setting from dividing by zero.
    const float t = std::clamp(speed / std::max(1.f, highSpeedSteerAtSpeed), 0.f, 1.f);
    return steerAngle + (highSpeedSteerAngle - steerAngle) * t;
}

// --- the physics step -----------------------------------------------------------------------------------

void VehicleController::prePhysicsStep(float dt) {
    RigidBody* rb = body();
    // A kinematic body in the world skips engine, tyres and assists but still runs the added
    // steps. Outside the world nothing runs and speed reads 0.
    if (!rb || !rb->inWorld() || rb->isKinematic()) {
        speed = rb && rb->inWorld() ? rb->velocity().length() * 3.6f : 0.f;
        if (rb && rb->isKinematic()) runHooks(dt);
        return;
    }
    if (repairNow) Repair();
    // Called for its effect: it refreshes the gathered list and drops destroyed wheels before the
    // stages below.
    wheels();
    DriveInput in = input;
    input.shiftUp = input.shiftDown = false;  // presses are read once
    in.throttle = std::clamp(in.throttle, 0.f, 1.f);
    in.brake = std::clamp(in.brake, 0.f, 1.f);
    in.steer = std::clamp(in.steer, -1.f, 1.f);
    in.handbrake = std::clamp(in.handbrake, 0.f, 1.f);
    // Comes after the shift presses are cleared, so a press made while control is locked is lost
    // rather than acted on later.
    if (!canControl || customizationMode) {
        in = DriveInput{};
        in.brake = 1;
        in.handbrake = 1;
    }
    const Vec3 v = rb->velocity();
    speed = v.length() * 3.6f;
    const Vec3 up = object().up(), fwd = object().forward();
    rt_.yawRate = dot(rb->angularVelocity(), up);
    Vec3 flat = v - up * dot(v, up);
    // The absolute forward speed makes straight reversing read 0 rather than 180 degrees; 5 m/s
    // forwards with 5 m/s to the right reads 45. Below 1 m/s the angle would be noise, so it is 0.
    rt_.bodySlip =
        flat.length() > 1.f
            ? std::atan2(dot(flat, object().right()), std::max(0.1f, std::fabs(dot(flat, fwd)))) * kRad2Deg
            : 0.f;
    stepDrivetrain(in, dt);
    stepWheels(in, dt);
    stepAssists(in, dt);
    runHooks(dt);
    // An added step may have destroyed the car, so its wheels must not be placed after that.
    if (destroyed()) return;
    placeWheels(dt);
}

}  // namespace gb
