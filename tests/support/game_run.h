// tests/support/game_run.h — what the game-level fixtures share: a game whose adverts end only when the
// test says (as under the runner), frames of 1/60 s, look-ups that fail the test when an object is missing,
// prefs, the runner's `ads` and `ad` commands, and contacts reported both ways as physics reports them.
//
// Header-only (it needs the platform alone). A fixture that plays the game's own scenes also attaches the
// game's hooks (registered_game.h).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_display.h"
#include "platform/ads/ads_runtime.h"
#include "platform/engine/contacts.h"
#include "platform/engine/game.h"
#include "platform/store/progress_store.h"
#include "platform/ui/graphics.h"

namespace gb::test {

constexpr double kFrame = 1.0 / 60;

// "a b  c" as {"a", "b", "c"}.
inline std::vector<std::string> words(const std::string& s) {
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

struct GameRun {
    Game game;

    explicit GameRun(GameConfig config = {}) : game(std::move(config)) { setScripted(game, true); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) game.frame(kFrame);
    }
    void step(double seconds) { game.run(seconds, kFrame); }

    // Any object by name or path, active or not; a test failure (and a stand-in object) when there is none.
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

    int pref(std::string_view key, int fallback = 0) { return game.store().getInt(key, fallback); }
    void setPref(std::string_view key, int v) { game.store().setInt(key, v); }
    void setPrefs(const std::map<std::string, int>& prefs) {
        for (auto& [k, v] : prefs) game.store().setInt(k, v);
    }

    // What the two ad SDKs have ready (the runner's `ads` words, e.g. "interstitial=ready rewarded=none"),
    // then `settle` frames, in which loads in flight report.
    void ads(const std::string& network, const std::string& mediation, int settle = 2) {
        EXPECT_EQ(adsCommand(game, words("network " + network)), "");
        EXPECT_EQ(adsCommand(game, words("mediation " + mediation)), "");
        frames(settle);
    }
    // The runner's `ad finish` / `ad close`, then two frames for the advert's events.
    void finishAdvert() {
        EXPECT_EQ(adCommand(game, {"finish"}), "");
        frames(2);
    }
    void closeAdvert() {
        EXPECT_EQ(adCommand(game, {"close"}), "");
        frames(2);
    }
    // The advert on screen watched to its end, or closed early, as the player's tap does; then one frame.
    void watch() {
        adDisplay(game)->finish();
        frames(1);
    }
    void closeEarly() {
        adDisplay(game)->close();
        frames(1);
    }

    // Contacts both ways, as physics reports them.
    void triggerBoth(Object& a, Object& b) {
        Contacts::sendTriggerEnter(game, a, b);
        Contacts::sendTriggerEnter(game, b, a);
    }
    void triggerExitBoth(Object& a, Object& b) {
        Contacts::sendTriggerExit(game, a, b);
        Contacts::sendTriggerExit(game, b, a);
    }
    void collideBoth(Object& a, Object& b) {
        Contacts::sendCollisionEnter(game, a, b, b.position());
        Contacts::sendCollisionEnter(game, b, a, b.position());
    }
};

}  // namespace gb::test
