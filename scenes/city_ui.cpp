/*
 * Builds the city's canvas in one pass and wires it in both directions: buttons call operations by
 * name on the game controller or the pause component, while the controller and the level driver
 * receive the panels, labels and pedals they work with. Most widgets look up their place, colour
 * and font size in the City layout under their canvas path, with style defaults for colour and
 * size. Run read-outs, dialogs and banners are left inactive after being built. Order matters: a
 * panel needs its PanelSwitch before a closing button is bound, and the pause component must exist
 * before its buttons.
 */
#include "scenes/city_ui.h"

#include "campaign/level_driver.h"
#include "freeroam/city_pause.h"
#include "freeroam/game_controller.h"
#include "frontend/loading_screen.h"
#include "frontend/panel_switch.h"
#include "platform/engine/animator.h"
#include "platform/ui/builder.h"
#include "scenes/screen_layout.h"
#include "scenes/style.h"

namespace gb::city {

namespace {

// Widgets laid out by data/ui/City.json, each by its path on the canvas.
struct Builder {
    // The builder is filled by position (g, gc, L), so reordering these fields breaks its
    // initialiser. It holds references and is used only while the canvas is being built.
    Game& g;
    GameController& gc;
    ScreenLayout L;

    // The full key serves the layout lookups, but the object is named by its last part:
    // "Controls/ResetButton" makes a "ResetButton". The parent is passed separately and nothing
    // here checks that it agrees with the key. The operation is appended to onClick, so callers
    // can bind more after it.
    Button& action(Object& parent, const std::string& key, const char* label, Component& target,
                   const char* op, Color fallback = style::kSecondary) {
        Button& b = style::bigButton(parent, last(key), L.rect(key), label, L.color(key, fallback), "",
                                     L.font(key, 60));
        b.onClick.push_back(bind(target, op));
        return b;
    }
    Text& label(Object& parent, const std::string& key, const char* value, float size = style::kHeading,
                Color colour = style::kText) {
        return style::label(parent, L, key, value, size, colour);
    }
    // A centred panel that starts hidden, with its title; its buttons close it through its PanelSwitch.
    Object& dialog(Object& canvas, const std::string& name, const char* title) {
        // The name is both the object's name and its layout key, and line() and offerButtons()
        // later build their keys from it.
        Panel& p = style::card(canvas, name, L.rect(name), L.color(name, style::kHud));
        p.cornerRadius = style::kCardRadius;
        style::title(p.object(), "Title", L.rect(name + "/Title"), title, L.font(name + "/Title", 88));
        // closes() dereferences this component without a check, so a panel must come from here
        // before a closing button is attached.
        p.object().add<PanelSwitch>();
        p.object().setActive(false);
        return p.object();
    }
    Object& offer(Object& canvas, const std::string& name, const char* title) {
        Object& o = dialog(canvas, name, title);
        o.add<Animator>();  // "fadein"
        return o;
    }
    // A caption and its value side by side ("REWARD  300"); the value's label is returned.
    Handle<Text> line(Object& panel, const std::string& name, const char* caption,
                      Color colour = style::kGold) {
        // In checkpointPanel, the name "_checkpointCashText" gives the value key
        // "checkpointPanel/_checkpointCashText", and the caption uses the same key with "Label"
        // added. Both need their own layout entry.
        const std::string p = panel.name() + "/";
        label(panel, p + name + "Label", caption, style::kBody);
        return &label(panel, p + name, "0", 72, colour);
    }
    static std::string last(const std::string& key) {
        // "Controls/skipBtn" has its last slash at index 8, so the result starts at 9: "skipBtn".
        // A key without a slash is returned whole.
        const size_t slash = key.rfind('/');
        return slash == std::string::npos ? key : key.substr(slash + 1);
    }
};

void closes(Button& b, Object& panel) {
    // Appended behind whatever the button already has, so the button's own operation stands first
    // in the list and the closing second.
    b.onClick.push_back(bind(*panel.get<PanelSwitch>(), "SetActive", false));
}

// Start, another course and close: the three buttons of every offer.
void offerButtons(Builder& B, Object& panel, const char* start, const char* another, const char* close) {
    // The three button names repeat in every offer; the panel's name keeps their layout entries
    // apart, as in "driftPanel/StartButton" and "stuntPanel/StartButton".
    const std::string p = panel.name() + "/";
    B.action(panel, p + "StartButton", "START", B.gc, start, style::kPrimary);
    B.action(panel, p + "ChangeButton", "ANOTHER", B.gc, another);
    // Unlike the buttons given to closes(), this one does not touch the PanelSwitch; the
    // controller's own Hide operation is called instead.
    B.action(panel, p + "CloseButton", "X", B.gc, close, style::kControl);
}

}  // namespace

// The caller searches the returned canvas for "Controls/CheckpoinMode_UI/CheckPointCountText" and
// "flashImage" and passes them to every car's DriftScript. Renaming either here leaves those
// fields unset, because the caller skips a path it cannot find.
Object& buildCityUi(Game& g, GameController& gc, LevelDriver& driver) {
    Builder B{g, gc, ScreenLayout::load("City", g.log())};
    const ScreenLayout& L = B.L;
    Object& canvas = ui::canvas(g, "Canvas");

    // The driving screen: the wallet, the controls, reset and pause.
    Object& controls = g.createObject("Controls", &canvas);
    driver.Controls = controls.ref();
    gc.totalCashText = &style::counter(controls, "Cash", L.rect("Controls/Cash"), "coin",
                                       L.color("Controls/Cash", style::kGold), "totalCashText", "0");
    gc.totalDiamondsText =
        &style::counter(controls, "Gems", L.rect("Controls/Gems"), "diamond",
                        L.color("Controls/Gems", style::kDiamond), "totalDiamondsText", "0");
    // Pedals get no onClick binding: the driver is given the button itself. The name doubles as
    // the object's name and the end of its layout key.
    auto pedal = [&](const char* name, const char* label, Color c) {
        const std::string key = std::string("Controls/") + name;
        return &style::bigButton(controls, name, L.rect(key), label, L.color(key, c), "", L.font(key, 60));
    };
    driver.left = pedal("LeftButton", "<", style::kControl);
    driver.right = pedal("RightButton", ">", style::kControl);
    driver.gas = pedal("AccelButton", "GAS", style::kPrimary);
    driver.brake = pedal("BrakeButton", "BRAKE", style::kStop);
    driver.handbrake = pedal("HandbrakeButton", "HB", style::kControl);
    B.action(controls, "Controls/ResetButton", "RESET", gc, "ResetCar", style::kControl);

    // Run read-outs: the count, the drift score, the time with +10 s, the skip.
    Object& count = g.createObject("CheckpoinMode_UI", &controls);
    gc.CheckpoinMode_UI = count.ref();
    // Kept in a local because no controller field takes this label here; it is needed again below
    // for its dark plate.
    Text& countText = B.label(count, "Controls/CheckpoinMode_UI/CheckPointCountText", "0 / 0", 84);
    count.setActive(false);
    Object& drift = g.createObject("driftmode_UI", &controls);
    gc.driftmode_UI = drift.ref();
    B.label(drift, "Controls/driftmode_UI/DriftLabel", "DRIFT", style::kBody);
    gc.driftDistanceText = &B.label(drift, "Controls/driftmode_UI/driftDistanceText", "0", 72);
    gc.driftAddText = &B.label(drift, "Controls/driftmode_UI/driftAddText", "0/", 72);
    gc.TotalDriftText = &B.label(drift, "Controls/driftmode_UI/TotalDriftText", "0", 72);
    drift.setActive(false);
    Object& timeUi = g.createObject("Timemode_UI", &controls);
    gc.Timemode_UI = timeUi.ref();
    gc.TimeText = &B.label(timeUi, "Controls/Timemode_UI/TimeText", "00:00:00", 84);
    B.action(timeUi, "Controls/Timemode_UI/Increase5Seconds", "+10 s", gc, "Increase5Seconds",
             style::kReward);
    timeUi.setActive(false);
    // The read-outs sit over the street: a dark plate behind each keeps it readable (the drift labels'
    // colours are the game's own and change as a run goes).
    for (Text* t : {&countText, gc.driftDistanceText.get(), gc.driftAddText.get(), gc.TotalDriftText.get(),
                    gc.TimeText.get()})
        t->backColor = style::kHud;
    // The controller holds the button's object rather than the Button component, so the whole
    // button is switched on and off.
    gc.skipBtn =
        B.action(controls, "Controls/skipBtn", "SKIP", gc, "SkipCheckpoint", style::kReward).object().ref();
    gc.skipBtn->setActive(false);

    // Offers.
    Object& cp = B.offer(canvas, "checkpointPanel", "CHECKPOINT RUN");
    gc.checkpointPanel = cp.ref();
    gc._checkpointCashText = B.line(cp, "_checkpointCashText", "REWARD");
    gc._TotalCheckpoints = B.line(cp, "_TotalCheckpoints", "CHECKPOINTS", style::kText);
    offerButtons(B, cp, "StartCheckPointMode", "changeTarget", "HideCheckPointsMode");

    Object& dp = B.offer(canvas, "driftPanel", "DRIFT");
    gc.driftPanel = dp.ref();
    gc.DriftRewardText = B.line(dp, "DriftRewardText", "REWARD");
    gc.totalDriftTextpanel = B.line(dp, "totalDriftTextpanel", "TARGET", style::kText);
    offerButtons(B, dp, "StartDriftingMode", "changeTarget", "HideDriftMode");
    B.action(dp, "driftPanel/drift2x", "x+2", gc, "drift2x", style::kReward);

    Object& tp = B.offer(canvas, "TimeTrialPanel", "TIME TRIAL");
    gc.TimeTrialPanel = tp.ref();
    gc.timeTrialCashText = B.line(tp, "timeTrialCashText", "REWARD");
    gc._timetocompleteText = B.line(tp, "_timetocompleteText", "TIME", style::kText);
    offerButtons(B, tp, "StartTimeTrialMode", "changeTarget", "HideTimeTrialMode");

    Object& pp = B.offer(canvas, "ParkourPanel", "PARKOUR");
    gc.ParkourPanel = pp.ref();
    gc._parkourRewardCashText = B.line(pp, "_parkourRewardCashText", "REWARD");
    // Parkour and stunt offers each name their own operation for another course; the checkpoint,
    // drift and time offers share changeTarget.
    offerButtons(B, pp, "StartParkourMode", "ChangeParkourTarget", "HideParkourMode");

    Object& sp = B.offer(canvas, "stuntPanel", "STUNT");
    gc.stuntPanel = sp.ref();
    gc._StuntPointCashText = B.line(sp, "_StuntPointCashText", "REWARD");
    offerButtons(B, sp, "StartStuntMode", "ChangeStuntTarget", "HideStuntMode");

    // The complete panel: double cash once per run (it hides until the next tally), continue back to free
    // roam.
    Object& done = B.dialog(canvas, "GameCompletePanel", "COMPLETE");
    gc.GameCompletePanel = done.ref();
    gc.RewardCashText = B.line(done, "RewardCashText", "REWARD");
    // Not the same field as totalCashText, which is the wallet counter on the driving screen; the
    // two differ only in the case of the first letter.
    gc.TotalCashText = B.line(done, "TotalCashText", "TOTAL", style::kText);
    gc.DoubleCashButton =
        B.action(done, "GameCompletePanel/DoubleCash", "DOUBLE CASH", gc, "DoubleCash", style::kReward)
            .object()
            .ref();
    closes(B.action(done, "GameCompletePanel/ContinueButton", "CONTINUE", gc, "StuntModeComplete",
                    style::kPrimary),
           done);

    // Fail panels: retry or leave, each closing its panel.
    Object& driftFail = B.dialog(canvas, "FailPanel", "DRIFT FAILED");
    gc.FailPanel = driftFail.ref();
    closes(B.action(driftFail, "FailPanel/RetryButton", "RETRY", gc, "PlayAgainDriftMode", style::kPrimary),
           driftFail);
    closes(B.action(driftFail, "FailPanel/LeaveButton", "LEAVE", gc, "LeaveCurrentLevel", style::kControl),
           driftFail);
    Object& timeFail = B.dialog(canvas, "FailPanelTimeMode", "TIME UP");
    gc.FailPanelTimeMode = timeFail.ref();
    closes(B.action(timeFail, "FailPanelTimeMode/RetryButton", "RETRY", gc, "PlayTimeModeAgain",
                    style::kPrimary),
           timeFail);
    closes(B.action(timeFail, "FailPanelTimeMode/LeaveButton", "LEAVE", gc, "LeaveCurrentLevel",
                    style::kControl),
           timeFail);
    // The stunt fail panel closes only through RespawnCar (the revive button, or a video watched to its
    // end), so a video closed early leaves it and its countdown as they were.
    Object& stuntFail = B.dialog(canvas, "GameFailStuntPanel", "CRASHED");
    gc.GameFailStuntPanel = stuntFail.ref();
    gc.counterText = &B.label(stuntFail, "GameFailStuntPanel/counterText", "5", 160);
    // This field takes the Button itself, whereas DoubleCashButton and skipBtn take the button's
    // object.
    gc.ReviveButton =
        &B.action(stuntFail, "GameFailStuntPanel/ReviveButton", "REVIVE", gc, "RespawnCar", style::kPrimary);
    B.action(stuntFail, "GameFailStuntPanel/VideoReviveButton", "VIDEO", gc, "ResetCarLastPoint",
             style::kVideo);
    Button& leave = B.action(stuntFail, "GameFailStuntPanel/LeaveButton", "LEAVE", gc, "StuntModeComplete",
                             style::kControl);
    // LEAVE carries two operations, StuntModeComplete and then LeaveCurrentLevel, and no
    // PanelSwitch binding, unlike LEAVE on the other two fail panels.
    leave.onClick.push_back(bind(gc, "LeaveCurrentLevel"));

    // Banners and the flash.
    Image& bonus = ui::image(canvas, "bonusCash", L.rect("bonusCash"), L.color("bonusCash", style::kPrimary));
    // The text colour is derived from the banner's final colour, since the layout may replace the
    // default and a fixed text colour could then become unreadable.
    style::title(bonus.object(), "Text", RectLayout::stretch(), "FIRST TIME BONUS +1000",
                 L.font("bonusCash", 80))
        .color = style::readableOn(bonus.color);
    // As a ray target the banner would catch touches meant for the controls beneath it.
    bonus.raycastTarget = false;
    gc.bonusCash = bonus.object().ref();
    bonus.object().setActive(false);
    Image& diamonds =
        ui::image(canvas, "bonusDiamonds", L.rect("bonusDiamonds"), L.color("bonusDiamonds", style::kReward));
    const Color onDiamonds = style::readableOn(diamonds.color);
    // The caption and the amount are separate labels, so the controller can change the number
    // alone; "10" is only the starting text.
    B.label(diamonds.object(), "bonusDiamonds/Caption", "DIAMONDS +", 80, onDiamonds);
    gc.bonusdiamondsText =
        &B.label(diamonds.object(), "bonusDiamonds/bonusdiamondsText", "10", 80, onDiamonds);
    diamonds.raycastTarget = false;
    gc.bonusDiamonds = diamonds.object().ref();
    diamonds.object().setActive(false);

    // The pause panel and its way home.
    Object& home = style::loadingPanel(canvas, "HomeLoading", "Garage");
    LoadingScript& loader = home.add<LoadingScript>();
    loader.sceneName = "VehicleSelection";
    // The path has to match what style::loadingPanel creates, because the result is used at once.
    // The scene name and bar are set before the panel is made inactive.
    loader.loader.loadingBar = home.find("Track/loadingBar")->get<Image>();
    home.setActive(false);
    Object& pauseObject = B.dialog(canvas, "PausePanel", "PAUSED");
    // The component sits on the canvas and not on the pause panel, which starts inactive and has
    // to be opened from outside.
    CityPause& pause = canvas.add<CityPause>();
    pause.PausePanel = pauseObject.ref();
    pause.HomeLoading = home.ref();
    B.action(pauseObject, "PausePanel/ResumeButton", "RESUME", pause, "Resume", style::kPrimary);
    B.action(pauseObject, "PausePanel/PauseLeaveButton", "LEAVE RUN", pause, "LeaveRun");
    B.action(pauseObject, "PausePanel/PauseHomeButton", "HOME", pause, "Home", style::kControl);
    // Belongs to the driving controls but is made here, since its target did not exist when the
    // other controls were built.
    B.action(controls, "Controls/PauseButton", "II", pause, "Open", style::kControl);

    Image& flash = ui::image(canvas, "flashImage", RectLayout::stretch(), Color::hex(0xffffff, 0.55f));
    // The flash covers the whole screen, so while shown it would block every button if it took
    // touches.
    flash.raycastTarget = false;
    flash.object().setActive(false);
    return canvas;
}

}  // namespace gb::city
