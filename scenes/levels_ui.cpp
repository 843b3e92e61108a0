/*
 * Builds the level scene's whole interface under one canvas and hands the parts that change to the
 * run controller and the HUD component as plain pointers. Rectangles, font sizes and many colours
 * come from a loaded layout under keys that follow the object tree. Buttons name the controller
 * operation they trigger, so that wiring is by string. Driving controls, banners, the flash and
 * the loading cover are built hidden and wait to be switched on.
 */
#include "scenes/levels_ui.h"

#include "campaign/game_complete_script.h"
#include "campaign/game_play_script.h"
#include "campaign/level_hud.h"
#include "frontend/panel_switch.h"
#include "scenes/screen_layout.h"
#include "scenes/style.h"

namespace gb::levels {

// Hands the checkpoint flash back through the return value; gp gets no pointer to it here, so the
// caller has to pass it on.
Object& buildLevelsUi(Game& g, GamePlayScript& gp) {
    const ScreenLayout L = ScreenLayout::load("Levels", g.log());
    // A button wired to one of the run controller's operations ("" for none).
    auto action = [&](Object& parent, const std::string& key, const char* label,
                      const char* op = "") -> Button& {
        Button& b = style::bigButton(parent, L, key, label);
        // An empty op leaves the click list alone, as for the thumb controls. The first character
        // is read directly, so op must never be null.
        if (*op) b.onClick.push_back(bind(gp, op));
        return b;
    };
    // A full-screen panel whose contents go into its "Box".
    auto panel = [&](Object& canvas, const std::string& name, const char* title) -> Object& {
        return style::hudPanel(canvas, name, L.rect(name + "/Box"), title);
    };
    auto banner = [&](Object& canvas, const std::string& name, const char* label, Color fallback) -> Object& {
        // Rectangle, colour and font size share one key, `name`; `fallback` and 130 are the
        // defaults passed along with it.
        Image& img = ui::image(canvas, name, L.rect(name), L.color(name, fallback));
        img.cornerRadius = style::kCardRadius;
        style::title(img.object(), "Text", RectLayout::stretch(), label, L.font(name, 130));
        img.raycastTarget = false;
        img.object().setActive(false);
        return img.object();
    };

    Object& canvas = ui::canvas(g, "Canvas");

    // The count-in stands on dark plates: behind it is the sky.
    gp.levelText = &style::title(canvas, "levelText", L.rect("levelText"), "Level", L.font("levelText", 110));
    gp.levelText->backColor = L.color("levelText", style::kHud);
    gp.Starttext = &style::title(canvas, "Starttext", L.rect("Starttext"), "3", L.font("Starttext", 320));
    gp.Starttext->backColor = L.color("Starttext", style::kHud);

    // Driving controls: shown when the count-in ends. Icons only; the thumb controls (steering, pedals,
    // handbrake, nitro, the robot's) are translucent and drawn only while the player plays by touch.
    auto thumb = [&](Button& b) -> Button& {
        b.object().add<TouchOnly>();
        // Scales the style's own alpha: a solid button drops to 0.62. The pressed colour copies
        // the result and then gets 0.9, so a touch shows as the same colour, less see-through.
        b.color.a *= 0.62f;
        b.pressedColor = b.color;
        b.pressedColor.a = 0.9f;
        return b;
    };
    // Parent of the pause button, both sets of driving controls and the HUD, so one switch shows
    // or hides them together.
    Object& controls = g.createObject("Controls", &canvas);
    gp.Controls = &controls;
    action(controls, "Controls/PauseButton", "", "pausebuttonclicked").sprite = "pause";

    Object& robot = g.createObject("robotControls", &controls);
    gp.robotControls = &robot;
    // Layout keys carry the full path, while the object's parent is passed separately: both have
    // to change when a control moves in the tree.
    const std::string r = "Controls/robotControls/";
    thumb(action(robot, r + "RobotLeftButton", "")).sprite = "arrow_left";
    thumb(action(robot, r + "RobotRightButton", "")).sprite = "arrow_right";
    thumb(action(robot, r + "RobotRunButton", "")).sprite = "run";
    thumb(action(robot, r + "RobotJumpButton", "")).sprite = "jump";

    Object& car = g.createObject("CarControls", &controls);
    gp.CarControls = &car;
    const std::string c = "Controls/CarControls/";
    thumb(action(car, c + "LeftButton", "")).sprite = "arrow_left";
    thumb(action(car, c + "RightButton", "")).sprite = "arrow_right";
    thumb(action(car, c + "AccelButton", "")).sprite = "gas";
    thumb(action(car, c + "BrakeButton", "")).sprite = "brake";
    thumb(action(car, c + "HandbrakeButton", "")).sprite = "handbrake";
    Button& nitro = thumb(action(car, c + "NitroButton", ""));
    nitro.sprite = "nitro";
    // The operation follows the hold: it gets true on press and false on release, so both bindings
    // are needed, where a click would report only once.
    nitro.onPress.push_back(bind(gp, "NoseClicked", true));
    nitro.onRelease.push_back(bind(gp, "NoseClicked", false));
    action(car, c + "ResetButton", "", "ResetCar").sprite = "reset";
    action(car, c + "RepairButton", "", "RepairCar").sprite = "repair";
    // The toggle sits on its own dark plate (behind it is the sky, often pale): its box, then a headlight.
    const RectLayout lightsRect = L.rect(c + "LightsToggle");
    Toggle& lights = ui::toggle(car, "LightsToggle", lightsRect, "", false);
    lights.backColor = L.color(c + "LightsToggle", style::kHud);
    lights.onValueChanged.push_back(bindValue(gp, "LightsStatus"));
    ui::text(lights.object(), "Label", RectLayout::stretch(), "");
    // The icon is a square sized from the plate's height: 100 high gives 90 by 90, anchored at the
    // right edge and moved 10 inwards.
    const float side = lightsRect.size.y;
    ui::image(lights.object(), "Icon",
              RectLayout::at({1, 0.5f}, {-side * 0.1f, 0}, {side * 0.9f, side * 0.9f}), style::kText,
              "lights")
        .raycastTarget = false;
    // The aid images keep the game's green and red; the dark button behind gives them their contrast.
    auto aid = [&](const std::string& key, const char* op, const char* sprite) -> Image& {
        Button& b = action(car, key, "", op);
        RectLayout in = RectLayout::stretch();
        // On a stretched rectangle a negative size shrinks it: a button 100 high takes 16 off both
        // width and height, leaving a rim of 8 on each side.
        in.size = {-b.rect.size.y * 0.16f, -b.rect.size.y * 0.16f};
        Image& img = ui::image(b.object(), sprite, in, Color::green(), sprite);
        img.raycastTarget = false;
        ui::text(b.object(), "Text", RectLayout::stretch(), "", L.font(key, 56), Color::black());
        return img;
    };
    gp.abs = &aid(c + "ABSButton", "ABS", "abs");
    gp.esp = &aid(c + "ESPButton", "ESP", "esp");
    // A run begins with the robot, so only its controls start active inside Controls.
    car.setActive(false);

    // The read-outs: level and time, checkpoints and the level's progress strip, cash, speed, gear, nitro.
    Object& hudObject = g.createObject("Hud", &controls);
    LevelHud& hud = hudObject.add<LevelHud>();
    const std::string h = "Controls/Hud/";
    auto plate = [&](Object& parent, const std::string& key) -> Object& {
        // The object is named after the key's last part: "Controls/Hud/Info" gives "Info". A key
        // without a slash is used whole, since npos + 1 wraps to 0.
        Panel& p =
            style::card(parent, key.substr(key.rfind('/') + 1), L.rect(key), L.color(key, style::kHud));
        p.raycastTarget = false;
        return p.object();
    };
    // Returns the fill, not the track, so setting its fillAmount between 0 and 1 moves the bar.
    // The layout colour applies to the fill; the track keeps the common one.
    auto meter = [&](Object& parent, const std::string& key, Color color) -> Image& {
        Image& track = ui::image(parent, key.substr(key.rfind('/') + 1), L.rect(key), style::kTrack);
        // Half the height makes the ends round. It is read from the rectangle, so a meter needs a
        // fixed height in the layout rather than a stretched one.
        track.cornerRadius = track.rect.size.y / 2;
        track.raycastTarget = false;
        Image& f = ui::image(track.object(), "Fill", RectLayout::stretch(), L.color(key, color));
        f.cornerRadius = track.cornerRadius;
        f.fillMethod = FillMethod::Horizontal;
        f.fillAmount = 0;
        f.raycastTarget = false;
        return f;
    };
    Object& info = plate(hudObject, h + "Info");
    hud.levelLabel =
        &style::label(info, L, h + "Info/LevelLabel", "LEVEL", 54, style::kGold, TextAlign::Left);
    hud.timeLabel =
        &style::label(info, L, h + "Info/TimeLabel", "00:00:0", 84, style::kText, TextAlign::Left);
    hud.timeLabel->bold = true;
    Object& way = plate(hudObject, h + "Progress");
    hud.checkpointsLabel = &style::label(way, L, h + "Progress/CheckpointsLabel", "CHECKPOINTS 0 / 0", 52);
    hud.progressBar = &meter(way, h + "Progress/Strip", style::kPrimary);
    hud.cashLabel =
        &style::counter(hudObject, "Cash", L.rect(h + "Cash"), "coin", style::kGold, "CashLabel", "0");
    // counter returns the label, so its plate is reached through the parent; this relies on that
    // parent carrying a Panel.
    hud.cashLabel->object().parent()->get<Panel>()->raycastTarget = false;  // a read-out, not a control
    Object& speedo = plate(hudObject, h + "Speedo");
    hud.speedLabel =
        &style::label(speedo, L, h + "Speedo/SpeedLabel", "0", 120, style::kText, TextAlign::Right);
    hud.speedLabel->bold = true;
    style::label(speedo, L, h + "Speedo/UnitLabel", "km/h", 44, style::kText, TextAlign::Left);
    style::label(speedo, L, h + "Speedo/GearTitle", "GEAR", 44, style::kGold);
    hud.gearLabel = &style::label(speedo, L, h + "Speedo/GearLabel", "1", 110);
    hud.gearLabel->bold = true;
    hud.speedBar = &meter(speedo, h + "Speedo/SpeedBar", style::kSecondary);
    ui::image(speedo, "NitroIcon", L.rect(h + "Speedo/NitroIcon"), style::kDiamond, "nitro").raycastTarget =
        false;
    hud.nitroBar = &meter(speedo, h + "Speedo/NitroBar", style::kDiamond);
    controls.setActive(false);

    // Banners.
    gp.CompleteImg = &banner(canvas, "CompleteImg", "LEVEL COMPLETE", style::kPrimary);
    gp.FailedImg = &banner(canvas, "FailedImg", "FAILED", style::kStop);

    // Pause.
    Object& pause = panel(canvas, "PauseDialouge", "PAUSED");
    PanelSwitch& pauseSwitch = pause.add<PanelSwitch>();
    // Depends on hudPanel naming its content child "Box"; find's result is used directly, so
    // another name there would break every dialog here.
    Object& pauseBox = *pause.find("Box");
    Button& resume = action(pauseBox, "PauseDialouge/Box/ResumeButton", "RESUME", "Resume");
    // A second handler on the same click, beside the controller's Resume: this one switches the
    // dialog itself off.
    resume.onClick.push_back(bind(pauseSwitch, "SetActive", false));
    // RestartGame and HomeClicked serve all five dialogs, so a change to either reaches every one
    // of them.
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
    // Keeps the button's object, not the Button as with ReviveButton, so the whole thing can be
    // hidden at once.
    gp.doubleCashbtn =
        &action(completeBox, k + "doubleCashbtn", "DOUBLE CASH (VIDEO)", "DoubleCash").object();
    action(completeBox, k + "NextButton", "NEXT", "NextClicked");
    action(completeBox, k + "RestartButton", "RESTART", "RestartGame");
    action(completeBox, k + "HomeButton", "HOME", "HomeClicked");
    style::label(completeBox, L, k + "TimeLabel", "TIME", 64);
    // The HUD component holds this label although it sits in the dialog, outside Controls, so it
    // can be seen while the HUD is hidden.
    hud.completeTime = &style::label(completeBox, L, k + "RunTime", "00:00:0", 84);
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
    // The flash covers the whole screen, so without this it would swallow taps meant for the
    // driving controls.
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
    // The loader gets the bar, while gp.Loading holds the cover; the bar is seen only once the
    // cover is active.
    gp.loader.loadingBar = &bar;
    loading.object().setActive(false);
    gp.Loading = &loading.object();

    return flash.object();
}

}  // namespace gb::levels
