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
#include "tests/support/registered_game.h"

namespace gb::test {

constexpr double kFrame = 1.0 / 60;

// Scenes the level scene leaves to; stand-ins where the front end's are not part of the build.
inline void ensureExitScenes() {
    for (const char* name : {"VehicleSelection", "MainMenu"})
        if (!SceneRegistry::find(name))
            SceneRegistry::add(name, [](Game& g) { g.createObject("ExitStandIn"); });
}

struct LevelRun {
    Game game;

    explicit LevelRun(int level = 1, std::map<std::string, int> prefs = {}) {
        ensureExitScenes();
        attachGame(game);  // the stored settings after every load, as in the program
        setScripted(game, true);
        if (level != 0) game.store().setInt("C_Level", level);
        for (auto& [k, v] : prefs) game.store().setInt(k, v);
        game.loadScene("Levels");
        game.frame(kFrame);  // the Starts
    }

    void step(double seconds) { game.run(seconds, kFrame); }
    // Steps until `done` holds or `limit` seconds pass; the seconds it took.
    template <class F>
    double stepUntil(F done, double limit) {
        const double t0 = game.time().unscaledTime;
        while (!done() && game.time().unscaledTime - t0 < limit) game.frame(kFrame);
        return game.time().unscaledTime - t0;
    }

    Object& obj(std::string_view name) {
        Object* o = game.findAny(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return o ? *o : game.createObject("missing");
    }
    bool active(std::string_view name) { return obj(name).activeInHierarchy(); }
    std::string text(std::string_view name) {
        Text* t = obj(name).get<Text>();
        return t ? t->text : "<no text>";
    }
    Button& button(std::string_view name) { return *obj(name).get<Button>(); }
    GamePlayScript& gp() { return *game.findObjectOfType<GamePlayScript>(); }
    GamePlayShared& shared() { return game.shared<GamePlayShared>(); }
    Object& car() { return *VehicleManagerScript::selectedCar(game); }
    Object& robot() { return *VehicleManagerScript::selectedRobot(game); }
    int pref(const char* key, int fallback = 0) { return game.store().getInt(key, fallback); }
    void setPref(const char* key, int v) { game.store().setInt(key, v); }

    // A trigger contact both ways, as physics reports it.
    void enter(Object& a, Object& b) {
        Contacts::sendTriggerEnter(game, a, b);
        Contacts::sendTriggerEnter(game, b, a);
    }
    void collide(Object& a, Object& b) {
        Contacts::sendCollisionEnter(game, a, b, b.position());
        Contacts::sendCollisionEnter(game, b, a, b.position());
    }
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

    // What the two ad SDKs have ready: "ready", "none" or "fail" per kind.
    void ads(const char* network, const char* mediation) {
        EXPECT_EQ(adsCommand(game, split("network " + std::string(network))), "");
        EXPECT_EQ(adsCommand(game, split("mediation " + std::string(mediation))), "");
        game.frame(kFrame);  // loads report
        game.frame(kFrame);
    }
    void finishAdvert() {
        EXPECT_EQ(adCommand(game, {"finish"}), "");
        game.frame(kFrame);
        game.frame(kFrame);
    }
    void closeAdvert() {
        EXPECT_EQ(adCommand(game, {"close"}), "");
        game.frame(kFrame);
        game.frame(kFrame);
    }

private:
    static std::vector<std::string> split(const std::string& s) {
        std::vector<std::string> out;
        size_t i = 0;
        while (i < s.size()) {
            size_t j = s.find(' ', i);
            if (j == std::string::npos) j = s.size();
            if (j > i) out.push_back(s.substr(i, j - i));
            i = j + 1;
        }
        return out;
    }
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
