/*
 * While the shared `IsNitro` is on, each physics step pushes the vehicle along its own forward
 * axis and widens the main camera's view; while `nitroFinish_` is set, the view narrows again. A
 * "nos" trigger or StopNos starts a routine that changes these two flags over time, and
 * FixedUpdate acts on whatever they hold at that step. `IsNitro` is shared by the whole game,
 * while `nitroFinish_` belongs to one component.
 */
#include "extras/vehicle_nitro.h"

#include <algorithm>

#include "platform/scene/camera.h"
#include "platform/vehicle/vehicle_effects.h"

namespace gb {

void VehicleNitro::describe(ClassInfo& c) {
    c.op("StopNos", &VehicleNitro::StopNos);
    c.field("value", &VehicleNitro::value);
    c.field("maxVelocity", &VehicleNitro::maxVelocity);
    c.field("key", &VehicleNitro::key);
    c.reading<VehicleNitro>("mode",
                            [](const VehicleNitro& n) { return Value::of(static_cast<int>(n.mode)); });
    c.reading<VehicleNitro>("nitroFinish", [](const VehicleNitro& n) { return Value::of(n.nitroFinish_); });
    c.shared("IsNitro", &VehicleNitroShared::IsNitro);
}

void VehicleNitro::OnEnable() {
    auto& s = game().shared<VehicleNitroShared>();
    s.inst = this;
    nitroFinish_ = false;
    s.IsNitro = false;
    m_rigidbody = get<RigidBody>();
    m_effects = get<VehicleEffects>();
}

void VehicleNitro::OnDisable() {
    // Only a view this nitro widened or is settling: a robot switched off at the conversion leaves the
    // camera alone.
    auto& s = game().shared<VehicleNitroShared>();
    // The shared flag counts only if this component became active last, since another vehicle may
    // own the boost; `nitroFinish_` is its own and needs no such test.
    const bool boosting = (s.IsNitro && s.inst.get() == this) || nitroFinish_;
    if (!boosting) return;
    if (Camera* cam = Camera::main(game())) cam->fieldOfView = kNormalView;
}

void VehicleNitro::OnTriggerEnter(const Contact& contact) {
    if (contact.tag != "nos") return;
    game().shared<VehicleNitroShared>().IsNitro = true;
    // A second pickup 1 s after the first does not lengthen the boost: the first routine still
    // clears `IsNitro` at 1.5 s.
    start(stopNos());
}

void VehicleNitro::StopNos() {
    start(stopNosUp());
}

Routine VehicleNitro::stopNos() {
    co_await seconds(1.5);
    game().shared<VehicleNitroShared>().IsNitro = false;
    co_await seconds(1.0);
    nitroFinish_ = true;
    co_await seconds(2.0);
    nitroFinish_ = false;
}

Routine VehicleNitro::stopNosUp() {
    game().shared<VehicleNitroShared>().IsNitro = false;
    nitroFinish_ = true;
    co_await nextFrame();
}

void VehicleNitro::FixedUpdate() {
    const bool on = game().shared<VehicleNitroShared>().IsNitro;
    const float dt = game().time().deltaTime;
    if (VehicleEffects* fx = m_effects.get()) fx->boost = on;  // the exhaust flames show the boost
    if (mode == Mode::Acceleration && on) {
        // The limit is tested on the whole speed, in any direction, so a fast slide sideways or a
        // fall also holds back the push.
        if (RigidBody* body = m_rigidbody.get(); body && body->velocity().length() < maxVelocity) {
            game().log().line("NOSS");
            body->addForce(Vec3{0, 0, 1} * value, ForceMode::Acceleration, Space::Local);
        }
    }
    Camera* cam = Camera::main(game());
    if (!cam) return;
    if (on) {
        // From 60° to 90° at 20° per second takes 1.5 s, as long as a pickup's boost; in the 1 s
        // gap before settling neither branch runs and the view holds.
        cam->fieldOfView += kWidenRate * dt;
        if (cam->fieldOfView >= kWideView) cam->fieldOfView = kWideView;
    } else if (nitroFinish_) {
        game().log().line("Here");
        cam->fieldOfView -= kWidenRate * dt;
        if (cam->fieldOfView <= kNormalView) cam->fieldOfView = kNormalView;
    }
}

}  // namespace gb
