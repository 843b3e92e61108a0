#include "frontend/level_selection.h"

#include <algorithm>

#include "core/progress_keys.h"
#include "frontend/ad_calls.h"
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
    loader.target = kTarget;
    ads::showBannerSimple(game());
    game().setTimeScale(1);

    ProgressStore& store = game().store();
    unlocked_ = std::clamp(store.getInt(keys::kTLevels, keys::kTLevelsDefault), 1, keys::kLevelCount);
    game().log().line(std::to_string(unlocked_));
    store.setInt(keys::kCLevel, unlocked_);

    Object* parent = LocksParent.get();
    for (size_t i = 0; i < locks.size(); ++i) {
        Object* child = parent ? parent->child(i) : nullptr;
        locks[i] = child ? child->get<Button>() : nullptr;
        Object* lock = child ? child->child(1) : nullptr;
        locks_Img[i] = lock ? lock->get<Image>() : nullptr;
        if (!locks[i] || !locks_Img[i])
            game().log().f("LevelSelectionScript: level %zu has no button or lock image", i + 1);
    }
    for (size_t i = 0; i < locks.size(); ++i) {
        if (Button* b = locks[i].get()) b->setInteractable(false);
        if (Image* im = locks_Img[i].get()) im->color = Color(1, 1, 1, 1);
    }
    for (size_t i = 0; i < static_cast<size_t>(unlocked_); ++i) {
        if (Button* b = locks[i].get()) b->setInteractable(true);
        if (Image* im = locks_Img[i].get()) im->color = Color(1, 1, 1, 0);
    }
}

void LevelSelectionScript::Update() {
    loader.updateBar(*this);
}

void LevelSelectionScript::OnDisable() {
    ads::hideLeftNative(game());
    ads::hideRightNative(game());
}

void LevelSelectionScript::SelectLevel(int level) {
    if (level < 0 || level >= unlocked_) {
        game().log().f("LevelSelectionScript: level %d is not open", level + 1);
        return;
    }
    game().store().setInt(keys::kCLevel, level + 1);
    StartGame();
}

void LevelSelectionScript::StartGame() {
    if (Object* l = Loading.get()) l->setActive(true);
    ads::showInterstitialFromEither(game());
    ads::showLeftNative(game());
    ads::showRightNative(game());
    loader.StartGame(*this);
}

void LevelSelectionScript::BackClicked() {
    game().loadScene("VehicleSelection");
}

}  // namespace gb
