// frontend/level_selection.h — the twenty campaign levels as a grid of buttons; an open level stores
// "C_Level" and loads "Levels" behind the progress bar.
//
// Started: the standard banner; time scale 1; "T_Levels" (default 1) is read as 1 … 20 and logged, and
// stored as "C_Level" (the highest open level is the default to play); every level button is switched off
// with an opaque white lock, then levels 1 … T_Levels are switched on with an invisible lock.
// Layout the screen relies on: `LocksParent`'s child i is level i + 1's button, and that child's second
// child (index 1) its lock image; a missing child or image is skipped with one log line.
// StartGame(): `Loading` on, an interstitial (the ad network's when loaded, else the mediation one's), the
// left and right native views — on every call — and the load of "Levels" once.
#pragma once

#include <array>

#include "core/content_counts.h"
#include "frontend/scene_loader.h"
#include "platform/ui/controls.h"

namespace gb {

class LevelSelectionScript final : public Component {
    GB_COMPONENT(LevelSelectionScript)
    static void describe(ClassInfo& c);
    static constexpr const char* kTarget = "Levels";

    ObjectRef LevelsPanel;  // the panel holding the grid; no operation touches it
    ObjectRef LocksParent;  // parent of the twenty level buttons
    ObjectRef Loading;      // loading panel, activated when a level is chosen
    SceneLoader loader;     // startingGame, sceneLoadingOperation, loadingBar

    void Start() override;
    void Update() override;  // the loader's bar
    void OnDisable() override;

    void SelectLevel(int level);  // level = the button's 0-based index; an unopened level is refused
    void StartGame();
    void BackClicked();  // "VehicleSelection" at once
    Routine LoadLevelGame(float waitTime) { return loader.LoadLevelGame(*this, waitTime); }
    Routine LoadLevelAsync() { return loader.LoadLevelAsync(*this); }

    int unlockedLevels() const { return unlocked_; }

private:
    std::array<Handle<Button>, kLevelCount> locks;     // button of level i + 1 at index i
    std::array<Handle<Image>, kLevelCount> locks_Img;  // lock image of level i + 1 at index i
    int unlocked_ = 1;
};

}  // namespace gb
