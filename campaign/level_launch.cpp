/*
 * Turns the command line's campaign options into a first scene and stored progress, and runs a
 * level headless. The option setters check values and fill LevelLaunchOptions; applyLevelOptions
 * then writes the chosen level and vehicle to the store and the autopilot and demo switches to
 * LevelLaunchShared. The headless launcher reads the level back from the store, so the options
 * must be applied before it runs.
 */
#include "campaign/level_launch.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "campaign/game_play_script.h"
#include "core/progress.h"
#include "platform/app/options.h"
#include "platform/store/progress_store.h"

namespace gb {

namespace {
// A whole number from 1 to `last`, or an error line naming the option.
std::string numberFrom1(const char* option, const char* what, int last, const std::string& v, int& out) {
    // The range is tested on the 64-bit value before the cast, so a huge number cannot wrap into
    // range. On an error `out` keeps its old value.
    uint64_t n = 0;
    if (parseUnsigned(v, n) && n >= 1 && n <= static_cast<uint64_t>(last)) {
        out = static_cast<int>(n);
        return "";
    }
    return std::string(option) + " wants a " + what + " from 1 to " + std::to_string(last) + ", got " + v;
}
}  // namespace

std::string setLevelOption(LevelLaunchOptions& launch, const std::string& value) {
    return numberFrom1("--level", "level", kLevelCount, value, launch.level);
}

std::string setVehicleOption(LevelLaunchOptions& launch, const std::string& value) {
    return numberFrom1("--vehicle", "vehicle", kVehicleCount, value, launch.vehicle);
}

// The options change only after the folder exists, so a failed --demo leaves both records as they
// were. The shots are added to those already scheduled.
std::string setDemoOption(LevelLaunchOptions& launch, const std::string& dir, AppOptions& options) {
    if (dir.empty()) return "--demo wants a folder for its pictures";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return "--demo cannot make the folder " + dir + " (" + ec.message() + ")";
    launch.demoDir = dir;
    options.recording = true;
    options.forceMemoryStore = true;  // the demo never writes the player's save
    const std::vector<ScheduledShot> shots = demoShots(dir);
    options.shots.insert(options.shots.end(), shots.begin(), shots.end());
    return "";
}

// `dir` must not be empty, since back() needs a character; setDemoOption checks this first.
// Pictures fall at 10, 20, … 120 s.
std::vector<ScheduledShot> demoShots(const std::string& dir) {
    std::vector<ScheduledShot> s;
    const std::string folder = dir.back() == '/' ? dir : dir + "/";
    for (int i = 1; i <= kDemoPictures; ++i)
        s.push_back({kDemoPictureEvery * i, folder + "demo-" + std::to_string(i) + ".png"});
    return s;
}

void applyLevelOptions(Game& game, const LevelLaunchOptions& opt, const AppOptions& app,
                       std::string& firstScene) {
    auto& launch = game.shared<LevelLaunchShared>();
    launch.autopilot = opt.autopilot;
    // A demo without a level or a scene of its own plays the series from level 1, after the
    // opening scene if one is set. The early return means --vehicle has no effect here.
    if (!opt.demoDir.empty() && opt.level == 0 && app.scene.empty()) {
        launch.autopilot = true;
        launch.demoLastLevel = kDemoLevels;
        progress::setCurrentLevel(game.store(), 1);
        firstScene = launch.demoOpening.empty() ? "Levels" : launch.demoOpening;
        return;
    }
    if (!opt.demoDir.empty()) launch.autopilot = true;
    // Without --level the first scene and the store stay as they are, and a vehicle given alone is
    // not applied.
    if (opt.level == 0) return;
    // The setters already refuse values out of range; the clamp covers options filled in directly
    // by code.
    const int level = std::clamp(opt.level, 1, kLevelCount);
    if (level != opt.level)
        game.log().f("--level %d: the campaign has levels 1 to 20; playing %d", opt.level, level);
    // Written to the store because that is where the level scene's handler looks up which level to
    // lay out.
    progress::setCurrentLevel(game.store(), level);
    if (opt.vehicle != 0) {
        const int vehicle = std::clamp(opt.vehicle, 1, kVehicleCount);
        if (vehicle != opt.vehicle)
            game.log().f("--vehicle %d: there are vehicles 1 to 10; driving %d", opt.vehicle, vehicle);
        progress::setSelectedCar(game.store(), vehicle);
    }
    firstScene = "Levels";
}

// The callback reports the run's state from GamePlayScript's result. If that script is gone, the
// scene has changed and the run counts as failed; while the result is neither complete nor failed,
// a default state is returned.
LevelRunLine runLevelHeadless(Game& game, int level, double limit, double dt) {
    using Outcome = HeadlessRunState::Outcome;
    return runHeadless(game, "level " + std::to_string(level), "Levels", "the level scene is missing", limit,
                       dt, [](Game& g) {
                           GamePlayScript* gp = g.findObjectOfType<GamePlayScript>();
                           if (!gp) return HeadlessRunState{Outcome::Failed, 0, "the level scene was left"};
                           const RunResult& r = gp->result();
                           if (r.outcome == RunResult::Outcome::Complete)
                               return HeadlessRunState{Outcome::Complete, r.seconds, ""};
                           if (r.outcome == RunResult::Outcome::Failed)
                               return HeadlessRunState{Outcome::Failed, 0, r.reason};
                           return HeadlessRunState{};
                       });
}

// A script takes precedence: with one given, --level only chooses the scene and the launcher stays
// out.
bool levelLauncherWants(const LevelLaunchOptions& launch, const AppOptions& options) {
    return launch.level != 0 && options.headless && options.script.empty();
}

int runLevelLauncher(Game& game, const AppOptions& options) {
    const int level = progress::currentLevel(game.store());
    return finishHeadlessRun(
        game, runLevelHeadless(game, level, options.seconds.value_or(kLevelRunSeconds), options.dt));
}

}  // namespace gb
