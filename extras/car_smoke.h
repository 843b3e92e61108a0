// extras/car_smoke.h — drift puffs on a car: its smoke effects play while the shared `isdrift` is on and
// are stopped on every frame while it is off (so effects started elsewhere do not keep running).
//
// `DriftSmokeSwitch` is what sets `isdrift`: each physics step it copies the drifting flag of the driven
// vehicle (the city's driven car), and it clears the switch when it goes (the city unloads), so no
// later scene smokes.
#pragma once

#include <vector>

#include "platform/engine/game.h"

namespace gb {

class ParticleEffect;

class CarSmoke final : public Component {
    GB_COMPONENT(CarSmoke)
    static void describe(ClassInfo& c);

    std::vector<Handle<ParticleEffect>> smoke;  // the car's drift puffs

    void Update() override;
};

struct CarSmokeShared {
    bool isdrift = false;  // the driven car is drifting
};

class DriftSmokeSwitch final : public Component {
    GB_COMPONENT(DriftSmokeSwitch)
    void FixedUpdate() override;
    void OnDisable() override;
};

}  // namespace gb
