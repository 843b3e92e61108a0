/*
 * Runs the start scene: it hands a loader its target, starts the load and puts adverts around it.
 * Awake must prepare the loader before Start launches it; Update then moves the bar each frame.
 */
#include "frontend/game_start.h"

#include "ads/adverts.h"

namespace gb {

void GameStartScript::describe(ClassInfo& c) {
    c.op("StartGame", &GameStartScript::StartGame);
    c.op("ShowInterstitial", &GameStartScript::ShowInterstitial);
    c.reading<GameStartScript>("startingGame",
                               [](const GameStartScript& s) { return Value::of(s.loader.startingGame); });
}

void GameStartScript::Awake() {
    loader.target = kTarget;
    // Set before StartGame runs, so the interstitial is requested when the load begins.
    loader.onLoadBegun = [this] {
        game().log().line("Load Scene");
        ShowInterstitial();
    };
    ads::splashInit(game(), /*returnAds=*/false);
}

void GameStartScript::Start() {
    StartGame();
    ads::splashShow(game());
    ads::networkShowLeftNative(game());
    ads::networkShowRightNative(game());
    ads::networkShowBannerSimple(game());
}

void GameStartScript::Update() {
    loader.updateBar(*this);
}

// Hides the two native adverts only; the banner is left alone.
void GameStartScript::OnDisable() {
    ads::networkHideLeftNative(game());
    ads::networkHideRightNative(game());
}

void GameStartScript::StartGame() {
    loader.StartGame(*this);
}

void GameStartScript::ShowInterstitial() {
    ads::networkShowInterstitial(game());
}

}  // namespace gb
