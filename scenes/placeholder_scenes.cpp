/*
 * Builds two simple scenes with one function, a level and a free-roam city, which differ in
 * colours, title and whether the level number is filled in at the start. Building a scene creates
 * a car and a robot for each garage vehicle, all inactive, and gives them to the vehicle manager
 * in matching order. The three buttons call methods of the scene's component by name, and each
 * method loads another scene.
 */
#include "scenes/placeholder_scenes.h"

#include <algorithm>

#include "core/progress.h"
#include "core/vehicle_manager.h"
#include "frontend/garage_vehicles.h"
#include "platform/app/app.h"
#include "platform/scene/mesh.h"
#include "platform/store/progress_store.h"
#include "scenes/scene_common.h"
#include "scenes/style.h"
#include "scenes/vehicle_model.h"
#include "settings/paint.h"

namespace gb {

void PlaceholderSceneScript::describe(ClassInfo& c) {
    // These are the names that bind(s, "Home") and its neighbours refer to, so a change here has
    // to be made in buildStandIn too.
    c.op("Home", &PlaceholderSceneScript::Home);
    c.op("Garage", &PlaceholderSceneScript::Garage);
    c.op("Levels", &PlaceholderSceneScript::Levels);
}

// Only the level scene replaces its title: "Level" becomes "Level 3" when the stored current level
// is 3. The city keeps the title it was built with, and a handle without a text is skipped.
void PlaceholderSceneScript::Start() {
    if (!campaign) return;
    const int level = progress::currentLevel(game().store());
    if (Text* t = LevelTitle.get()) t->setText("Level " + std::to_string(level));
}

void PlaceholderSceneScript::Home() {
    game().loadScene("MainMenu");
}

void PlaceholderSceneScript::Garage() {
    game().loadScene("VehicleSelection");
}

void PlaceholderSceneScript::Levels() {
    game().loadScene("LevelSelection");
}

// The position is the box's centre, relative to the parent: a leg 1.0 high at y = 0.5 reaches from
// 0 to 1.
static MeshRenderer& box(Game& g, Object& parent, std::string name, Vec3 size, Vec3 pos, Color c) {
    Object& o = g.createObject(std::move(name), &parent);
    o.setLocalPosition(pos);
    MeshRenderer& m = o.add<MeshRenderer>();
    m.size = size;
    m.setSharedMaterial(Material::make(c));
    return m;
}

// A robot in the vehicle's colours: legs, body, arms and a head.
static Object& buildRobot(Game& g, const GarageVehicle& v, std::string name) {
    // The origin lies at the feet. The legs end at 1.0, the body spans 1.05 to 2.15 and the head
    // 2.2 to 2.7, so thin gaps separate them.
    Object& r = g.createObject(std::move(name));
    box(g, r, "LegL", {0.35f, 1.0f, 0.4f}, {0.3f, 0.5f, 0}, v.accent);
    box(g, r, "LegR", {0.35f, 1.0f, 0.4f}, {-0.3f, 0.5f, 0}, v.accent);
    box(g, r, "Body", {1.2f, 1.1f, 0.7f}, {0, 1.6f, 0}, v.body);
    box(g, r, "ArmL", {0.3f, 1.0f, 0.3f}, {0.8f, 1.6f, 0}, v.body);
    box(g, r, "ArmR", {0.3f, 1.0f, 0.3f}, {-0.8f, 1.6f, 0}, v.body);
    box(g, r, "Head", {0.55f, 0.5f, 0.55f}, {0, 2.45f, 0}, v.wheels);
    // The head's front is at z = 0.275 and the eyes reach 0.305, so they stand out from it and
    // stay visible.
    box(g, r, "Eyes", {0.4f, 0.1f, 0.05f}, {0, 2.5f, 0.28f}, Color::hex(0x7fdbff));
    return r;
}

static void buildStandIn(Game& g, bool campaign) {
    addAdManagers(g);
    addCamera(g, {0, 4, -12}, {0, 1.4f, 0}, Color::hex(campaign ? 0x8ab6e0 : 0x9fd3a0));
    Object& ground = g.createObject("Ground");
    MeshRenderer& m = ground.add<MeshRenderer>();
    m.shape = Primitive::Plane;
    m.size = {200, 1, 200};
    m.setSharedMaterial(Material::make(Color::hex(campaign ? 0x55606e : 0x6b8f4e), TextureKind::Checker));
    m.sharedMaterial().tiling = 0.25f;

    VehicleManagerScript& vm = g.createObject("VehicleManager").add<VehicleManagerScript>();
    const std::vector<GarageVehicle> vehicles = loadGarageVehicles(g);
    const PaintPalette palette = loadPaintPalette(g.log());
    // A car and its robot are pushed in the same pass, so one index means the same vehicle in both
    // of the manager's lists.
    for (size_t i = 0; i < vehicles.size(); ++i) {
        Object& car = buildVehicleModel(g, vehicles[i], "Car" + std::to_string(i + 1));
        // Stored paint is looked up by a number that starts at 1, the same number as in the car's
        // name.
        applyStoredPaint(car, int(i) + 1, g.store(), palette);
        // Moves the car aside, because the robot stays at the origin and would otherwise stand
        // inside it.
        car.setLocalPosition({3.5f, 0, 0});
        car.setActive(false);
        Object& robot = buildRobot(g, vehicles[i], "Robot" + std::to_string(i + 1));
        robot.setActive(false);
        vm.Cars.push_back(car.ref());
        vm.Robtos.push_back(robot.ref());
    }

    Object& canvas = ui::canvas(g, "Canvas");
    ui::panel(canvas, "TopBar", RectLayout::at({0.5f, 1}, {0, 0}, {2560, 190}), style::kBar);
    Text& t = style::title(canvas, "LevelTitle", RectLayout::at({0.5f, 1}, {0, -95}, {1400, 130}),
                           campaign ? "Level" : "Free roam: City");
    Panel& note = style::card(canvas, "Note", RectLayout::at({0.5f, 0}, {0, 330}, {1700, 300}));
    style::label(note.object(), "Message", RectLayout::centered({0, 50}, {1600, 90}),
                 "This play scene is still being built.", style::kBody);
    style::label(note.object(), "Hint", RectLayout::centered({0, -50}, {1600, 80}),
                 "Your vehicle is ready for it.", style::kSmall, style::kGold);

    PlaceholderSceneScript& s = g.createObject("PlaceholderScene").add<PlaceholderSceneScript>();
    // Start reads the flag and the title handle, so both are set while the scene is being built.
    s.campaign = campaign;
    s.LevelTitle = &t;
    // The buttons are 520 wide with centres 620 apart, which leaves 100 units between neighbours.
    Button& home = style::bigButton(canvas, "HomeButton", RectLayout::at({0.5f, 0}, {-620, 100}, {520, 150}),
                                    "HOME", style::kMuted);
    Button& levels = style::bigButton(canvas, "LevelsButton", RectLayout::at({0.5f, 0}, {0, 100}, {520, 150}),
                                      "LEVELS", style::kSecondary);
    Button& garage = style::bigButton(
        canvas, "GarageButton", RectLayout::at({0.5f, 0}, {620, 100}, {520, 150}), "GARAGE", style::kPrimary);
    home.onClick.push_back(bind(s, "Home"));
    levels.onClick.push_back(bind(s, "Levels"));
    garage.onClick.push_back(bind(s, "Garage"));
}

void registerPlaceholderScenes(App& app) {
    app.addSceneIfMissing("City", [](Game& g) { buildStandIn(g, false); });
    app.addSceneIfMissing("Levels", [](Game& g) { buildStandIn(g, true); });
}

}  // namespace gb
