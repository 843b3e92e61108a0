// GameController: parkour and stunt — offers, other courses, starts, completion, the stunt failure with its
// revive window, and the way back to free roam.
#include "campaign/scene_refs.h"
#include "core/progress_keys.h"
#include "core/vehicle_manager.h"
#include "freeroam/drift_script.h"
#include "freeroam/game_controller.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_settings.h"

namespace gb {

using campaign::setActive;
using campaign::setInteractable;
using campaign::setText;

namespace {
// Looks the car up again on every call. It gives null when no car is selected or the selected one
// has no vehicle controller, so callers test the result.
VehicleController* carController(Game& g) {
    Object* car = VehicleManagerScript::selectedCar(g);
    return car ? car->get<VehicleController>() : nullptr;
}
}  // namespace

// --- parkour ---------------------------------------------------------------------------------------------

void GameController::ShowParkourMode() {
    // These values only fill the offer. StartParkourMode reads the table again for `randparkour`,
    // so the offer and the run agree as long as that index stays the same.
    auto& s = game().shared<GameControllerShared>();
    openOffer(ParkourPanel);
    s.Total_checkPoints = checkpointsOf(randparkour);
    s.checkPointCash = tableInt(CashArray, randparkour, "CashArray");
    setText(_parkourRewardCashText, std::to_string(s.checkPointCash));
}

void GameController::ChangeParkourTarget() {
    // The upper bound is exclusive: a draw in [5, 8) gives course 5, 6 or 7 and never reaches the
    // first stunt group, 8.
    randparkour = GetRandom(kFirstParkour, kFirstStunt);
    // With the offer closed only the index changes, and the next ShowParkourMode or start picks it
    // up.
    if (Object* p = ParkourPanel.get(); p && p->activeInHierarchy()) ShowParkourMode();
}

void GameController::StartParkourMode() {
    Game& g = game();
    auto& s = g.shared<GameControllerShared>();
    // Must come before the next line, which copies the `runReward_` set for this run into the
    // shared reward.
    beginRun(ChallengeMode::Parkour, randparkour, tableInt(CashArray, randparkour, "CashArray"));
    s.checkPointCash = runReward_;
    setActive(envCash, false);
    setActive(skipBtn, true);
    VehicleSettings::of(g).behaviorType = int(BehaviorType::Simulator);
    setActive(ParkourPanel, false);
    setActive(AllCheckPoints, false);
    CheckPointMode();
    setActive(CheckpoinMode_UI, true);
    if (DriftScript* d = g.findObjectOfType<DriftScript>()) d->CheckPointsDispaly();
}

void GameController::_ParkourModeGameComplete() {
    auto& s = game().shared<GameControllerShared>();
    if (Object* course = s.SelectedPoint.get()) course->setActive(false);
    firstBonus(keys::kFirstParkour);
    countBonus(keys::kThirdParkour, parkourcomplete, 3, nullptr);
    if (AudioSource* a = completeSound.get()) a->play();
    // Draws the course of the next offer. The payout is unaffected, because `runReward_` was taken
    // from the table when the run began.
    randparkour = GetRandom(kFirstParkour, kFirstStunt);
    // Fixes the reward now, since the tally invoked below runs a second later and another start
    // could replace `runReward_` by then.
    completeRun(runReward_);
    invoke("GameCompleteParkour", 1.0f);
}

// --- stunt -----------------------------------------------------------------------------------------------

void GameController::ShowStuntMode() {
    auto& s = game().shared<GameControllerShared>();
    openOffer(stuntPanel);
    s.Total_checkPoints = checkpointsOf(randstunt);
    s.checkPointCash = tableInt(CashArray, randstunt, "CashArray");
    setText(_StuntPointCashText, std::to_string(s.checkPointCash));
}

void GameController::ChangeStuntTarget() {
    // A draw in [8, 13), so 8 to 12, the last course index.
    randstunt = GetRandom(kFirstStunt, kCourses);
    if (Object* p = stuntPanel.get(); p && p->activeInHierarchy()) ShowStuntMode();
}

void GameController::StartStuntMode() {
    Game& g = game();
    auto& s = g.shared<GameControllerShared>();
    beginRun(ChallengeMode::Stunt, randstunt, tableInt(CashArray, randstunt, "CashArray"));
    s.checkPointCash = runReward_;
    s.isStunt = true;
    // A previous failure or completion leaves this true, and "finish" and "bomb" contacts would
    // then be ignored for the whole new run.
    g.shared<DriftScriptShared>().isfinish = false;
    setInteractable(ReviveButton, true);
    setActive(Stunts, true);
    VehicleSettings::of(g).behaviorType = int(BehaviorType::Simulator);
    if (VehicleController* vc = carController(g)) {
        // Saved before the overwrite so that endStunt can put it back. Without a car controller
        // nothing is saved or changed.
        driveTypeBeforeStunt_ = vc->driveType;
        vc->driveType = int(DriveType::AllWheel);
    }
    setActive(stuntPanel, false);
    setActive(AllCheckPoints, false);
    CheckPointMode();
    setActive(CheckpoinMode_UI, true);
    if (DriftScript* d = g.findObjectOfType<DriftScript>()) d->CheckPointsDispaly();
}

void GameController::FailetoStunt() {
    invoke("ShowAds", 1.0f);
    if (AudioSource* a = completeSound.get()) a->play();
    setActive(GameFailStuntPanel, true);
    setInteractable(ReviveButton, true);
    stopCountDown();  // a new window replaces the one still counting
    countDown_ = start(CountDown());
    // Must be read before endRun stops the run. A failure reported while no run is on opens the
    // panel but leaves nothing to revive.
    revivable_ = runOn_;
    // The last argument keeps the skip button, as a revive may let the run go on. The noted reason
    // is cleared afterwards, so a later failure without one reads "the car crashed" and not the
    // old text.
    endRun(CourseRunResult::Outcome::Failed, failReason_.empty() ? "the car crashed" : failReason_, false);
    failReason_.clear();
}

void GameController::endStunt() {
    Game& g = game();
    auto& s = g.shared<GameControllerShared>();
    // A stunt course sits inside a group, so its parent is hidden. The comparison guards the case
    // of a course directly under `CheckPointsLevels`, where hiding the parent would hide all the
    // courses.
    if (Object* course = s.SelectedPoint.get())
        if (Object* group = course->parent(); group && group != CheckPointsLevels.get())
            group->setActive(false);
    setInteractable(ReviveButton, true);
    if (Object* to = carPosition.get()) moveCar(*to);
    setActive(CheckpoinMode_UI, false);
    randstunt = GetRandom(kFirstStunt, kCourses);
    s.isStunt = false;
    // -1 means that no drive type was saved, and rear drive is used. Any saved value, 0 included,
    // is restored as it was.
    if (VehicleController* vc = carController(g))
        vc->driveType = driveTypeBeforeStunt_ >= 0 ? driveTypeBeforeStunt_ : int(DriveType::Rear);
    driveTypeBeforeStunt_ = -1;
    stopCountDown();
    setActive(GameFailStuntPanel, false);
    revivable_ = false;
    // A run already completed or failed has `runOn_` false and keeps its recorded outcome. Only
    // one still under way is recorded as left, with `isfinish` set so that later "finish" and
    // "bomb" contacts are ignored.
    if (runOn_) {
        g.shared<DriftScriptShared>().isfinish = true;
        endRun(CourseRunResult::Outcome::Failed, "left the run");
    }
}

void GameController::StuntModeComplete() {
    Game& g = game();
    auto& s = g.shared<GameControllerShared>();
    if (g.store().getInt(keys::kMusicActive) == 1) {
        if (AudioSource* a = GameSound.get()) a->volume = 1;
        if (AudioSource* a = DriftSound.get()) a->volume = 0;
    }
    // Outside a stunt run the car, its drive type and the stunt panel stay untouched, while the
    // music, the zones and the drift multiplier are still reset.
    if (s.isStunt) endStunt();
    setActive(AllCheckPoints, true);
    s.driftingVal = 1;
}

}  // namespace gb
