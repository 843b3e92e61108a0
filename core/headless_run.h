// core/headless_run.h — what the command-line launchers (--level, --course) share: one run played headless
// to its end, and the line and exit code it ends with.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/game.h"

namespace gb {

// The one line a headless run ends with, and whether the run was complete.
struct HeadlessRunLine {
    std::string line;
    bool complete = false;
};

// How the run stands after a frame, as the launcher's scene reports it.
struct HeadlessRunState {
    enum class Outcome { Running, Complete, Failed } outcome = Outcome::Running;
    double seconds = 0;  // of a complete run
    std::string reason;  // of a failed run
};

// Loads `scene` and steps it by `dt` until `check` says the run is complete or failed, `limit` s of game
// time pass or the game quits. The line starts with `name` ("level 3", "course 0"): "NAME complete in T s",
// "NAME failed: REASON"; `missing` is the reason when the scene cannot be loaded.
HeadlessRunLine runHeadless(Game& game, const std::string& name, const std::string& scene,
                            const std::string& missing, double limit, double dt,
                            const std::function<HeadlessRunState(Game&)>& check);

// Prints the run's line on standard output (after the log's echo), commits the store; the exit code: 0 for
// a complete run, else 1.
int finishHeadlessRun(Game& game, const HeadlessRunLine& run);

}  // namespace gb
