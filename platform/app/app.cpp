#include "platform/app/app.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

#include "platform/app/runner.h"
#include "platform/app/window.h"
#include "platform/engine/game.h"
#include "platform/engine/scene.h"
#include "platform/store/progress_store.h"
#include "platform/ui/key_buttons.h"

namespace gb {

namespace {
std::vector<std::function<void(Game&, const AppOptions&, std::string&)>>& hooks() {
    static std::vector<std::function<void(Game&, const AppOptions&, std::string&)>> h;
    return h;
}
}  // namespace

void AppHooks::add(std::function<void(Game&, const AppOptions&, std::string&)> configure) {
    hooks().push_back(std::move(configure));
}

void AppHooks::run(Game& game, const AppOptions& opt, std::string& firstScene) {
    for (auto& h : hooks()) h(game, opt, firstScene);
}

int runHeadless(Game& game, const AppOptions& opt) {
    double seconds = opt.seconds.value_or(30.0);
    game.run(seconds, opt.dt);
    game.log().flushEcho();
    return 0;
}

int runApp(int argc, char** argv) {
    AppOptions opt = parseOptions(argc, argv);
    if (!opt.errors.empty()) {
        for (auto& e : opt.errors) std::fprintf(stderr, "gearbolt: %s\n", e.c_str());
        std::fprintf(stderr, "gearbolt: --help lists the options\n");
        return 2;
    }
    if (opt.help) {
        std::fputs(optionsHelp().c_str(), stdout);
        std::puts("\nscenario script commands (see README for the whole language):");
        std::puts(
            "  scene NAME | step SECONDS | frames N | click OBJECT | call [OBJECT] Class.Op [ARG] | key "
            "NAME");
        std::puts(
            "  slider|toggle|dropdown|type OBJECT VALUE | enter|exit OBJECT VOLUME | collide OBJECT OTHER");
        std::puts(
            "  teleport OBJECT TARGET | setpref KEY INT | print QUERY | expect QUERY VALUE | let NAME QUERY");
        for (auto& u : RunnerExtensions::usages()) std::printf("  %s\n", u.c_str());
        return 0;
    }

    GameConfig cfg;
    cfg.seed = opt.seed;
    cfg.headless = opt.headless;
    cfg.savePath = opt.savePath.empty() ? ProgressStore::defaultPath() : opt.savePath;
    Game game(cfg);
    game.store();  // the save file opens with the game, before anything reads it
    bool scripted = !opt.script.empty();
    if (!scripted) game.log().setEcho([](const std::string& l) { std::fprintf(stderr, "%s\n", l.c_str()); });

    game.service<KeyButtons>();  // N and R press the scene's own buttons in every backend, scripts included

    std::string first = opt.scene;
    if (first.empty()) first = SceneRegistry::find("Boot") ? "Boot" : "Sandbox";
    AppHooks::run(game, opt, first);

    if (scripted) {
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
        return failures == 0 ? 0 : 1;
    }
    if (!game.loadScene(first)) {
        std::fprintf(stderr, "gearbolt: no scene named %s\n", first.c_str());
        return 2;
    }
    if (opt.headless) return runHeadless(game, opt);
    return runWindow(game, opt);
}

}  // namespace gb
