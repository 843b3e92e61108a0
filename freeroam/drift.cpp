// GameController: the drift challenge — offer, start, the multiplier, completion and failure.
#include "campaign/scene_refs.h"
#include "core/progress_keys.h"
#include "core/wallet.h"
#include "freeroam/drift_script.h"
#include "freeroam/game_controller.h"
#include "platform/engine/float_text.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/vehicle_settings.h"

namespace gb {

using campaign::setActive;
using campaign::setText;

// Reward, target and checkpoint count are all read at index `rand`, so the offer describes the
// course that StartDriftingMode would start now. changeTarget calls this again when it draws
// another course.
void GameController::ShowDriftMode() {
    auto& s = game().shared<GameControllerShared>();
    openOffer(driftPanel);
    setText(DriftRewardText, std::to_string(tableInt(DriftCashArray, rand, "DriftCashArray")));
    setText(totalDriftTextpanel, floatText(tableFloat(TotalDriftDistance, rand, "TotalDriftDistance")));
    s.Total_checkPoints = checkpointsOf(rand);
}

void GameController::StartDriftingMode() {
    Game& g = game();
    auto& s = g.shared<GameControllerShared>();
    if (g.store().getInt(keys::kMusicActive) == 1) {
        // The city sound is muted by its volume rather than stopped; with music switched off in
        // the store, neither source is touched.
        if (AudioSource* a = GameSound.get()) a->volume = 0;
        if (AudioSource* a = DriftSound.get()) {
            a->volume = 1;
            a->play();
        }
    }
    beginRun(ChallengeMode::Drift, rand, tableInt(DriftCashArray, rand, "DriftCashArray"));
    // driftMeter keeps adding to this whenever the car is fast enough, in a run or not, so points
    // gathered before the start have to be cleared here.
    s.driftAdd = 0;
    isTaskComplete = false;
    VehicleSettings::of(g).behaviorType = int(BehaviorType::Drift);
    setActive(driftPanel, false);
    setActive(driftmode_UI, true);
    setActive(CheckpoinMode_UI, true);
    setActive(AllCheckPoints, false);
    CheckPointMode();
    if (Object* course = s.SelectedPoint.get())
        if (Object* first = course->child(0)) first->setActive(true);
    if (DriftScript* d = g.findObjectOfType<DriftScript>()) d->CheckPointsDispaly();
    setText(_TotalCheckpoints, "0 / " + std::to_string(s.Total_checkPoints));
    s.isDrifting = true;
    // The score to reach, compared with driftAdd when the last checkpoint is passed. It comes from
    // the same index as the course and stays fixed during the run.
    s.TotalDriftToComplete = tableFloat(TotalDriftDistance, rand, "TotalDriftDistance");
    setText(TotalDriftText, floatText(s.TotalDriftToComplete));
    // A target reached in an earlier run left the labels green: this run starts unjudged.
    if (Text* t = driftAddText.get()) t->color = driftLabelColour_;
    if (Text* t = TotalDriftText.get()) t->color = driftTargetColour_;
    setText(driftAddText, "0/");
}

void GameController::PlayAgainDriftMode() {
    StartDriftingMode();
}

void GameController::drift2x() {
    // Without a diamond to spend the factor stays as it is.
    if (!spendDiamond(game().store())) return;
    UpdateDiamond();
    // driftMeter multiplies both the shown distance and the score by this factor. Raising it from
    // 1 to 3, for example, makes the same slide score three times as much from then on; points
    // already gathered do not change.
    game().shared<GameControllerShared>().driftingVal += 2.0f;
}

// Called by completionDispatch once the score has reached the target. It pays the reward fixed at
// the start of the run, and the tally call follows a second later unless beginRun cancels it
// first.
void GameController::_DriftGameComplete() {
    Game& g = game();
    auto& s = g.shared<GameControllerShared>();
    if (Object* course = s.SelectedPoint.get()) course->setActive(false);
    cityMusicBack();
    if (AudioSource* a = completeSound.get()) a->play();
    if (g.store().getInt(keys::kFirstDrift) == 0) g.log().line("First Complete Drift");
    firstBonus(keys::kFirstDrift);
    countBonus(keys::kThirdDrift, driftcomplete, 3, "3 times  Complete Drift");
    completeRun(runReward_);
    invoke("GameCompleteDrift", 1.0f);
}

void GameController::FaildtoCompleteDrift() {
    auto& s = game().shared<GameControllerShared>();
    if (Object* course = s.SelectedPoint.get()) course->setActive(false);
    if (AudioSource* a = completeSound.get()) a->play();
    setActive(driftmode_UI, false);
    setActive(CheckpoinMode_UI, false);
    setActive(FailPanel, true);
    // Marks the run as over for DriftScript, which then ignores "finish" volumes and bombs, so the
    // same run cannot fail a second time.
    game().shared<DriftScriptShared>().isfinish = true;
    // A headless run prints this reason in its closing line.
    endRun(CourseRunResult::Outcome::Failed, "the drift score fell short of the target");
    invoke("ShowAds", 1.0f);
}

}  // namespace gb
