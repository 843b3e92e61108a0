// GameController: the course set-up shared by every run, the checkpoint run, the skip, and the run state
// that every mode begins and ends the same way.
#include "campaign/scene_refs.h"
#include "campaign/vehicle_link.h"
#include "core/progress_keys.h"
#include "core/vehicle_manager.h"
#include "core/wallet.h"
#include "freeroam/drift_script.h"
#include "freeroam/game_controller.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_settings.h"

namespace gb {

using campaign::setActive;
using campaign::setText;

// --- a run's beginning and end ---------------------------------------------------------------------------

void GameController::beginRun(ChallengeMode mode, int course, int reward) {
    // Clears what the previous run left behind, then records the new one. The steps follow that
    // order because endStunt and hideCourse work on the old run: the mode flags and SelectedPoint
    // must still describe it when they are called. The start operations call this before
    // CheckPointMode, which picks the course by the flags set here.
    Game& g = game();
    auto& s = g.shared<GameControllerShared>();
    if (tallyDue_) {  // a new run before the last one's tally: it is paid now
        // The delayed completion calls are dropped before paying, so that none of them arrives in
        // the middle of the new run.
        cancelInvoke("GameComplete");
        cancelInvoke("GameCompleteTime");
        cancelInvoke("GameCompleteDrift");
        cancelInvoke("GameCompleteParkour");
        payTally(nullptr, false);
    }
    if (s.isStunt) endStunt();
    hideCourse();
    stopCountDown();
    revivable_ = false;
    s.isDrifting = mode == ChallengeMode::Drift;
    s.isTimemode = mode == ChallengeMode::Time;
    s.isparkour = mode == ChallengeMode::Parkour;
    s.isStunt = mode == ChallengeMode::Stunt;
    s.currentPoint = 0;
    s.Total_checkPoints = checkpointsOf(course);
    auto& d = g.shared<DriftScriptShared>();
    // Index of the next course child to reveal. Child 0 is shown by the course set-up, so the
    // count starts at 1.
    d.nextPoint = 1;
    d.isfinish = false;
    doubleAvailable_ = false;
    skipNo = 0;
    setActive(skipBtn, false);
    mode_ = mode;
    runOn_ = true;
    // Course and reward are fixed for the whole run here. `rand` may be drawn again before the run
    // is paid, and the payment must not follow it.
    runCourse_ = course;
    runReward_ = reward;
    result_ = {};
    result_.outcome = CourseRunResult::Outcome::Running;
    result_.mode = mode;
    result_.course = course;
    // Game time, not wall time: endRun subtracts it, so a run begun at 20 s and ended at 65 s
    // lasts 45 s.
    result_.startedAt = g.time().time;
}

// The first outcome of a run stands: once the result is no longer Running, a later call still
// clears runOn_ and may hide the skip button, but leaves outcome, reason and time alone.
void GameController::endRun(CourseRunResult::Outcome outcome, std::string reason, bool hideSkip) {
    runOn_ = false;
    if (hideSkip) setActive(skipBtn, false);
    if (result_.outcome != CourseRunResult::Outcome::Running) return;
    result_.outcome = outcome;
    result_.reason = std::move(reason);
    result_.seconds = game().time().time - result_.startedAt;
}

void GameController::hideCourse() {
    Object* course = game().shared<GameControllerShared>().SelectedPoint.get();
    if (!course) return;
    course->setActive(false);
    Object* group = course->parent();
    // A stunt course is child 0 of its group, and CheckPointMode switches both on, so both go off.
    // For the other modes the parent is the common root, which has to stay active for the next
    // course.
    if (group && group != CheckPointsLevels.get()) group->setActive(false);  // a stunt group
}

int GameController::checkpointsOf(int course) const {
    return tableInt(CheckpointArray, course, "CheckpointArray");
}

void GameController::checkpointPassed(Object& checkpoint) {
    // From now on this checkpoint replaces the run's start as the revive point that CheckPointMode
    // set.
    game().shared<GameControllerShared>().lastCheckpointPosition = checkpoint.ref();
}

// --- course set-up ---------------------------------------------------------------------------------------

void GameController::CheckPointMode() {
    // Lays out the course chosen by the mode flags: `randparkour`, `randstunt` or `rand` is the
    // child index under the root. It then puts the car at the start and shows the first
    // checkpoint. beginRun must have set the flags, or the index is taken from the wrong mode.
    Game& g = game();
    auto& s = g.shared<GameControllerShared>();
    Object* root = CheckPointsLevels.get();
    if (!root) {
        g.log().line("GameController: no course root; the run has no course");
        return;
    }
    Object* course = nullptr;
    if (s.isparkour) {
        course = root->child(static_cast<size_t>(randparkour));
        g.log().line("PPPPPPPP");
    } else if (s.isStunt) {
        g.log().line("SSSSSSSSS");
        if (Object* group = root->child(static_cast<size_t>(randstunt))) {
            group->setActive(true);
            course = group->child(0);
        }
    } else {
        g.log().line("ELSEEEEEEE");
        course = root->child(static_cast<size_t>(rand));
    }
    if (!course) {
        g.log().line("GameController: the chosen course does not exist");
        // Cleared so that the skip, the autopilot and hideCourse find no course instead of working
        // on the previous one.
        s.SelectedPoint.reset();
        return;
    }
    s.SelectedPoint = course->ref();
    course->setActive(true);
    g.log().line("SELECTED Point Name : " + course->name());

    Object* car = VehicleManagerScript::selectedCar(g);
    if (car) {
        // The car is reset, stopped and moved while switched off, so the new run begins at rest.
        // Switching it off also ends a camera shot or flash still under way, through
        // DriftScript::OnDisable.
        car->setActive(false);
        if (auto* vc = car->get<VehicleController>()) vc->ResetVehicle();
        vehicle_link::setVelocity(*car, {});
        // Stunt runs share one start position; in the other modes the course object's own pose is
        // the start.
        Object* startPoint = s.isStunt ? StuntPosition.get() : course;
        if (startPoint) car->setPose(startPoint->position(), startPoint->rotation());
        car->setActive(true);
    }

    // TotalChilds limits how many checkpoints DriftScript can reveal. It is separate from
    // Total_checkPoints, the table value that decides when the run is complete.
    totalChilds = s.TotalChilds = static_cast<int>(course->childCount());
    g.log().line(std::to_string(s.TotalChilds));
    // The first checkpoint shows; the others wait to be revealed one by one (a course driven before keeps
    // nothing of that run).
    for (size_t i = 0; i < course->childCount(); ++i) course->child(i)->setActive(i == 0);
    // The run's own start is its revive point until one of its checkpoints is passed.
    s.lastCheckpointPosition = s.isStunt ? StuntPosition : course->ref();
}

// --- the checkpoint run ----------------------------------------------------------------------------------

void GameController::ShowCheckPointsMode() {
    auto& s = game().shared<GameControllerShared>();
    openOffer(checkpointPanel);
    s.Total_checkPoints = checkpointsOf(rand);
    s.checkPointCash = tableInt(CashArray, rand, "CashArray");
    setText(_checkpointCashText, std::to_string(s.checkPointCash));
    setText(_TotalCheckpoints, "0 / " + std::to_string(s.Total_checkPoints));
}

void GameController::changeTarget() {
    // Checkpoint and drift runs both take their course from `rand`, so this one draw changes
    // course, reward and checkpoint count together, and an offer on screen has to be filled again.
    rand = GetRandom(0, kRoadCourses);
    // An open offer shows the course it now starts.
    if (Object* p = checkpointPanel.get(); p && p->activeInHierarchy()) ShowCheckPointsMode();
    if (Object* p = driftPanel.get(); p && p->activeInHierarchy()) ShowDriftMode();
    if (Object* p = TimeTrialPanel.get(); p && p->activeInHierarchy()) ShowTimeTrialMode();
}

void GameController::StartCheckPointMode() {
    Game& g = game();
    auto& s = g.shared<GameControllerShared>();
    // Comes before CheckPointMode and the counter display, since both depend on the flags and
    // counts it sets.
    beginRun(ChallengeMode::Checkpoint, rand, tableInt(CashArray, rand, "CashArray"));
    s.checkPointCash = runReward_;
    // Set on each start because a drift run leaves the Drift behaviour in these shared settings.
    VehicleSettings::of(g).behaviorType = int(BehaviorType::Simulator);
    setActive(checkpointPanel, false);
    setActive(AllCheckPoints, false);
    CheckPointMode();
    setActive(CheckpoinMode_UI, true);
    if (DriftScript* d = g.findObjectOfType<DriftScript>()) d->CheckPointsDispaly();
}

void GameController::_ChechpointGameComplete() {
    Game& g = game();
    auto& s = g.shared<GameControllerShared>();
    if (Object* course = s.SelectedPoint.get()) course->setActive(false);
    if (AudioSource* a = completeSound.get()) a->play();
    // The next course can be drawn before the payment below, because the reward was kept in
    // runReward_ at the start.
    rand = GetRandom(0, kRoadCourses);
    setActive(checkpointPanel, false);
    // Stunt runs end here too: DriftScript::completionDispatch sends a run that is not parkour,
    // time or drift to this method.
    if (s.isStunt) {
        firstBonus(keys::kFirstStunt);
        countBonus(keys::kThirdStunt, stuntcomplete, 5, nullptr);
    }
    completeRun(runReward_);
    // Delayed by a second; a new run begun before then cancels the call in beginRun.
    invoke("GameComplete", 1.0f);
    invoke("ShowAds", 1.0f);
}

// --- the skip ----------------------------------------------------------------------------------------------

void GameController::SkipCheckpoint() {
    Game& g = game();
    auto& s = g.shared<GameControllerShared>();
    Object* course = s.SelectedPoint.get();
    if (!runOn_ || !course) return;  // no run, nothing to skip to: free
    // nextPoint is one ahead of the checkpoint now showing: 1 at the start gives child 0, and 2
    // after the first pass gives child 1.
    Object* target = course->child(static_cast<size_t>(g.shared<DriftScriptShared>().nextPoint - 1));
    // Tested before the diamond is spent, so a hidden or missing checkpoint costs nothing. This
    // also covers the last checkpoint once it has been passed, when nextPoint no longer moves on.
    if (!target || !target->activeInHierarchy()) return;
    if (!spendDiamond(g.store())) return;
    UpdateDiamond();
    s.skipPointPos = target->ref();
    moveCar(*target);  // the car lands inside the checkpoint: it counts as passed
    ++skipNo;
    // Reaching kSkipsPerRun takes the button away; beginRun sets the count back to zero.
    if (skipNo >= kSkipsPerRun) setActive(skipBtn, false);
}

}  // namespace gb
