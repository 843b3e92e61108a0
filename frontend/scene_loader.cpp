/*
 * Runs a delayed scene load whose activation waits for the progress bar. The routines and the
 * per-frame updateBar meet only in sceneLoadingOperation: while it is empty the bar does nothing,
 * and once it is set updateBar decides when the scene may switch. The owner must therefore keep
 * calling updateBar, or activation stays held back.
 */
#include "frontend/scene_loader.h"

#include <algorithm>

namespace gb {

bool SceneLoader::StartGame(Component& owner) {
    if (startingGame) return false;
    owner.start(LoadLevelGame(owner, kFirstWait));
    startingGame = true;
    return true;
}

Routine SceneLoader::LoadLevelGame(Component& owner, float waitTime) {
    co_await seconds(waitTime);
    owner.start(LoadLevelAsync(owner));
}

Routine SceneLoader::LoadLevelAsync(Component& owner) {
    co_await seconds(kPause);
    std::shared_ptr<SceneLoad> load = owner.game().loadSceneAsync(target);
    if (!load || load->failed) co_return;  // unknown scene: the engine has logged it; the screen stays
    sceneLoadingOperation = load;
    if (onLoadBegun) onLoadBegun();
    load->allowSceneActivation = false;
    while (!(load->isDone && load->progress >= kDoneProgress)) co_await nextFrame();
}

// Returns the target itself when it is within one step, so the value never overshoots.
static float moveTowards(float current, float target, float maxDelta) {
    if (target - current <= maxDelta && current - target <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

void SceneLoader::updateBar(Component& owner) {
    if (!sceneLoadingOperation) return;
    Game& game = owner.game();
    float deltaTime = game.time().deltaTime;
    SceneLoad& load = *sceneLoadingOperation;
    Image* bar = loadingBar.get();
    if (!bar) {
        if (!warnedNoBar_) {
            warnedNoBar_ = true;
            game.log().f("loading \"%s\": no loading bar; the scene activates once loaded", target.c_str());
        }
        load.allowSceneActivation = true;
        return;
    }
    // The lead lets the fill pass the progress; without it the strict comparison below would never
    // hold. At progress 0.3 the bar heads for 0.5, and a 0.02 s frame moves it by at most 0.01.
    bar->setFill(moveTowards(bar->fillAmount, load.progress + kBarLead, kBarSpeed * deltaTime));
    if (bar->fillAmount > load.progress) load.allowSceneActivation = true;
}

}  // namespace gb
