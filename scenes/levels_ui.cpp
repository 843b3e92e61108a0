#include "scenes/levels_ui.h"

#include "campaign/game_complete_script.h"
#include "campaign/game_play_script.h"
#include "frontend/panel_switch.h"
#include "scenes/screen_layout.h"
#include "scenes/style.h"

namespace gb::levels {

Object& buildLevelsUi(Game& g, GamePlayScript& gp) {
    const ScreenLayout L = ScreenLayout::load("Levels", g.log());
    // A button wired to one of the run controller's operations ("" for none).
    auto action = [&](Object& parent, const std::string& key, const char* label,
                      const char* op = "") -> Button& {
        Button& b = style::bigButton(parent, L, key, label);
        if (*op) b.onClick.push_back(bind(gp, op));
        return b;
    };
    // A full-screen panel whose contents go into its "Box".
    auto panel = [&](Object& canvas, const std::string& name, const char* title) -> Object& {
        return style::hudPanel(canvas, name, L.rect(name + "/Box"), title);
    };
    auto banner = [&](Object& canvas, const std::string& name, const char* label, Color fallback) -> Object& {
        Image& img = ui::image(canvas, name, L.rect(name), L.color(name, fallback));
        img.cornerRadius = style::kCardRadius;
        style::title(img.object(), "Text", RectLayout::stretch(), label, L.font(name, 130));
        img.raycastTarget = false;
        img.object().setActive(false);
        return img.object();
    };

    Object& canvas = ui::canvas(g, "Canvas");

    gp.levelText = &style::title(canvas, "levelText", L.rect("levelText"), "Level", L.font("levelText", 110));
    gp.Starttext = &style::title(canvas, "Starttext", L.rect("Starttext"), "3", L.font("Starttext", 320));

    // Driving controls: shown when the count-in ends.
    Object& controls = g.createObject("Controls", &canvas);
    gp.Controls = &controls;
    action(controls, "Controls/PauseButton", "II", "pausebuttonclicked");

    Object& robot = g.createObject("robotControls", &controls);
    gp.robotControls = &robot;
    const std::string r = "Controls/robotControls/";
    action(robot, r + "RobotLeftButton", "<");
    action(robot, r + "RobotRightButton", ">");
    action(robot, r + "RobotRunButton", "RUN");
    action(robot, r + "RobotJumpButton", "JUMP");

    Object& car = g.createObject("CarControls", &controls);
    gp.CarControls = &car;
    const std::string c = "Controls/CarControls/";
    action(car, c + "LeftButton", "<");
    action(car, c + "RightButton", ">");
    action(car, c + "AccelButton", "GAS");
    action(car, c + "BrakeButton", "BRAKE");
    action(car, c + "HandbrakeButton", "HB");
    Button& nitro = action(car, c + "NitroButton", "NOS");
    nitro.onPress.push_back(bind(gp, "NoseClicked", true));
    nitro.onRelease.push_back(bind(gp, "NoseClicked", false));
    action(car, c + "ResetButton", "RESET", "ResetCar");
    action(car, c + "RepairButton", "FIX", "RepairCar");
    // The toggle sits on its own dark plate: behind it is the sky, often pale.
    Toggle& lights = ui::toggle(car, "LightsToggle", L.rect(c + "LightsToggle"), "Lights", false);
    lights.backColor = L.color(c + "LightsToggle", style::kHud);
    lights.onValueChanged.push_back(bindValue(gp, "LightsStatus"));
    Button& absB = action(car, c + "ABSButton", "", "ABS");
    gp.abs = &ui::image(absB.object(), "abs", RectLayout::stretch(), Color::green());
    ui::text(absB.object(), "Text", RectLayout::stretch(), "ABS", L.font(c + "ABSButton", 56),
             Color::black());
    Button& espB = action(car, c + "ESPButton", "", "ESP");
    gp.esp = &ui::image(espB.object(), "esp", RectLayout::stretch(), Color::green());
    ui::text(espB.object(), "Text", RectLayout::stretch(), "ESP", L.font(c + "ESPButton", 56),
             Color::black());
    car.setActive(false);
    controls.setActive(false);

    // Banners.
    gp.CompleteImg = &banner(canvas, "CompleteImg", "LEVEL COMPLETE", style::kPrimary);
    gp.FailedImg = &banner(canvas, "FailedImg", "FAILED", style::kStop);

    // Pause.
    Object& pause = panel(canvas, "PauseDialouge", "PAUSED");
    PanelSwitch& pauseSwitch = pause.add<PanelSwitch>();
    Object& pauseBox = *pause.find("Box");
    Button& resume = action(pauseBox, "PauseDialouge/Box/ResumeButton", "RESUME", "Resume");
    resume.onClick.push_back(bind(pauseSwitch, "SetActive", false));
    action(pauseBox, "PauseDialouge/Box/PauseRestartButton", "RESTART", "RestartGame");
    action(pauseBox, "PauseDialouge/Box/PauseHomeButton", "HOME", "HomeClicked");
    gp.PauseDialouge = &pause;

    // Level complete.
    Object& complete = panel(canvas, "CompleteDialog", "LEVEL COMPLETE");
    complete.add<GameCompleteScript>();
    Object& completeBox = *complete.find("Box");
    const std::string k = "CompleteDialog/Box/";
    style::label(completeBox, L, k + "RewardLabel", "REWARD", 64);
    gp.RewardCash = &style::label(completeBox, L, k + "RewardCash", "0", 84);
    style::label(completeBox, L, k + "TotalLabel", "TOTAL", 64);
    gp.TotalCashText = &style::label(completeBox, L, k + "TotalCashText", "0", 84);
    gp.doubleCashbtn =
        &action(completeBox, k + "doubleCashbtn", "DOUBLE CASH (VIDEO)", "DoubleCash").object();
    action(completeBox, k + "NextButton", "NEXT", "NextClicked");
    action(completeBox, k + "RestartButton", "RESTART", "RestartGame");
    action(completeBox, k + "HomeButton", "HOME", "HomeClicked");
    gp.CompleteDialog = &complete;

    // Game over.
    Object& fail = panel(canvas, "FailDialog", "GAME OVER");
    Object& failBox = *fail.find("Box");
    action(failBox, "FailDialog/Box/FailRestartButton", "RESTART", "RestartGame");
    action(failBox, "FailDialog/Box/FailHomeButton", "HOME", "HomeClicked");
    gp.FailDialog = &fail;

    // Vehicle fail: revive window.
    Object& stunt = panel(canvas, "GameFailStuntPanel", "CRASHED!");
    Object& stuntBox = *stunt.find("Box");
    const std::string s = "GameFailStuntPanel/Box/";
    gp.ReviveButton = &action(stuntBox, s + "ReviveButton", "REVIVE (VIDEO)", "ResetCarLastPoint");
    gp.counterText = &style::title(stuntBox, "counterText", L.rect(s + "counterText"), "5",
                                   L.font(s + "counterText", 110));
    action(stuntBox, s + "StuntRestartButton", "RESTART", "RestartGame");
    action(stuntBox, s + "StuntHomeButton", "HOME", "HomeClicked");
    gp.GameFailStuntPanel = &stunt;

    // Robot fail.
    Object& robotFail = panel(canvas, "RobotFailPanel", "THE ROBOT FELL");
    Object& robotBox = *robotFail.find("Box");
    action(robotBox, "RobotFailPanel/Box/RobotRestartButton", "RESTART", "RestartGame");
    action(robotBox, "RobotFailPanel/Box/RobotHomeButton", "HOME", "HomeClicked");
    gp.RobotFailPanel = &robotFail;

    // The checkpoint flash.
    Image& flash = ui::image(canvas, "flashImage", RectLayout::stretch(), Color(1, 1, 1, 0.55f));
    flash.raycastTarget = false;
    flash.object().setActive(false);

    // Loading: covers the screen and takes every tap while the next scene loads.
    Panel& loading = ui::panel(canvas, "Loading", L.rect("Loading"), L.color("Loading", style::kLoading));
    style::title(loading.object(), "Text", L.rect("Loading/Text"), "LOADING", L.font("Loading/Text", 110));
    Image& barBack = ui::image(loading.object(), "loadingBack", L.rect("Loading/loadingBack"), style::kTrack);
    barBack.cornerRadius = barBack.rect.size.y / 2;
    Image& bar = ui::image(barBack.object(), "loadingBar", RectLayout::stretch(), style::kPrimary);
    bar.cornerRadius = barBack.cornerRadius;
    bar.fillAmount = 0;
    gp.loader.loadingBar = &bar;
    loading.object().setActive(false);
    gp.Loading = &loading.object();

    return flash.object();
}

}  // namespace gb::levels
