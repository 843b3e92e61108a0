/*
 * Wraps look-ups of a vehicle's parts so that callers need no null checks of their own. The body
 * and repair functions work on the object passed in, while the aids and camera functions find
 * their target through the game at each call and keep nothing between calls.
 */
#include "campaign/vehicle_link.h"

#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_scene_manager.h"

namespace gb::vehicle_link {

bool isKinematic(const Object& v) {
    const RigidBody* b = v.get<RigidBody>();
    return b && b->isKinematic();
}
void setKinematic(Object& v, bool on) {
    if (RigidBody* b = v.get<RigidBody>()) b->setKinematic(on);
}
Vec3 velocity(const Object& v) {
    const RigidBody* b = v.get<RigidBody>();
    return b ? b->velocity() : Vec3{};
}
void setVelocity(Object& v, Vec3 vel) {
    if (RigidBody* b = v.get<RigidBody>()) b->setVelocity(vel);
}

void requestRepair(Object& car) {
    // Only raises a flag on the controller; repairRequested reads the same flag back.
    if (VehicleController* c = car.get<VehicleController>()) c->repairNow = true;
}
bool repairRequested(const Object& car) {
    const VehicleController* c = car.get<VehicleController>();
    return c && c->repairNow;
}

bool absOn(Game& g) {
    VehicleController* v = VehicleSceneManager::activePlayerVehicle(g);
    // With no active player vehicle the aid reads as on, the value toggleAbs also returns in that
    // case.
    return !v || v->ABS;
}
bool espOn(Game& g) {
    VehicleController* v = VehicleSceneManager::activePlayerVehicle(g);
    return !v || v->ESP;
}
bool toggleAbs(Game& g) {
    VehicleController* v = VehicleSceneManager::activePlayerVehicle(g);
    if (!v) {
        g.log().line("ABS: no player vehicle is active");
        return true;
    }
    // Assigns the inverted switch and returns the value just stored.
    return v->ABS = !v->ABS;
}
bool toggleEsp(Game& g) {
    VehicleController* v = VehicleSceneManager::activePlayerVehicle(g);
    if (!v) {
        g.log().line("ESP: no player vehicle is active");
        // Nothing was toggled; true keeps the answer in step with espOn.
        return true;
    }
    return v->ESP = !v->ESP;
}

void setCinematic(Game& g, bool on) {
    if (VehicleCamera* cam = g.findObjectOfType<VehicleCamera>()) {
        if (on)
            cam->SetCinematicMode();
        else
            cam->SetChaseMode();
    }
}
bool cinematic(Game& g) {
    VehicleCamera* cam = g.findObjectOfType<VehicleCamera>();
    // Any mode other than Cinematic, or no camera at all, reads as false.
    return cam && cam->mode == VehicleCamera::Cinematic;
}

}  // namespace gb::vehicle_link
