// platform/app/app.h — the program: what the game adds to it, then options, the game and the loop.
//
//     int main(int argc, char** argv) {
//         gb::App app;
//         gb::registerGame(app);   // the game's scenes, runner words, options, hooks and modes
//         return app.run(argc, argv);
//     }
//
// Nothing registers itself: whatever the program has is listed by the one call that fills the App. A run
// parses the options (the platform's and the game's), opens the game on the save file, runs the start
// hooks, then the first mode that wants the run (the game's level launcher, its demo) or else the script,
// the headless loop or the window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/app/options.h"
#include "platform/app/runner.h"
#include "platform/engine/scene.h"

namespace gb {

class Game;

// Runs once the game exists, before the first scene loads; it may change `firstScene`.
using AppStartFn = std::function<void(Game&, const AppOptions&, std::string& firstScene)>;
// Runs after every scene load (installed on each game by App::attach).
using AppSceneLoadedFn = std::function<void(Game&, const std::string& scene)>;

// A way of running the game other than the plain loop: it loads what it needs and returns the exit code.
// A mode is the only place a run may end early; hooks never run a level or exit the process.
struct AppMode {
    std::string name;                              // for messages ("level launcher")
    bool window = false;                           // it opens the window (its log goes to the file)
    std::function<bool(const AppOptions&)> wants;  // true: this mode runs the game
    std::function<int(Game&, const AppOptions&, const std::string& firstScene)> run;
};

class App {
public:
    void addScene(std::string name, SceneBuilderFn build);
    // Only when no scene has taken `name` (stand-ins for scenes still being built).
    void addSceneIfMissing(std::string name, SceneBuilderFn build);
    void addCommand(std::string word, std::string usage, RunnerCommandFn fn);
    void addAlias(std::string alias, RunnerAliasFn fn);
    void addQuery(std::string word, std::string usage, RunnerQueryFn fn, int args = 1);
    void addOption(AppOption option);
    void onStart(AppStartFn hook);
    void onSceneLoaded(AppSceneLoadedFn hook);
    void addMode(AppMode mode);
    // A check of the content, run before the game opens: "" when good, else the line that says what is
    // wrong; the program prints it and exits 1 (there is nothing to fall back to).
    void addCheck(std::function<std::string()> check);

    // Installs the scene-loaded hooks on `game` (the program on its game, tests on theirs).
    void attach(Game& game) const;
    // Runs the start hooks in the order they were added.
    void start(Game& game, const AppOptions& options, std::string& firstScene) const;
    // The command line with the game's options.
    AppOptions parse(int argc, char** argv) const { return parseOptions(argc, argv, options_); }
    std::string help() const;
    const std::vector<AppOption>& options() const { return options_; }

    // The whole program; returns the process exit code.
    int run(int argc, char** argv) const;

private:
    std::vector<AppOption> options_;
    std::vector<AppStartFn> start_;
    std::vector<AppSceneLoadedFn> sceneLoaded_;
    std::vector<AppMode> modes_;
    std::vector<std::function<std::string()>> checks_;
};

// The headless loop: frames of opt.dt until --seconds pass (default 30) or the game quits.
int runHeadless(Game& game, const AppOptions& opt);

// True when a window can be shown: DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER is set.
bool haveDisplay();
// Milliseconds since the program's own start (as it loaded, before main), for start-up timings.
double msSinceProgramStart();

}  // namespace gb
