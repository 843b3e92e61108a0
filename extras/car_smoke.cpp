/*
 * Links drifting to smoke through one shared flag: DriftSmokeSwitch writes it on the physics step,
 * and CarSmoke reads it each frame to play or stop its effects.
 */
#include "extras/car_smoke.h"

#include "core/driven_vehicle.h"
#include "platform/scene/effects.h"
#include "platform/vehicle/vehicle_controller.h"

namespace gb {

void CarSmoke::describe(ClassInfo& c) {
    c.shared("isdrift", &CarSmokeShared::isdrift);
}

void CarSmoke::Update() {
    const bool on = game().shared<CarSmokeShared>().isdrift;
    for (const Handle<ParticleEffect>& h : smoke) {
        ParticleEffect* e = h.get();
        if (!e) continue;
        if (!on)
            e->stop();
        else if (!e->isPlaying())  // play() restarts an effect: a playing one keeps going
            e->play();
    }
}

void DriftSmokeSwitch::FixedUpdate() {
    Object* car = drivenVehicle(game());
    VehicleController* v = car ? car->get<VehicleController>() : nullptr;
    // With no driven vehicle, or one without a controller, the flag turns false and the smoke
    // stops.
    game().shared<CarSmokeShared>().isdrift = v && v->drifting;
}

void DriftSmokeSwitch::OnDisable() {
    game().shared<CarSmokeShared>().isdrift = false;
}

}  // namespace gb
