// scenes/vehicle_selection.cpp — "VehicleSelection", the garage: ten vehicles on a turning stand, buying,
// unlocking with videos, selecting, and the loading screen to "LevelSelection".
#include "frontend/bus_selection.h"
#include "frontend/garage_vehicles.h"
#include "frontend/loading_screen.h"
#include "frontend/vehicle_name_label.h"
#include "platform/render/mesh.h"
#include "scenes/front_style.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_common.h"
#include "scenes/vehicle_model.h"

namespace gb {

// The stand with every model on it (all active; the garage shows one when it opens).
static std::vector<ObjectRef> buildStand(Game& g, const std::vector<GarageVehicle>& vehicles) {
    Object& floor = g.createObject("Floor");
    MeshRenderer& f = floor.add<MeshRenderer>();
    f.shape = Primitive::Plane;
    f.size = {80, 1, 80};
    f.setSharedMaterial(Material::make(Color::hex(0x1b263b), TextureKind::Grid));
    f.sharedMaterial().color2 = Color::hex(0x2c3e5c);
    f.sharedMaterial().tiling = 0.5f;

    Object& stand = g.createObject("Stand");
    MeshRenderer& base = stand.add<MeshRenderer>();
    base.shape = Primitive::Cylinder;
    base.size = {10, 0.3f, 10};
    stand.setLocalPosition({0, 0.15f, 0});
    base.setSharedMaterial(Material::make(Color::hex(0x415a77)));
    base.sharedMaterial().metallic = 0.6f;
    base.sharedMaterial().smoothness = 0.7f;

    Object& turntable = g.createObject("Turntable");
    turntable.setLocalPosition({0, 0.3f, 0});
    turntable.setLocalEulerAngles({0, 210, 0});
    g.tweens().rotate(turntable, {.axis = Vec3::up(), .angle = 360, .duration = 14, .loop = Loop::Restart});

    Object& cars = g.createObject("Cars", &turntable);
    std::vector<ObjectRef> refs;
    for (size_t i = 0; i < vehicles.size(); ++i)
        refs.push_back(buildVehicleModel(g, vehicles[i], "Car" + std::to_string(i + 1), &cars).ref());
    addLamp(g, "StandLamp", {0, 9, -4});
    return refs;
}

void buildVehicleSelection(Game& g) {
    addAdManagers(g);
    addCamera(g, {0, 3.4f, -12.5f}, {0, 1.3f, 0}, Color::hex(0x0d1b2a));
    const std::vector<GarageVehicle> vehicles = loadGarageVehicles(g);
    std::vector<ObjectRef> models = buildStand(g, vehicles);

    Object& canvas = ui::canvas(g, "Canvas");
    ui::panel(canvas, "TopBar", RectLayout::at({0.5f, 1}, {0, 0}, {2560, 190}), style::kBar);
    style::title(canvas, "Title", RectLayout::at({0.5f, 1}, {0, -95}, {900, 130}), "GARAGE");
    Button& back = style::bigButton(canvas, "BackButton", RectLayout::at({0, 0}, {60, 60}, {300, 130}),
                                    "BACK", style::kMuted, "arrow_left", 56);
    Text& cashText = style::counter(canvas, "Cash", RectLayout::at({1, 1}, {-300, -95}, {460, 120}), "cash",
                                    style::kGold, "cashText", " 0");
    Button& videoButton =
        style::bigButton(canvas, "VideoButton", RectLayout::at({1, 1}, {-300, -260}, {460, 120}), "+500 FREE",
                         style::kVideo, "video", 52);

    Text& name =
        style::title(canvas, "VehicleName", RectLayout::at({0.5f, 1}, {0, -285}, {1400, 120}), "", 92);
    VehicleNameLabel& nameLabel = g.createObject("VehicleNameLabel").add<VehicleNameLabel>();
    for (const GarageVehicle& v : vehicles) nameLabel.names.push_back(v.name);
    nameLabel.label = &name;

    Button& left = style::bigButton(canvas, "left", RectLayout::at({0, 0.5f}, {200, 0}, {220, 220}), "",
                                    style::kSecondary, "arrow_left");
    Button& right = style::bigButton(canvas, "right", RectLayout::at({1, 0.5f}, {-200, 0}, {220, 220}), "",
                                     style::kSecondary, "arrow_right");

    // The lock badge, with the unlock-by-video button inside it (both hide with the badge).
    Panel& locked = ui::panel(canvas, "Locked", RectLayout::at({0.5f, 1}, {0, -470}, {900, 180}));
    ui::image(locked.object(), "LockIcon", RectLayout::at({0, 0.5f}, {90, 0}, {150, 150}), style::kGold,
              "lock");
    Button& unlockBtn =
        style::bigButton(locked.object(), "UnlockBtn", RectLayout::at({1, 0.5f}, {-330, 0}, {640, 150}), "",
                         style::kVideo, "video");
    style::label(unlockBtn.object(), "Caption", RectLayout::at({0, 0.5f}, {250, 0}, {440, 80}),
                 "Unlock, videos:", style::kSmall, style::kText, TextAlign::Left);
    Text& vidText = style::label(unlockBtn.object(), "vidText",
                                 RectLayout::at({1, 0.5f}, {-80, 0}, {120, 100}), "0", 72, style::kGold);
    vidText.bold = true;

    // The action bar: the price, and Select or Buy in the same place.
    Panel& btn = ui::panel(canvas, "Btn", RectLayout::at({0.5f, 0}, {0, 170}, {1200, 300}));
    Text& price = style::label(btn.object(), "BusPriceText", RectLayout::at({0.5f, 1}, {0, -40}, {800, 90}),
                               "", 72, style::kGold);
    price.bold = true;
    Button& select =
        style::bigButton(btn.object(), "SelectButton", RectLayout::at({0.5f, 0}, {0, 90}, {640, 170}),
                         "SELECT", style::kPrimary, "", 72);
    Button& buy = style::bigButton(btn.object(), "BuyButton", RectLayout::at({0.5f, 0}, {0, 90}, {640, 170}),
                                   "BUY", style::kBuy, "cash", 72);
    buy.object().setActive(false);  // the garage opens on vehicle 1, which is always owned

    Object& buyDialog = style::dialog(canvas, "BuyDialog", {1300, 680}, "Buy this vehicle?",
                                      "The price comes out of your cash.");
    Button& yes = style::bigButton(buyDialog, "YesButton", RectLayout::at({0.5f, 0}, {-260, 130}, {420, 150}),
                                   "YES", style::kPrimary);
    Button& no = style::bigButton(buyDialog, "NoButton", RectLayout::at({0.5f, 0}, {260, 130}, {420, 150}),
                                  "NO", style::kDanger);
    Object& poorDialog = style::dialog(canvas, "NotEnoughCashDialog", {1400, 680}, "Not enough cash",
                                       "Win levels and challenges, or watch a video for +500.");
    Button& ok = style::bigButton(poorDialog, "OkButton", RectLayout::at({0.5f, 0}, {0, 130}, {460, 150}),
                                  "OK", style::kSecondary);

    Object& loading = style::loadingPanel(canvas, "Loading", "Get ready!");
    LoadingScript& loader = loading.add<LoadingScript>();
    loader.sceneName = "LevelSelection";
    loader.loader.loadingBar = loading.find("Track/loadingBar")->get<Image>();

    BusSelectionScript& garage = g.createObject("BusSelection").add<BusSelectionScript>();
    garage.vidText = &vidText;
    garage.Btn = btn.object().ref();
    garage.cashText = &cashText;
    garage.BuyButton = buy.object().ref();
    garage.SelectButton = select.object().ref();
    garage.BuyDialog = buyDialog.parent()->ref();
    garage.NotEnoughCashDialog = poorDialog.parent()->ref();
    garage.Locked = locked.object().ref();
    garage.VideoButton = videoButton.object().ref();
    garage.Loading = loading.ref();
    garage.BusPriceText = &price;
    garage.right = right.object().ref();
    garage.left = left.object().ref();
    garage.UnlockBtn = unlockBtn.object().ref();
    garage.busPrices = garagePrices(vehicles);
    garage.Cars = models;

    back.onClick.push_back(bind(garage, "BackButtonClicked"));
    videoButton.onClick.push_back(bind(garage, "VideoButtonClicked"));
    left.onClick.push_back(bind(garage, "LeftClicked"));
    right.onClick.push_back(bind(garage, "RightClicked"));
    unlockBtn.onClick.push_back(bind(garage, "ShowRewardedVideoVehicle"));
    select.onClick.push_back(bind(garage, "SelectButtonClicked"));
    buy.onClick.push_back(bind(garage, "BuyButtonClicked"));
    yes.onClick.push_back(bind(garage, "YesButtonClickedBuyDialog"));
    no.onClick.push_back(bind(garage, "NoButtonClickedBuyDialog"));
    ok.onClick.push_back(bind(garage, "OkButtonNotEnoughCash"));
}

}  // namespace gb
