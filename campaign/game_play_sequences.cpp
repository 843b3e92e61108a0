// GamePlayScript: the complete, game-over, robot-fail and vehicle-fail sequences, the revive window and the
// robot's swap for the car.
#include <algorithm>

#include "campaign/game_play_script.h"
#include "campaign/scene_refs.h"
#include "campaign/vehicle_link.h"
#include "core/progress.h"
#include "core/records.h"
#include "core/vehicle_manager.h"
#include "core/wallet.h"
#include "core/wallet_label.h"
#include "platform/store/progress_store.h"

namespace gb {

namespace {
// A null vehicle is skipped, so callers can pass whatever the manager returns. Respawncar undoes
// the freeze for the car.
void freeze(Object* vehicle) {
    if (vehicle) vehicle_link::setKinematic(*vehicle, true);
}
void playSound(const Handle<AudioSource>& s) {
    if (AudioSource* a = s.get()) a->play();
}
void stopSound(const Handle<AudioSource>& s) {
    if (AudioSource* a = s.get()) a->stop();
}
}  // namespace

// Guards only the record: a caller whose outcome is ignored still runs its sounds and panels.
// Respawncar puts a Failed result back to Playing, so a revived run can end a second time.
void GamePlayScript::finish(RunResult::Outcome outcome, std::string reason) {
    if (result_.outcome != RunResult::Outcome::Playing) return;  // the first end counts
    result_.outcome = outcome;
    result_.reason = std::move(reason);
    // Counted from startedAt_, so the count-in is included; runMillis_ leaves it out.
    result_.seconds = game().time().time - startedAt_;
}

void GamePlayScript::ShowGameComplete() {
    Game& g = game();
    finish(RunResult::Outcome::Complete, "");
    campaign::setActive(CompleteImg, true);
    const int unlocked = progress::unlockedLevels(g.store());
    const int level = runLevel_;
    setWalletLabel(TotalCashText, cash(g.store()));
    stopSound(GameSound);
    playSound(completeSound);
    // Only finishing the newest unlocked level opens another: with 5 unlocked, level 5 makes it 6,
    // while a replay of level 3 changes nothing.
    if (unlocked != kLevelCount && level == unlocked) {
        g.log().line("NEXT LEVEL");
        progress::setUnlockedLevels(g.store(), unlocked + 1);
    }
    // The first completion times the run (a later one changes nothing). One before the controls appeared
    // cannot be a driven run: it stays untimed and sets no record.
    if (!completed_ && countInEndedAt_ >= 0) runMillis_ = records::millisOf(g.time().time - countInEndedAt_);
    // Must follow the timing test above, which reads it to tell the first completion from later
    // ones.
    completed_ = true;
    payoutDue_ = true;
    // Two chained waits of 1 s make up the 2 s before the panel. Methods are invoked by name, so
    // renaming one means changing its string too.
    invoke("ShowAdGameComplete", 1.0f);
}

void GamePlayScript::ShowAdGameComplete() {
    invoke("GameCompleteFun", 1.0f);
}

void GamePlayScript::GameCompleteFun() {
    campaign::setActive(CompleteImg, false);
    campaign::setActive(CompleteDialog, true);
    UpdateTotalCash();
}

void GamePlayScript::ShowGameOver() {
    finish(RunResult::Outcome::Failed, "game over");
    stopSound(GameSound);
    playSound(completeSound);
    campaign::setActive(FailedImg, true);
    campaign::setActive(Controls, false);
    invoke("ShowAdGameOver", 1.0f);
}

void GamePlayScript::ShowAdGameOver() {
    invoke("GameOverFun", 1.0f);
}

void GamePlayScript::GameOverFun() {
    campaign::setActive(FailedImg, false);
    campaign::setActive(FailDialog, true);
}

void GamePlayScript::RobotGameFail() {
    finish(RunResult::Outcome::Failed, "the robot left the track");
    campaign::setActive(FailedImg, true);
    invoke("Khatam", 1.0f);
}

void GamePlayScript::Khatam() {
    campaign::setActive(FailedImg, false);
    freeze(VehicleManagerScript::selectedRobot(game()));
    campaign::setActive(RobotFailPanel, true);
    invoke("ShowAds", 1.0f);
}

void GamePlayScript::FailetoStunt() {
    // The reason is cleared whether or not finish kept it, so a crash after a revive cannot
    // inherit the previous cause.
    finish(RunResult::Outcome::Failed, failReason_.empty() ? "the car crashed" : failReason_);
    failReason_.clear();
    campaign::setActive(FailedImg, true);
    // The vehicles are frozen only when this call lands, so the crash plays on for 2 s behind the
    // banner.
    invoke("showFaildDial", 2.0f);
    campaign::setActive(Controls, false);
}

void GamePlayScript::showFaildDial() {
    campaign::setActive(FailedImg, false);
    freeze(VehicleManagerScript::selectedCar(game()));
    freeze(VehicleManagerScript::selectedRobot(game()));
    campaign::setActive(GameFailStuntPanel, true);
    campaign::setInteractable(ReviveButton, true);
    // Without the stop, a window opened 3 s after another would lose its button after 2 s, when
    // the old countdown ended.
    if (countDown_) stop(countDown_);  // a new window replaces the one still counting
    countDown_ = start(CountDown());
}

Routine GamePlayScript::CountDown() {
    for (const char* digit : {"5", "4", "3", "2", "1"}) {
        campaign::setText(counterText, digit);
        co_await seconds(1.0);
    }
    campaign::setText(counterText, "0");
    campaign::setInteractable(ReviveButton, false);
    // Forgets the ended routine, so the next showFaildDial has nothing to stop.
    countDown_ = {};
}

void GamePlayScript::ConvertToCar() {
    Game& g = game();
    if (Object* car = VehicleManagerScript::selectedCar(g)) car->setActive(true);
    if (Object* robot = VehicleManagerScript::selectedRobot(g)) robot->setActive(false);
    campaign::setActive(carCam, true);
    campaign::setActive(robotCam, false);
    if (Object* lights = g.find("Lights")) {
        // The reference is kept because LightsStatus later switches this same object on and off
        // through it.
        backLight = lights->ref();
        lights->setActive(false);
    }
    // Goes through the shared controller, so the controls are swapped only while that one is
    // alive.
    if (GamePlayScript* inst = g.shared<GamePlayShared>().inst.live("GamePlayScript.inst.ChangeControls"))
        inst->ChangeControls();
}

void GamePlayScript::ChangeControls() {
    campaign::setActive(robotControls, false);
    campaign::setActive(CarControls, true);
}

}  // namespace gb
