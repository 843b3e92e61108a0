#include "campaign/level_launch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "campaign/game_play_script.h"
#include "core/progress_keys.h"
#include "platform/app/app.h"
#include "platform/store/progress_store.h"

namespace gb {

namespace {
constexpr int kVehicles = 10;
constexpr double kDefaultLimit = 600;  // s of game time a headless level run may take

std::string oneDecimal(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", s);
    return buf;
}
}  // namespace

void applyLevelOptions(Game& game, const AppOptions& opt, std::string& firstScene) {
    auto& launch = game.shared<LevelLaunchShared>();
    launch.autopilot = opt.autopilot;
    if (!opt.demoDir.empty() && opt.level == 0 && opt.scene.empty()) {
        launch.autopilot = true;
        launch.demoLastLevel = kDemoLevels;
        game.store().setInt(keys::kCLevel, 1);
        firstScene = launch.demoOpening.empty() ? "Levels" : launch.demoOpening;
        return;
    }
    if (opt.level == 0) return;
    const int level = std::clamp(opt.level, 1, keys::kLevelCount);
    if (level != opt.level)
        game.log().f("--level %d: the campaign has levels 1 to 20; playing %d", opt.level, level);
    game.store().setInt(keys::kCLevel, level);
    if (opt.vehicle != 0) {
        const int vehicle = std::clamp(opt.vehicle, 1, kVehicles);
        if (vehicle != opt.vehicle)
            game.log().f("--vehicle %d: there are vehicles 1 to 10; driving %d", opt.vehicle, vehicle);
        game.store().setInt(keys::kSelectedCar, vehicle);
    }
    firstScene = "Levels";
}

LevelRunLine runLevelHeadless(Game& game, int level, double limit, double dt) {
    LevelRunLine out;
    const std::string name = "level " + std::to_string(level);
    if (!game.loadScene("Levels")) {
        out.line = name + " failed: the level scene is missing";
        return out;
    }
    const double end = game.time().time + limit;
    while (!game.quitRequested()) {
        game.frame(dt);
        GamePlayScript* gp = game.findObjectOfType<GamePlayScript>();
        if (!gp) {
            out.line = name + " failed: the level scene was left";
            return out;
        }
        const RunResult& r = gp->result();
        if (r.outcome == RunResult::Outcome::Complete) {
            out.complete = true;
            out.line = name + " complete in " + oneDecimal(r.seconds) + " s";
            return out;
        }
        if (r.outcome == RunResult::Outcome::Failed) {
            out.line = name + " failed: " + r.reason;
            return out;
        }
        if (game.time().time >= end) {
            out.line = name + " failed: the time ran out after " + oneDecimal(limit) + " s";
            return out;
        }
    }
    out.line = name + " failed: the game quit";
    return out;
}

namespace {
const bool registered = [] {
    AppHooks::add([](Game& game, const AppOptions& opt, std::string& first) {
        applyLevelOptions(game, opt, first);
        if (opt.level == 0 || !opt.headless || !opt.script.empty()) return;
        const int level = game.store().getInt(keys::kCLevel);
        LevelRunLine r = runLevelHeadless(game, level, opt.seconds.value_or(kDefaultLimit), opt.dt);
        game.log().flushEcho();
        std::fprintf(stdout, "%s\n", r.line.c_str());
        std::fflush(stdout);
        game.store().commit();
        if (!r.complete) std::exit(1);  // the program's own loop has nothing more to do
        game.quit();
    });
    return true;
}();
}  // namespace

}  // namespace gb
