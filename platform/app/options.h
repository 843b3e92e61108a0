// platform/app/options.h — the command line of the gearbolt program.
//
// The platform's own options are the fields of AppOptions. The game adds its options (--level, --demo, ...)
// as AppOption entries through App::addOption; each parses its own value when the command line is read, so
// a bad value of any option is one error line and exit code 2 before anything starts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gb {

// Upper bounds of the times the command line takes: a value past one is an error naming it.
constexpr double kMinFrameSeconds = 1e-4;  // --dt: a smaller frame would never end a run
constexpr double kMaxRunSeconds = 86400;   // --seconds: one day of frames
constexpr double kMaxScreenshotAt = 3600;  // --at

// A picture to write at a moment of frame time (the demo takes a handful).
struct ScheduledShot {
    double at = 0;     // seconds of frame time since the loop began
    std::string path;  // PNG file
};

struct AppOptions {
    bool headless = false;          // --headless: step the game with no window and no GL
    double dt = 1.0 / 60.0;         // --dt SECONDS: headless frame time
    std::optional<double> seconds;  // --seconds N: stop after N seconds of real (frame) time
    uint64_t seed = 1;              // --seed N
    std::string savePath;  // --save PATH (default: the player's data folder; ":memory:" keeps nothing)
    std::string scene;     // --scene NAME: open this scene instead of the first one
    std::string script;    // --script FILE|-: run a scenario (implies --headless)
    // Window:
    int width = 1280, height = 720;   // --size WxH
    bool fullscreen = false;          // --fullscreen
    bool vsync = true;                // --no-vsync
    std::string screenshot;           // --screenshot FILE: write a PNG at --at SECONDS and quit
    double screenshotAt = 1.0;        // --at SECONDS
    bool verbose = false;             // --verbose: the window prints every log line, not only problems
    bool help = false;                // --help
    std::vector<std::string> errors;  // what could not be parsed
    // Set by the game's own options: the run draws pictures with no display (as --screenshot does), and
    // plays on a store in memory whatever --save says.
    bool recording = false;
    bool forceMemoryStore = false;
    std::vector<ScheduledShot> shots;  // pictures besides --screenshot; the window quits after the last
};

// An option the game adds to the command line.
struct AppOption {
    std::string name;  // "--level"
    std::string arg;   // "N" (shown in --help); empty for a switch
    std::string help;  // one line for --help, its default and range included
    // Takes the value ("" for a switch) and the options read so far; returns "" when it is good, else the
    // error line (without the "gearbolt: " prefix).
    std::function<std::string(const std::string& value, AppOptions& options)> set;
};

// Parses argv against the platform's options and `extra`. Unknown options and bad values are collected in
// `errors` (the program prints them and exits 2). A value option followed by another option ("--dt
// --headless") is an error, not a value.
AppOptions parseOptions(int argc, char** argv, const std::vector<AppOption>& extra = {});

// What --help shows besides the options themselves.
struct HelpFacts {
    std::vector<std::string> scenes;  // the scene names --scene takes
    std::string logPath;              // where the window writes its log
    std::string savePath;             // the default save file
};
// Every option, one per line with its default, for --help.
std::string optionsHelp(const std::vector<AppOption>& extra = {}, const HelpFacts& facts = {});

// Parses a whole number (no sign, at most 64 bits) or a finite decimal; false for anything else.
bool parseUnsigned(const std::string& text, uint64_t& out);
bool parseFinite(const std::string& text, double& out);

}  // namespace gb
