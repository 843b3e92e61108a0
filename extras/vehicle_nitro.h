// extras/vehicle_nitro.h — the nitro boost on the player's vehicle: an extra forward push each physics
// step while the nitro is on (below a speed limit), and a wider view while it lasts.
//
// A "nos" pickup switches the nitro on for 1.5 s, then lets the view settle 1 s later for 2 s; the level's
// hold button writes `IsNitro` directly and calls `StopNos` on release, which goes straight to settling.
// Quirk kept on purpose: after a release the view stays clamped at 60° in settling until a pickup routine
// clears `nitroFinish` (or the component becomes active again). Several pickups overlap: each routine
// writes the flags at its own moments and the last write wins. A car switched off meanwhile (the level's
// reset and respawn do that) ends the routines; the view is then put back at its normal 60° at once,
// rather than left wide for good.
#pragma once

#include <vector>

#include "platform/engine/game.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/effects.h"

namespace gb {

class VehicleEffects;

class VehicleNitro final : public Component {
    GB_COMPONENT(VehicleNitro)
    static void describe(ClassInfo& c);

    enum class Mode { Acceleration = 0, Impulse = 1 };

    static constexpr float kWidenRate = 20;   // degrees per second, both ways
    static constexpr float kWideView = 90;    // degrees: the widest view while the nitro is on
    static constexpr float kNormalView = 60;  // degrees: where the view settles

    Mode mode = Mode::Acceleration;              // only Acceleration pushes; Impulse changes the view only
    float value = 10;                            // boost acceleration, m/s²
    float maxVelocity = 50;                      // the boost applies only below this speed, m/s
    int key = 110;                               // the N key's code; declared, read by nothing
    std::vector<Handle<ParticleEffect>> Nossss;  // declared; the component never touches them

    void OnEnable() override;
    void OnDisable() override;  // a reset or respawn cuts the boost off: the view goes back to normal
    void OnTriggerEnter(const Contact& contact) override;
    void FixedUpdate() override;

    void StopNos();  // the nitro button's release: straight to settling

    bool settling() const { return nitroFinish_; }  // `nitroFinish`: the view is returning to normal

private:
    Routine stopNos();                 // a pickup: 1.5 s on, 1 s off, 2 s settling
    Routine stopNosUp();               // a release: off and settling at once
    Handle<RigidBody> m_rigidbody;     // the vehicle's body, on the same object
    Handle<VehicleEffects> m_effects;  // the vehicle's flames, on the same object (none on a robot)
    bool nitroFinish_ = false;
};

// The shared fields of VehicleNitro.
struct VehicleNitroShared {
    bool IsNitro = false;       // the nitro is on
    Handle<VehicleNitro> inst;  // the component that became active last
};

}  // namespace gb
