// scenes/main_menu.cpp — "MainMenu": the menu with its notice, rating prompt, links and exit dialog, the
// store panel with its seven offers, and the settings and paint menu. Its layout is data/ui/MainMenu.json.
#include "frontend/main_menu.h"
#include "frontend/garage_vehicles.h"
#include "frontend/loading_screen.h"
#include "frontend/panel_switch.h"
#include "frontend/store.h"
#include "platform/scene/mesh.h"
#include "scenes/front_data.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_common.h"
#include "scenes/screen_layout.h"
#include "scenes/style.h"
#include "scenes/vehicle_model.h"
#include "settings/menu_wallet.h"
#include "settings/settings_menu.h"
#include "settings/stored_settings.h"

namespace gb {

namespace {

// A dialog that a close button hides: the dimmer gets a PanelSwitch.
PanelSwitch& switchOf(Object& card) {
    // The card's parent is the dimmer, so switching it hides the card too. Each call adds a new
    // PanelSwitch, so call it once for a dialog and keep the reference.
    return card.parent()->add<PanelSwitch>();
}

// A zero amount is left out. With cash 500 and 20 diamonds the text is "500 $", a line break, then
// "+ 20 gems"; diamonds alone give "20 gems" without the plus sign, and an offer with neither
// gives an empty text.
std::string offerText(const StoreOffer& o) {
    std::string s;
    if (o.cash > 0) s += std::to_string(o.cash) + " $";
    if (o.cash > 0 && o.diamonds > 0) s += "\n+ ";
    if (o.diamonds > 0) s += std::to_string(o.diamonds) + " gems";
    return s;
}

// Hands back two pointers through its reference parameters: the store script, whose wallet the
// caller still has to set, and the panel's own gem counter, which the caller passes to that
// wallet.
void buildStore(Object& canvas, const ScreenLayout& L, StoreScript*& out, Text*& diamonds2, Log& log) {
    Panel& dim = ui::panel(canvas, "StorePanel", RectLayout::stretch(), style::kBackdrop);
    // The switch sits on the panel's root object, as the store script does, so the caller can get
    // from the script to the switch and bind the STORE button.
    PanelSwitch& sw = dim.object().add<PanelSwitch>();
    Panel& card = style::card(dim.object(), "Card", L.rect("StorePanel/Card"));
    style::title(card.object(), "Heading", L.rect("StorePanel/Card/Heading"), "STORE",
                 L.font("StorePanel/Card/Heading", style::kTitle));
    style::label(card.object(), L, "StorePanel/Card/Note", "Watch videos to earn big rewards", style::kSmall,
                 style::kGold);
    diamonds2 = &style::counter(card.object(), "Gems", L.rect("StorePanel/Card/Gems"), "diamond",
                                L.color("StorePanel/Card/Gems", style::kDiamond), "diamondText2", "0");
    Button& close = style::bigButton(card.object(), L, "StorePanel/Card/CloseStore", "X");
    close.onClick.push_back(bind(sw, "SetActive", false));

    StoreScript& store = dim.object().add<StoreScript>();
    store.offers = loadStoreOffers(log);
    // The script has a separate field for each counter; this table lets the loop reach them by
    // index, so k = 0 fills t1 and k = 6 fills t7.
    Handle<Text>* labels[7] = {&store.t1, &store.t2, &store.t3, &store.t4, &store.t5, &store.t6, &store.t7};
    for (int k = 0; k < 7; ++k) {
        // Offers are read by position without a size check, so the loaded list needs at least
        // seven entries.
        const StoreOffer& o = store.offers[static_cast<size_t>(k)];
        // The tiles share one layout entry whose key ends in a literal N, and L.rect(offer, k)
        // places the tile of index k. Object names count from 1, so k = 2 builds Offer3, t3 and
        // Watch3.
        const std::string n = std::to_string(k + 1), offer = "StorePanel/Card/OfferN";
        Panel& tile = style::card(card.object(), "Offer" + n, L.rect(offer, k), L.color(offer, style::kTile));
        tile.cornerRadius = style::kTileRadius;
        // An offer that pays cash and diamonds together gets the coin; the diamond icon is for
        // offers with no cash at all.
        const bool gems = o.cash == 0;
        ui::image(tile.object(), "Icon", L.rect(offer + "/Icon"), gems ? style::kDiamond : style::kGold,
                  gems ? "diamond" : "coin");
        style::label(tile.object(), "Payout", L.rect(offer + "/Payout"), offerText(o),
                     L.font(offer + "/Payout", style::kSmall), style::kText)
            .bold = true;
        style::label(tile.object(), L, offer + "/Left", "videos left", style::kSmall, style::kGold);
        Text& count =
            style::label(tile.object(), "t" + n, L.rect(offer + "/tN"), "0", L.font(offer + "/tN", 96));
        count.bold = true;
        *labels[k] = &count;
        Button& watch = style::bigButton(tile.object(), "Watch" + n, L.rect(offer + "/WatchN"), "WATCH",
                                         L.color(offer + "/WatchN", style::kVideo), "video",
                                         L.font(offer + "/WatchN", 50));
        // VideoClicked receives a button number, not a tile index: the first tile sends
        // kFirstStoreButton and the seventh sends that value plus 6.
        watch.onClick.push_back(bind(store, "VideoClicked", k + kFirstStoreButton));
    }
    dim.object().setActive(false);
    out = &store;
}

// Returns the script and not the panel, because the caller goes on to give the same script the
// paint menu's vehicles, palette and buttons.
SettingsMenuScript& buildSettings(Game& g, Object& canvas, const ScreenLayout& L) {
    const std::string at = "SettingsPanel/Card/";
    Panel& dim = ui::panel(canvas, "SettingsPanel", RectLayout::stretch(), style::kBackdrop);
    PanelSwitch& sw = dim.object().add<PanelSwitch>();
    Panel& card = style::card(dim.object(), "Card", L.rect("SettingsPanel/Card"));
    style::title(card.object(), "Heading", L.rect(at + "Heading"), "SETTINGS",
                 L.font(at + "Heading", style::kTitle));
    Button& close = style::bigButton(card.object(), L, at + "CloseSettings", "X");
    close.onClick.push_back(bind(sw, "SetActive", false));

    // The script gets an object of its own outside the panel. It also serves the paint menu and
    // the PLAY and GARAGE buttons, so it must not go inactive when the settings panel is closed.
    SettingsMenuScript& menu = g.createObject("SettingsMenu").add<SettingsMenuScript>();
    auto rowLabel = [&](const char* name, const char* text) {
        style::label(card.object(), L, at + name, text, style::kBody, style::kText, TextAlign::Left);
    };
    Toggle& sound = ui::toggle(card.object(), "soundToggle", L.rect(at + "soundToggle"), "Sound", true);
    Toggle& music = ui::toggle(card.object(), "musicToggle", L.rect(at + "musicToggle"), "Music", true);
    rowLabel("QualityLabel", "Graphics");
    // The choices count from 0, so 5 preselects "Ultra", the last of the six, as 0 preselects the
    // steering buttons further down.
    Dropdown& quality = ui::dropdown(card.object(), "qualityDropdown", L.rect(at + "qualityDropdown"),
                                     {"Very low", "Low", "Medium", "High", "Very high", "Ultra"}, 5);
    rowLabel("SensitivityLabel", "Steering");
    Slider& sens = ui::slider(card.object(), "sensitivitySlider", L.rect(at + "sensitivitySlider"),
                              kMinSensitivity, kMaxSensitivity, kDefaultSensitivity);
    // Keeps the slider on whole steps, so SetSensitivity gets no fractions.
    sens.wholeNumbers = true;
    rowLabel("ControlsLabel", "Controls");
    Dropdown& controls = ui::dropdown(card.object(), "controlDropdown", L.rect(at + "controlDropdown"),
                                      {"Steering buttons", "Steering wheel"}, 0);
    // bindValue passes the control's new value to the method, where bind passes a fixed argument
    // or none. Methods are named by strings, so renaming one in the script means changing its
    // string here as well.
    sound.onValueChanged.push_back(bindValue(menu, "SetSound"));
    music.onValueChanged.push_back(bindValue(menu, "SetMusic"));
    quality.onValueChanged.push_back(bindValue(menu, "SetQuality"));
    sens.onValueChanged.push_back(bindValue(menu, "SetSensitivity"));
    controls.onValueChanged.push_back(bindValue(menu, "SetControlMode"));
    // The connection runs both ways: the controls call the script when they change, and the script
    // holds the controls so that it can reach them itself.
    menu.soundToggle = &sound;
    menu.musicToggle = &music;
    menu.qualityDropdown = &quality;
    menu.sensitivitySlider = &sens;
    menu.controlDropdown = &controls;
    // The panel starts closed; buildMainMenu binds the SETTINGS button to the switch that opens
    // it.
    dim.object().setActive(false);
    return menu;
}

}  // namespace

// Builds the 3D stand with its vehicles first, then the canvas, and binds most buttons only after
// the scripts they call have been created. SettingsMenuScript handles paint, PLAY and GARAGE,
// MainMenuScript the links and the exit question, and StoreScript the video offers. Opening and
// closing a panel goes through the PanelSwitch on its root object.
void buildMainMenu(Game& g) {
    addAdManagers(g);
    // Position and target share x = -2.6, so the view runs straight along z and the stand at x =
    // 1.5 appears 4.1 units to the right of the centre, clear of the buttons.
    addCamera(g, {-2.6f, 3.2f, -12}, {-2.6f, 1.2f, 0}, Color::hex(0x13315c));
    const std::vector<GarageVehicle> vehicles = loadGarageVehicles(g);

    // The paint stand, right of the menu buttons and above the paint panel.
    constexpr float kStandX = 1.5f, kStandZ = 6.0f;
    Object& stand = g.createObject("Stand");
    // The base is 0.3 high and centred at y = 0.15, so its top lies at 0.3, the height at which
    // the turntable is placed.
    stand.setLocalPosition({kStandX, 0.15f, kStandZ});
    MeshRenderer& base = stand.add<MeshRenderer>();
    base.shape = Primitive::Cylinder;
    base.size = {9, 0.3f, 9};
    base.setSharedMaterial(Material::make(Color::hex(0x415a77)));
    Object& turntable = g.createObject("Turntable");
    turntable.setLocalPosition({kStandX, 0.3f, kStandZ});
    // A full turn takes 16 seconds, or 22.5 degrees a second. It ends at the angle where it began,
    // so the restart does not show as a jump.
    g.tweens().rotate(turntable, {.axis = Vec3::up(), .angle = 360, .duration = 16, .loop = Loop::Restart});
    // The models hang below the turntable, which is why turning that one object carries all of
    // them round.
    Object& cars = g.createObject("Cars", &turntable);
    // Kept in the order of `vehicles`, because the settings script also gets the names in that
    // order and one index has to mean the same vehicle in both lists.
    std::vector<ObjectRef> models;
    for (size_t i = 0; i < vehicles.size(); ++i)
        models.push_back(buildVehicleModel(g, vehicles[i], "Car" + std::to_string(i + 1), &cars).ref());
    // At z = 2 the lamp hangs between the camera at -12 and the stand at 6, so it lights the side
    // that faces the viewer.
    addLamp(g, "StandLamp", {kStandX, 9, kStandZ - 4});

    const ScreenLayout L = ScreenLayout::load("MainMenu", g.log());
    // The key is the full path in the layout even when the parent is a nested card, as in
    // "PaintPanel/prevVehicle"; the parent decides only where the button hangs in the object tree.
    auto button = [&](Object& parent, const std::string& key, const char* label,
                      const char* sprite = "") -> Button& {
        return style::bigButton(parent, L, key, label, sprite);
    };
    Object& canvas = ui::canvas(g, "Canvas");
    ui::panel(canvas, "TopBar", L.rect("TopBar"), L.color("TopBar", style::kBar));
    style::title(canvas, "Logo", L.rect("Logo"), "GEARBOLT", L.font("Logo", 120));
    Button& exit = button(canvas, "ExitButton", "EXIT");

    // The wallet.
    Text& cash = style::counter(canvas, "Cash", L.rect("Cash"), "coin", L.color("Cash", style::kGold),
                                "cashText", "0");
    Text& gems = style::counter(canvas, "Gems", L.rect("Gems"), "diamond", L.color("Gems", style::kDiamond),
                                "diamondText", "0");

    // The menu's own buttons.
    Button& play = button(canvas, "PlayButton", "PLAY", "play");
    Button& garageB = button(canvas, "GarageButton", "GARAGE");
    Button& storeB = button(canvas, "StoreButton", "STORE", "cart");
    Button& settingsB = button(canvas, "SettingsButton", "SETTINGS", "settings");

    // The links.
    Button& rate = button(canvas, "RateButton", "RATE US", "star");
    Button& more = button(canvas, "MoreAppsButton", "MORE GAMES");
    Button& vardel = button(canvas, "VardelButton", "VARDEL");
    Button& quenby = button(canvas, "QuenbyButton", "QUENBY");
    Button& privacyB = button(canvas, "PrivacyButton", "PRIVACY");

    // The paint menu, under the stand.
    Panel& paint =
        style::card(canvas, "PaintPanel", L.rect("PaintPanel"), L.color("PaintPanel", style::kCard));
    Text& vehicleName = style::title(paint.object(), "vehicleName", L.rect("PaintPanel/vehicleName"), "",
                                     L.font("PaintPanel/vehicleName", 72));
    Button& prev = button(paint.object(), "PaintPanel/prevVehicle", "", "arrow_left");
    Button& next = button(paint.object(), "PaintPanel/nextVehicle", "", "arrow_right");
    style::label(paint.object(), L, "PaintPanel/BodyLabel", "Body", style::kBody, style::kText,
                 TextAlign::Left);
    style::label(paint.object(), L, "PaintPanel/WheelLabel", "Wheels", style::kBody, style::kText,
                 TextAlign::Left);

    // This has to come before the paint buttons are bound, since their clicks go to the script it
    // creates.
    SettingsMenuScript& menu = buildSettings(g, canvas, L);
    menu.palette = loadPaintPalette(g.log());
    menu.Cars = models;
    for (const GarageVehicle& v : vehicles) menu.vehicleNames.push_back(v.name);
    menu.vehicleName = &vehicleName;
    menu.nextVehicle = next.object().ref();
    menu.prevVehicle = prev.object().ref();
    // The button's number is the palette index: Body3 shows colour 3 and sends 3 to SetBodyColor.
    // The palette must already be loaded, because its length decides how many buttons there are;
    // an empty list makes none.
    for (size_t i = 0; i < menu.palette.body.size(); ++i) {
        Button& b = ui::button(paint.object(), "Body" + std::to_string(i),
                               L.rect("PaintPanel/BodyN", static_cast<int>(i)), "", "", menu.palette.body[i]);
        b.cornerRadius = 55;
        b.onClick.push_back(bind(menu, "SetBodyColor", static_cast<int>(i)));
    }
    // Wheel colours are a list of their own and may differ in number from the body colours, hence
    // a second loop with its own layout entry and method.
    for (size_t i = 0; i < menu.palette.wheels.size(); ++i) {
        Button& b =
            ui::button(paint.object(), "Wheel" + std::to_string(i),
                       L.rect("PaintPanel/WheelN", static_cast<int>(i)), "", "", menu.palette.wheels[i]);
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
    // Both pointers stay null until buildStore fills them, so the lines that use them must follow
    // that call.
    StoreScript* store = nullptr;
    Text* gems2 = nullptr;
    buildStore(canvas, L, store, gems2, g.log());
    // The gem total is shown in the menu and again in the store panel, so the wallet holds a text
    // for each.
    wallet.diamondText2 = gems2;
    store->wallet = &wallet;
    storeB.onClick.push_back(bind(*store->object().get<PanelSwitch>(), "SetActive", true));
    // buildSettings returned only the script, which is not on the panel, so the panel is looked up
    // by name. It is already inactive here, so the search has to cover inactive objects. The
    // result is used unchecked: the name must match the one given in buildSettings.
    settingsB.onClick.push_back(bind(*g.findAny("SettingsPanel")->get<PanelSwitch>(), "SetActive", true));

    // The menu controller's dialogs.
    MainMenuScript& mm = g.createObject("MainMenu").add<MainMenuScript>();
    mm.links = loadMenuLinks(g.log());

    // style::dialog returns the inner card. Buttons are added to that card, while whatever shows
    // or hides the dialog works on the card's parent.
    Object& privacy =
        style::dialog(canvas, "privacyDial", L.rect("privacyDial/Card"), "Your privacy",
                      "Your progress stays on this device.\nRead how we handle data in our policy.");
    PanelSwitch& privacySw = switchOf(privacy);
    Button& policy = button(privacy, "privacyDial/Card/PolicyButton", "POLICY");
    Button& gotIt = button(privacy, "privacyDial/Card/PrivacyOk", "OK");
    // POLICY is bound to the link alone; the switch that closes this dialog is bound to OK.
    policy.onClick.push_back(bind(mm, "privacyLink"));
    gotIt.onClick.push_back(bind(privacySw, "SetActive", false));

    Object& rateDialog = style::dialog(canvas, "RateDialouge", L.rect("RateDialouge/Card"),
                                       "Enjoying Gearbolt?", "Give us five stars in the store!");
    PanelSwitch& rateSw = switchOf(rateDialog);
    Button& rateNow = button(rateDialog, "RateDialouge/Card/RateNow", "RATE", "star");
    Button& later = button(rateDialog, "RateDialouge/Card/RateLater", "LATER");
    // One click carries two handlers, so RATE closes the prompt as well as calling LikeClicked,
    // while LATER just closes it.
    rateNow.onClick.push_back(bind(mm, "LikeClicked"));
    rateNow.onClick.push_back(bind(rateSw, "SetActive", false));
    later.onClick.push_back(bind(rateSw, "SetActive", false));

    // No PanelSwitch is added for this dialog: both answers go to MainMenuScript, which receives
    // the dialog's dimmer as ExitDialouge further down.
    Object& exitDialog = style::dialog(canvas, "ExitDialouge", L.rect("ExitDialouge/Card"), "Leave the game?",
                                       "Your progress is saved.");
    Button& yes = button(exitDialog, "ExitDialouge/Card/ExitYes", "YES");
    Button& no = button(exitDialog, "ExitDialouge/Card/ExitNo", "NO");
    yes.onClick.push_back(bind(mm, "ConfirmExit"));
    no.onClick.push_back(bind(mm, "CancleExit"));

    // A single loading panel serves both MainMenuScript and SettingsMenuScript, and its loader is
    // set to open LevelSelection.
    Object& loading = style::loadingPanel(canvas, "loading", "Choose a level");
    LoadingScript& loader = loading.add<LoadingScript>();
    loader.sceneName = "LevelSelection";
    // The bar is found by its path inside the panel and used unchecked, so the panel has to
    // contain "Track/loadingBar" with an Image on it.
    loader.loader.loadingBar = loading.find("Track/loadingBar")->get<Image>();

    // The scripts get the parents and not the cards; hiding a card alone would leave its dimmer
    // over the menu.
    mm.ExitDialouge = exitDialog.parent()->ref();
    mm.RateDialouge = rateDialog.parent()->ref();
    mm.loading = loading.ref();
    mm.privacyDial = privacy.parent()->ref();
    menu.loading = loading.ref();

    exit.onClick.push_back(bind(mm, "ShowExitdialouge"));
    // RATE US in the menu calls LikeClicked at once without showing the rating dialog, and PRIVACY
    // goes straight to privacyLink in the same way.
    rate.onClick.push_back(bind(mm, "LikeClicked"));
    more.onClick.push_back(bind(mm, "MoreAppsClicked"));
    vardel.onClick.push_back(bind(mm, "VardelLink"));
    quenby.onClick.push_back(bind(mm, "QuenbyLink"));
    privacyB.onClick.push_back(bind(mm, "privacyLink"));
}

}  // namespace gb
