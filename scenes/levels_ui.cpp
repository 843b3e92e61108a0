/*
 * Builds the whole 2D interface of a level in code and hands the play script the pieces it later
 * shows, hides or rewrites. Control flows back through named callbacks: a tap on a button calls a
 * method of the script, while pressing and releasing the nitro button calls one with true or
 * false. Panels, banners, the driving controls and the loading cover are built hidden, so the
 * caption and the count-in are what a fresh canvas shows. The script and the canvas must both
 * exist before any wiring is done, and child objects are found by the names given here.
 */
#include "scenes/levels_ui.h"

#include "campaign/game_complete_script.h"
#include "campaign/game_play_script.h"
#include "frontend/panel_switch.h"
#include "platform/ui/builder.h"

namespace gb::levels {

namespace {
// The second argument is the opacity, so the box lets a little of the scene through.
const Color kPanel = Color::hex(0x10151f, 0.86f);
const Color kGo = Color::hex(0x2fbf4a);
const Color kStop = Color::hex(0xd8322b);
const Color kBlue = Color::hex(0x2d6cdf);
const Color kGrey = Color::hex(0x3a4150, 0.85f);

// An anchor coordinate of 1 is the top or right edge, so offsets from it are negative to stay
// inside the parent, and offsets from 0 are positive.
RectLayout at(Vec2 anchor, Vec2 pos, Vec2 size) {
    return RectLayout::at(anchor, pos, size);
}

// The handler is named by a string, so the compiler does not notice when a method of the target is
// renamed; change the string here too. The returned reference lets a caller add further handlers,
// as RESUME does.
Button& action(Object& parent, const char* name, RectLayout r, const char* label, Component& target,
               const char* op, Color c = kBlue) {
    Button& b = ui::button(parent, name, r, label, "", c);
    b.onClick.push_back(bind(target, op));
    return b;
}

// Nests a box in a full-screen dimmer and returns the dimmer, so one setActive call shows or hides
// both. Callers fetch the inner object with find("Box") to add their buttons, which makes that
// child name part of the contract. The title is 100 narrower than the box, 1400 for the default
// width of 1500.
Object& panel(Object& parent, const char* name, const char* title, Vec2 size = {1500, 900}) {
    Panel& p = ui::panel(parent, name, RectLayout::stretch(), Color::hex(0x000000, 0.45f));
    Panel& box = ui::panel(p.object(), "Box", RectLayout::centered({0, 0}, size), kPanel);
    box.cornerRadius = 36;
    ui::text(box.object(), "Title", at({0.5f, 1}, {0, -110}, {size.x - 100, 130}), title, 96);
    p.object().setActive(false);
    return p.object();
}
}  // namespace

// Widgets belong to the object tree under the canvas, and `gp` merely refers to them. A new widget
// that the script has to drive needs its field assigned here as well.
Object& buildLevelsUi(Game& g, GamePlayScript& gp) {
    Object& canvas = ui::canvas(g, "Canvas");

    gp.levelText = &ui::text(canvas, "levelText", at({0.5f, 1}, {0, -120}, {1200, 140}), "Level", 110);
    gp.Starttext = &ui::text(canvas, "Starttext", RectLayout::centered({0, 80}, {600, 400}), "3", 320);

    // Driving controls: shown when the count-in ends.
    Object& controls = g.createObject("Controls", &canvas);
    // Parent of the pause button and of both control sets, so switching this one object hides all
    // driving input.
    gp.Controls = &controls;
    action(controls, "PauseButton", at({1, 1}, {-110, -110}, {150, 150}), "II", gp, "pausebuttonclicked",
           kGrey);

    // Unlike the car's set, this one is not switched off by itself, so the robot's buttons are the
    // ones that appear when Controls is activated.
    Object& robot = g.createObject("robotControls", &controls);
    gp.robotControls = &robot;
    // These four buttons get no callback and no field in `gp`, so their object names are the only
    // handle this builder gives on them. The same holds for the steering, pedal and handbrake
    // buttons of the car.
    ui::button(robot, "RobotLeftButton", at({0, 0}, {200, 200}, {230, 230}), "<", "", kGrey);
    ui::button(robot, "RobotRightButton", at({0, 0}, {480, 200}, {230, 230}), ">", "", kGrey);
    ui::button(robot, "RobotRunButton", at({1, 0}, {-480, 200}, {230, 230}), "RUN", "", kGo);
    ui::button(robot, "RobotJumpButton", at({1, 0}, {-200, 260}, {230, 230}), "JUMP", "", kBlue);

    Object& car = g.createObject("CarControls", &controls);
    gp.CarControls = &car;
    ui::button(car, "LeftButton", at({0, 0}, {200, 200}, {230, 230}), "<", "", kGrey);
    ui::button(car, "RightButton", at({0, 0}, {480, 200}, {230, 230}), ">", "", kGrey);
    ui::button(car, "AccelButton", at({1, 0}, {-200, 250}, {230, 330}), "GAS", "", kGo);
    ui::button(car, "BrakeButton", at({1, 0}, {-480, 200}, {230, 230}), "BRAKE", "", kStop);
    ui::button(car, "HandbrakeButton", at({1, 0}, {-760, 170}, {200, 170}), "HB", "", kGrey);
    Button& nitro = ui::button(car, "NitroButton", at({1, 0}, {-200, 600}, {230, 230}), "NOS", "", kBlue);
    // Nitro needs both edges of the touch: pressing passes true and releasing passes false. A
    // plain onClick could not tell how long the button is held.
    nitro.onPress.push_back(bind(gp, "NoseClicked", true));
    nitro.onRelease.push_back(bind(gp, "NoseClicked", false));
    action(car, "ResetButton", at({0, 1}, {130, -180}, {200, 130}), "RESET", gp, "ResetCar", kGrey);
    action(car, "RepairButton", at({0, 1}, {130, -330}, {200, 130}), "FIX", gp, "RepairCar", kGrey);
    Toggle& lights = ui::toggle(car, "LightsToggle", at({0, 1}, {180, -480}, {300, 120}), "Lights", false);
    // bindValue forwards the toggle's new state as the argument, where bind passes a fixed one.
    lights.onValueChanged.push_back(bindValue(gp, "LightsStatus"));
    // The button's own label stays empty because the green indicator stretches over its whole
    // area; a separate black text follows it. The script gets the indicator image, not the button.
    // ESP below is built the same way.
    Button& absB = action(car, "ABSButton", at({0, 1}, {130, -630}, {200, 130}), "", gp, "ABS", kGrey);
    gp.abs = &ui::image(absB.object(), "abs", RectLayout::stretch(), Color::green());
    ui::text(absB.object(), "Text", RectLayout::stretch(), "ABS", 56, Color::black());
    Button& espB = action(car, "ESPButton", at({0, 1}, {130, -780}, {200, 130}), "", gp, "ESP", kGrey);
    gp.esp = &ui::image(espB.object(), "esp", RectLayout::stretch(), Color::green());
    ui::text(espB.object(), "Text", RectLayout::stretch(), "ESP", 56, Color::black());
    // Two switches guard the car's buttons: this object and its parent Controls must both be
    // active before they show.
    car.setActive(false);
    controls.setActive(false);

    // Banners.
    Image& completeImg = ui::image(canvas, "CompleteImg", RectLayout::centered({0, 200}, {1500, 260}), kGo);
    ui::text(completeImg.object(), "Text", RectLayout::stretch(), "LEVEL COMPLETE", 130);
    // A banner lies across the middle of the screen, so it must not take the taps meant for what
    // is under it.
    completeImg.raycastTarget = false;
    completeImg.object().setActive(false);
    gp.CompleteImg = &completeImg.object();
    Image& failedImg = ui::image(canvas, "FailedImg", RectLayout::centered({0, 200}, {1500, 260}), kStop);
    ui::text(failedImg.object(), "Text", RectLayout::stretch(), "FAILED", 130);
    failedImg.raycastTarget = false;
    failedImg.object().setActive(false);
    gp.FailedImg = &failedImg.object();

    // Pause.
    Object& pause = panel(canvas, "PauseDialouge", "PAUSED");
    // The switch sits on the dimmer, so hiding through it removes the backdrop together with the
    // box.
    PanelSwitch& pauseSwitch = pause.add<PanelSwitch>();
    Object& pauseBox = *pause.find("Box");
    Button& resume =
        action(pauseBox, "ResumeButton", at({0.5f, 0.5f}, {0, 60}, {600, 160}), "RESUME", gp, "Resume", kGo);
    // Second handler on the same button: the script's Resume is first in the list, then the panel
    // is hidden.
    resume.onClick.push_back(bind(pauseSwitch, "SetActive", false));
    // The pair is centred at -330 and 330 with a width of 560, so the buttons span -610 to -50 and
    // 50 to 610, leaving a gap of 100.
    action(pauseBox, "PauseRestartButton", at({0.5f, 0.5f}, {-330, -180}, {560, 160}), "RESTART", gp,
           "RestartGame");
    action(pauseBox, "PauseHomeButton", at({0.5f, 0.5f}, {330, -180}, {560, 160}), "HOME", gp, "HomeClicked",
           kGrey);
    gp.PauseDialouge = &pause;

    // Level complete.
    Object& complete = panel(canvas, "CompleteDialog", "LEVEL COMPLETE");
    // The script sits on the outer object, the same one that `gp.CompleteDialog` refers to.
    complete.add<GameCompleteScript>();
    Object& completeBox = *complete.find("Box");
    ui::text(completeBox, "RewardLabel", at({0.5f, 0.5f}, {-300, 170}, {500, 100}), "REWARD", 64);
    gp.RewardCash = &ui::text(completeBox, "RewardCash", at({0.5f, 0.5f}, {300, 170}, {500, 110}), "0", 84);
    ui::text(completeBox, "TotalLabel", at({0.5f, 0.5f}, {-300, 40}, {500, 100}), "TOTAL", 64);
    gp.TotalCashText =
        &ui::text(completeBox, "TotalCashText", at({0.5f, 0.5f}, {300, 40}, {500, 110}), "0", 84);
    // This field takes the object, so the whole button can be shown or hidden; ReviveButton
    // further down takes the Button component instead.
    gp.doubleCashbtn = &action(completeBox, "doubleCashbtn", at({0.5f, 0.5f}, {0, -120}, {760, 150}),
                               "DOUBLE CASH (VIDEO)", gp, "DoubleCash", Color::hex(0xe0a526))
                            .object();
    // The bottom row is tight: HOME spans -610 to -230, RESTART -190 to 190 and NEXT 200 to 640.
    // Widening RESTART by more than 20 makes it overlap NEXT.
    action(completeBox, "NextButton", at({0.5f, 0}, {420, 130}, {440, 150}), "NEXT", gp, "NextClicked", kGo);
    action(completeBox, "RestartButton", at({0.5f, 0}, {-0, 130}, {380, 150}), "RESTART", gp, "RestartGame");
    action(completeBox, "HomeButton", at({0.5f, 0}, {-420, 130}, {380, 150}), "HOME", gp, "HomeClicked",
           kGrey);
    gp.CompleteDialog = &complete;

    // Game over.
    Object& fail = panel(canvas, "FailDialog", "GAME OVER");
    Object& failBox = *fail.find("Box");
    action(failBox, "FailRestartButton", at({0.5f, 0.5f}, {-330, -60}, {560, 160}), "RESTART", gp,
           "RestartGame");
    action(failBox, "FailHomeButton", at({0.5f, 0.5f}, {330, -60}, {560, 160}), "HOME", gp, "HomeClicked",
           kGrey);
    gp.FailDialog = &fail;

    // Vehicle fail: revive window.
    Object& stunt = panel(canvas, "GameFailStuntPanel", "CRASHED!");
    Object& stuntBox = *stunt.find("Box");
    gp.ReviveButton = &action(stuntBox, "ReviveButton", at({0.5f, 0.5f}, {0, 90}, {760, 170}),
                              "REVIVE (VIDEO)", gp, "ResetCarLastPoint", Color::hex(0xe0a526));
    gp.counterText = &ui::text(stuntBox, "counterText", at({0.5f, 0.5f}, {0, -70}, {300, 130}), "5", 110);
    action(stuntBox, "StuntRestartButton", at({0.5f, 0}, {-330, 130}, {560, 150}), "RESTART", gp,
           "RestartGame");
    action(stuntBox, "StuntHomeButton", at({0.5f, 0}, {330, 130}, {560, 150}), "HOME", gp, "HomeClicked",
           kGrey);
    gp.GameFailStuntPanel = &stunt;

    // Robot fail.
    Object& robotFail = panel(canvas, "RobotFailPanel", "THE ROBOT FELL");
    Object& robotBox = *robotFail.find("Box");
    action(robotBox, "RobotRestartButton", at({0.5f, 0.5f}, {-330, -60}, {560, 160}), "RESTART", gp,
           "RestartGame");
    action(robotBox, "RobotHomeButton", at({0.5f, 0.5f}, {330, -60}, {560, 160}), "HOME", gp, "HomeClicked",
           kGrey);
    gp.RobotFailPanel = &robotFail;

    // The checkpoint flash.
    Image& flash = ui::image(canvas, "flashImage", RectLayout::stretch(), Color(1, 1, 1, 0.55f));
    // The flash covers the full screen, so it would swallow steering and pedal touches if it were
    // a raycast target.
    flash.raycastTarget = false;
    flash.object().setActive(false);

    // Loading: covers the screen and takes every tap while the next scene loads.
    Panel& loading = ui::panel(canvas, "Loading", RectLayout::stretch(), Color::hex(0x0b0f17, 1));
    ui::text(loading.object(), "Text", RectLayout::centered({0, 120}, {1200, 160}), "LOADING", 110);
    Image& barBack = ui::image(loading.object(), "loadingBack", RectLayout::centered({0, -80}, {1400, 70}),
                               Color::hex(0x2a3140));
    // The bar stretches over its 1400 by 70 track, and the fill amount, not the width, shows the
    // progress. It starts empty.
    Image& bar = ui::image(barBack.object(), "loadingBar", RectLayout::stretch(), Color::hex(0x39c15b));
    bar.fillAmount = 0;
    gp.loader.loadingBar = &bar;
    loading.object().setActive(false);
    gp.Loading = &loading.object();

    // The flash is the one canvas piece handed back to the caller instead of being stored in `gp`.
    return flash.object();
}

}  // namespace gb::levels
