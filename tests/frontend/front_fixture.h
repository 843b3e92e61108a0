// A game on a front-end scene built by its real builder, and the few reads the tests make of it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/ads/ad_display.h"
#include "platform/ads/ads_runtime.h"
#include "platform/engine/game.h"
#include "platform/store/progress_store.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "tests/support/game_run.h"
#include "tests/support/registered_game.h"

namespace gb::test {

struct FrontGame : GameRun {
    static constexpr double kFrame = test::kFrame;

    // Adverts end only when the test says (as under the runner), and none is ready until a test supplies
    // one, so no advert covers a screen by chance.
    FrontGame() {
        attachGame(game);  // the stored settings after every load, as in the program
        supply("network", "none", "none");
        supply("mediation", "none", "none");
    }
    // The runner's `ads network|mediation interstitial=… rewarded=…`, then one frame, in which loads in
    // flight report.
    void supply(const std::string& sdk, const std::string& interstitial, const std::string& rewarded) {
        std::string e = adsCommand(game, {sdk, "interstitial=" + interstitial, "rewarded=" + rewarded});
        EXPECT_EQ(e, "");
        frames(1);
    }
    // The full-screen advert on screen, and which SDK shows it ("" when none).
    AdFullScreenView::Kind adKind() { return adDisplay(game)->fullScreen().kind; }
    std::string adNetwork() {
        return adKind() == AdFullScreenView::Kind::None ? "" : adDisplay(game)->fullScreen().network;
    }
    int banners() { return static_cast<int>(adDisplay(game)->banners().size()); }
    // Loads `scene` and runs its first frame (the Starts).
    void open(const std::string& scene) {
        EXPECT_TRUE(game.loadScene(scene)) << scene;
        frames(1);
    }
    void run(double seconds) { step(seconds); }
    ProgressStore& store() { return game.store(); }

    // Any object by name or path, active or not (a test failure when there is none); null then.
    Object* obj(const std::string& name) {
        Object* o = game.findAny(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return o;
    }
    bool active(const std::string& name) {
        Object* o = obj(name);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& name) {
        Object* o = obj(name);
        if (!o) return "<none>";
        if (Text* t = o->get<Text>()) return t->text;
        if (Text* t = o->getInChildren<Text>(true)) return t->text;
        ADD_FAILURE() << name << " shows no text";
        return "<none>";
    }
    // A player's tap: false when the button refused it.
    bool click(const std::string& name) {
        Object* o = obj(name);
        Button* b = o ? o->get<Button>() : nullptr;
        if (o && !b) ADD_FAILURE() << name << " is not a button";
        return b && b->click();
    }
    // The scene's active component of class T, or nullptr (a test failure).
    template <class T>
    T* the() {
        T* t = game.findObjectOfType<T>();
        if (!t) ADD_FAILURE() << "no active " << T::kClassName;
        return t;
    }
    // Steps frames until the scene is `name` (then one more, for its Starts) or `seconds` pass; true when
    // it switched.
    bool runUntilScene(const std::string& name, double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            game.frame(kFrame);
            if (game.sceneName() == name) {
                game.frame(kFrame);
                return true;
            }
        }
        return false;
    }
};

}  // namespace gb::test
