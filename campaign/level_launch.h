// campaign/level_launch.h — opening a campaign level straight from the command line, and the demo.
//
//   gearbolt --level N [--vehicle V] [--autopilot]   the level scene at level N (1 … 20) with vehicle V
//                                                   (1 … 10), in the window or headless
// Headless (and without a script) the level launcher runs the level and ends with one line on standard
// output:
//   level N complete in T s         exit 0
//   level N failed: REASON          exit 1   (the robot or the car left the track, hit a bomb, or the time
//                                            given by --seconds, 600 s by default, ran out)
// `--autopilot` lets the autopilot drive the robot and then the car of the level scene.
// `--demo DIR` (what scripts/play runs without a display) plays the first levels one after another with the
// autopilot, unless --level names one, on a store in memory (the player's save is never touched), and
// writes pictures to DIR. Another part of the game may put a scene of its own before the levels
// (`demoOpening`: the city's drift course).
#pragma once

#include <string>
#include <vector>

#include "core/headless_run.h"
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
// The demo's pictures: one every 10 s; the last comes after the autopilot has finished level 3 (some 100 s
// of play with the first vehicle, the loading screens included, after the city's 12 s opening), and the
// run ends with it.
constexpr int kDemoPictures = 12;
constexpr double kDemoPictureEvery = 10;
constexpr double kLevelRunSeconds = 600;  // game seconds a headless level run may take by default

// What the command line asked of the campaign.
struct LevelLaunchOptions {
    int level = 0;    // --level N (0: not given)
    int vehicle = 0;  // --vehicle V (0: not given)
    bool autopilot = false;
    std::string demoDir;  // --demo DIR
};

// The option values, checked as the command line is read: "" when good, else the error line.
std::string setLevelOption(LevelLaunchOptions& launch, const std::string& value);
std::string setVehicleOption(LevelLaunchOptions& launch, const std::string& value);
std::string setDemoOption(LevelLaunchOptions& launch, const std::string& dir, AppOptions& options);

// The pictures the demo takes: DIR/demo-1.png … DIR/demo-11.png.
std::vector<ScheduledShot> demoShots(const std::string& dir);

// Applies --level, --vehicle, --autopilot and --demo: the keys written, the first scene chosen.
void applyLevelOptions(Game& game, const LevelLaunchOptions& launch, const AppOptions& options,
                       std::string& firstScene);

// Runs level `level` headless until it is complete or failed or `limit` seconds of game time pass; the one
// line it ends with, and whether it was complete.
using LevelRunLine = HeadlessRunLine;
LevelRunLine runLevelHeadless(Game& game, int level, double limit, double dt);

// The level launcher's run (headless --level without a script): the level, its line, the exit code.
bool levelLauncherWants(const LevelLaunchOptions& launch, const AppOptions& options);
int runLevelLauncher(Game& game, const AppOptions& options);

}  // namespace gb
