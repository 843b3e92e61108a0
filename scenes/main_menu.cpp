// scenes/main_menu.cpp — "MainMenu": the menu with its notice, rating prompt, links and exit dialog, the
// store panel with its seven offers, and the settings and paint menu.
#include "frontend/main_menu.h"
#include "frontend/garage_vehicles.h"
#include "frontend/loading_screen.h"
#include "frontend/panel_switch.h"
#include "frontend/store.h"
#include "platform/render/mesh.h"
#include "scenes/front_data.h"
#include "scenes/front_style.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_common.h"
#include "scenes/vehicle_model.h"
#include "settings/menu_wallet.h"
#include "settings/settings_menu.h"
#include "settings/stored_settings.h"

namespace gb {

namespace {

// A dialog that a close button hides: the dimmer gets a PanelSwitch.
PanelSwitch& switchOf(Object& card) {
    return card.parent()->add<PanelSwitch>();
}

std::string offerText(const StoreOffer& o) {
    std::string s;
    if (o.cash > 0) s += std::to_string(o.cash) + " $";
    if (o.cash > 0 && o.diamonds > 0) s += "\n+ ";
    if (o.diamonds > 0) s += std::to_string(o.diamonds) + " gems";
    return s;
}

void buildStore(Object& canvas, StoreScript*& out, Text*& diamonds2, Log& log) {
    Panel& dim = ui::panel(canvas, "StorePanel", RectLayout::stretch(), style::kBackdrop);
    PanelSwitch& sw = dim.object().add<PanelSwitch>();
    Panel& card = style::card(dim.object(), "Card", RectLayout::centered({0, -20}, {2360, 1240}));
    style::title(card.object(), "Heading", RectLayout::at({0.5f, 1}, {0, -100}, {1000, 130}), "STORE");
    style::label(card.object(), "Note", RectLayout::at({0.5f, 1}, {0, -200}, {1600, 70}),
                 "Watch videos to earn big rewards", style::kSmall, style::kGold);
    diamonds2 = &style::counter(card.object(), "Gems", RectLayout::at({0, 1}, {290, -100}, {400, 110}),
                                "diamond", style::kDiamond, "diamondText2", "0");
    Button& close =
        style::bigButton(card.object(), "CloseStore", RectLayout::at({1, 1}, {-120, -100}, {140, 140}), "X",
                         style::kDanger, "", 72);
    close.onClick.push_back(bind(sw, "SetActive", false));

    StoreScript& store = dim.object().add<StoreScript>();
    store.offers = loadStoreOffers(log);
    Handle<Text>* labels[7] = {&store.t1, &store.t2, &store.t3, &store.t4, &store.t5, &store.t6, &store.t7};
    for (int k = 0; k < 7; ++k) {
        const StoreOffer& o = store.offers[static_cast<size_t>(k)];
        const float x = -3 * 315.f + k * 315.f;
        Panel& tile = style::card(card.object(), "Offer" + std::to_string(k + 1),
                                  RectLayout::centered({x, -90}, {290, 820}), Color::hex(0x263a57));
        tile.cornerRadius = 28;
        const bool gems = o.cash == 0;
        ui::image(tile.object(), "Icon", RectLayout::at({0.5f, 1}, {0, -110}, {150, 150}),
                  gems ? style::kDiamond : style::kGold, gems ? "diamond" : "cash");
        style::label(tile.object(), "Payout", RectLayout::at({0.5f, 1}, {0, -290}, {280, 140}), offerText(o),
                     style::kSmall, style::kText)
            .bold = true;
        style::label(tile.object(), "Left", RectLayout::at({0.5f, 0}, {0, 390}, {280, 60}), "videos left",
                     style::kSmall, style::kGold);
        Text& count = style::label(tile.object(), "t" + std::to_string(k + 1),
                                   RectLayout::at({0.5f, 0}, {0, 300}, {280, 110}), "0", 96);
        count.bold = true;
        *labels[k] = &count;
        Button& watch = style::bigButton(tile.object(), "Watch" + std::to_string(k + 1),
                                         RectLayout::at({0.5f, 0}, {0, 120}, {250, 140}), "WATCH",
                                         style::kVideo, "video", 50);
        watch.onClick.push_back(bind(store, "VideoClicked", k + kFirstStoreButton));
    }
    dim.object().setActive(false);
    out = &store;
}

SettingsMenuScript& buildSettings(Game& g, Object& canvas) {
    Panel& dim = ui::panel(canvas, "SettingsPanel", RectLayout::stretch(), style::kBackdrop);
    PanelSwitch& sw = dim.object().add<PanelSwitch>();
    Panel& card = style::card(dim.object(), "Card", RectLayout::centered({0, 0}, {1500, 1200}));
    style::title(card.object(), "Heading", RectLayout::at({0.5f, 1}, {0, -100}, {1000, 130}), "SETTINGS");
    Button& close =
        style::bigButton(card.object(), "CloseSettings", RectLayout::at({1, 1}, {-120, -100}, {140, 140}),
                         "X", style::kDanger, "", 72);
    close.onClick.push_back(bind(sw, "SetActive", false));

    SettingsMenuScript& menu = g.createObject("SettingsMenu").add<SettingsMenuScript>();
    auto rowLabel = [&](const char* name, const char* text, float y) {
        style::label(card.object(), name, RectLayout::at({0, 1}, {330, y}, {520, 90}), text, style::kBody,
                     style::kText, TextAlign::Left);
    };
    Toggle& sound = ui::toggle(card.object(), "soundToggle", RectLayout::at({0, 1}, {440, -270}, {700, 110}),
                               "Sound", true);
    Toggle& music = ui::toggle(card.object(), "musicToggle", RectLayout::at({1, 1}, {-440, -270}, {700, 110}),
                               "Music", true);
    rowLabel("QualityLabel", "Graphics", -450);
    Dropdown& quality =
        ui::dropdown(card.object(), "qualityDropdown", RectLayout::at({1, 1}, {-480, -450}, {760, 110}),
                     {"Very low", "Low", "Medium", "High", "Very high", "Ultra"}, 5);
    rowLabel("SensitivityLabel", "Steering", -630);
    Slider& sens =
        ui::slider(card.object(), "sensitivitySlider", RectLayout::at({1, 1}, {-480, -630}, {760, 90}),
                   kMinSensitivity, kMaxSensitivity, kDefaultSensitivity);
    sens.wholeNumbers = true;
    rowLabel("ControlsLabel", "Controls", -810);
    Dropdown& controls =
        ui::dropdown(card.object(), "controlDropdown", RectLayout::at({1, 1}, {-480, -810}, {760, 110}),
                     {"Steering buttons", "Steering wheel"}, 0);
    sound.onValueChanged.push_back(bindValue(menu, "SetSound"));
    music.onValueChanged.push_back(bindValue(menu, "SetMusic"));
    quality.onValueChanged.push_back(bindValue(menu, "SetQuality"));
    sens.onValueChanged.push_back(bindValue(menu, "SetSensitivity"));
    controls.onValueChanged.push_back(bindValue(menu, "SetControlMode"));
    menu.soundToggle = &sound;
    menu.musicToggle = &music;
    menu.qualityDropdown = &quality;
    menu.sensitivitySlider = &sens;
    menu.controlDropdown = &controls;
    dim.object().setActive(false);
    return menu;
}

}  // namespace

void buildMainMenu(Game& g) {
    addAdManagers(g);
    addCamera(g, {-2.6f, 3.2f, -12}, {-2.6f, 1.2f, 0}, Color::hex(0x13315c));
    const std::vector<GarageVehicle> vehicles = loadGarageVehicles(g);

    // The paint stand, right of the menu buttons.
    Object& stand = g.createObject("Stand");
    stand.setLocalPosition({-5.2f, 0.15f, 0});
    MeshRenderer& base = stand.add<MeshRenderer>();
    base.shape = Primitive::Cylinder;
    base.size = {9, 0.3f, 9};
    base.setSharedMaterial(Material::make(Color::hex(0x415a77)));
    Object& turntable = g.createObject("Turntable");
    turntable.setLocalPosition({-5.2f, 0.3f, 0});
    g.tweens().rotate(turntable, {.axis = Vec3::up(), .angle = 360, .duration = 16, .loop = Loop::Restart});
    Object& cars = g.createObject("Cars", &turntable);
    std::vector<ObjectRef> models;
    for (size_t i = 0; i < vehicles.size(); ++i)
        models.push_back(buildVehicleModel(g, vehicles[i], "Car" + std::to_string(i + 1), &cars).ref());
    addLamp(g, "StandLamp", {-5.2f, 9, -4});

    Object& canvas = ui::canvas(g, "Canvas");
    ui::panel(canvas, "TopBar", RectLayout::at({0.5f, 1}, {0, 0}, {2560, 190}), style::kBar);
    style::title(canvas, "Logo", RectLayout::at({0, 1}, {760, -95}, {900, 150}), "GEARBOLT", 120);
    Button& exit = style::bigButton(canvas, "ExitButton", RectLayout::at({0, 1}, {160, -95}, {240, 130}),
                                    "EXIT", style::kDanger, "", 52);

    // The wallet.
    Text& cash = style::counter(canvas, "Cash", RectLayout::at({1, 1}, {-760, -95}, {460, 120}), "cash",
                                style::kGold, "cashText", "0");
    Text& gems = style::counter(canvas, "Gems", RectLayout::at({1, 1}, {-260, -95}, {400, 120}), "diamond",
                                style::kDiamond, "diamondText", "0");

    // The menu's own buttons.
    Button& play = style::bigButton(canvas, "PlayButton", RectLayout::at({0, 1}, {420, -420}, {640, 200}),
                                    "PLAY", style::kPrimary, "play", 88);
    Button& garageB =
        style::bigButton(canvas, "GarageButton", RectLayout::at({0, 1}, {420, -660}, {640, 160}), "GARAGE",
                         style::kSecondary, "", 64);
    Button& storeB = style::bigButton(canvas, "StoreButton", RectLayout::at({0, 1}, {420, -860}, {640, 160}),
                                      "STORE", style::kBuy, "cash", 64);
    Button& settingsB =
        style::bigButton(canvas, "SettingsButton", RectLayout::at({0, 1}, {420, -1060}, {640, 160}),
                         "SETTINGS", style::kMuted, "gear", 64);

    // The links.
    Button& rate = style::bigButton(canvas, "RateButton", RectLayout::at({0, 0}, {230, 110}, {380, 120}),
                                    "RATE US", style::kSecondary, "star", 48);
    Button& more = style::bigButton(canvas, "MoreAppsButton", RectLayout::at({0, 0}, {650, 110}, {420, 120}),
                                    "MORE GAMES", style::kSecondary, "", 48);
    Button& vardel = style::bigButton(canvas, "VardelButton", RectLayout::at({0, 0}, {1080, 110}, {400, 120}),
                                      "VARDEL", style::kMuted, "", 48);
    Button& quenby = style::bigButton(canvas, "QuenbyButton", RectLayout::at({0, 0}, {1500, 110}, {400, 120}),
                                      "QUENBY", style::kMuted, "", 48);
    Button& privacyB =
        style::bigButton(canvas, "PrivacyButton", RectLayout::at({0, 0}, {1920, 110}, {400, 120}), "PRIVACY",
                         style::kMuted, "", 48);

    // The paint menu, under the stand.
    Panel& paint = style::card(canvas, "PaintPanel", RectLayout::at({1, 0}, {-820, 420}, {1500, 420}),
                               Color::hex(0x1b263b, 0.85f));
    Text& vehicleName =
        style::title(paint.object(), "vehicleName", RectLayout::at({0.5f, 1}, {0, -70}, {900, 100}), "", 72);
    Button& prev =
        style::bigButton(paint.object(), "prevVehicle", RectLayout::at({0, 1}, {110, -70}, {130, 110}), "",
                         style::kSecondary, "arrow_left");
    Button& next =
        style::bigButton(paint.object(), "nextVehicle", RectLayout::at({1, 1}, {-110, -70}, {130, 110}), "",
                         style::kSecondary, "arrow_right");
    style::label(paint.object(), "BodyLabel", RectLayout::at({0, 1}, {150, -200}, {220, 80}), "Body",
                 style::kBody, style::kText, TextAlign::Left);
    style::label(paint.object(), "WheelLabel", RectLayout::at({0, 1}, {150, -330}, {220, 80}), "Wheels",
                 style::kBody, style::kText, TextAlign::Left);

    SettingsMenuScript& menu = buildSettings(g, canvas);
    menu.palette = loadPaintPalette(g.log());
    menu.Cars = models;
    for (const GarageVehicle& v : vehicles) menu.vehicleNames.push_back(v.name);
    menu.vehicleName = &vehicleName;
    menu.nextVehicle = next.object().ref();
    menu.prevVehicle = prev.object().ref();
    for (size_t i = 0; i < menu.palette.body.size(); ++i) {
        Button& b = ui::button(paint.object(), "Body" + std::to_string(i),
                               RectLayout::at({0, 1}, {360 + 130.f * i, -200}, {110, 110}), "", "",
                               menu.palette.body[i]);
        b.cornerRadius = 55;
        b.onClick.push_back(bind(menu, "SetBodyColor", static_cast<int>(i)));
    }
    for (size_t i = 0; i < menu.palette.wheels.size(); ++i) {
        Button& b = ui::button(paint.object(), "Wheel" + std::to_string(i),
                               RectLayout::at({0, 1}, {360 + 130.f * i, -330}, {110, 110}), "", "",
                               menu.palette.wheels[i]);
        b.cornerRadius = 55;
        b.onClick.push_back(bind(menu, "SetWheelColor", static_cast<int>(i)));
    }
    prev.onClick.push_back(bind(menu, "PreviousVehicle"));
    next.onClick.push_back(bind(menu, "NextVehicle"));
    play.onClick.push_back(bind(menu, "PlayClicked"));
    garageB.onClick.push_back(bind(menu, "GarageClicked"));

    MenuWallet& wallet = g.createObject("Wallet").add<MenuWallet>();
    wallet.cashText = &cash;
    wallet.diamondText = &gems;
    StoreScript* store = nullptr;
    Text* gems2 = nullptr;
    buildStore(canvas, store, gems2, g.log());
    wallet.diamondText2 = gems2;
    store->wallet = &wallet;
    storeB.onClick.push_back(bind(*store->object().get<PanelSwitch>(), "SetActive", true));
    settingsB.onClick.push_back(bind(*g.findAny("SettingsPanel")->get<PanelSwitch>(), "SetActive", true));

    // The menu controller's dialogs.
    MainMenuScript& mm = g.createObject("MainMenu").add<MainMenuScript>();
    mm.links = loadMenuLinks(g.log());

    Object& privacy =
        style::dialog(canvas, "privacyDial", {1500, 760}, "Your privacy",
                      "Your progress stays on this device.\nRead how we handle data in our policy.");
    PanelSwitch& privacySw = switchOf(privacy);
    Button& policy =
        style::bigButton(privacy, "PolicyButton", RectLayout::at({0.5f, 0}, {-280, 130}, {460, 150}),
                         "POLICY", style::kSecondary);
    Button& gotIt = style::bigButton(privacy, "PrivacyOk", RectLayout::at({0.5f, 0}, {280, 130}, {460, 150}),
                                     "OK", style::kPrimary);
    policy.onClick.push_back(bind(mm, "privacyLink"));
    gotIt.onClick.push_back(bind(privacySw, "SetActive", false));

    Object& rateDialog = style::dialog(canvas, "RateDialouge", {1400, 700}, "Enjoying Gearbolt?",
                                       "Give us five stars in the store!");
    PanelSwitch& rateSw = switchOf(rateDialog);
    Button& rateNow =
        style::bigButton(rateDialog, "RateNow", RectLayout::at({0.5f, 0}, {-260, 130}, {440, 150}), "RATE",
                         style::kPrimary, "star");
    Button& later = style::bigButton(
        rateDialog, "RateLater", RectLayout::at({0.5f, 0}, {260, 130}, {440, 150}), "LATER", style::kMuted);
    rateNow.onClick.push_back(bind(mm, "LikeClicked"));
    rateNow.onClick.push_back(bind(rateSw, "SetActive", false));
    later.onClick.push_back(bind(rateSw, "SetActive", false));

    Object& exitDialog =
        style::dialog(canvas, "ExitDialouge", {1300, 660}, "Leave the game?", "Your progress is saved.");
    Button& yes = style::bigButton(exitDialog, "ExitYes", RectLayout::at({0.5f, 0}, {-250, 130}, {420, 150}),
                                   "YES", style::kDanger);
    Button& no = style::bigButton(exitDialog, "ExitNo", RectLayout::at({0.5f, 0}, {250, 130}, {420, 150}),
                                  "NO", style::kPrimary);
    yes.onClick.push_back(bind(mm, "ConfirmExit"));
    no.onClick.push_back(bind(mm, "CancleExit"));

    Object& loading = style::loadingPanel(canvas, "loading", "Choose a level");
    LoadingScript& loader = loading.add<LoadingScript>();
    loader.sceneName = "LevelSelection";
    loader.loader.loadingBar = loading.find("Track/loadingBar")->get<Image>();

    mm.ExitDialouge = exitDialog.parent()->ref();
    mm.RateDialouge = rateDialog.parent()->ref();
    mm.loading = loading.ref();
    mm.privacyDial = privacy.parent()->ref();
    menu.loading = loading.ref();

    exit.onClick.push_back(bind(mm, "ShowExitdialouge"));
    rate.onClick.push_back(bind(mm, "LikeClicked"));
    more.onClick.push_back(bind(mm, "MoreAppsClicked"));
    vardel.onClick.push_back(bind(mm, "VardelLink"));
    quenby.onClick.push_back(bind(mm, "QuenbyLink"));
    privacyB.onClick.push_back(bind(mm, "privacyLink"));
}

}  // namespace gb
