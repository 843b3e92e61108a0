/*
 * Gathers what the program registers and carries one run from the command line to an exit code.
 * Scenes and runner words go into registries shared by the whole process, while options, hooks,
 * modes and checks stay in the App's own lists, which a run only reads. A run settles whatever
 * needs no game first, so a bad option, an unknown --scene or a failed check ends it before the
 * save file is opened. Then come the log, the game and the hooks, and exactly one way of running
 * it.
 */
#include "platform/app/app.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

#include "platform/app/run_log.h"
#include "platform/app/runner.h"
#include "platform/app/window.h"
#include "platform/engine/game.h"
#include "platform/engine/scene.h"
#include "platform/store/progress_store.h"
#include "platform/ui/key_buttons.h"

namespace gb {

namespace {
using Clock = std::chrono::steady_clock;

// Taken while the program loads, before main: the game's own start, however it was launched (a script that
// builds first and then execs the game keeps its process, and the kernel's start time, from before the
// build).
const Clock::time_point kProgramStart = Clock::now();

// Puts the separator before each name but the first, so names A and B give "A, B".
std::string sceneList() {
    std::string out;
    for (const std::string& s : SceneRegistry::names()) out += (out.empty() ? "" : ", ") + s;
    return out;
}

// A variable set to the empty string counts as unset.
bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
}  // namespace

// The steady clock keeps this right when the system's date is changed during start-up.
double msSinceProgramStart() {
    return std::chrono::duration<double, std::milli>(Clock::now() - kProgramStart).count();
}

bool haveDisplay() {
    return envSet("DISPLAY") || envSet("WAYLAND_DISPLAY") || envSet("SDL_VIDEODRIVER");
}

void App::addScene(std::string name, SceneBuilderFn build) {
    SceneRegistry::add(std::move(name), std::move(build));
}

// Looks at the registry only at the moment of the call, so register the real scene first; `build`
// is then dropped.
void App::addSceneIfMissing(std::string name, SceneBuilderFn build) {
    if (!SceneRegistry::find(name)) SceneRegistry::add(std::move(name), std::move(build));
}

void App::addCommand(std::string word, std::string usage, RunnerCommandFn fn) {
    RunnerExtensions::addCommand(std::move(word), std::move(usage), std::move(fn));
}

void App::addAlias(std::string alias, RunnerAliasFn fn) {
    RunnerExtensions::addAlias(std::move(alias), std::move(fn));
}

void App::addQuery(std::string word, std::string usage, RunnerQueryFn fn, int args) {
    RunnerExtensions::addQuery(std::move(word), std::move(usage), std::move(fn), args);
}

void App::addOption(AppOption option) {
    options_.push_back(std::move(option));
}

void App::onStart(AppStartFn hook) {
    start_.push_back(std::move(hook));
}

void App::onSceneLoaded(AppSceneLoadedFn hook) {
    sceneLoaded_.push_back(std::move(hook));
}

void App::addMode(AppMode mode) {
    modes_.push_back(std::move(mode));
}

void App::addCheck(std::function<std::string()> check) {
    checks_.push_back(std::move(check));
}

// Each handler holds its own copy of the hook but only a reference to `game`. Hooks added after
// this call do not reach that game.
void App::attach(Game& game) const {
    for (const AppSceneLoadedFn& hook : sceneLoaded_)
        game.onSceneLoaded(nullptr, [&game, hook](const std::string& scene) { hook(game, scene); });
}

// All hooks share one `firstScene`: a later hook sees what an earlier one chose and may replace
// it.
void App::start(Game& game, const AppOptions& options, std::string& firstScene) const {
    for (const AppStartFn& hook : start_) hook(game, options, firstScene);
}

std::string App::help() const {
    HelpFacts facts;
    facts.scenes = SceneRegistry::names();
    facts.logPath = RunLog::defaultPath();
    facts.savePath = ProgressStore::defaultPath();
    std::string out = optionsHelp(options_, facts);
    out += "\nscenario script commands (see README for the whole language):\n";
    for (auto& u : RunnerExtensions::usages()) out += "  " + u + "\n";
    return out;
}

int runHeadless(Game& game, const AppOptions& opt) {
    double seconds = opt.seconds.value_or(30.0);
    game.run(seconds, opt.dt);
    game.log().flushEcho();
    return 0;
}

// Exit codes: 2 when the run cannot start as asked (options, scene, display, script file), 1 for a
// failed check or script, 0 for success; a mode or the window supplies its own.
int App::run(int argc, char** argv) const {
    AppOptions opt = parse(argc, argv);
    if (!opt.errors.empty()) {
        for (auto& e : opt.errors) std::fprintf(stderr, "gearbolt: %s\n", e.c_str());
        std::fprintf(stderr, "gearbolt: --help lists the options\n");
        return 2;
    }
    if (opt.help) {
        std::fputs(help().c_str(), stdout);
        return 0;
    }
    if (!opt.scene.empty() && !SceneRegistry::find(opt.scene)) {
        std::fprintf(stderr, "gearbolt: no scene named %s; the scenes are %s\n", opt.scene.c_str(),
                     sceneList().c_str());
        return 2;
    }
    for (const auto& check : checks_) {
        if (std::string error = check(); !error.empty()) {
            std::fprintf(stderr, "gearbolt: %s\n", error.c_str());
            return 1;
        }
    }
    const AppMode* mode = nullptr;
    // Registration order is priority: once a mode is taken, the later ones are not asked. A mode
    // with no `wants` is passed over.
    for (const AppMode& m : modes_)
        if (!mode && m.wants && m.wants(opt)) mode = &m;
    // --headless wins over a mode that opens a window, and a mode without one needs neither a
    // display nor the log file.
    const bool window = !opt.headless && (!mode || mode->window);
    // Runs that record or take --screenshot go on without a display.
    if (window && !opt.recording && opt.screenshot.empty() && !haveDisplay()) {
        std::fprintf(
            stderr,
            "gearbolt: no display (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are unset). Without "
            "one, run --headless, --demo DIR (pictures of the autopilot playing), --screenshot FILE, "
            "or set SDL_VIDEODRIVER=offscreen\n");
        return 2;
    }

    // The window writes its whole log to a file and prints only problems, unless --verbose; headless runs
    // print everything; a script prints only problems (its own output is the script's verdicts).
    RunLog file;
    // Failing to open the log is reported but does not stop the run.
    if (window) {
        std::string error;
        if (!file.open(RunLog::defaultPath(), error))
            std::fprintf(stderr, "gearbolt: %s; the log goes to the terminal only\n", error.c_str());
    }

    GameConfig cfg;
    cfg.seed = opt.seed;
    cfg.headless = opt.headless;
    // A forced memory store beats a given save path, which beats the default.
    cfg.savePath = opt.forceMemoryStore   ? ":memory:"
                   : opt.savePath.empty() ? ProgressStore::defaultPath()
                                          : opt.savePath;
    // Declared after `file` so that it is destroyed before it: the echo set below refers to `file`
    // and can still be called while the game closes.
    Game game(cfg);
    game.store();  // the save file opens with the game, before anything reads it
    const bool scripted = !opt.script.empty();
    // A headless run without a script gives true, a plain window run false until --verbose; a
    // script gives false even with --verbose.
    const bool everything = !scripted && (!window || opt.verbose);
    // Setting the echo prints what was logged while the game opened (the store's lines) first.
    game.log().setEcho([&file, everything](const std::string& l, bool warning) {
        file.write(l);
        if (everything || warning) std::fprintf(stderr, "%s\n", l.c_str());
    });

    game.service<KeyButtons>();  // N and R press the scene's own buttons in every backend, scripts included
    attach(game);

    std::string first = opt.scene;
    // The default is filled in before the start hooks, so they can see it and override it.
    if (first.empty()) first = SceneRegistry::find("Boot") ? "Boot" : "Sandbox";
    start(game, opt, first);

    int rc = 0;
    // A mode outranks a script, and neither has `first` loaded for it. Only the headless loop and
    // the window get there through loadScene, which also catches an unknown name set by a hook.
    if (mode) {
        rc = mode->run(game, opt, first);
    } else if (scripted) {
        ScenarioRunner runner(game, std::cout, opt.dt);
        int failures;
        if (opt.script == "-") {
            failures = runner.run(std::cin, "stdin");
        } else {
            std::ifstream in(opt.script);
            if (!in) {
                std::fprintf(stderr, "gearbolt: cannot read the script %s\n", opt.script.c_str());
                return 2;
            }
            failures = runner.run(in, opt.script);
        }
        // The count is reduced to 0 or 1 because an exit status keeps only its low eight bits: 256
        // failures would read as success.
        rc = failures == 0 ? 0 : 1;
    } else if (!game.loadScene(first)) {
        std::fprintf(stderr, "gearbolt: no scene named %s; the scenes are %s\n", first.c_str(),
                     sceneList().c_str());
        rc = 2;
    } else if (opt.headless) {
        rc = runHeadless(game, opt);
    } else {
        rc = runWindow(game, opt);
    }
    game.log().flushEcho();
    if (!file.path().empty() && !opt.verbose && rc != 0)
        std::fprintf(stderr, "gearbolt: the whole log is in %s\n", file.path().c_str());
    return rc;  // the game closes its store first: what it says then still reaches the file
}

}  // namespace gb
