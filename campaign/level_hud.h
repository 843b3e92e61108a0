// campaign/level_hud.h — the driving HUD's read-outs, refreshed each frame: the level number, the run's
// time, checkpoints passed of the level's total, speed and gear, the nitro gauge, how far along the level
// the driven vehicle is, and the cash balance; and the run's time on the complete panel.
//
// The run's clock starts when the count-in ends (the controls come on), stands still while time does
// (pause) and while the controls are off (a crash until the revive), and stops for good at the "complete"
// volume. Checkpoints count the level's "checkpoint" volumes; a passed one is switched off by the car's
// contact router. The progress is the driven vehicle's place along the level's way (robot run, then the
// car's line), 0 … 1.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/game.h"
#include "platform/ui/graphics.h"

namespace gb {

class LevelHud final : public Component {
    GB_COMPONENT(LevelHud)
    static void describe(ClassInfo& c);

    Handle<Text> levelLabel;        // "LEVEL 7"
    Handle<Text> timeLabel;         // the run's time, "00:32:4"
    Handle<Text> checkpointsLabel;  // "CHECKPOINTS 2 / 5"
    Handle<Image> progressBar;      // filled to the vehicle's share of the way
    Handle<Text> speedLabel;        // km/h, whole numbers
    Handle<Text> gearLabel;         // "R", "1" … (the robot: "-")
    Handle<Image> speedBar;         // filled to speed / topSpeed
    Handle<Image> nitroBar;         // the boost: fills while the nitro is on, drains after
    Handle<Text> cashLabel;         // "GameScore"
    Handle<Text> completeTime;      // the run's time on the complete panel
    float topSpeed = 220;           // km/h of a full speed bar
    float nitroRise = 1.5f;         // s for the gauge to fill with the nitro on
    float nitroFall = 2.0f;         // s for it to drain once off

    void Update() override;

    double runSeconds() const { return runSeconds_; }
    int checkpointsPassed() const;
    int checkpointsTotal() const { return static_cast<int>(checkpoints_.size()); }
    float progress() const { return progress_; }
    // "{minutes:00}:{seconds:00}:{tenths}" — below zero reads 00:00:0.
    static std::string formatTime(double seconds);

private:
    void findLevel();
    float progressAt(Vec3 p) const;

    bool found_ = false;
    bool counting_ = false;  // the count-in has ended
    bool done_ = false;      // the run completed: the clock stopped
    double runSeconds_ = 0;
    float nitro_ = 0;
    float progress_ = 0;
    std::vector<ObjectRef> checkpoints_;
    std::vector<Vec3> way_;     // world points of the robot's run and the car's line
    std::vector<float> along_;  // distance from the start to each point, m
};

}  // namespace gb
