#include "scenes/city_ui.h"

#include "campaign/level_driver.h"
#include "freeroam/city_pause.h"
#include "freeroam/game_controller.h"
#include "frontend/loading_screen.h"
#include "frontend/panel_switch.h"
#include "platform/engine/animator.h"
#include "platform/ui/builder.h"
#include "scenes/style.h"

namespace gb::city {

namespace {
const Color kPanel = Color::hex(0x10151f, 0.88f);
const Color kGo = Color::hex(0x2fbf4a);
const Color kStop = Color::hex(0xd8322b);
const Color kBlue = Color::hex(0x2d6cdf);
const Color kGrey = Color::hex(0x3a4150, 0.85f);
const Color kGold = Color::hex(0xe0a526);

RectLayout at(Vec2 anchor, Vec2 pos, Vec2 size) {
    return RectLayout::at(anchor, pos, size);
}

Button& action(Object& parent, const char* name, RectLayout r, const char* label, Component& target,
               const char* op, Color c = kBlue) {
    Button& b = ui::button(parent, name, r, label, "", c);
    b.onClick.push_back(bind(target, op));
    return b;
}

// A centred dialog that starts hidden; its buttons close it through its PanelSwitch.
Object& dialog(Object& canvas, const char* name, const char* title, Vec2 size = {1300, 820}) {
    Panel& p = ui::panel(canvas, name, RectLayout::centered({0, 0}, size), kPanel);
    p.cornerRadius = 36;
    ui::text(p.object(), "Title", at({0.5f, 1}, {0, -100}, {size.x - 100, 120}), title, 88);
    p.object().add<PanelSwitch>();
    p.object().setActive(false);
    return p.object();
}

Object& offer(Object& canvas, const char* name, const char* title) {
    Object& o = dialog(canvas, name, title, {1200, 760});
    o.add<Animator>();  // "fadein"
    return o;
}

void closes(Button& b, Object& panel) {
    b.onClick.push_back(bind(*panel.get<PanelSwitch>(), "SetActive", false));
}

Handle<Text> line(Object& parent, const char* label, const char* name, float y) {
    ui::text(parent, (std::string(name) + "Label").c_str(), at({0.5f, 0.5f}, {-260, y}, {520, 100}), label,
             60);
    return &ui::text(parent, name, at({0.5f, 0.5f}, {260, y}, {520, 100}), "0", 72);
}
}  // namespace

Object& buildCityUi(Game& g, GameController& gc, LevelDriver& driver) {
    Object& canvas = ui::canvas(g, "Canvas");

    // The driving screen.
    Object& controls = g.createObject("Controls", &canvas);
    driver.Controls = controls.ref();
    gc.totalCashText = &ui::text(controls, "totalCashText", at({0, 1}, {260, -80}, {400, 100}), "0", 72);
    gc.totalDiamondsText =
        &ui::text(controls, "totalDiamondsText", at({0, 1}, {260, -180}, {400, 100}), "0", 72, kGold);
    driver.left = &ui::button(controls, "LeftButton", at({0, 0}, {200, 200}, {230, 230}), "<", "", kGrey);
    driver.right = &ui::button(controls, "RightButton", at({0, 0}, {480, 200}, {230, 230}), ">", "", kGrey);
    driver.gas = &ui::button(controls, "AccelButton", at({1, 0}, {-200, 250}, {230, 330}), "GAS", "", kGo);
    driver.brake =
        &ui::button(controls, "BrakeButton", at({1, 0}, {-480, 200}, {230, 230}), "BRAKE", "", kStop);
    driver.handbrake =
        &ui::button(controls, "HandbrakeButton", at({1, 0}, {-760, 170}, {200, 170}), "HB", "", kGrey);
    action(controls, "ResetButton", at({1, 1}, {-330, -110}, {200, 130}), "RESET", gc, "ResetCar", kGrey);

    // Run read-outs.
    Object& count = g.createObject("CheckpoinMode_UI", &controls);
    gc.CheckpoinMode_UI = count.ref();
    ui::text(count, "CheckPointCountText", at({0.5f, 1}, {0, -90}, {600, 110}), "0 / 0", 84);
    count.setActive(false);
    Object& drift = g.createObject("driftmode_UI", &controls);
    gc.driftmode_UI = drift.ref();
    gc.driftDistanceText =
        &ui::text(drift, "driftDistanceText", at({0.5f, 1}, {-300, -200}, {300, 100}), "0", 72);
    gc.driftAddText = &ui::text(drift, "driftAddText", at({0.5f, 1}, {60, -200}, {320, 100}), "0/", 72);
    gc.TotalDriftText = &ui::text(drift, "TotalDriftText", at({0.5f, 1}, {360, -200}, {300, 100}), "0", 72);
    drift.setActive(false);
    Object& timeUi = g.createObject("Timemode_UI", &controls);
    gc.Timemode_UI = timeUi.ref();
    gc.TimeText = &ui::text(timeUi, "TimeText", at({0.5f, 1}, {0, -200}, {500, 110}), "00:00:00", 84);
    action(timeUi, "Increase5Seconds", at({0.5f, 1}, {420, -200}, {260, 120}), "+10 s", gc,
           "Increase5Seconds", kGold);
    timeUi.setActive(false);
    gc.skipBtn =
        action(controls, "skipBtn", at({1, 1}, {-110, -260}, {180, 120}), "SKIP", gc, "SkipCheckpoint", kGold)
            .object()
            .ref();
    gc.skipBtn->setActive(false);

    // Offers.
    Object& cp = offer(canvas, "checkpointPanel", "CHECKPOINT RUN");
    gc.checkpointPanel = cp.ref();
    gc._checkpointCashText = line(cp, "REWARD", "_checkpointCashText", 140);
    gc._TotalCheckpoints = line(cp, "CHECKPOINTS", "_TotalCheckpoints", 10);
    action(cp, "StartButton", at({0.5f, 0}, {300, 120}, {460, 150}), "START", gc, "StartCheckPointMode", kGo);
    action(cp, "ChangeButton", at({0.5f, 0}, {-300, 120}, {460, 150}), "ANOTHER", gc, "changeTarget");
    action(cp, "CloseButton", at({1, 1}, {-90, -90}, {120, 120}), "X", gc, "HideCheckPointsMode", kGrey);

    Object& dp = offer(canvas, "driftPanel", "DRIFT");
    gc.driftPanel = dp.ref();
    gc.DriftRewardText = line(dp, "REWARD", "DriftRewardText", 140);
    gc.totalDriftTextpanel = line(dp, "TARGET", "totalDriftTextpanel", 10);
    action(dp, "StartButton", at({0.5f, 0}, {360, 120}, {400, 150}), "START", gc, "StartDriftingMode", kGo);
    action(dp, "ChangeButton", at({0.5f, 0}, {-60, 120}, {380, 150}), "ANOTHER", gc, "changeTarget");
    action(dp, "drift2x", at({0.5f, 0}, {-420, 120}, {300, 150}), "x+2", gc, "drift2x", kGold);
    action(dp, "CloseButton", at({1, 1}, {-90, -90}, {120, 120}), "X", gc, "HideDriftMode", kGrey);

    Object& tp = offer(canvas, "TimeTrialPanel", "TIME TRIAL");
    gc.TimeTrialPanel = tp.ref();
    gc._timetocompleteText = line(tp, "TIME", "_timetocompleteText", 80);
    action(tp, "StartButton", at({0.5f, 0}, {300, 120}, {460, 150}), "START", gc, "StartTimeTrialMode", kGo);
    action(tp, "ChangeButton", at({0.5f, 0}, {-300, 120}, {460, 150}), "ANOTHER", gc, "changeTarget");
    action(tp, "CloseButton", at({1, 1}, {-90, -90}, {120, 120}), "X", gc, "HideTimeTrialMode", kGrey);

    Object& pp = offer(canvas, "ParkourPanel", "PARKOUR");
    gc.ParkourPanel = pp.ref();
    gc._parkourRewardCashText = line(pp, "REWARD", "_parkourRewardCashText", 80);
    action(pp, "StartButton", at({0.5f, 0}, {300, 120}, {460, 150}), "START", gc, "StartParkourMode", kGo);
    action(pp, "ChangeButton", at({0.5f, 0}, {-300, 120}, {460, 150}), "ANOTHER", gc, "ChangeParkourTarget");
    action(pp, "CloseButton", at({1, 1}, {-90, -90}, {120, 120}), "X", gc, "HideParkourMode", kGrey);

    Object& sp = offer(canvas, "stuntPanel", "STUNT");
    gc.stuntPanel = sp.ref();
    gc._StuntPointCashText = line(sp, "REWARD", "_StuntPointCashText", 80);
    action(sp, "StartButton", at({0.5f, 0}, {300, 120}, {460, 150}), "START", gc, "StartStuntMode", kGo);
    action(sp, "ChangeButton", at({0.5f, 0}, {-300, 120}, {460, 150}), "ANOTHER", gc, "ChangeStuntTarget");
    action(sp, "CloseButton", at({1, 1}, {-90, -90}, {120, 120}), "X", gc, "HideStuntMode", kGrey);

    // The complete panel: double cash once per run, continue back to free roam.
    Object& done = dialog(canvas, "GameCompletePanel", "COMPLETE");
    gc.GameCompletePanel = done.ref();
    gc.RewardCashText = line(done, "REWARD", "RewardCashText", 160);
    gc.TotalCashText = line(done, "TOTAL", "TotalCashText", 30);
    action(done, "DoubleCash", at({0.5f, 0}, {-300, 130}, {460, 150}), "DOUBLE", gc, "DoubleCash", kGold);
    Button& cont = action(done, "ContinueButton", at({0.5f, 0}, {300, 130}, {460, 150}), "CONTINUE", gc,
                          "StuntModeComplete", kGo);
    closes(cont, done);

    // Fail panels.
    Object& driftFail = dialog(canvas, "FailPanel", "DRIFT FAILED");
    gc.FailPanel = driftFail.ref();
    closes(action(driftFail, "RetryButton", at({0.5f, 0}, {300, 130}, {460, 150}), "RETRY", gc,
                  "PlayAgainDriftMode", kGo),
           driftFail);
    closes(action(driftFail, "LeaveButton", at({0.5f, 0}, {-300, 130}, {460, 150}), "LEAVE", gc,
                  "LeaveCurrentLevel", kGrey),
           driftFail);
    Object& timeFail = dialog(canvas, "FailPanelTimeMode", "TIME UP");
    gc.FailPanelTimeMode = timeFail.ref();
    closes(action(timeFail, "RetryButton", at({0.5f, 0}, {300, 130}, {460, 150}), "RETRY", gc,
                  "PlayTimeModeAgain", kGo),
           timeFail);
    closes(action(timeFail, "LeaveButton", at({0.5f, 0}, {-300, 130}, {460, 150}), "LEAVE", gc,
                  "LeaveCurrentLevel", kGrey),
           timeFail);
    Object& stuntFail = dialog(canvas, "GameFailStuntPanel", "CRASHED");
    gc.GameFailStuntPanel = stuntFail.ref();
    gc.counterText = &ui::text(stuntFail, "counterText", at({0.5f, 0.5f}, {0, 120}, {300, 200}), "5", 160);
    gc.ReviveButton = &action(stuntFail, "ReviveButton", at({0.5f, 0}, {-380, 130}, {360, 150}), "REVIVE", gc,
                              "RespawnCar", kGo);
    action(stuntFail, "VideoReviveButton", at({0.5f, 0}, {0, 130}, {360, 150}), "VIDEO", gc,
           "ResetCarLastPoint", Color::hex(0x8e44ad));
    Button& leave = action(stuntFail, "LeaveButton", at({0.5f, 0}, {380, 130}, {360, 150}), "LEAVE", gc,
                           "StuntModeComplete", kGrey);
    leave.onClick.push_back(bind(gc, "LeaveCurrentLevel"));

    // Banners and the flash.
    Image& bonus = ui::image(canvas, "bonusCash", RectLayout::centered({0, 380}, {1100, 180}), kGo);
    ui::text(bonus.object(), "Text", RectLayout::stretch(), "FIRST TIME BONUS +1000", 80);
    bonus.raycastTarget = false;
    gc.bonusCash = bonus.object().ref();
    bonus.object().setActive(false);
    Image& diamonds = ui::image(canvas, "bonusDiamonds", RectLayout::centered({0, 180}, {1100, 180}), kGold);
    ui::text(diamonds.object(), "Caption", at({0.5f, 0.5f}, {-120, 0}, {700, 160}), "DIAMONDS +", 80);
    gc.bonusdiamondsText =
        &ui::text(diamonds.object(), "bonusdiamondsText", at({0.5f, 0.5f}, {330, 0}, {200, 160}), "10", 80);
    diamonds.raycastTarget = false;
    gc.bonusDiamonds = diamonds.object().ref();
    diamonds.object().setActive(false);

    // The pause panel and its way home.
    Object& home = style::loadingPanel(canvas, "HomeLoading", "Garage");
    LoadingScript& loader = home.add<LoadingScript>();
    loader.sceneName = "VehicleSelection";
    loader.loader.loadingBar = home.find("Track/loadingBar")->get<Image>();
    home.setActive(false);
    Object& pauseObject = dialog(canvas, "PausePanel", "PAUSED", {1100, 760});
    CityPause& pause = canvas.add<CityPause>();
    pause.PausePanel = pauseObject.ref();
    pause.HomeLoading = home.ref();
    action(pauseObject, "ResumeButton", at({0.5f, 0.5f}, {0, 120}, {600, 150}), "RESUME", pause, "Resume",
           kGo);
    action(pauseObject, "PauseLeaveButton", at({0.5f, 0.5f}, {0, -60}, {600, 150}), "LEAVE RUN", pause,
           "LeaveRun");
    action(pauseObject, "PauseHomeButton", at({0.5f, 0.5f}, {0, -240}, {600, 150}), "HOME", pause, "Home",
           kGrey);
    action(controls, "PauseButton", at({1, 1}, {-110, -110}, {150, 150}), "II", pause, "Open", kGrey);

    Image& flash = ui::image(canvas, "flashImage", RectLayout::stretch(), Color::hex(0xffffff, 0.55f));
    flash.raycastTarget = false;
    flash.object().setActive(false);
    return canvas;
}

}  // namespace gb::city
