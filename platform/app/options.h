// platform/app/options.h — the command line of the gearbolt program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gb {

struct AppOptions {
    bool headless = false;          // --headless: step the game with no window and no GL
    double dt = 1.0 / 60.0;         // --dt SECONDS: headless frame time
    std::optional<double> seconds;  // --seconds N: stop after N seconds of real (frame) time
    uint64_t seed = 1;              // --seed N
    std::string savePath;  // --save PATH (default: the player's data folder; ":memory:" keeps nothing)
    std::string scene;     // --scene NAME: open this scene instead of the first one
    std::string script;    // --script FILE|-: run a scenario (implies --headless)
    std::string ads;       // --ads fill=1,latency=0.5: ad SDK behaviour overrides
    // Window:
    int width = 1280, height = 720;   // --size WxH
    bool fullscreen = false;          // --fullscreen
    bool vsync = true;                // --no-vsync
    std::string screenshot;           // --screenshot FILE: write a PNG at --at SECONDS and quit
    double screenshotAt = 1.0;        // --at SECONDS
    std::string demoDir;              // --demo DIR: the autopilot demo, writing screenshots to DIR
    bool autopilot = false;           // --autopilot: the autopilot drives the player's robot and car
    int level = 0;                    // --level N: open campaign level N directly (0 = not given)
    int vehicle = 0;                  // --vehicle V: with --level or --course, the vehicle to drive
    int course = -1;                  // --course N: open the city on course N (0 … 12; −1 = not given)
    std::string mode;                 // --mode checkpoint|drift|time: with --course 0 … 4, the challenge
    bool help = false;                // --help
    std::vector<std::string> errors;  // what could not be parsed
};

// Parses argv. Unknown options and bad values are collected in `errors` (the program prints them and exits
// 2).
AppOptions parseOptions(int argc, char** argv);
// Every option, one per line, for --help.
std::string optionsHelp();

}  // namespace gb
