/*
 * Turns stored progress into a grid of open and locked level buttons, and a press into a scene
 * load. Start caches the number of open levels in unlocked_, and SelectLevel checks against that
 * copy rather than the store. The chosen level is handed on through the progress store, while
 * Update keeps the loader's bar moving.
 */
#include "frontend/level_selection.h"

#include <algorithm>

#include "ads/adverts.h"
#include "core/progress.h"
#include "platform/store/progress_store.h"

namespace gb {

void LevelSelectionScript::describe(ClassInfo& c) {
    c.op("SelectLevel", &LevelSelectionScript::SelectLevel);
    c.op("StartGame", &LevelSelectionScript::StartGame);
    c.op("BackClicked", &LevelSelectionScript::BackClicked);
    c.reading<LevelSelectionScript>(
        "unlocked", [](const LevelSelectionScript& s) { return Value::of(s.unlockedLevels()); });
    c.reading<LevelSelectionScript>(
        "startingGame", [](const LevelSelectionScript& s) { return Value::of(s.loader.startingGame); });
}

void LevelSelectionScript::Start() {
    // Set ahead of any StartGame, because the load routine reads the target only after its waits.
    loader.target = kTarget;
    ads::networkShowBannerSimple(game());
    game().setTimeScale(1);

    ProgressStore& store = game().store();
    unlocked_ = progress::unlockedLevels(store);
    game().log().line(std::to_string(unlocked_));
    progress::setCurrentLevel(store, unlocked_);

    Object* parent = LocksParent.get();
    for (size_t i = 0; i < locks.size(); ++i) {
        Object* child = parent ? parent->child(i) : nullptr;
        locks[i] = child ? child->get<Button>() : nullptr;
        Object* lock = child ? child->child(1) : nullptr;
        locks_Img[i] = lock ? lock->get<Image>() : nullptr;
        if (!locks[i] || !locks_Img[i])
            game().log().f("LevelSelectionScript: level %zu has no button or lock image", i + 1);
    }
    // Closing every level first means no button keeps the state it had in the scene. With
    // unlocked_ = 3, the next loop then opens indices 0 to 2.
    for (size_t i = 0; i < locks.size(); ++i) {
        if (Button* b = locks[i].get()) b->setInteractable(false);
        if (Image* im = locks_Img[i].get()) im->color = Color(1, 1, 1, 1);
    }
    // unlocked_ bounds the index into both arrays, so it must stay within kLevelCount.
    for (size_t i = 0; i < static_cast<size_t>(unlocked_); ++i) {
        if (Button* b = locks[i].get()) b->setInteractable(true);
        if (Image* im = locks_Img[i].get()) im->color = Color(1, 1, 1, 0);
    }
}

void LevelSelectionScript::Update() {
    loader.updateBar(*this);
}

void LevelSelectionScript::OnDisable() {
    ads::networkHideLeftNative(game());
    ads::networkHideRightNative(game());
}

void LevelSelectionScript::SelectLevel(int level) {
    // The button index counts from 0 and the stored level from 1: with unlocked_ = 3, index 2
    // passes and is stored as 3, while index 3 is refused.
    if (level < 0 || level >= unlocked_) {
        game().log().f("LevelSelectionScript: level %d is not open", level + 1);
        return;
    }
    progress::setCurrentLevel(game().store(), level + 1);
    StartGame();
}

void LevelSelectionScript::StartGame() {
    if (Object* l = Loading.get()) l->setActive(true);
    ads::showInterstitialFromEither(game());
    ads::networkShowLeftNative(game());
    ads::networkShowRightNative(game());
    loader.StartGame(*this);
}

void LevelSelectionScript::BackClicked() {
    game().loadScene("VehicleSelection");
}

}  // namespace gb
