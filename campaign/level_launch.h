// campaign/level_launch.h — opening a campaign level straight from the command line.
//
//   gearbolt --level N [--vehicle V] [--autopilot]   the level scene at level N (1 … 20) with vehicle V
//                                                   (1 … 10), in the window or headless
// Headless (and without a script) the run ends with one line on standard output:
//   level N complete in T s         exit 0
//   level N failed: REASON          exit 1   (the robot or the car left the track, hit a bomb, or the time
//                                            given by --seconds, 600 s by default, ran out)
// `--autopilot` lets the autopilot drive the robot and then the car of the level scene.
// `--demo DIR` (the window's recorded demo, what scripts/play runs without a display) plays the first
// levels one after another with the autopilot, unless --level names one; another part of the game may put
// a scene of its own before them (`demoOpening`: the city's drift course).
#pragma once

#include <string>

#include "platform/app/options.h"
#include "platform/engine/game.h"

namespace gb {

// The switches the level scene reads.
struct LevelLaunchShared {
    bool autopilot = false;   // --autopilot: the autopilot drives the player's robot and car
    int demoLastLevel = 0;    // the demo goes on to the next level after each one won, up to this one
    std::string demoOpening;  // a scene the demo shows before its levels (it loads "Levels" when done)
};

constexpr int kDemoLevels = 3;  // levels the demo plays in a row

// Applies --level, --vehicle and --autopilot: the keys written, the first scene chosen.
void applyLevelOptions(Game& game, const AppOptions& opt, std::string& firstScene);

// Runs level `level` headless until it is complete or failed or `limit` seconds of game time pass; the one
// line it ends with, and whether it was complete.
struct LevelRunLine {
    std::string line;
    bool complete = false;
};
LevelRunLine runLevelHeadless(Game& game, int level, double limit, double dt);

}  // namespace gb
