// GameController: start-up, the per-frame read-outs, time text, course draws, the manual reset, the revive
// and its countdown, leaving a run, offers' hiding and the advert hook.
#include <cmath>
#include <cstdio>

#include "ads/ad_network_script.h"
#include "ads/adverts.h"
#include "ads/reward_dispatch.h"
#include "campaign/scene_refs.h"
#include "campaign/vehicle_link.h"
#include "core/progress_keys.h"
#include "core/vehicle_manager.h"
#include "core/wallet.h"
#include "core/wallet_label.h"
#include "freeroam/drift_script.h"
#include "freeroam/game_controller.h"
#include "platform/engine/animator.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_settings.h"

namespace gb {

using campaign::setActive;
using campaign::setInteractable;
using campaign::setText;

namespace {
// Gives an object's name for the read-outs below, or none when the reference is empty or its
// object is gone.
Value nameOf(const ObjectRef& ref) {
    if (Object* o = ref.get()) return Value::of(o->name());
    return Value::none();
}
}  // namespace

// Publishes methods and fields under text names. The names are matched as text, so renaming a
// member here does not rename it for whoever uses the string. `runOn` and `tallyDue` stand for the
// members with a trailing underscore.
void GameController::describe(ClassInfo& c) {
    c.op("ResetCar", &GameController::ResetCar);
    c.op("RespawnCar", &GameController::RespawnCar);
    c.op("ResetCarLastPoint", &GameController::ResetCarLastPoint);
    c.op("PlayAgainLevelsMode", &GameController::PlayAgainLevelsMode);
    c.op("LeaveCurrentLevel", &GameController::LeaveCurrentLevel);
    c.op("ShowAds", &GameController::ShowAds);
    c.op("UpdateDiamond", &GameController::UpdateDiamond);
    c.op("HideCheckPointsMode", &GameController::HideCheckPointsMode);
    c.op("HideDriftMode", &GameController::HideDriftMode);
    c.op("HideTimeTrialMode", &GameController::HideTimeTrialMode);
    c.op("HideParkourMode", &GameController::HideParkourMode);
    c.op("HideStuntMode", &GameController::HideStuntMode);
    c.op("CheckPointMode", &GameController::CheckPointMode);
    c.op("ShowCheckPointsMode", &GameController::ShowCheckPointsMode);
    c.op("changeTarget", &GameController::changeTarget);
    c.op("StartCheckPointMode", &GameController::StartCheckPointMode);
    c.op("_ChechpointGameComplete", &GameController::_ChechpointGameComplete);
    c.op("SkipCheckpoint", &GameController::SkipCheckpoint);
    c.op("ShowDriftMode", &GameController::ShowDriftMode);
    c.op("StartDriftingMode", &GameController::StartDriftingMode);
    c.op("PlayAgainDriftMode", &GameController::PlayAgainDriftMode);
    c.op("drift2x", &GameController::drift2x);
    c.op("_DriftGameComplete", &GameController::_DriftGameComplete);
    c.op("FaildtoCompleteDrift", &GameController::FaildtoCompleteDrift);
    c.op("ShowTimeTrialMode", &GameController::ShowTimeTrialMode);
    c.op("StartTimeTrialMode", &GameController::StartTimeTrialMode);
    c.op("PlayTimeModeAgain", &GameController::PlayTimeModeAgain);
    c.op("Increase5Seconds", &GameController::Increase5Seconds);
    c.op("_TimeTrialGameComplete", &GameController::_TimeTrialGameComplete);
    c.op("FaildtoCompleteTime", &GameController::FaildtoCompleteTime);
    c.op("ShowParkourMode", &GameController::ShowParkourMode);
    c.op("ChangeParkourTarget", &GameController::ChangeParkourTarget);
    c.op("StartParkourMode", &GameController::StartParkourMode);
    c.op("_ParkourModeGameComplete", &GameController::_ParkourModeGameComplete);
    c.op("ShowStuntMode", &GameController::ShowStuntMode);
    c.op("ChangeStuntTarget", &GameController::ChangeStuntTarget);
    c.op("StartStuntMode", &GameController::StartStuntMode);
    c.op("FailetoStunt", &GameController::FailetoStunt);
    c.op("StuntModeComplete", &GameController::StuntModeComplete);
    c.op("GameComplete", &GameController::GameComplete);
    c.op("GameCompleteTime", &GameController::GameCompleteTime);
    c.op("GameCompleteDrift", &GameController::GameCompleteDrift);
    c.op("GameCompleteParkour", &GameController::GameCompleteParkour);
    c.op("chengeText", &GameController::chengeText);
    c.op("chengeText1", &GameController::chengeText1);
    c.op("chengeTextdrift", &GameController::chengeTextdrift);
    c.op("UpdateTotalCashText", &GameController::UpdateTotalCashText);
    c.op("UpdateTotalCashText1", &GameController::UpdateTotalCashText1);
    c.op("UpdateTotalCashTextDrift", &GameController::UpdateTotalCashTextDrift);
    c.op("updatekro", &GameController::updatekro);
    c.op("UpdateTotalCash", &GameController::UpdateTotalCash);
    c.op("UpdateTotalCash1", &GameController::UpdateTotalCash1);
    c.op("UpdateTotalCashDrift", &GameController::UpdateTotalCashDrift);
    c.op("UpdateTotalGameCash", &GameController::UpdateTotalGameCash);
    c.op("DoubleCash", &GameController::DoubleCash);
    c.op("SetCourseForTools", &GameController::SetCourseForTools);

    c.field("CheckpointArray", &GameController::CheckpointArray);
    c.field("CashArray", &GameController::CashArray);
    c.field("TimeArray", &GameController::TimeArray);
    c.field("TotalDriftDistance", &GameController::TotalDriftDistance);
    c.field("DriftCashArray", &GameController::DriftCashArray);
    c.field("rand", &GameController::rand);
    c.field("randparkour", &GameController::randparkour);
    c.field("randstunt", &GameController::randstunt);
    c.field("currentTime", &GameController::currentTime);
    c.field("isTaskComplete", &GameController::isTaskComplete);
    c.field("totalChilds", &GameController::totalChilds);
    c.field("rot", &GameController::rot);
    c.field("skipNo", &GameController::skipNo);
    c.field("stuntcomplete", &GameController::stuntcomplete);
    c.field("timecomplete", &GameController::timecomplete);
    c.field("driftcomplete", &GameController::driftcomplete);
    c.field("parkourcomplete", &GameController::parkourcomplete);
    c.field("oneplus", &GameController::oneplus);
    c.field("ResetCarTimeCheck", &GameController::ResetCarTimeCheck);
    c.field("lastNumber", &GameController::lastNumber);
    c.field("runOn", &GameController::runOn_);
    c.field("tallyDue", &GameController::tallyDue_);
    // The mode is an enum and is given as its integer value.
    c.reading<GameController>("runMode", [](const GameController& g) { return Value::of(int(g.mode_)); });
    c.reading<GameController>("course", [](const GameController& g) { return Value::of(g.courseIndex()); });

    c.shared("isDrifting", &GameControllerShared::isDrifting);
    c.shared("isTimemode", &GameControllerShared::isTimemode);
    c.shared("isTimeTaskComplete", &GameControllerShared::isTimeTaskComplete);
    c.shared("checkPointCash", &GameControllerShared::checkPointCash);
    c.shared("Total_checkPoints", &GameControllerShared::Total_checkPoints);
    c.shared("currentPoint", &GameControllerShared::currentPoint);
    c.shared("driftAdd", &GameControllerShared::driftAdd);
    c.shared("TotalDriftToComplete", &GameControllerShared::TotalDriftToComplete);
    c.shared("isparkour", &GameControllerShared::isparkour);
    c.shared("isStunt", &GameControllerShared::isStunt);
    c.shared("TotalChilds", &GameControllerShared::TotalChilds);
    c.shared("driftingVal", &GameControllerShared::driftingVal);
    c.shared("resetcarstatus", &GameControllerShared::resetcarstatus);
    // The three shared references are shown by object name, since a handle has no plain value of
    // its own.
    c.reading<GameController>("SelectedPoint", [](const GameController& g) {
        return nameOf(g.game().shared<GameControllerShared>().SelectedPoint);
    });
    c.reading<GameController>("lastCheckpointPosition", [](const GameController& g) {
        return nameOf(g.game().shared<GameControllerShared>().lastCheckpointPosition);
    });
    c.reading<GameController>("skipPointPos", [](const GameController& g) {
        return nameOf(g.game().shared<GameControllerShared>().skipPointPos);
    });
}

// --- start-up and the frame ----------------------------------------------------------------------------

void GameController::Start() {
    Game& g = game();
    auto& s = g.shared<GameControllerShared>();
    // Start puts back both the component's own fields and the shared ones. The shared ones live in
    // the game rather than in this component, so they may still hold what an earlier controller
    // left.
    stuntcomplete = timecomplete = driftcomplete = parkourcomplete = 0;
    // The pause panel finds the controller through this field, both to leave a run and to pay a
    // due tally.
    s.instence = this;
    s.resetcarstatus = false;
    // Ties the `resetcarstatus` flag to RespawnCar under the FreeRoamRespawn row, the same row
    // that ResetCarLastPoint raises after showing a video. The flag is cleared just before, so no
    // old reward is pending.
    registerRewardRow(g, RewardRow::FreeRoamRespawn, s.resetcarstatus, *this, &GameController::RespawnCar);
    NetworkAds = g.findObjectOfType<AdNetworkScript>();
    s.driftingVal = 1.0f;
    skipNo = 0;
    // Both roots are looked up by name. A missing one is logged and start-up goes on, and a
    // reference that was already set is kept.
    if (Object* zones = g.find("All_Check_Point")) AllCheckPoints = zones->ref();
    if (Object* root = g.find("CheckPointsLevels")) CheckPointsLevels = root->ref();
    if (!AllCheckPoints) g.log().line("GameController: no \"All_Check_Point\" in the scene");
    if (!CheckPointsLevels) g.log().line("GameController: no \"CheckPointsLevels\" in the scene");
    rand = GetRandom(0, kRoadCourses);  // lastNumber still 0: the first road course is never 0
    s.TotalChilds = 0;
    s.currentPoint = 0;
    // Parkour and stunt begin at the first course of their group, while the road course is drawn
    // at random.
    randparkour = kFirstParkour;
    randstunt = kFirstStunt;
    lastNumber = 0;
    currentTime = 0;
    totalChilds = 0;
    s.isTimeTaskComplete = s.isStunt = s.isparkour = s.isTimemode = s.isDrifting = false;
    isTaskComplete = false;
    // Until another point is recorded, a revive puts the car at the stunt area's position.
    s.lastCheckpointPosition = StuntPosition;
    rot = 90;
    // The labels' own colours are remembered here because Update paints both green once the drift
    // target is met.
    if (Text* t = driftAddText.get()) driftLabelColour_ = t->color;
    if (Text* t = TotalDriftText.get()) driftTargetColour_ = t->color;
    showWallet();
}

// Drift and time runs are followed by two separate blocks, each switched by its shared flag, so in
// a frame with neither flag set nothing happens here.
void GameController::Update() {
    Game& g = game();
    auto& s = g.shared<GameControllerShared>();
    if (s.isDrifting) {
        const auto& d = g.shared<DriftScriptShared>();
        setText(driftDistanceText, std::to_string(static_cast<long long>(d.driftdistance)));
        // The progress text is written before the target is tested, so the frame that reaches the
        // target still shows its number: at 500.4 of 500 it reads "500/" and then stays there.
        if (!isTaskComplete) setText(driftAddText, std::to_string(static_cast<long long>(s.driftAdd)) + "/");
        if (s.driftAdd >= s.TotalDriftToComplete) {
            isTaskComplete = true;
            if (Text* t = driftAddText.get()) t->color = Color(0, 1, 0, 1);
            if (Text* t = TotalDriftText.get()) t->color = Color(0, 1, 0, 1);
        }
    }
    if (s.isTimemode) {
        if (!s.isTimeTaskComplete && currentTime > 0) {
            currentTime -= g.time().deltaTime;
            setText(TimeText, FormatTime(currentTime));
        }
        // Tested again after the subtraction, so a run fails in the very frame its time runs out:
        // 0.01 s left and a 0.02 s frame give −0.01, shown as 00:00:00, and the failure follows at
        // once.
        if (!s.isTimeTaskComplete && currentTime <= 0) {
            g.log().line("Game Fail");
            // Set before the call, so the failure is raised once and both time tests are closed
            // from then on.
            s.isTimeTaskComplete = true;
            FaildtoCompleteTime();
        }
    }
}

// Settles what must not outlast the city: an unpaid tally, the vehicle settings and the car's
// drive type.
void GameController::OnDestroy() {
    Game& g = game();
    // Left (or quit) with a completed run's tally still to pay: it is paid now.
    if (tallyDue_) {
        g.log().f("GameController: the run's reward of %d paid on leaving", tallyReward_);
        payTally(nullptr, false);
    }
    // The campaign and the garage drive with the package's normal settings.
    auto& settings = VehicleSettings::of(g);
    settings.behaviorType = int(BehaviorType::Simulator);
    settings.useAutomaticGear = true;
    // −1 means that no drive type was saved. Any other value is the one to give back to the
    // selected car, if there still is one, and it is then forgotten.
    if (driveTypeBeforeStunt_ >= 0) {
        if (Object* car = VehicleManagerScript::selectedCar(g))
            if (auto* vc = car->get<VehicleController>()) vc->driveType = driveTypeBeforeStunt_;
        driveTypeBeforeStunt_ = -1;
    }
}

// --- time text and draws -------------------------------------------------------------------------------

std::string GameController::FormatTime(float time) {
    if (!(time >= 0)) time = 0;  // below zero (and NaN) shows 00:00:00
    // The fields are minutes, seconds and tenths, each padded to two digits: 65.3 s gives 65 / 60
    // = 1, 65 % 60 = 5 and 653 mod 10 = 3, so "01:05:03". Minutes do not roll over into hours, so
    // 3600 s reads "60:00:00".
    const long long whole = static_cast<long long>(time);
    const long long minutes = whole / 60, secs = whole % 60;
    const double tenths = std::round(std::fmod(static_cast<double>(time) * 10.0, 10.0));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02.0f", minutes, secs, tenths);
    return buf;
}

// Draws until the number differs from the previous draw: after a 3, a draw from 0 to 5 never gives
// 3 again straight away. One `lastNumber` serves every caller, whatever its range.
int GameController::GetRandom(int min, int max) {
    if (max - min < 2) {  // one value (or none) could never differ from the last draw
        game().log().f("GameController: GetRandom(%d, %d) has fewer than two values", min, max);
        lastNumber = min;
        return min;
    }
    int n = game().random().range(min, max);
    while (n == lastNumber) n = game().random().range(min, max);
    lastNumber = n;
    return n;
}

// --- reset, revive -------------------------------------------------------------------------------------

void GameController::ResetCar() {
    // Presses within a second of the last accepted one are ignored; ResetCarTime lifts the lock.
    if (ResetCarTimeCheck) return;
    ResetCarTimeCheck = true;
    // Started before the car is looked up, so the lock also opens again when there is no car to
    // reset.
    start(ResetCarTime());
    Object* car = VehicleManagerScript::selectedCar(game());
    if (!car) return;
    // The car is switched off while it is stopped and moved, then on again at its new place.
    // Switching it off also runs OnDisable on its components, which is how a nitro boost ends
    // here.
    car->setActive(false);
    vehicle_link::setVelocity(*car, {});
    oneplus = 1;
    Vec3 p = car->position();
    // Lifts the car by one unit, so that it drops onto its wheels instead of being turned over
    // inside the ground.
    p.y += static_cast<float>(oneplus);
    // The quaternion's components (each within −1 … 1) read as Euler degrees: level, heading `rot`.
    const Quat q = car->rotation();
    car->setPose(p, Quat::euler(q.x, q.y + static_cast<float>(rot), q.z));
    // The heading grows by a quarter turn with each reset: 90, 180, 270 and so on. Pressing again
    // therefore turns a car that still faces a wall.
    rot += 90;
    car->setActive(true);
    oneplus = 0;
}

// Runs beside the reset and does nothing but reopen it after one second.
Routine GameController::ResetCarTime() {
    co_await seconds(1.0);
    ResetCarTimeCheck = false;
}

// Puts the selected car at the position and rotation of `to`, at rest. Kinematic is turned off as
// well, because a kinematic body does not answer to forces and the car could not drive on.
void GameController::moveCar(Object& to) {
    Object* car = VehicleManagerScript::selectedCar(game());
    if (!car) {
        game().log().line("GameController: no car to move");
        return;
    }
    car->setActive(false);
    vehicle_link::setKinematic(*car, false);
    vehicle_link::setVelocity(*car, {});
    car->setPose(to.position(), to.rotation());
    car->setActive(true);
}

// Brings the car back to the last recorded point and closes the stunt failure panel. It also takes
// back the `isfinish` that LeaveCurrentLevel sets to keep a left run from failing. If the point is
// gone, the car stays where it is, but the rest still happens.
void GameController::RespawnCar() {
    Game& g = game();
    g.shared<DriftScriptShared>().isfinish = false;
    setInteractable(ReviveButton, true);
    setActive(GameFailStuntPanel, false);
    if (Object* point = g.shared<GameControllerShared>().lastCheckpointPosition.live("the revive point"))
        moveCar(*point);
    // Only a run marked as revivable is resumed; otherwise the car is just moved. Clearing the
    // mark first makes one failure good for one revive, and the old reason goes so that it cannot
    // be taken for the resumed run's.
    if (revivable_) {  // revived: the run goes on with its count
        revivable_ = false;
        runOn_ = true;
        result_.outcome = CourseRunResult::Outcome::Running;
        result_.reason.clear();
    }
}

void GameController::ResetCarLastPoint() {
    Game& g = game();
    // With no video ready nothing changes: the flag stays down and the car is not moved.
    if (!ads::mediationIsRewardedVideoAvailable(g)) return;
    ads::mediationShowRewardedVideo(g);
    raiseRewardFlag(g, RewardRow::FreeRoamRespawn);  // sets resetcarstatus, clears every other screen's
}

// Prepares another try at a course: the revive button works again, the checkpoint count starts
// from 0 and the selected car, if any, gets all-wheel drive.
void GameController::PlayAgainLevelsMode() {
    setInteractable(ReviveButton, true);
    game().shared<GameControllerShared>().currentPoint = 0;
    if (Object* car = VehicleManagerScript::selectedCar(game()))
        if (auto* vc = car->get<VehicleController>()) vc->driveType = int(DriveType::AllWheel);
}

// Shows 5 down to 0 for one second each, so the revive button stays usable for six seconds. At the
// end the routine empties its own handle, so that stopCountDown has nothing left to stop.
Routine GameController::CountDown() {
    for (const char* digit : {"5", "4", "3", "2", "1", "0"}) {
        setText(counterText, digit);
        co_await seconds(1.0);
    }
    setInteractable(ReviveButton, false);
    countDown_ = {};
}

// May be called at any time: with no countdown running the handle is empty and nothing is stopped.
// The button is left as it is.
void GameController::stopCountDown() {
    if (countDown_) stop(countDown_);
    countDown_ = {};
}

// --- leaving a run ---------------------------------------------------------------------------------------

void GameController::cityMusicBack() {
    // With music turned off in the stored settings, both sources are left untouched, so leaving a
    // run does not bring back sound the player has switched off.
    if (game().store().getInt(keys::kMusicActive) != 1) return;
    if (AudioSource* a = GameSound.get()) a->volume = 1;
    if (AudioSource* a = DriftSound.get()) {
        a->volume = 0;
        a->stop();
    }
}

// Brings the city back after any kind of run: the zones and street cash return, and the interfaces
// of all modes are hidden without asking which one was in use. The pause panel calls this too,
// after StuntModeComplete when the run was a stunt.
void GameController::LeaveCurrentLevel() {
    Game& g = game();
    auto& s = g.shared<GameControllerShared>();
    setActive(AllCheckPoints, true);
    // Whatever run is still on (or failed) ends here, without paying.
    if (s.isStunt) endStunt();
    hideCourse();
    setActive(CheckpoinMode_UI, false);
    setActive(driftmode_UI, false);
    setActive(Timemode_UI, false);
    setActive(skipBtn, false);
    setActive(GameFailStuntPanel, false);
    // Both time tests in Update look at this flag, so the clock of the left run neither counts on
    // nor fails it later.
    s.isTimeTaskComplete = true;
    stopCountDown();
    // From here a late RespawnCar can still move the car, but it no longer brings the run back.
    revivable_ = false;
    setActive(envCash, true);
    cityMusicBack();
    g.shared<DriftScriptShared>().isfinish = true;  // nothing of the left run fails any more
    // Comes last, and only for a run that is still on; one that has already ended keeps the
    // outcome and reason it was given.
    if (runOn_) endRun(CourseRunResult::Outcome::Failed, "left the run");
}

// --- adverts, diamonds, offers ---------------------------------------------------------------------------

void GameController::ShowAds() {
    // The scene's own advert object goes first if it exists and has an advert loaded; in all other
    // cases the request goes to mediation.
    if (AdNetworkScript* ads = NetworkAds.get(); ads && ads->IsAdLoaded())
        ads->ShowInterstitial();
    else
        ads::mediationShowInterstitial(game());
}

void GameController::UpdateDiamond() {
    if (AudioSource* a = completeSound.get()) a->play();
    setWalletLabel(totalDiamondsText, diamonds(game().store()));
}

// Reads both amounts from the store each time, so the labels follow what is saved and not a copy
// held here.
void GameController::showWallet() {
    setWalletLabel(totalCashText, cash(game().store()));
    setWalletLabel(totalDiamondsText, diamonds(game().store()));
}

// The panel ends up switched off either way. `fadeFirst` decides whether the animator's "fadein"
// is set while the panel is still active or after it has been switched off. A panel without an
// animator is simply hidden.
void GameController::hideOffer(const ObjectRef& panel, bool fadeFirst) {
    Object* p = panel.get();
    if (!p) return;
    if (!fadeFirst) p->setActive(false);
    if (Animator* a = p->get<Animator>()) a->setBool("fadein", true);
    if (fadeFirst) p->setActive(false);
}

void GameController::openOffer(const ObjectRef& panel) {
    setActive(panel, true);
}

void GameController::HideCheckPointsMode() {
    hideOffer(checkpointPanel, true);
}
void GameController::HideDriftMode() {
    hideOffer(driftPanel, true);
}
void GameController::HideTimeTrialMode() {
    hideOffer(TimeTrialPanel, true);
}
void GameController::HideParkourMode() {
    hideOffer(ParkourPanel, true);
}
// The stunt offer is the one that is switched off before its animator is told.
void GameController::HideStuntMode() {
    hideOffer(stuntPanel, false);
}

// --- tables ----------------------------------------------------------------------------------------------

int GameController::tableInt(const std::vector<int>& table, int index, const char* what) const {
    // A bad index is logged with the table's name and gives 0, so the caller carries on with a
    // zero reward or count. The test is made on the signed index, since −1 cast to size_t would
    // become a huge position.
    if (index < 0 || index >= static_cast<int>(table.size())) {
        game().log().f("GameController: %s has no entry %d", what, index);
        return 0;
    }
    return table[static_cast<size_t>(index)];
}

// Same rule as tableInt, for the tables of real numbers.
float GameController::tableFloat(const std::vector<float>& table, int index, const char* what) const {
    if (index < 0 || index >= static_cast<int>(table.size())) {
        game().log().f("GameController: %s has no entry %d", what, index);
        return 0;
    }
    return table[static_cast<size_t>(index)];
}

// The routine is started on the controller and not on the pickup, because switching an object off
// ends its own routines and the pickup would never come back.
void GameController::returnPickupLater(Object& pickup, float wait) {
    start(PickupReturn(pickup.ref(), wait));
}

// Holds a reference that can run empty instead of a plain pointer: the pickup may be destroyed
// during the wait, and then nothing is switched on.
Routine GameController::PickupReturn(ObjectRef pickup, float wait) {
    co_await seconds(wait);
    if (Object* p = pickup.get()) p->setActive(true);
}

// The course of the run itself, which is kept apart from `rand`, `randparkour` and `randstunt`,
// the courses chosen for each group.
int GameController::courseIndex() const {
    return runCourse_;
}

// Picks the course of one group by its overall number and leaves the other two groups alone. In
// the city file's numbering, 3 sets `rand`, 6 sets `randparkour` and 9 sets `randstunt`. It starts
// no run, and a number out of range is logged and changes nothing.
void GameController::SetCourseForTools(int course) {
    if (course < 0 || course >= kCourses) {
        game().log().f("GameController: course %d is not 0 … %d", course, kCourses - 1);
        return;
    }
    if (course < kRoadCourses)
        rand = course;
    else if (course < kFirstStunt)
        randparkour = course;
    else
        randstunt = course;
}

}  // namespace gb
