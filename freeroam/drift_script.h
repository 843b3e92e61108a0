// freeroam/drift_script.h — the car's contacts in the free-roam city, and the drift meter.
//
// Each of the city's cars carries one; only the driven car is active, so only its instance hears contacts
// and is found by type. Contacts are told apart by the other object's tag, every test on its own, in the
// order: "water" (respawn at carPosition), "finish" (stunt failure, once), "diamond" (+1, gone for good),
// "cash" (+100, back 30 s later), the five zone tags (offers; leaving hides them), "completeCheckpoints"
// (switched off), "checkpoint" (progression and, at the last one, the completion dispatch), "action"
// (4 s of cinematic camera). A "bomb" collision explodes and fails the stunt, once.
//
// The completion dispatch (first match): parkour → time trial → not drifting (checkpoint or stunt run) →
// drift target reached → drift failed. `nextPoint` goes back to 1 in every branch.
//
// The drift meter is a step added to the car's vehicle controller, once per physics step in every mode:
// s = the rear-right wheel's sideways slip (0 off the ground); drifting = |s| > 0.25; above a speed value of
// 10: drift angle = 0.75 s, `driftdistance` = |0.75 s × driftingVal × 100|, `driftAdd` += |2 × driftingVal ×
// drift angle|; otherwise the angle is 0 and both values keep theirs.
//
// Quirks, said openly:
//  - "finish" and "bomb" fail a run once: ignored after the failure until a revive or the next start, and
//    after a completion until the next start (the controller sets `isfinish` then).
//  - When the car is switched off during a camera shot, a flash or a checkpoint effect (a respawn, a reset,
//    a skip, a course set-up) the routine ends there: the chase camera is put back and the flash and the
//    effect are hidden. The cash pickup's 30 s wait runs on the controller, so a reset does not cut it.
//  - Each explosion copy removes itself once its effect is over.
#pragma once

#include "platform/engine/game.h"
#include "platform/scene/audio_source.h"
#include "platform/ui/graphics.h"

namespace gb {

class GameController;
class VehicleController;

class DriftScript final : public Component {
    GB_COMPONENT(DriftScript)
    static void describe(ClassInfo& c);

    static constexpr float kDriftingSlip = 0.25f;  // |sideways slip| above this: drifting
    static constexpr float kMinSpeed = 10;         // speed value the meter needs
    static constexpr float kPickupReturn = 30;     // s before a cash pickup comes back
    static constexpr int kPickupCash = 100;

    Handle<Text> CheckPointCountText;  // "passed / needed"
    ObjectRef flashImage;              // screen flash at a passed checkpoint (0.2 s)
    ObjectRef PointEffect;             // effect shown 8 below a passed checkpoint (1 s)
    ObjectRef blastEffect;             // explosion template, copied at a hit bomb
    Handle<AudioSource> PointSound;    // a passed checkpoint

    void Awake() override;  // adds the drift meter to the car's vehicle controller
    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(const Contact& contact) override;
    void OnTriggerExit(const Contact& contact) override;
    void OnCollisionEnter(const Contact& contact) override;

    void CheckPointsDispaly();  // the count: currentPoint " / " Total_checkPoints

    // The drift meter's step (public for the tests: one physics step with this slip and speed).
    void driftMeter(VehicleController& vehicle, float sidewaysSlip);

private:
    Routine ShowParticle(ObjectRef point);
    Routine Cash(ObjectRef pickup);
    Routine startFlash();
    Routine changecam();
    void checkpoint(Object& volume);
    void completionDispatch();
    GameController* controller(const char* what);

    Handle<GameController> gameController;
    int shots_ = 0, flashes_ = 0, particles_ = 0;  // routines under way
};

// The shared (static) fields of DriftScript.
struct DriftScriptShared {
    float driftdistance = 0;  // live drift value of the meter
    int nextPoint = 1;        // next checkpoint (child index) of the course to reveal
    bool isfinish = false;    // the run has failed (or completed): "finish" and "bomb" are ignored
};

// Removes its object a set time after it becomes active (the explosion copies).
class RemoveAfter final : public Component {
    GB_COMPONENT(RemoveAfter)
    static void describe(ClassInfo& c);

    float seconds = 3;
    void OnEnable() override;
    void Remove();
};

}  // namespace gb
