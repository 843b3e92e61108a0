// tests/campaign/level_run.h — a level scene as a test drives it: the real "Levels" builder, an in-memory
// store, adverts that end only when the test says, and helpers for contacts, stepping and look-ups.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ads/reward_dispatch.h"
#include "campaign/game_play_script.h"
#include "core/vehicle_manager.h"
#include "platform/ads/ads_runtime.h"
#include "platform/engine/contacts.h"
#include "platform/engine/game.h"
#include "platform/store/progress_store.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "tests/support/game_run.h"
#include "tests/support/registered_game.h"

namespace gb::test {

// Scenes the level scene leaves to; stand-ins where the front end's are not part of the build.
inline void ensureExitScenes() {
    for (const char* name : {"VehicleSelection", "MainMenu"})
        if (!SceneRegistry::find(name))
            SceneRegistry::add(name, [](Game& g) { g.createObject("ExitStandIn"); });
}

struct LevelRun : GameRun {
    explicit LevelRun(int level = 1, std::map<std::string, int> prefs = {}) {
        ensureExitScenes();
        attachGame(game);  // the stored settings after every load, as in the program
        if (level != 0) game.store().setInt("C_Level", level);
        setPrefs(prefs);
        game.loadScene("Levels");
        game.frame(kFrame);  // the Starts
    }

    // Steps until `done` holds or `limit` seconds pass; the seconds it took.
    template <class F>
    double stepUntil(F done, double limit) {
        const double t0 = game.time().unscaledTime;
        while (!done() && game.time().unscaledTime - t0 < limit) game.frame(kFrame);
        return game.time().unscaledTime - t0;
    }

    Button& button(std::string_view name) { return *obj(name).get<Button>(); }
    GamePlayScript& gp() { return *game.findObjectOfType<GamePlayScript>(); }
    GamePlayShared& shared() { return game.shared<GamePlayShared>(); }
    Object& car() { return *VehicleManagerScript::selectedCar(game); }
    Object& robot() { return *VehicleManagerScript::selectedRobot(game); }

    // A trigger contact or a collision both ways, as physics reports it.
    void enter(Object& a, Object& b) { triggerBoth(a, b); }
    void collide(Object& a, Object& b) { collideBoth(a, b); }
    // The first active object of the level layout with this tag.
    Object& tagged(const char* tag) {
        Object* o = game.findWithTag(tag);
        if (!o) ADD_FAILURE() << "no active object tagged " << tag;
        return o ? *o : game.createObject("missing");
    }
    std::vector<Object*> allTagged(const char* tag) {
        std::vector<Object*> out;
        walk(tag, out);
        return out;
    }

    // Past the count-in, robot swapped for the car.
    void driveCar() {
        step(3.05);
        gp().ConvertToCar();
        game.frame(kFrame);
    }

private:
    void walk(const char* tag, std::vector<Object*>& out) {
        std::vector<Object*> stack(game.roots().rbegin(), game.roots().rend());
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            if (o->activeInHierarchy() && o->compareTag(tag)) out.push_back(o);
            for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
        }
    }
};

}  // namespace gb::test
