// platform/app/app.h — the program: options, the game, then the headless loop, a scenario or the window.
#pragma once

#include <functional>
#include <string>

#include "platform/app/options.h"

namespace gb {

class Game;

// Hooks the layers above install at program start (the game registers its aliases, --level handling, ...).
// `configure` runs once the game exists, before the first scene loads; it may change `firstScene`.
struct AppHooks {
    static void add(std::function<void(Game&, const AppOptions&, std::string& firstScene)> configure);
    static void run(Game& game, const AppOptions& opt, std::string& firstScene);

    // `check` runs once the game exists, before every `configure` hook and the first scene. A non-empty
    // answer is why the program cannot run (content it refuses): it is printed as one line and the program
    // exits 1.
    static void addCheck(std::function<std::string(Game&)> check);
    // The first check's refusal, or empty when every check passes.
    static std::string check(Game& game);
};

// The whole program; returns the process exit code.
int runApp(int argc, char** argv);

// The headless loop: frames of opt.dt until --seconds pass (default 30) or the game quits.
int runHeadless(Game& game, const AppOptions& opt);

}  // namespace gb
