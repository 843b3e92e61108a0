// platform/vehicle/vehicle_lamps.h — a car's brake lights: lit while the foot brake is on.
//
// Lives on the car's root beside its VehicleController. The builder wires `brakeLights` to the car's
// "BrakeLights" object (the tail lamps' glow, brighter); head and tail lamps glow under the car's "Lights"
// object, which the scene switches (its lights button, the night).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace gb {

class VehicleController;

class VehicleLamps final : public Component {
    GB_COMPONENT(VehicleLamps)
public:
    ObjectRef brakeLights;
    float threshold = 0.05f;  // brake pedal share from which they light

    static void describe(ClassInfo& c);
    void Update() override;
    void OnDisable() override;
    void remapRefs(const CloneMap& map) override;
    bool braking() const { return lit_; }

private:
    bool lit_ = false;
};

}  // namespace gb
