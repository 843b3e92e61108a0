// freeroam/game_controller.h — the free-roam city's controller: the five challenges (checkpoint run, drift,
// time trial, parkour, stunt), their offers, course set-up, completions, failures, revives, the reward tally
// and its bonuses, the manual reset and the advert hook.
//
// The life of a run: the car drives into a zone ("CheckPoints", "driftCheckpoint", "timemode", "parkour",
// "stuntmode") → its offer panel → a start button lays out the course (child of "CheckPointsLevels") and
// puts the car at its start → each "checkpoint" volume reveals the next → at the last required one the car's
// DriftScript calls the mode's completion: bonuses at once, the tally 1 s later (complete panel, the reward
// counted up 0 → R over 1 s, then paid with "Best" grown by the new balance), an interstitial 1 s after the
// completion. Every wait counts game time.
//
// Split by duty: controller_core.cpp (start-up, per-frame read-outs, FormatTime, draws, reset, revive,
// leaving a run, adverts), course_setup.cpp (course set-up, checkpoint run, skip), drift.cpp, time_trial.cpp,
// parkour_stunt.cpp, reward_tally.cpp (bonuses, tallies, payouts, double cash).
//
// Quirks, said openly (where the first rules would lose or mis-pay a reward):
//  - Each start clears the other modes' flags (isDrifting, isTimemode, isparkour, isStunt): a run is laid
//    out, judged and paid as the mode the player started. A start hides the previous run's course.
//  - A run's count and reward come from the tables for the course laid out, at its start; the change
//    operations refresh an offer panel that is open. The reward is fixed when the run completes, and a
//    tally still due when the city unloads (or the game quits) is paid then, without the count-up.
//  - A completed drift run sets the multiplier back to 1 (not 0), and a drift start restores the drift
//    labels' colour, so the next drift run can be won.
//  - Double cash pays twice the completed run's reward (the drift reward for a drift run), once per run,
//    and leaves `checkPointCash` as it was.
//  - The revive point is the run's own start (`StuntPosition` for stunts) until one of its checkpoints is
//    passed. A new revive countdown stops the running one; leaving a run stops it too.
//  - The skip works only during a run: it moves the car to the checkpoint the run is heading for (which
//    then counts), three times a run, then the button hides; it hides when the run ends.
//    `Increase5Seconds` (+10 s) costs nothing outside a running time trial.
//  - `LeaveCurrentLevel` ends a run still on without paying; during a stunt run it ends it as
//    `StuntModeComplete` does. `StuntModeComplete` restores the drive type the car had before the stunt.
//  - `FormatTime` shows 00:00:00 below zero. Every payout saturates at the int range.
//  - Leaving the city restores the Simulator behaviour and the automatic gearbox.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/game.h"
#include "platform/scene/audio_source.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"

namespace gb {

class AdNetworkScript;

// Which challenge a run is (the tools and the tests read it; the rules use the flags).
enum class ChallengeMode : int { None = 0, Checkpoint, Drift, Time, Parkour, Stunt };

// How the current run stands, for tools (the headless --course run, the content test).
struct CourseRunResult {
    enum class Outcome { Idle, Running, Complete, Failed } outcome = Outcome::Idle;
    ChallengeMode mode = ChallengeMode::None;
    int course = -1;
    std::string reason;    // why it failed ("time ran out", "the car hit a bomb", ...)
    double startedAt = 0;  // game time of the start
    double seconds = 0;    // game time from the start to the end
};

class GameController final : public Component {
    GB_COMPONENT(GameController)
    static void describe(ClassInfo& c);

    static constexpr int kCourses = 13;      // children of "CheckPointsLevels"
    static constexpr int kRoadCourses = 5;   // 0 … 4: checkpoint run, drift and time trial
    static constexpr int kFirstParkour = 5;  // 5 … 7
    static constexpr int kFirstStunt = 8;    // 8 … 12: stunt groups (course = first child)
    static constexpr int kSkipsPerRun = 3;

    // --- scene references and per-course tables (set by the builder) --------------------------------------
    ObjectRef GameCompletePanel;            // complete panel, shown by every tally
    Handle<Text> RewardCashText;            // the reward counted up on the complete panel
    Handle<Text> TotalCashText;             // the wallet on the complete panel
    ObjectRef TimeTrialPanel;               // offer panel of the time trial
    ObjectRef Timemode_UI;                  // time read-out during a time trial
    Handle<Text> _timetocompleteText;       // time limit on the time-trial offer
    Handle<Text> TimeText;                  // remaining time during a time trial
    std::vector<float> TimeArray;           // time limit per road course (s), entries 0 … 4
    ObjectRef FailPanelTimeMode;            // fail panel of the time trial
    ObjectRef checkpointPanel;              // offer panel of the checkpoint run
    ObjectRef CheckpoinMode_UI;             // checkpoint count read-out during every run
    Handle<Text> _checkpointCashText;       // reward on the checkpoint and time-trial offers
    Handle<Text> _TotalCheckpoints;         // checkpoint count of the offered or started run
    std::vector<int> CheckpointArray;       // checkpoints that complete a run, per course 0 … 12
    std::vector<int> CashArray;             // cash reward per course 0 … 12 (all modes but drift)
    ObjectRef driftPanel;                   // offer panel of the drift challenge
    ObjectRef driftmode_UI;                 // drift read-out during a drift run
    std::vector<float> TotalDriftDistance;  // drift score to reach per road course
    std::vector<int> DriftCashArray;        // drift reward per road course
    Handle<Text> driftDistanceText;         // live drift value
    Handle<Text> TotalDriftText;            // drift target during the run
    Handle<Text> driftAddText;              // accumulated score during the run ("137/")
    Handle<Text> totalDriftTextpanel;       // drift target on the offer
    Handle<Text> DriftRewardText;           // drift reward on the offer
    ObjectRef ParkourPanel;                 // offer panel of parkour
    Handle<Text> _parkourRewardCashText;    // reward on the parkour offer
    ObjectRef stuntPanel;                   // offer panel of the stunt challenge
    ObjectRef GameFailStuntPanel;           // stunt fail panel (revive button, countdown)
    Handle<Text> _StuntPointCashText;       // reward on the stunt offer
    Handle<Text> counterText;               // the revive countdown digit
    Handle<Button> ReviveButton;            // usable for 6 s after a stunt failure
    ObjectRef FailPanel;                    // fail panel of the drift challenge
    ObjectRef envCash;                      // the city's cash pickups (hidden during parkour)
    ObjectRef Stunts;                       // the stunt area, shown when a stunt run starts
    ObjectRef StuntPosition;                // start of stunt runs and their first revive point
    ObjectRef carPosition;                  // free-roam respawn point (water, end of a stunt run)
    Handle<Text> totalCashText;             // wallet on the driving screen
    Handle<Text> totalDiamondsText;         // diamonds on the driving screen
    ObjectRef skipBtn;                      // the skip button (shown when a parkour run starts)
    Handle<AudioSource> GameSound;          // city music
    Handle<AudioSource> DriftSound;         // drift-run music
    Handle<AudioSource> completeSound;      // completions, failures, pickups, diamond changes
    ObjectRef bonusCash;                    // first-completion banner (4 s)
    ObjectRef bonusDiamonds;                // diamond-bonus banner (4 s)
    Handle<Text> bonusdiamondsText;         // amount on the diamond banner
    ObjectRef DoubleCashButton;             // the complete panel's double cash: gone after use until a tally
    Handle<Text> timeTrialCashText;         // reward on the time-trial offer (as `_checkpointCashText`)

    // --- lifecycle -----------------------------------------------------------------------------------------
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- core (controller_core.cpp) ------------------------------------------------------------------------
    int GetRandom(int min, int max);  // a draw in [min, max) that differs from the last one
    static std::string FormatTime(float time);
    void ResetCar();             // upright, lifted 1 m, heading `rot`; once a second at most
    void RespawnCar();           // the revive: fail panel closed, car at the revive point
    void ResetCarLastPoint();    // a rewarded video whose reward is RespawnCar
    void PlayAgainLevelsMode();  // revive button usable, count 0, all-wheel drive
    void LeaveCurrentLevel();    // zones offered again; a run still on ends without paying
    void ShowAds();              // an interstitial: the ad network first, else mediation
    void UpdateDiamond();        // sound, diamonds label
    void HideCheckPointsMode();
    void HideDriftMode();
    void HideTimeTrialMode();
    void HideParkourMode();
    void HideStuntMode();

    // --- course set-up and checkpoint run (course_setup.cpp) -----------------------------------------------
    void CheckPointMode();  // lays out the course of the run and puts the car at its start
    void ShowCheckPointsMode();
    void changeTarget();  // another road course (an open offer shows it)
    void StartCheckPointMode();
    void _ChechpointGameComplete();  // checkpoint and stunt runs
    void SkipCheckpoint();           // 1 diamond: the car to the checkpoint the run heads for

    // --- drift (drift.cpp) ---------------------------------------------------------------------------------
    void ShowDriftMode();
    void StartDriftingMode();
    void PlayAgainDriftMode();
    void drift2x();  // 1 diamond: multiplier + 2
    void _DriftGameComplete();
    void FaildtoCompleteDrift();

    // --- time trial (time_trial.cpp) -----------------------------------------------------------------------
    void ShowTimeTrialMode();
    void StartTimeTrialMode();
    void PlayTimeModeAgain();
    void Increase5Seconds();  // 1 diamond: +10 s of a running time trial
    void _TimeTrialGameComplete();
    void FaildtoCompleteTime();

    // --- parkour and stunt (parkour_stunt.cpp) -------------------------------------------------------------
    void ShowParkourMode();
    void ChangeParkourTarget();
    void StartParkourMode();
    void _ParkourModeGameComplete();
    void ShowStuntMode();
    void ChangeStuntTarget();
    void StartStuntMode();
    void FailetoStunt();
    void StuntModeComplete();  // back to free roam after a stunt run

    // --- reward tally and bonuses (reward_tally.cpp) -------------------------------------------------------
    void GameComplete();  // delayed calls: the tallies
    void GameCompleteTime();
    void GameCompleteDrift();
    void GameCompleteParkour();
    void chengeText(float val);  // tween updates: RewardCashText
    void chengeText1(float val);
    void chengeTextdrift(float val);
    void UpdateTotalCashText(float val);  // tween updates: TotalCashText
    void UpdateTotalCashText1(float val);
    void UpdateTotalCashTextDrift(float val);
    void updatekro(float val);  // tween update: totalCashText
    void UpdateTotalCash();     // tween completions: the payouts
    void UpdateTotalCash1();
    void UpdateTotalCashDrift();
    void UpdateTotalGameCash(int newcash);  // quick payout (no tally): pickups, double cash
    void DoubleCash();                      // twice the completed run's reward, once per run

    // --- tools ---------------------------------------------------------------------------------------------
    // The course the next start lays out (0 … 12): the road index, parkour or stunt index is set by range.
    // Bound to no control; out of range is one log line and changes nothing.
    void SetCourseForTools(int course);
    // A tally that is due is paid now, without the count-up (home from the pause panel).
    void payDueTally();
    const CourseRunResult& runResult() const { return result_; }
    ChallengeMode runMode() const { return mode_; }
    bool runOn() const { return runOn_; }
    int courseIndex() const;  // course of the current (or last) run, or −1
    int skipsUsed() const { return skipNo; }
    bool tallyDue() const { return tallyDue_; }
    bool doubleCashAvailable() const { return doubleAvailable_; }
    // The car passed a checkpoint of the run (the router's step 1): it becomes the revive point.
    void checkpointPassed(Object& checkpoint);
    // The router's "cash" pickup: hidden now, back after 30 s of game time (kept by the controller, so a
    // reset of the car does not cut the wait).
    void returnPickupLater(Object& pickup, float seconds);
    // The router notes why the next FailetoStunt happens.
    void noteFailReason(std::string reason) { failReason_ = std::move(reason); }

private:
    // Fields of the controller's own (declaration order of the game's data model).
    int rand = 0, randparkour = 5, randstunt = 8;
    float currentTime = 0;
    ObjectRef AllCheckPoints, CheckPointsLevels;
    bool isTaskComplete = false;
    int totalChilds = 0;
    int rot = 90;
    int skipNo = 0;
    Handle<AdNetworkScript> NetworkAds;
    int stuntcomplete = 0, timecomplete = 0, driftcomplete = 0, parkourcomplete = 0;
    int oneplus = 0;
    bool ResetCarTimeCheck = false;
    int lastNumber = 0;

    // Run state kept for the mended rules.
    ChallengeMode mode_ = ChallengeMode::None;
    bool runOn_ = false;            // started, not completed, failed for good or left
    int runCourse_ = -1;            // course index laid out by the run
    int runReward_ = 0;             // reward of the run, from the tables at its start
    int tallyReward_ = 0;           // the completed run's reward, fixed at completion
    bool tallyDue_ = false;         // completed, not paid yet
    bool doubleAvailable_ = false;  // the completed run's double cash not taken yet
    bool revivable_ = false;        // failed by a "finish" or "bomb": RespawnCar lets it go on
    int doubleReward_ = 0;
    int driveTypeBeforeStunt_ = -1;
    int quickTarget_ = 0, totalTarget_ = 0;  // the exact ends of the running count-ups
    Color driftLabelColour_ = Color::white(), driftTargetColour_ = Color::white();
    RoutineId countDown_;
    CourseRunResult result_;
    std::string failReason_;

    Routine ResetCarTime();
    Routine CountDown();
    Routine BonusCashRoutine();
    Routine BonusDiamondsRoutine();
    Routine PickupReturn(ObjectRef pickup, float seconds);

    // Shared shapes of the modes.
    void beginRun(ChallengeMode mode, int course, int reward);  // flags, course cleanup, revive point
    // The run stops counting: complete, failed or left. `hideSkip`: the skip button goes too.
    void endRun(CourseRunResult::Outcome outcome, std::string reason, bool hideSkip = true);
    void hideCourse();  // the laid-out course (and a stunt group) hidden
    void endStunt();    // group hidden, car at carPosition, drive type back, isStunt clear
    void stopCountDown();
    void cityMusicBack();
    void openOffer(const ObjectRef& panel);
    void hideOffer(const ObjectRef& panel, bool fadeFirst);
    void completeRun(int reward);  // fixes the reward; double cash becomes available
    void firstBonus(std::string_view key);
    void countBonus(std::string_view key, int& counter, int threshold, const char* logLine);
    void tally(const char* update, const char* complete, bool hideReadouts);
    void payTally(const char* totalUpdate, bool countUp);
    void showWallet();  // driving-screen cash and diamonds
    void moveCar(Object& to);
    int tableInt(const std::vector<int>& table, int index, const char* what) const;
    float tableFloat(const std::vector<float>& table, int index, const char* what) const;
    int checkpointsOf(int course) const;
};

// The shared (static) fields of GameController.
struct GameControllerShared {
    bool isDrifting = false;           // a drift run is the run on
    bool isTimemode = false;           // a time trial is the run on
    bool isTimeTaskComplete = false;   // the time trial is over: the countdown stands still
    int checkPointCash = 0;            // reward of the offered or running run (not drift)
    int Total_checkPoints = 0;         // checkpoints that complete the run
    int currentPoint = 0;              // checkpoints passed
    float driftAdd = 0;                // accumulated drift score (the drift meter adds to it)
    float TotalDriftToComplete = 0;    // drift score that completes the drift run
    bool isparkour = false;            // a parkour run is the run on
    bool isStunt = false;              // a stunt run is on
    ObjectRef SelectedPoint;           // the course of the run
    int TotalChilds = 0;               // checkpoints of SelectedPoint
    ObjectRef lastCheckpointPosition;  // the revive point
    ObjectRef skipPointPos;            // where the last skip put the car
    float driftingVal = 1;             // drift multiplier
    Handle<GameController> instence;   // the loaded city's controller
    bool resetcarstatus = false;       // the revive video is running (reward dispatch row 6)
};

}  // namespace gb
