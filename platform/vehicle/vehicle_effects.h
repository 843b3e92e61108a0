// platform/vehicle/vehicle_effects.h — what a car shows of its driving: tyre smoke, exhaust flames, sparks.
//
// Lives on the car's root object beside its VehicleController. The builder makes the effects once, under
// the car's "Effects" object (which sits on the car's origin, unturned):
//   Effects
//     SmokeFL, SmokeFR, SmokeRL, SmokeRR   ParticleEffect (TyreSmoke), one per wheel, at its contact patch
//     Flame, Flame, ...                    ParticleEffect (ExhaustFlame), one per "exhaust" piece (or one at
//                                          the middle of the rear when the car has none), blowing backwards
//     Sparks                               ParticleEffect (Sparks, one-shot), moved to each hard impact
// Each frame it plays or stops them from the controller's state; it never searches the scene: the effects
// and their wheels are held by handle (a copied car holds its own copies).
//
// Smoke: a wheel smokes while it is on the ground and slips past the controller's smoke thresholds
// (sideways slip sideways at more than walking pace, or forward slip: drifts, burnouts, handbrake turns);
// it keeps smoking down to 80 % of the threshold so that it does not flicker. The rate grows with the slip,
// up to 3 × `smokeRate`. In customization mode with the smoke preview on, every wheel smokes. The colour is
// the controller's `smokeColor`, read each frame.
// Flames: while the controller's `exhaustFlameActive` is set (nitrous, shifts and high revs on hard
// throttle, the limiter; the preview) or while `boost` is set by the game's own boost. The particle side
// draws flames in fixed fire colours.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/scene/effects.h"

namespace gb {

class Game;
class Object;
class VehicleController;
class VehicleWheel;
struct VehicleDefinition;

class VehicleEffects final : public Component {
    GB_COMPONENT(VehicleEffects)
public:
    // Looks.
    float smokeRate = 40;      // particles per second of one wheel at the smoke threshold (× 3 at most)
    float smokeSize = 0.5f;    // metres
    float flameRate = 150;     // particles per second per exhaust
    float flameSize = 0.3f;    // metres
    float sparksAtDeltaV = 6;  // m/s of sudden speed change from which an impact throws sparks
    bool boost = false;        // the game's own boost is on (its nitro): flames while set

    // The effects, as the builder wires them.
    struct WheelSmoke {
        Handle<VehicleWheel> wheel;
        Handle<ParticleEffect> effect;
    };
    std::vector<WheelSmoke> smoke;
    std::vector<Handle<ParticleEffect>> flames;
    Handle<ParticleEffect> sparks;

    static void describe(ClassInfo& c);
    void Update() override;
    void OnDisable() override;  // everything stops
    void OnCollisionEnter(const Contact& c) override;
    void remapRefs(const CloneMap& map) override;

    // Readings.
    int smokingWheels() const;  // wheels whose smoke plays now
    bool flameOn() const;       // some exhaust flame plays now

    void Awake() override;

private:
    Handle<VehicleController> vehicle_;  // the controller beside it
};

// The "Effects" object with its smoke, flames and sparks under `car`, and the VehicleEffects wired to them
// (the builder calls it after the wheels and the controller exist).
// `exhausts` (car frame), when given, places the flames instead of the definition's "exhaust" pieces.
VehicleEffects& addVehicleEffects(Game& game, Object& car, const VehicleDefinition& def,
                                  const std::vector<Vec3>* exhausts = nullptr);

}  // namespace gb
