// frontend/game_start.h — the boot scene's controller: the splash advert, the first banners, then the
// garage "VehicleSelection" behind the progress bar.
//
// Created: initialises the splash-ad SDK (application identifier from the advertising settings, return
// ads off).
// Started, in this order: StartGame(), the splash, the left and right native views, the standard banner.
// When the load begins it logs "Load Scene" and shows an interstitial, then holds activation back.
// Leaving (becoming inactive): hides the left, then the right native view.
#pragma once

#include <string>

#include "frontend/scene_loader.h"

namespace gb {

class GameStartScript final : public Component {
    GB_COMPONENT(GameStartScript)
    static void describe(ClassInfo& c);
    static constexpr const char* kTarget = "VehicleSelection";

    SceneLoader loader;  // startingGame, sceneLoadingOperation, loadingBar

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void StartGame();         // the load sequence, once
    void ShowInterstitial();  // the ad network's interstitial
    Routine LoadLevelGame(float waitTime) { return loader.LoadLevelGame(*this, waitTime); }
    Routine LoadLevelAsync() { return loader.LoadLevelAsync(*this); }
};

}  // namespace gb
