/*
 * Places the camera object in LateUpdate from the followed object's drawing pose, the mode and two
 * remembered values: the orbit angle and whether a first placement has happened. The mode setters
 * move nothing themselves; SetCinematicMode works out the angle from which the next LateUpdate
 * goes on. Without a target both fall back to the active player vehicle, and with no active object
 * to follow the camera stays where it is.
 */
#include "platform/vehicle/vehicle_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game.h"
#include "platform/engine/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_scene_manager.h"

namespace gb {

void VehicleCamera::describe(ClassInfo& c) {
    c.op("SetChaseMode", &VehicleCamera::SetChaseMode);
    c.op("SetCinematicMode", &VehicleCamera::SetCinematicMode);
    c.field("mode", &VehicleCamera::mode);
}

void VehicleCamera::SetChaseMode() {
    mode = Chase;
}

void VehicleCamera::SetCinematicMode() {
    if (mode == Cinematic) return;
    mode = Cinematic;
    // Start the orbit where the camera stands now.
    Object* t = target.get();
    if (!t)
        if (VehicleController* v = VehicleSceneManager::activePlayerVehicle(game())) t = &v->object();
    if (t) {
        const Vec3 d = object().position() - t->position();
        // The argument order (x, z) mirrors the sin/cos placement in LateUpdate: a camera straight
        // along +X gives 90 degrees, and sin 90 puts it back on +X.
        orbit_ = std::atan2(d.x, d.z) * kRad2Deg;
    }
}

void VehicleCamera::LateUpdate() {
    Object* t = target.get();
    if (!t)
        if (VehicleController* v = VehicleSceneManager::activePlayerVehicle(game())) t = &v->object();
    if (!t || !t->activeInHierarchy()) return;
    PhysicsWorld* world = game().findService<PhysicsWorld>();
    const Pose p = world ? world->renderPose(*t) : Pose{t->position(), t->rotation()};
    const float dt = game().time().deltaTime;
    // Bigger vehicles (a bus, a monster truck) are framed from further away, in proportion to their body.
    float frame = 1;
    if (const BoxCollider* body = t->get<BoxCollider>())
        frame = std::clamp(std::max(body->size.z / kFramedLength, body->size.y / kFramedHeight), 1.f, 2.5f);
    const Vec3 look = p.position + Vec3::up() * (lookHeight * frame);
    Vec3 at;
    if (mode == Cinematic) {
        orbit_ = std::fmod(orbit_ + cinematicSpeed * dt, 360.f);
        const float a = orbit_ * kDeg2Rad;
        at = p.position + Vec3{std::sin(a), 0, std::cos(a)} * (cinematicRadius * frame) +
             Vec3::up() * (cinematicHeight * frame);
    } else {
        Vec3 f = p.rotation * Vec3::forward();
        f.y = 0;
        f = f.lengthSq() > 1e-6f ? f.normalized() : Vec3::forward();
        const Vec3 want = p.position - f * (distance * frame) + Vec3::up() * (height * frame);
        // The first placement jumps straight to its spot. After that the exponential makes the
        // easing independent of frame rate: at sharpness 6 and 60 frames per second, k is about
        // 0.095.
        const float k = placed_ ? 1 - std::exp(-sharpness * dt) : 1.f;
        at = lerp(object().position(), want, k);
    }
    placed_ = true;
    Vec3 dir = look - at;
    object().setPose(at, dir.lengthSq() > 1e-8f ? Quat::lookRotation(dir.normalized()) : object().rotation());
}

}  // namespace gb
