// campaign/point_script.h — the car's contacts in the level scene: checkpoints (respawn point and flash),
// "action" volumes (4 s of cinematic camera), the "complete" volume and the fail contacts ("finish"
// volumes, "bomb" objects).
//
// One volume is tested against every tag, in the order checkpoint, action, complete, finish. A passed
// checkpoint or complete volume is switched off; "finish" and "action" stay. The car accepts one completion
// and one fail each time it becomes active (the respawn and the reset re-activate it).
//
// When the car is switched off while a camera shot or a checkpoint flash is under way (a respawn, a reset),
// the routine ends there, so the chase camera is put back and the flash and its effect are hidden.
#pragma once

#include "platform/engine/game.h"

namespace gb {

class GamePlayScript;

class pointScript final : public Component {
    GB_COMPONENT(pointScript)
    static void describe(ClassInfo& c);

    ObjectRef flashImage;   // full-screen flash, shown 0.2 s at each checkpoint
    ObjectRef PointEffect;  // checkpoint effect, moved 0.6 below each checkpoint and shown 1.2 s
    ObjectRef blastEffect;  // explosion template, copied at a hit bomb's position

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(const Contact& contact) override;
    void OnCollisionEnter(const Contact& contact) override;

    void STOP_CAR();      // delayed call: the chosen car becomes kinematic
    void GameOVER();      // sets the game-over mark `over`
    void GameOverCall();  // logs "Game OVER Called"; with the mark set: ShowGameOver, mark cleared

    bool failed() const { return isfinish_; }       // `isfinish`
    bool completed() const { return isComplete_; }  // `isComplete`

private:
    Routine startFlash();  // flash 0.2 s, effect 1.2 s
    Routine changecam();   // cinematic 4 s, then chase
    Handle<GamePlayScript> gm;
    bool isfinish_ = false;
    bool isComplete_ = false;
    int flashes_ = 0;  // flash routines under way
    int shots_ = 0;    // camera-change routines under way
};

// The shared fields of pointScript.
struct pointScriptShared {
    bool over = false;  // the game-over mark
};

}  // namespace gb
