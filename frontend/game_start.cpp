#include "frontend/game_start.h"

#include "frontend/ad_calls.h"

namespace gb {

void GameStartScript::describe(ClassInfo& c) {
    c.op("StartGame", &GameStartScript::StartGame);
    c.op("ShowInterstitial", &GameStartScript::ShowInterstitial);
    c.reading<GameStartScript>("startingGame",
                               [](const GameStartScript& s) { return Value::of(s.loader.startingGame); });
}

void GameStartScript::Awake() {
    loader.target = kTarget;
    loader.onLoadBegun = [this] {
        game().log().line("Load Scene");
        ShowInterstitial();
    };
    ads::initSplash(game(), /*returnAds=*/false);
}

void GameStartScript::Start() {
    StartGame();
    ads::showSplash(game());
    ads::showLeftNative(game());
    ads::showRightNative(game());
    ads::showBannerSimple(game());
}

void GameStartScript::Update() {
    loader.updateBar(*this);
}

void GameStartScript::OnDisable() {
    ads::hideLeftNative(game());
    ads::hideRightNative(game());
}

void GameStartScript::StartGame() {
    loader.StartGame(*this);
}

void GameStartScript::ShowInterstitial() {
    ads::networkShowInterstitial(game());
}

}  // namespace gb
