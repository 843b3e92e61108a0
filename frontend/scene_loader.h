// frontend/scene_loader.h — the progress-bar scene loader: every screen that leaves through a loading bar.
//
// Each loading component keeps its own SceneLoader (its own `startingGame`, `sceneLoadingOperation` and
// `loadingBar`) and forwards to it. The sequence, identical everywhere, only the target differs:
//   StartGame          once: starts LoadLevelGame(1.5) and sets startingGame (a second call starts nothing)
//   LoadLevelGame(w)   waits w seconds of game time, then starts LoadLevelAsync
//   LoadLevelAsync     waits 0.4 s, begins the asynchronous load, runs the owner's "load begun" step,
//                      holds activation back, then ends once the load is done (progress ≥ 0.9)
//   each frame         the bar moves toward progress + 0.2 by at most 0.5 per second; once the bar's fill
//                      is above the load's progress, activation is allowed (never held back again)
// So loading begins 1.9 s after StartGame at the earliest, and the scene switches at the first frame end at
// which the load has finished and activation is allowed.
//
// An unknown target scene gives no load handle: the routine stops there, the bar stays still and the screen
// keeps showing the loading display (the engine logs the name). A screen whose scene has no bar lets the
// scene activate as soon as it has loaded (one log line), instead of holding it forever.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/game.h"
#include "platform/ui/graphics.h"

namespace gb {

class SceneLoader {
public:
    static constexpr float kFirstWait = 1.5f;     // seconds StartGame waits before LoadLevelAsync
    static constexpr float kPause = 0.4f;         // seconds LoadLevelAsync waits before the load begins
    static constexpr float kBarSpeed = 0.5f;      // fill per second, at most
    static constexpr float kBarLead = 0.2f;       // the bar heads for progress + this
    static constexpr float kDoneProgress = 0.9f;  // the routine ends once done at this progress or more

    bool startingGame = false;                         // the sequence has been started (false at creation)
    std::shared_ptr<SceneLoad> sceneLoadingOperation;  // the load's handle; empty until the load begins
    Handle<Image> loadingBar;                          // the progress bar (set in the scene); fill 0 … 1

    // What the owner loads, and the owner's step between beginning the load and holding activation back
    // (the boot screen's log line and interstitial). Set by the owner before StartGame.
    std::string target;
    std::function<void()> onLoadBegun;

    // Step 1: starts LoadLevelGame(kFirstWait) on `owner` once; false when it had already been started.
    bool StartGame(Component& owner);
    // The two timed routines, owned (and ended) by `owner`.
    Routine LoadLevelGame(Component& owner, float waitTime);
    Routine LoadLevelAsync(Component& owner);
    // The per-frame bar update (call from the owner's Update; it moves with the frame's game time).
    void updateBar(Component& owner);

private:
    bool warnedNoBar_ = false;
};

}  // namespace gb
