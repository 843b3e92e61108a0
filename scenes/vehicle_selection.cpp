// scenes/vehicle_selection.cpp — "VehicleSelection", the garage: ten vehicles on a turning stand, buying,
// unlocking with videos, selecting, and the loading screen to "LevelSelection". Its layout is
// data/ui/VehicleSelection.json.
#include "extras/orbit_cameras.h"
#include "frontend/bus_selection.h"
#include "frontend/garage_vehicles.h"
#include "frontend/loading_screen.h"
#include "frontend/vehicle_name_label.h"
#include "platform/scene/camera.h"
#include "platform/scene/mesh.h"
#include "platform/store/progress_store.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_common.h"
#include "scenes/screen_layout.h"
#include "scenes/style.h"
#include "scenes/vehicle_model.h"
#include "settings/paint.h"

namespace gb {

// The stand with every model on it (all active; the garage shows one when it opens).
static std::vector<ObjectRef> buildStand(Game& g, const std::vector<GarageVehicle>& vehicles) {
    Object& floor = g.createObject("Floor");
    MeshRenderer& f = floor.add<MeshRenderer>();
    f.shape = Primitive::Plane;
    f.size = {80, 1, 80};
    // The material is set first because the lines after it edit that same material through
    // sharedMaterial().
    f.setSharedMaterial(Material::make(Color::hex(0x1b263b), TextureKind::Grid));
    f.sharedMaterial().color2 = Color::hex(0x2c3e5c);
    f.sharedMaterial().tiling = 0.5f;

    Object& stand = g.createObject("Stand");
    MeshRenderer& base = stand.add<MeshRenderer>();
    base.shape = Primitive::Cylinder;
    base.size = {10, 0.3f, 10};
    // Half of the 0.3 height, so the cylinder rests on the floor and its top meets the turntable
    // placed at 0.3.
    stand.setLocalPosition({0, 0.15f, 0});
    base.setSharedMaterial(Material::make(Color::hex(0x415a77)));
    base.sharedMaterial().metallic = 0.6f;
    base.sharedMaterial().smoothness = 0.7f;

    // Separate from the stand, so the tween turns the cars and leaves the round base still.
    Object& turntable = g.createObject("Turntable");
    turntable.setLocalPosition({0, 0.3f, 0});
    turntable.setLocalEulerAngles({0, 210, 0});
    // One turn takes 14 seconds, about 26 degrees a second. The angle is a full 360 so that the
    // restart lands on the starting pose and no jump shows.
    g.tweens().rotate(turntable, {.axis = Vec3::up(), .angle = 360, .duration = 14, .loop = Loop::Restart});

    // All the cars share this parent and the same spot, so they overlap until just one is shown.
    Object& cars = g.createObject("Cars", &turntable);
    std::vector<ObjectRef> refs;
    // Loaded once, before the loop, so a faulty palette file is logged once and not again for each
    // vehicle.
    const PaintPalette palette = loadPaintPalette(g.log());
    for (size_t i = 0; i < vehicles.size(); ++i) {
        // Vehicles are numbered from 1 in object names and in the stored paint keys, while the
        // vectors count from 0: index 0 is "Car1" and reads the paint of vehicle 1.
        Object& car = buildVehicleModel(g, vehicles[i], "Car" + std::to_string(i + 1), &cars);
        applyStoredPaint(car, int(i) + 1, g.store(), palette);  // as the player painted it
        // Kept in the order of `vehicles`, so an index means the same car here as in the name and
        // price lists.
        refs.push_back(car.ref());
    }
    addLamp(g, "StandLamp", {0, 9, -4});
    return refs;
}

// Creates the objects first, then hands references to them to BusSelectionScript, and binds the
// buttons last, since each binding needs both the button and the script. The labels, prices and
// models all come from one vehicle list and must stay in its order.
void buildVehicleSelection(Game& g) {
    addAdManagers(g);
    Object& mainCamera = addCamera(g, {0, 3.4f, -12.5f}, {0, 1.3f, 0}, Color::hex(0x0d1b2a));
    // The camera drifts round the stand and follows a one-finger drag.
    Object& pivot = g.createObject("CamView");
    // The same point, 1.3 above the floor, that addCamera was given as its second position.
    pivot.setLocalPosition({0, 1.3f, 0});
    RotateCam& orbit = g.createObject("RotateCam").add<RotateCam>();
    orbit.CamView = &pivot;
    orbit.cam = mainCamera.get<Camera>();
    // Loaded once and shared by the stand, the name label and the prices, so that their indexes
    // agree.
    const std::vector<GarageVehicle> vehicles = loadGarageVehicles(g);
    std::vector<ObjectRef> models = buildStand(g, vehicles);

    const ScreenLayout L = ScreenLayout::load("VehicleSelection", g.log());
    // Ties the layout to each button, so a call gives just the parent, key, text and icon; place,
    // colour and font come from the key's entry. The object is named after the key's last part.
    auto button = [&](Object& parent, const std::string& key, const char* label,
                      const char* sprite = "") -> Button& {
        return style::bigButton(parent, L, key, label, sprite);
    };

    Object& canvas = ui::canvas(g, "Canvas");
    ui::panel(canvas, "TopBar", L.rect("TopBar"), L.color("TopBar", style::kBar));
    style::title(canvas, "Title", L.rect("Title"), "GARAGE", L.font("Title", style::kTitle));
    Button& back = button(canvas, "BackButton", "BACK", "arrow_left");
    // The text is a starting value; the label itself is handed to the garage script below as
    // cashText.
    Text& cashText = style::counter(canvas, "Cash", L.rect("Cash"), "coin", L.color("Cash", style::kGold),
                                    "cashText", " 0");
    Button& videoButton = button(canvas, "VideoButton", "+500 FREE", "video");

    // The name and the price stand on dark plates: behind them is the garage, pale in places.
    Text& name = style::title(canvas, "VehicleName", L.rect("VehicleName"), "", L.font("VehicleName", 92));
    name.backColor = style::kTrack;
    VehicleNameLabel& nameLabel = g.createObject("VehicleNameLabel").add<VehicleNameLabel>();
    for (const GarageVehicle& v : vehicles) nameLabel.names.push_back(v.name);
    nameLabel.label = &name;

    // The arrows have an empty label, so bigButton adds no text child and just the icon is drawn.
    Button& left = button(canvas, "left", "", "arrow_left");
    Button& right = button(canvas, "right", "", "arrow_right");

    // The lock badge, with the unlock-by-video button inside it (both hide with the badge).
    Panel& locked = ui::panel(canvas, "Locked", L.rect("Locked"));
    ui::image(locked.object(), "LockIcon", L.rect("Locked/LockIcon"),
              L.color("Locked/LockIcon", style::kGold), "lock");
    // Made without a label of its own, which leaves room for the two texts added next: a fixed
    // caption and the count that the script receives as vidText.
    Button& unlockBtn = button(locked.object(), "Locked/UnlockBtn", "", "video");
    style::label(unlockBtn.object(), L, "Locked/UnlockBtn/Caption", "Unlock, videos:", style::kSmall,
                 style::kText, TextAlign::Left);
    Text& vidText = style::label(unlockBtn.object(), L, "Locked/UnlockBtn/vidText", "0", 72, style::kGold);
    vidText.bold = true;

    // The action bar: the price, and Select or Buy in the same place.
    Panel& btn = ui::panel(canvas, "Btn", L.rect("Btn"));
    Text& price = style::label(btn.object(), L, "Btn/BusPriceText", "", 72, style::kGold);
    price.bold = true;
    price.backColor = style::kTrack;
    Button& select = button(btn.object(), "Btn/SelectButton", "SELECT");
    Button& buy = button(btn.object(), "Btn/BuyButton", "BUY", "cart");
    buy.object().setActive(false);  // the garage opens on vehicle 1, which is always owned

    // dialog() returns the card, so the buttons are added inside it and their layout keys carry
    // the "Card" step.
    Object& buyDialog = style::dialog(canvas, "BuyDialog", L.rect("BuyDialog/Card"), "Buy this vehicle?",
                                      "The price comes out of your cash.");
    Button& yes = button(buyDialog, "BuyDialog/Card/YesButton", "YES");
    Button& no = button(buyDialog, "BuyDialog/Card/NoButton", "NO");
    Object& poorDialog =
        style::dialog(canvas, "NotEnoughCashDialog", L.rect("NotEnoughCashDialog/Card"), "Not enough cash",
                      "Win levels and challenges, or watch a video for +500.");
    Button& ok = button(poorDialog, "NotEnoughCashDialog/Card/OkButton", "OK");

    Object& loading = style::loadingPanel(canvas, "Loading", "Get ready!");
    // The script sits on the loading panel itself, which loadingPanel() left inactive. Its scene
    // name and bar are filled in while the panel is still hidden.
    LoadingScript& loader = loading.add<LoadingScript>();
    loader.sceneName = "LevelSelection";
    // The path relies on the names progressBar() was given by loadingPanel(): "Track" for the
    // track and the default "loadingBar" for the fill.
    loader.loader.loadingBar = loading.find("Track/loadingBar")->get<Image>();

    // The script lives on an object of its own, outside the canvas, so hiding a panel or dialog
    // does not deactivate it.
    BusSelectionScript& garage = g.createObject("BusSelection").add<BusSelectionScript>();
    garage.vidText = &vidText;
    garage.Btn = btn.object().ref();
    garage.cashText = &cashText;
    garage.BuyButton = buy.object().ref();
    garage.SelectButton = select.object().ref();
    // buyDialog is the card; its parent is the full-screen dimmer. The script is given the dimmer
    // so that showing or hiding it covers the whole dialog. The same goes for the next one.
    garage.BuyDialog = buyDialog.parent()->ref();
    garage.NotEnoughCashDialog = poorDialog.parent()->ref();
    garage.Locked = locked.object().ref();
    garage.VideoButton = videoButton.object().ref();
    garage.Loading = loading.ref();
    garage.BusPriceText = &price;
    garage.right = right.object().ref();
    garage.left = left.object().ref();
    garage.UnlockBtn = unlockBtn.object().ref();
    // Price i belongs to model i, since both were made from `vehicles`.
    garage.busPrices = garagePrices(vehicles);
    garage.Cars = models;

    // Handlers are bound by name, as strings. Renaming a handler in the script means changing its
    // string here as well.
    back.onClick.push_back(bind(garage, "BackButtonClicked"));
    videoButton.onClick.push_back(bind(garage, "VideoButtonClicked"));
    left.onClick.push_back(bind(garage, "LeftClicked"));
    right.onClick.push_back(bind(garage, "RightClicked"));
    unlockBtn.onClick.push_back(bind(garage, "ShowRewardedVideoVehicle"));
    select.onClick.push_back(bind(garage, "SelectButtonClicked"));
    buy.onClick.push_back(bind(garage, "BuyButtonClicked"));
    // The buttons of both dialogs call the same script as the rest of the screen, so purchase
    // state stays in one place.
    yes.onClick.push_back(bind(garage, "YesButtonClickedBuyDialog"));
    no.onClick.push_back(bind(garage, "NoButtonClickedBuyDialog"));
    ok.onClick.push_back(bind(garage, "OkButtonNotEnoughCash"));
}

}  // namespace gb
