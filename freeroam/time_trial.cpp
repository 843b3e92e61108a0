// GameController: the time trial — offer, start, extra time, completion and the time-out.
#include "campaign/scene_refs.h"
#include "core/progress_keys.h"
#include "core/wallet.h"
#include "freeroam/drift_script.h"
#include "freeroam/game_controller.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/vehicle_settings.h"

namespace gb {

using campaign::setActive;
using campaign::setText;

// The same rand indexes CashArray and TimeArray, so the reward and the time limit offered belong
// together. StartTimeTrialMode reads both tables with rand again, so a new draw in between would
// start a different trial from the one shown.
void GameController::ShowTimeTrialMode() {
    auto& s = game().shared<GameControllerShared>();
    openOffer(TimeTrialPanel);
    s.checkPointCash = tableInt(CashArray, rand, "CashArray");
    setText(_checkpointCashText, std::to_string(s.checkPointCash));
    setText(timeTrialCashText, std::to_string(s.checkPointCash));
    setText(_timetocompleteText, FormatTime(tableFloat(TimeArray, rand, "TimeArray")));
}

void GameController::StartTimeTrialMode() {
    Game& g = game();
    auto& s = g.shared<GameControllerShared>();
    beginRun(ChallengeMode::Time, rand, tableInt(CashArray, rand, "CashArray"));
    // Taken from runReward_ after beginRun has received the reward; completion pays from that same
    // field.
    s.checkPointCash = runReward_;
    s.isTimeTaskComplete = false;
    currentTime = tableFloat(TimeArray, rand, "TimeArray");
    setText(_TotalCheckpoints, std::to_string(s.Total_checkPoints));
    setText(TimeText, FormatTime(currentTime));
    VehicleSettings::of(g).behaviorType = int(BehaviorType::Simulator);
    setActive(TimeTrialPanel, false);
    setActive(AllCheckPoints, false);
    CheckPointMode();
    setActive(CheckpoinMode_UI, true);
    setActive(Timemode_UI, true);
    if (DriftScript* d = g.findObjectOfType<DriftScript>()) d->CheckPointsDispaly();
}

void GameController::PlayTimeModeAgain() {
    StartTimeTrialMode();
}

void GameController::Increase5Seconds() {
    const auto& s = game().shared<GameControllerShared>();
    if (!runOn_ || !s.isTimemode || s.isTimeTaskComplete) return;  // no countdown to add to: free
    // The diamond is spent first, and a failed spend leaves the clock untouched. The label is
    // refreshed only after a successful one.
    if (!spendDiamond(game().store())) return;
    UpdateDiamond();
    currentTime += 10.0f;
}

// Bonuses are settled before completeRun makes the normal reward due. The complete panel follows a
// second later through GameCompleteTime, which starts the tally.
void GameController::_TimeTrialGameComplete() {
    auto& s = game().shared<GameControllerShared>();
    if (Object* course = s.SelectedPoint.get()) course->setActive(false);
    if (AudioSource* a = completeSound.get()) a->play();
    s.isTimeTaskComplete = true;
    setActive(CheckpoinMode_UI, false);
    setActive(Timemode_UI, false);
    // Chooses the next trial already. This is harmless to the current payout, which uses
    // runReward_ instead of looking up CashArray with rand again.
    rand = GetRandom(0, kRoadCourses);
    firstBonus(keys::kFirstTime);
    // The fifth completion counted in timecomplete earns the diamonds.
    countBonus(keys::kThirdTime, timecomplete, 5, nullptr);
    completeRun(runReward_);
    invoke("GameCompleteTime", 1.0f);
}

// Ends the run without completeRun, so no tally falls due and no doubling is offered for a failed
// trial.
void GameController::FaildtoCompleteTime() {
    auto& s = game().shared<GameControllerShared>();
    if (Object* course = s.SelectedPoint.get()) {
        course->setActive(false);
        // Switches off each checkpoint as well as the course, so none is still active by itself
        // when the course is next turned on. Empty child slots are skipped.
        for (int i = 0; i < totalChilds; ++i)
            if (Object* point = course->child(static_cast<size_t>(i))) point->setActive(false);
    }
    setActive(Timemode_UI, false);
    setActive(CheckpoinMode_UI, false);
    setActive(FailPanelTimeMode, true);
    game().shared<DriftScriptShared>().isfinish = true;
    revivable_ = false;
    stopCountDown();
    endRun(CourseRunResult::Outcome::Failed, "time ran out");
    invoke("ShowAds", 1.0f);
}

}  // namespace gb
