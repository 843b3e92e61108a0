// frontend/loading_screen.h — a reusable loading screen: placed on an inactive object, it loads the scene
// named in `sceneName` behind the progress bar as soon as the object is activated.
//
// StartGame() asks the ad network for an interstitial on every call, and only then applies the loader's
// once-only guard: a second call shows a second interstitial but starts no second load.
#pragma once

#include <string>

#include "frontend/scene_loader.h"

namespace gb {

class LoadingScript final : public Component {
    GB_COMPONENT(LoadingScript)
    static void describe(ClassInfo& c);

    SceneLoader loader;     // startingGame, sceneLoadingOperation, loadingBar
    std::string sceneName;  // the scene this screen loads (set in the scene)

    void Start() override;  // StartGame()
    void Update() override;

    void StartGame();
    Routine LoadLevelGame(float waitTime) { return loader.LoadLevelGame(*this, waitTime); }
    Routine LoadLevelAsync() { return loader.LoadLevelAsync(*this); }
};

}  // namespace gb
