/*
 * Switches the wired brake-light object from the controller's pedal, touching it only when the lit
 * state changes.
 */
#include "platform/vehicle/vehicle_lamps.h"

#include "platform/engine/object.h"
#include "platform/vehicle/vehicle_controller.h"

namespace gb {

void VehicleLamps::describe(ClassInfo& c) {
    c.reading<VehicleLamps>("braking", [](const VehicleLamps& l) { return Value::of(l.lit_); });
}

void VehicleLamps::remapRefs(const CloneMap& map) {
    brakeLights = map.map(brakeLights);
}

void VehicleLamps::Update() {
    const VehicleController* c = get<VehicleController>();
    const bool on = c && c->canControl && c->brakePedal() > threshold;
    if (on == lit_) return;
    lit_ = on;
    if (Object* o = brakeLights.get()) o->setActive(on);
}

// Clearing lit_ too lets the next Update light the lamps again if the pedal is still down.
void VehicleLamps::OnDisable() {
    lit_ = false;
    if (Object* o = brakeLights.get()) o->setActive(false);
}

}  // namespace gb
