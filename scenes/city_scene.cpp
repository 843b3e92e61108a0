// scenes/city_scene.cpp — the scene "City": the free-roam city with its five challenges.
//
// What the scene holds, by the names its components refer to: the streets, buildings, ramps and the lake
// and river ("water" volumes) of data/city.json; "All_Check_Point" with the ring-marked challenge zones;
// "envCash" with the "cash" pickups, the "diamond" pickups and the "completeCheckpoints" markers;
// "CheckPointsLevels" with the thirteen courses (0 … 4 road courses, 5 … 7 parkour courses whose checkpoints
// hold their "checkpoint" trigger as child 0 and a "finish" volume below the path, 8 … 12 stunt groups: the
// course first, then "bomb" objects and "finish" volumes); "ParkourPaths" (the raised paths, "action"
// volumes at the jumps); `Stunts`, `StuntPosition`, `carPosition`; Car1 … Car10 (each with a DriftScript,
// all inactive until the vehicle manager activates the chosen one: no robots here, `Robtos` lists the cars);
// the controller "GameController"; the vehicle camera; the driver; the sounds and the canvas.
//
// The city file is checked when the program starts (checkCityData, listed in registerGame): a failing entry
// is one line naming the file and the field and the game exits 1.

#include "ads/ad_managers.h"
#include "campaign/level_driver.h"
#include "core/driven_vehicle.h"
#include "core/vehicle_manager.h"
#include "freeroam/city_data.h"
#include "freeroam/course_launch.h"
#include "freeroam/drift_script.h"
#include "freeroam/game_controller.h"
#include "platform/scene/audio_source.h"
#include "platform/scene/camera.h"
#include "platform/scene/effects.h"
#include "platform/scene/mesh.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/vehicle_builder.h"
#include "platform/vehicle/vehicle_camera.h"
#include "scenes/city_ui.h"
#include "scenes/levels_colliders.h"
#include "scenes/levels_vehicles.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_common.h"
#include "settings/paint.h"

namespace gb {

namespace {
constexpr Vec3 kCheckpointSize{12, 6, 2};
constexpr Vec3 kZoneSize{10, 5, 10};
constexpr Vec3 kPickupSize{2, 2, 2};
constexpr Vec3 kActionSize{8, 6, 4};
constexpr Vec3 kBombSize{1.2f, 1.2f, 1.2f};

struct Looks {
    std::shared_ptr<Material> grass, asphalt, building, water, ramp, ring, zone, cash, diamond, platform,
        bomb, pad;
};

Looks makeLooks() {
    Looks l;
    l.grass = grassMaterial();
    l.asphalt = Material::make(Color::hex(0x3b3f45), TextureKind::Asphalt);
    l.building = Material::make(Color::hex(0x9aa3ad), TextureKind::Grid);
    l.building->color2 = Color::hex(0x5b6470);
    l.water = Material::make(Color::hex(0x2b6fb3, 0.85f), TextureKind::Water);
    l.ramp = Material::make(Color::hex(0xe0a526), TextureKind::Stripes);
    l.ring = Material::make(Color::hex(0x36c26b));
    l.ring->emission = Color(0.1f, 0.45f, 0.2f, 1);
    l.zone = Material::make(Color::hex(0x2d6cdf, 0.5f));
    l.zone->emission = Color(0.1f, 0.2f, 0.5f, 1);
    l.cash = Material::make(Color::hex(0xf4c430));
    l.cash->emission = Color(0.4f, 0.3f, 0.05f, 1);
    l.diamond = Material::make(Color::hex(0x7fd3ff));
    l.diamond->emission = Color(0.2f, 0.45f, 0.6f, 1);
    l.platform = Material::make(Color::hex(0xb0b7c0), TextureKind::Stripes);
    l.bomb = Material::make(Color::hex(0x1c1f24));
    l.pad = Material::make(Color::hex(0x6d5d4b), TextureKind::Checker);
    return l;
}

Object& drawn(Game& g, const std::string& name, Object* parent, Primitive shape, Vec3 pos, Vec3 size,
              const std::shared_ptr<Material>& m, float yaw = 0) {
    Object& o = g.createObject(name, parent);
    o.setPose(pos, Quat::euler(0, yaw, 0));
    MeshRenderer& r = o.add<MeshRenderer>();
    r.shape = shape;
    r.size = size;
    r.setSharedMaterial(m);
    return o;
}

Object& volume(Game& g, const std::string& name, Object* parent, Vec3 pos, Vec3 size, const char* tag,
               float yaw = 0) {
    Object& o = g.createObject(name, parent);
    o.setPose(pos, Quat::euler(0, yaw, 0));
    levels::volumeBox(o, size);
    o.setTag(tag);
    return o;
}

// A ring marker: two posts and a bar, drawn only.
void ring(Game& g, Object& parent, Vec3 size, const std::shared_ptr<Material>& m) {
    const float w = size.x / 2, h = size.y;
    drawn(g, "PostL", &parent, Primitive::Box, {-w, 0, 0}, {0.4f, h, 0.4f}, m);
    drawn(g, "PostR", &parent, Primitive::Box, {w, 0, 0}, {0.4f, h, 0.4f}, m);
    drawn(g, "Bar", &parent, Primitive::Box, {0, h / 2, 0}, {size.x + 0.4f, 0.4f, 0.4f}, m);
}

float yawTowards(Vec3 from, Vec3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * kRad2Deg;
}

// One course: the course object at its start, its checkpoints as children in driving order.
Object& buildCourse(Game& g, const CityCourse& c, int index, Object& parent, bool parkour, const Looks& l) {
    Object& course = g.createObject("Course" + std::to_string(index), &parent);
    course.setPose(c.start.pos, Quat::euler(0, c.start.yaw, 0));
    Vec3 prev = c.start.pos;
    for (size_t k = 0; k < c.points.size(); ++k) {
        const Vec3 p = c.points[k];
        const float yaw = yawTowards(prev, p);
        Object& point = g.createObject("Checkpoint" + std::to_string(k + 1), &course);
        point.setPose(p, Quat::euler(0, yaw, 0));
        if (parkour) {
            volume(g, "Trigger", &point, p, kCheckpointSize, "checkpoint", yaw);
            // The ground below the path leading here fails the run while this checkpoint is the target.
            for (size_t f = 0; f < c.finishes.size(); ++f)
                volume(g, "Finish" + std::to_string(f + 1), &point, c.finishes[f].pos, c.finishes[f].size,
                       "finish", c.finishes[f].yaw);
        } else {
            levels::volumeBox(point, kCheckpointSize);
            point.setTag("checkpoint");
        }
        Object& look = g.createObject("Ring", &point);
        look.setLocalPosition({0, -kCheckpointSize.y / 2 + 0.1f, 0});
        ring(g, look, kCheckpointSize, l.ring);
        look.setLocalPosition({0, 0, 0});
        point.setActive(k == 0);
        prev = p;
    }
    return course;
}
}  // namespace

void buildCity(Game& g) {
    createAdManagers(g);  // first, so both managers are published before any other component is created
    CityData data;
    std::string error;
    if (!loadCity(cityDataPath(), data, error)) g.log().line(error);  // refused at start-up already
    const Looks l = makeLooks();

    // Ground, streets, buildings, ramps, water.
    Object& ground = g.createObject("Ground");
    ground.setPosition({0, -0.5f, 0});
    levels::solidBox(ground, {1600, 1, 1600});
    drawn(g, "Grass", &ground, Primitive::Plane, {0, 0, 0}, {1600, 1, 1600}, l.grass)
        .setLocalPosition({0, 0.5f, 0});
    Object& streets = g.createObject("Streets");
    for (size_t i = 0; i < data.roads.size(); ++i)
        drawn(g, "Street" + std::to_string(i + 1), &streets, Primitive::Box, data.roads[i].pos,
              data.roads[i].size, l.asphalt, data.roads[i].yaw);
    Object& buildings = g.createObject("Buildings");
    for (size_t i = 0; i < data.buildings.size(); ++i) {
        const CityBox& b = data.buildings[i];
        levels::solidBox(drawn(g, "Building" + std::to_string(i + 1), &buildings, Primitive::Box, b.pos,
                               b.size, l.building, b.yaw),
                         b.size);
    }
    Object& ramps = g.createObject("Ramps");
    for (size_t i = 0; i < data.ramps.size(); ++i) {
        const CityBox& r = data.ramps[i];
        levels::solidWedge(
            drawn(g, "Ramp" + std::to_string(i + 1), &ramps, Primitive::Wedge, r.pos, r.size, l.ramp, r.yaw),
            r.size);
    }
    for (size_t i = 0; i < data.water.size(); ++i) {
        const CityBox& w = data.water[i];
        const std::string name = w.name.empty() ? "Water" + std::to_string(i + 1) : w.name;
        Object& v = volume(g, name, nullptr, w.pos, w.size, "water", w.yaw);
        drawn(g, "Surface", &v, Primitive::Plane, w.pos + Vec3{0, 0.05f, 0}, {w.size.x, 1, w.size.z}, l.water,
              w.yaw);
    }

    // Zones, pickups and markers.
    Object& zones = g.createObject("All_Check_Point");
    for (size_t i = 0; i < data.zones.size(); ++i) {
        const CityZone& z = data.zones[i];
        Object& v = volume(g, z.tag + std::to_string(i + 1), &zones, z.pos + Vec3{0, kZoneSize.y / 2, 0},
                           kZoneSize, z.tag.c_str());
        drawn(g, "Pad", &v, Primitive::Cylinder, z.pos + Vec3{0, 0.05f, 0}, {kZoneSize.x, 0.1f, kZoneSize.x},
              l.zone);
        Object& look = g.createObject("Ring", &v);
        look.setPosition(z.pos + Vec3{0, kZoneSize.y / 2, 0});
        ring(g, look, kZoneSize, l.zone);
    }
    Object& envCash = g.createObject("envCash");
    for (size_t i = 0; i < data.cash.size(); ++i) {
        Object& v = volume(g, "Cash" + std::to_string(i + 1), &envCash, data.cash[i], kPickupSize, "cash");
        drawn(g, "Coin", &v, Primitive::Cylinder, data.cash[i], {1.4f, 0.25f, 1.4f}, l.cash);
    }
    Object& diamonds = g.createObject("Diamonds");
    for (size_t i = 0; i < data.diamonds.size(); ++i) {
        Object& v =
            volume(g, "Diamond" + std::to_string(i + 1), &diamonds, data.diamonds[i], kPickupSize, "diamond");
        drawn(g, "Gem", &v, Primitive::Sphere, data.diamonds[i], {1.2f, 1.2f, 1.2f}, l.diamond);
    }
    Object& markers = g.createObject("Markers");
    for (size_t i = 0; i < data.completeCheckpoints.size(); ++i)
        volume(g, "Marker" + std::to_string(i + 1), &markers, data.completeCheckpoints[i], kPickupSize,
               "completeCheckpoints");

    // The courses.
    Object& root = g.createObject("CheckPointsLevels");
    Object& paths = g.createObject("ParkourPaths");
    for (int i = 0; i < static_cast<int>(data.courses.size()); ++i) {
        const CityCourse& c = data.courses[static_cast<size_t>(i)];
        if (i >= GameController::kFirstStunt) {
            Object& group = g.createObject("StuntGroup" + std::to_string(i), &root);
            buildCourse(g, c, i, group, false, l).setActive(false);
            group.find("Course" + std::to_string(i))->setActive(true);  // shown with its group
            for (size_t b = 0; b < c.bombs.size(); ++b) {
                Object& bomb = drawn(g, "Bomb" + std::to_string(b + 1), &group, Primitive::Sphere, c.bombs[b],
                                     kBombSize, l.bomb);
                bomb.setTag("bomb");
                levels::solidSphere(bomb, kBombSize.x / 2);
            }
            for (size_t f = 0; f < c.finishes.size(); ++f)
                volume(g, "Finish" + std::to_string(f + 1), &group, c.finishes[f].pos, c.finishes[f].size,
                       "finish", c.finishes[f].yaw);
            group.setActive(false);
            continue;
        }
        const bool parkour = i >= GameController::kFirstParkour;
        Object& course = buildCourse(g, c, i, root, parkour, l);
        course.setActive(false);
        if (!parkour) continue;
        Object& path = g.createObject("Path" + std::to_string(i), &paths);
        for (size_t k = 0; k < c.platforms.size(); ++k) {
            const CityBox& p = c.platforms[k];
            levels::solidBox(drawn(g, "Platform" + std::to_string(k + 1), &path, Primitive::Box, p.pos,
                                   p.size, l.platform, p.yaw),
                             p.size);
        }
        for (size_t a = 0; a < c.actions.size(); ++a)
            volume(g, "Action" + std::to_string(a + 1), &path, c.actions[a], kActionSize, "action");
    }
    Object& stunts =
        drawn(g, "Stunts", nullptr, Primitive::Plane, data.Stunts + Vec3{0, 0.03f, 0}, {140, 1, 200}, l.pad);
    stunts.setActive(false);
    Object& stuntStart = g.createObject("StuntPosition");
    stuntStart.setPose(data.StuntPosition.pos, Quat::euler(0, data.StuntPosition.yaw, 0));
    Object& carStart = g.createObject("carPosition");
    carStart.setPose(data.carPosition.pos, Quat::euler(0, data.carPosition.yaw, 0));

    // Effects of the cars' router.
    Object& pointEffect = addPointEffect(g);
    pointEffect.get<ParticleEffect>()->playOnAwake = true;
    pointEffect.setActive(false);
    Object& blast = addBlastEffect(g);

    // The controller, the driver and the canvas.
    Object& controllerObject = g.createObject("GameController");
    GameController& gc = controllerObject.add<GameController>();
    gc.CheckpointArray = data.CheckpointArray;
    gc.CashArray = data.CashArray;
    gc.TimeArray = data.TimeArray;
    gc.TotalDriftDistance = data.TotalDriftDistance;
    gc.DriftCashArray = data.DriftCashArray;
    gc.envCash = envCash.ref();
    gc.Stunts = stunts.ref();
    gc.StuntPosition = stuntStart.ref();
    gc.carPosition = carStart.ref();
    gc.GameSound = addSound(g, "GameSound", "city_music", true, true).get<AudioSource>();
    gc.DriftSound = addSound(g, "DriftSound", "drift_music", true, false).get<AudioSource>();
    gc.completeSound = addSound(g, "completeSound", "complete", false, false).get<AudioSource>();
    LevelDriver& driver = g.createObject("Driver").add<LevelDriver>();
    Object& canvas = city::buildCityUi(g, gc, driver);
    Object* countText = canvas.find("Controls/CheckpoinMode_UI/CheckPointCountText");
    Object* flash = canvas.find("flashImage");

    // Every vehicle at the free-roam start, each with its router; the vehicle manager activates the chosen.
    Object& pointSound = addSound(g, "PointSound", "checkpoint", false, false);
    std::vector<ObjectRef> cars;
    const PaintPalette palette = loadPaintPalette(g.log());
    for (int n = 1; n <= levels::vehicleCount(); ++n) {
        Object& car = buildVehicle(g, levels::levelVehicleDefinition(g, n), "Car" + std::to_string(n));
        applyStoredPaint(car, n, g.store(), palette);  // the paint chosen in the settings menu
        car.setPose(data.carPosition.pos, Quat::euler(0, data.carPosition.yaw, 0));
        car.setTag("Player");
        DriftScript& ds = car.add<DriftScript>();
        if (countText) ds.CheckPointCountText = countText->get<Text>();
        if (flash) ds.flashImage = flash->ref();
        ds.PointEffect = pointEffect.ref();
        ds.blastEffect = blast.ref();
        ds.PointSound = pointSound.get<AudioSource>();
        car.setActive(false);
        cars.push_back(car.ref());
    }
    VehicleManagerScript& vm = g.createObject("VehicleManagerScript").add<VehicleManagerScript>();
    vm.Cars = cars;
    vm.Robtos = cars;  // no robots in the city: the chosen car itself is activated
    // Activated, the chosen car becomes the vehicle package's player vehicle by itself; the tracker
    // publishes it as the vehicle now driven (the cameras and the mini-map follow it).
    g.createObject("DrivenVehicle").add<DrivenVehicleTracker>();

    Object& cam = addDrivingCamera(g, "carCam", data.carPosition.pos + Vec3{0, 3, -7});
    cam.add<VehicleCamera>();

    // Opened for a run from the command line (--course): the run starts on the first frame.
    if (g.shared<CourseLaunchShared>().course >= 0) g.createObject("CourseLaunch").add<CourseLaunch>();
}

std::string checkCityData() {
    CityData data;
    std::string error;
    return loadCity(cityDataPath(), data, error) ? std::string() : error;
}

}  // namespace gb
