// scenes/levels_scene.cpp — the scene "Levels": one campaign level, from the robot's start through its fold
// into the car to the "complete" volume.
//
// What the scene holds, by the names its components refer to: every vehicle's `Car<N>` and `Robot<N>`
// (the cars wait at the transformation spot of the level being played), the vehicle manager, the level
// handler ("LevelsHandler", one child per level) with its twenty templates (under the inactive
// "LevelTemplates") and twenty start markers ("CarsPositions"), the run controller ("GamePlay"), the robot's
// and the car's cameras, the checkpoint effect, the explosion template, the level's sounds and the canvas.
#include <algorithm>

#include "ads/ad_managers.h"
#include "campaign/follow_camera.h"
#include "campaign/game_play_script.h"
#include "campaign/level_data.h"
#include "campaign/level_driver.h"
#include "campaign/levels_handler_script.h"
#include "campaign/replay_on_show.h"
#include "core/driven_vehicle.h"
#include "core/progress.h"
#include "core/vehicle_manager.h"
#include "platform/scene/audio_source.h"
#include "platform/scene/camera.h"
#include "platform/scene/effects.h"
#include "platform/scene/mesh.h"
#include "platform/store/progress_store.h"
#include "platform/ui/controls.h"
#include "platform/vehicle/vehicle_camera.h"
#include "scenes/levels_track.h"
#include "scenes/levels_ui.h"
#include "scenes/levels_vehicles.h"
#include "scenes/levels_world.h"
#include "scenes/mini_map_inset.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_common.h"

namespace gb {

namespace {
constexpr float kMarkLift = 0.6f;  // the respawn point stands this high above the spot's road
}  // namespace

void buildLevels(Game& g) {
    createAdManagers(g);  // first, so both managers are published before any other component is created
    LevelsData data = loadLevels(levelsDataPath(), g.log());
    const int levelCount = static_cast<int>(data.levels.size());
    const int playing = progress::currentLevel(g.store(), levelCount);

    // The world below the tracks.
    Object& ground = g.createObject("Ground");
    ground.setPosition({0, -40, 0});
    MeshRenderer& gr = ground.add<MeshRenderer>();
    gr.shape = Primitive::Plane;
    gr.size = {6000, 1, 6000};
    gr.setSharedMaterial(grassMaterial());

    // Level templates, start markers and the handler's per-level children.
    Object& templates = g.createObject("LevelTemplates");
    Object& markers = g.createObject("CarsPositions");
    Object& handlerObject = g.createObject("LevelsHandler");
    LevelsHandlerScript& handler = handlerObject.add<LevelsHandlerScript>();
    handler.CarsPositions = &markers;
    levels::LayoutInfo played;
    for (int n = 1; n <= levelCount; ++n) {
        levels::LayoutInfo info;
        Object& t = levels::buildLevelTemplate(g, data.levels[n - 1], n, &templates, info);
        handler.Levels.push_back(t.ref());
        Object& marker = g.createObject("StartPoint" + std::to_string(n), &markers);
        marker.setPose(info.robotStart, Quat::euler(0, info.robotYaw, 0));
        Object& points = g.createObject("Level" + std::to_string(n) + "Points", &handlerObject);
        Object& spotPoint = g.createObject("Spot", &points);
        spotPoint.setPose(info.spot + Vec3{0, kMarkLift, 0}, Quat::euler(0, info.spotYaw, 0));
        if (n == playing) played = info;
    }
    templates.setActive(false);

    // Effects the cars' contact router uses.
    Object& pointEffect = addPointEffect(g);
    pointEffect.add<AudioSource>().clip = "checkpoint";
    pointEffect.add<ReplayOnShow>();  // the burst and the chime at every checkpoint
    pointEffect.setActive(false);
    Object& blast = addBlastEffect(g);

    // The run controller and its canvas.
    Object& gpObject = g.createObject("GamePlay");
    GamePlayScript& gp = gpObject.add<GamePlayScript>();
    gp.Levelscash = data.Levelscash;
    Object& flash = levels::buildLevelsUi(g, gp);

    // Every vehicle, waiting at the played level's transformation spot.
    const Vec3 carAt = played.spot + Vec3{0, kMarkLift, 0};
    levels::VehicleObjects vehicles =
        levels::buildLevelVehicles(g, carAt, played.spotYaw, flash.ref(), pointEffect.ref(), blast.ref());
    Object& manager = g.createObject("VehicleManager");
    VehicleManagerScript& vm = manager.add<VehicleManagerScript>();
    vm.Cars = vehicles.cars;
    vm.Robtos = vehicles.robots;
    g.createObject("DrivenVehicle").add<DrivenVehicleTracker>();

    Object& carStart = g.createObject("carStartpos");
    carStart.setPose(carAt, Quat::euler(0, played.spotYaw, 0));
    gp.carStartpos = &carStart;

    // Cameras: the robot's first; the car's is switched on at the conversion. The colour correction is
    // removed from the main camera below the top quality, so the car's camera only gets it at the top.
    Object& robotCam = addDrivingCamera(g, "robotCam", played.robotStart + Vec3{0, 3, -7}, true);
    robotCam.add<FollowCamera>();
    Object& carCam = addDrivingCamera(g, "carCam", carAt + Vec3{0, 3, -7}, g.qualityLevel() == 5);
    carCam.add<VehicleCamera>();  // follows the active player vehicle: the chosen car
    carCam.setActive(false);
    gp.robotCam = &robotCam;
    gp.carCam = &carCam;
    addMiniMap(g, 0);  // above the robot, then the car

    // Who drives: the player through the on-screen controls and keys, or the autopilot.
    LevelDriver& driver = g.createObject("Driver").add<LevelDriver>();
    driver.Controls = gp.Controls;
    auto button = [&](const char* name) { return g.findAny(name)->get<Button>(); };
    driver.robotLeft = button("RobotLeftButton");
    driver.robotRight = button("RobotRightButton");
    driver.robotRun = button("RobotRunButton");
    driver.robotJump = button("RobotJumpButton");
    driver.left = button("LeftButton");
    driver.right = button("RightButton");
    driver.gas = button("AccelButton");
    driver.brake = button("BrakeButton");
    driver.handbrake = button("HandbrakeButton");
    driver.pauseButton = button("PauseButton");
    driver.resumeButton = button("ResumeButton");

    gp.GameSound = addSound(g, "GameSound", "city_music", true, true).get<AudioSource>();
    gp.completeSound = addSound(g, "completeSound", "complete", false, false).get<AudioSource>();

    // The world around the played level's track, in its theme: the terrain takes the flat ground's place.
    const levels::WorldTheme theme =
        levels::worldTheme(levelCount > 0 ? data.levels[playing - 1].theme : std::string("meadow"));
    levels::buildWorld(g, played, theme);
    gr.setEnabled(false);
    for (Object* cam : {&robotCam, &carCam}) cam->get<Camera>()->background = theme.sky;
    for (const ObjectRef& car : vehicles.cars)
        if (Object* c = car.get()) levels::addNightBeams(g, *c, theme.night);
}

}  // namespace gb
