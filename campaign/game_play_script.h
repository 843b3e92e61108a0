// campaign/game_play_script.h — the level scene's run controller: the count-in, pause and resume, the
// complete, game-over, robot-fail and vehicle-fail sequences, the revive window, the robot's swap for the
// car, the level's reward with its double-cash video, respawn and reset, the driving-aid and car buttons,
// and leaving the scene behind the progress bar.
//
// The life of a run: count-in "3", "2", "1" (1 s each) → the controls → robot → "robot" volume → car →
// "complete" (complete panel 2 s later, reward counted up 1 s, then paid) or a crash ("finish" / "bomb":
// fail panel 2 s later with a 5 s revive window). Every wait counts game time (time scale 0 stops it).
//
// Split by duty: game_play_core.cpp (start, count-in, pause, leaving), game_play_sequences.cpp (complete and
// fail sequences, revive window, conversion), game_play_rewards.cpp (count-up, payout, double cash),
// game_play_vehicle.cpp (revive, respawn, reset, aids, lights, nitro).
//
// Quirks, said openly:
//  - "C_Level" is read clamped to 1 … 20 (0 or absent plays level 1), once at start; the caption, the unlock
//    rule and every payout use that level, so leaving or a later write of "C_Level" never pays another
//    level's amount.
//  - A reward that is due when the scene is left or the game quits (the level was completed but the
//    count-up has not paid yet) is paid then, without the count-up.
//  - "GameScore" and "Best" saturate at the largest 32-bit value instead of overflowing.
//  - The run's time (kept as the level's record when it is the best) runs from the end of the count-in to
//    the first "complete" volume, a revive's wait included; it is offered to the records table in the frame
//    that pays the reward, so the save keeps both or neither (a run left before completing sets nothing).
//  - A new revive countdown stops the one still running; a revive does not stop it (it runs on and then
//    disables the revive button).
//  - Each start registers the reward dispatch's rows 2 (`doublecashstatus` → GiveDoubleCash) and 3
//    (`resetcar` → Respawncar) for this controller; a reward earned once the scene is gone is dropped by the
//    dispatch. Starting a video raises its flag and clears every other screen's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frontend/scene_loader.h"
#include "platform/engine/game.h"
#include "platform/scene/audio_source.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"

namespace gb {

// How the run stands, for tools (the headless --level run, the content test).
struct RunResult {
    enum class Outcome { Playing, Complete, Failed } outcome = Outcome::Playing;
    std::string reason;  // why it failed ("the car hit a bomb", ...)
    double seconds = 0;  // game time from the scene's start to the end of the run
};

class GamePlayScript final : public Component {
    GB_COMPONENT(GamePlayScript)
    static void describe(ClassInfo& c);

    // --- scene references (set by the builder; the code never creates these objects) ---------------------
    ObjectRef Controls;                 // on-screen driving controls; shown when the count-in ends
    Handle<Text> Starttext;             // the count-in digit, "3" → "1"
    Handle<Text> levelText;             // "Level " and the number
    ObjectRef PauseDialouge;            // the pause panel
    ObjectRef CompleteDialog;           // the level-complete panel (opens 2 s after the "complete" volume)
    ObjectRef FailDialog;               // the game-over panel
    ObjectRef CompleteImg;              // banner for the first 2 s of the complete sequence
    ObjectRef FailedImg;                // banner at the start of every fail sequence
    Handle<Text> RewardCash;            // the level reward as it counts up
    std::vector<int> Levelscash;        // cash reward per level, indexed by the level number (entry 0 unused)
    Handle<Image> abs;                  // anti-lock button image: green on, red off
    Handle<Image> esp;                  // stability button image: green on, red off
    ObjectRef carStartpos;              // respawn point before any checkpoint
    ObjectRef GameFailStuntPanel;       // vehicle-fail panel with the revive button and its countdown
    ObjectRef RobotFailPanel;           // robot-fail panel
    ObjectRef doubleCashbtn;            // double-cash button of the complete panel; hidden once paid
    Handle<Button> ReviveButton;        // accepts taps only in the 5 s revive window
    Handle<Text> counterText;           // the revive countdown, "5" → "0"
    Handle<Text> TotalCashText;         // total cash on the complete panel
    Handle<AudioSource> GameSound;      // the level's background sound
    Handle<AudioSource> completeSound;  // played at completion and at game over
    ObjectRef carCam;                   // the car's camera, activated at the conversion
    ObjectRef robotCam;                 // the robot's camera, deactivated at the conversion
    ObjectRef robotControls;            // the robot's on-screen controls
    ObjectRef CarControls;              // the car's on-screen controls
    SceneLoader loader;                 // the progress-bar loader: startingGame, sceneLoadingOperation,
                                        // loadingBar (set in the scene)
    ObjectRef Loading;                  // the loading panel, shown whenever a scene load is asked for

    // --- lifecycle
    // ------------------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- run and panels (game_play_core.cpp)
    // ----------------------------------------------------------------
    void ShowAds();             // one interstitial: mediation if it has one loaded, else the ad network
    void pausebuttonclicked();  // log "Show zandor Ad", pause panel on, an interstitial, time scale 0
    void Resume();              // time scale 1 (the resume button's binding closes the panel)
    void SettingssssClicked();  // time scale 0
    void StartGame();           // loading panel on; the first call starts the load of `levelName`
    void NextClicked();         // "C_Level" + 1, back to the garage (at once after level 20)
    void RestartGame();         // the same level again, through the loader
    void HomeClicked();         // back to the garage, through the loader

    // --- sequences (game_play_sequences.cpp)
    // ----------------------------------------------------------------
    void ShowGameComplete();    // the "complete" volume: unlock, sounds, panel 2 s later
    void ShowAdGameComplete();  // delayed call: schedules GameCompleteFun 1 s later
    void GameCompleteFun();     // delayed call: complete panel on, reward count-up
    void ShowGameOver();        // game-over sequence: panel 2 s later
    void ShowAdGameOver();      // delayed call: schedules GameOverFun 1 s later
    void GameOverFun();         // delayed call: game-over panel on
    void RobotGameFail();       // the robot touched "finish": robot-fail panel 1 s later
    void Khatam();              // delayed call: robot frozen, robot-fail panel, interstitial 1 s later
    void FailetoStunt();        // the car touched "finish" or a "bomb": vehicle-fail panel 2 s later
    void showFaildDial();       // delayed call: vehicles frozen, fail panel, revive window opens
    void ConvertToCar();        // the robot's fold ended: swap robot for car, cameras, lights, controls
    void ChangeControls();      // robot controls off, car controls on

    // --- reward (game_play_rewards.cpp)
    // ---------------------------------------------------------------------
    void UpdateTotalCash();               // count-up of the level's reward, 0 → reward over 1 s
    void chengeText1(float val);          // count-up update: RewardCash
    void updateTotalValues();             // count-up end: pays the reward, counts the total up
    void UpdateTotalCashText(float val);  // total count-up update: TotalCashText
    void DoubleCash();                    // a rewarded video for double cash (ad network first)
    void GiveDoubleCash();                // the video's reward: twice the level's reward, once per video

    // --- vehicle (game_play_vehicle.cpp)
    // --------------------------------------------------------------------
    void ResetCarLastPoint();        // revive button: a rewarded video (mediation only) whose reward respawns
    void Respawncar();               // the revive's reward: the car back at the last checkpoint, at rest
    void ResetCar();                 // the reset button: upright where it stands, at rest, along the road
    void ABS();                      // switches anti-lock braking and recolours its image
    void ESP();                      // switches stability control and recolours its image
    void RepairCar();                // asks the vehicle package to repair the car
    void LightsStatus(bool status);  // the car's lights on or off (nothing before the conversion)
    void NoseClicked(bool chek);     // the nitro button: held on, released off

    // Read-outs for tests and tools.
    int runLevel() const { return runLevel_; }
    const RunResult& result() const { return result_; }
    // The contact router says why the car is about to fail (the next FailetoStunt records it).
    void noteFailReason(std::string reason) { failReason_ = std::move(reason); }
    const std::string& targetScene() const { return levelName; }
    bool loadStarted() const { return loader.startingGame; }
    const SceneLoad* loadHandle() const { return loader.sceneLoadingOperation.get(); }
    bool payoutDue() const { return payoutDue_; }
    // The completed run's time in milliseconds (−1 until completed), and whether it set the level's record
    // (known once the reward is paid).
    int runMillis() const { return runMillis_; }
    bool newRecord() const { return newRecord_; }

private:
    Routine StartText();  // the count-in
    Routine CountDown();  // the revive window, 5 s
    Routine LoadLevelGame(float waitTime) { return loader.LoadLevelGame(*this, waitTime); }
    Routine LoadLevelAsync() { return loader.LoadLevelAsync(*this); }
    void payReward(bool countUp);                     // pays the level's reward (and counts the total up)
    void countTotalUp(int from, int to);              // the total cash label counts from one sum to another
    int rewardOf(int level, const char* what) const;  // Levelscash[level], or −1 (logged) without entry

    std::string levelName;  // target of the next scene load: "VehicleSelection" or "Levels"
    ObjectRef backLight;    // the car's "Lights" object, found at the conversion; empty until then
    RoutineId countDown_;
    int runLevel_ = 1;        // the level this run plays ("C_Level", clamped, at start)
    bool payoutDue_ = false;  // the level was completed and its reward is not paid yet
    int totalTarget_ = 0;     // the total the last count-up of TotalCashText ends at
    RunResult result_;
    std::string failReason_;
    double startedAt_ = 0;
    double countInEndedAt_ = -1;  // game time the controls appeared; −1 during the count-in
    int runMillis_ = -1;          // the completed run's time, −1 until the "complete" volume
    int vehicle_ = 1;             // the vehicle driven ("SelectedCar" as the scene read it)
    bool newRecord_ = false;
    bool completed_ = false;  // the "complete" volume was reached once
    void finish(RunResult::Outcome outcome, std::string reason);
};

// The shared (static) fields of GamePlayScript; they outlive the scene, and every start resets the flags.
struct GamePlayShared {
    ObjectRef lastCheckpointPosition;  // the respawn point: carStartpos, then each checkpoint passed
    bool resetcar = false;             // a revive video is running (served by the reward dispatch)
    bool doublecashstatus = false;     // a double-cash video is running (served by the reward dispatch)
    Handle<GamePlayScript> inst;       // the running level's controller
};

}  // namespace gb
