/*
 * Starts the scene loader as soon as the component starts, then drives its bar each frame.
 */
#include "frontend/loading_screen.h"

#include "ads/adverts.h"

namespace gb {

void LoadingScript::describe(ClassInfo& c) {
    c.op("StartGame", &LoadingScript::StartGame);
    c.field("sceneName", &LoadingScript::sceneName);
    c.reading<LoadingScript>("startingGame",
                             [](const LoadingScript& s) { return Value::of(s.loader.startingGame); });
}

void LoadingScript::Start() {
    StartGame();
}

void LoadingScript::Update() {
    loader.updateBar(*this);
}

void LoadingScript::StartGame() {
    ads::networkShowInterstitial(game());
    // The target is fixed once the sequence runs, so changing sceneName during the waits cannot
    // redirect it.
    if (!loader.startingGame) loader.target = sceneName;
    loader.StartGame(*this);
}

}  // namespace gb
