// tests/freeroam/city_fixture.h — a small free-roam city built in the test: every object the controller and
// the car's router refer to, named as their fields, the thirteen courses, the five zones, pickups, water,
// a real car from the vehicle package on a flat ground, the two ad managers with adverts that end only
// when the test says, and helpers for contacts, stepping and look-ups.
//
// Courses: road courses 0 … 4 at x = 60 i, three checkpoints each (z = 10, 20, 30); parkour courses 5 … 7,
// three checkpoint objects each holding its "checkpoint" trigger as a child; stunt groups 8 … 12 whose
// first child is a course of three checkpoints, with a "bomb" and a "finish" volume. Every course needs
// 3 checkpoints; course i pays 100 (i + 1), drift course i pays 500 + i for a score of 50, time limit 90 s.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/driven_vehicle.h"
#include "core/vehicle_manager.h"
#include "freeroam/drift_script.h"
#include "freeroam/game_controller.h"
#include "platform/ads/ads_runtime.h"
#include "platform/engine/animator.h"
#include "platform/engine/contacts.h"
#include "platform/engine/game.h"
#include "platform/physics/collider.h"
#include "platform/scene/camera.h"
#include "platform/store/progress_store.h"
#include "platform/ui/builder.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/vehicle/vehicle_builder.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_definition.h"
#include "scenes/scene_common.h"
#include "tests/support/game_run.h"

namespace gb::test {

constexpr const char* kFixtureScene = "FreeRoamFixture";

inline void volume(Object& o, Vec3 size, const char* tag) {
    BoxCollider& c = o.add<BoxCollider>();
    c.size = size;
    c.isTrigger = true;
    o.setTag(tag);
}

inline Object& at(Game& g, const char* name, Vec3 p, Object* parent = nullptr) {
    Object& o = g.createObject(name, parent);
    o.setPosition(p);
    return o;
}

inline void buildCityFixture(Game& g) {
    addAdManagers(g);
    Object& ground = at(g, "Ground", {0, -0.5f, 0});
    ground.add<BoxCollider>().size = {2000, 1, 2000};

    Object& cam = at(g, "carCam", {0, 3, -7});
    cam.add<Camera>();
    cam.add<VehicleCamera>();

    Object& canvas = ui::canvas(g, "Canvas");
    auto label = [&](const char* name) { return Handle<Text>(&ui::text(canvas, name, {}, "")); };
    auto panel = [&](const char* name, bool offer = false) {
        Object& p = g.createObject(name, &canvas);
        if (offer) p.add<Animator>();
        p.setActive(false);
        return p.ref();
    };

    Object& root = g.createObject("Controller");
    GameController& gc = root.add<GameController>();
    gc.GameCompletePanel = panel("GameCompletePanel");
    gc.RewardCashText = label("RewardCashText");
    gc.TotalCashText = label("TotalCashText");
    gc.TimeTrialPanel = panel("TimeTrialPanel", true);
    gc.Timemode_UI = panel("Timemode_UI");
    gc._timetocompleteText = label("_timetocompleteText");
    gc.TimeText = label("TimeText");
    gc.FailPanelTimeMode = panel("FailPanelTimeMode");
    gc.checkpointPanel = panel("checkpointPanel", true);
    gc.CheckpoinMode_UI = panel("CheckpoinMode_UI");
    gc._checkpointCashText = label("_checkpointCashText");
    gc._TotalCheckpoints = label("_TotalCheckpoints");
    gc.driftPanel = panel("driftPanel", true);
    gc.driftmode_UI = panel("driftmode_UI");
    gc.driftDistanceText = label("driftDistanceText");
    gc.TotalDriftText = label("TotalDriftText");
    gc.driftAddText = label("driftAddText");
    gc.totalDriftTextpanel = label("totalDriftTextpanel");
    gc.DriftRewardText = label("DriftRewardText");
    gc.ParkourPanel = panel("ParkourPanel", true);
    gc._parkourRewardCashText = label("_parkourRewardCashText");
    gc.stuntPanel = panel("stuntPanel", true);
    gc.GameFailStuntPanel = panel("GameFailStuntPanel");
    gc._StuntPointCashText = label("_StuntPointCashText");
    gc.counterText = label("counterText");
    gc.ReviveButton = &ui::button(*gc.GameFailStuntPanel.get(), "ReviveButton", {}, "Revive");
    gc.ReviveButton->onClick.push_back(bind(gc, "RespawnCar"));
    gc.FailPanel = panel("FailPanel");
    gc.totalCashText = label("totalCashText");
    gc.totalDiamondsText = label("totalDiamondsText");
    gc.skipBtn = panel("skipBtn");
    gc.bonusCash = panel("bonusCash");
    gc.bonusDiamonds = panel("bonusDiamonds");
    gc.bonusdiamondsText = label("bonusdiamondsText");
    auto sound = [&](const char* name) {
        return Handle<AudioSource>(&g.createObject(name).add<AudioSource>());
    };
    gc.GameSound = sound("GameSound");
    gc.DriftSound = sound("DriftSound");
    gc.completeSound = sound("completeSound");

    gc.StuntPosition = at(g, "StuntPosition", {-200, 0.6f, 0}).ref();
    gc.carPosition = at(g, "carPosition", {0, 0.6f, -100}).ref();
    gc.Stunts = at(g, "Stunts", {-200, 0, 0}).ref();
    gc.Stunts->setActive(false);

    // The courses.
    Object& courses = g.createObject("CheckPointsLevels");
    for (int i = 0; i < GameController::kCourses; ++i) {
        const float x = 60.f * static_cast<float>(i);
        Object* course = nullptr;
        if (i >= GameController::kFirstStunt) {
            Object& group = at(g, ("StuntGroup" + std::to_string(i)).c_str(), {x, 0, 200}, &courses);
            course = &at(g, ("Course" + std::to_string(i)).c_str(), {x, 0.6f, 200}, &group);
            volume(at(g, "Bomb", {x + 20, 0.5f, 215}, &group), {1, 1, 1}, "bomb");
            group.find("Bomb")->get<BoxCollider>()->isTrigger = false;
            volume(at(g, "Finish", {x + 20, -5, 230}, &group), {40, 2, 40}, "finish");
            group.setActive(false);
        } else {
            course = &at(g, ("Course" + std::to_string(i)).c_str(), {x, 0.6f, 0}, &courses);
            course->setActive(false);
        }
        for (int k = 0; k < 3; ++k) {
            const Vec3 p = course->position() + Vec3{0, 1, 10.f * static_cast<float>(k + 1)};
            Object& point = at(g, ("Point" + std::to_string(k)).c_str(), p, course);
            if (i >= GameController::kFirstParkour && i < GameController::kFirstStunt)
                volume(at(g, "Trigger", p, &point), {6, 4, 2}, "checkpoint");
            else
                volume(point, {6, 4, 2}, "checkpoint");
            point.setActive(k == 0);
        }
    }
    for (int i = 0; i < GameController::kCourses; ++i) {
        gc.CheckpointArray.push_back(3);
        gc.CashArray.push_back(100 * (i + 1));
    }
    for (int i = 0; i < GameController::kRoadCourses; ++i) {
        gc.TimeArray.push_back(90.f);
        gc.TotalDriftDistance.push_back(50.f);
        gc.DriftCashArray.push_back(500 + i);
    }

    // Zones, pickups, water.
    Object& zones = g.createObject("All_Check_Point");
    const char* zoneTags[] = {"CheckPoints", "driftCheckpoint", "timemode", "parkour", "stuntmode"};
    for (int i = 0; i < 5; ++i)
        volume(at(g, zoneTags[i], {-40.f * static_cast<float>(i + 1), 1, -60}, &zones), {8, 4, 8},
               zoneTags[i]);
    Object& cashRoot = g.createObject("envCash");
    gc.envCash = cashRoot.ref();
    volume(at(g, "Cash1", {20, 1, -40}, &cashRoot), {2, 2, 2}, "cash");
    volume(at(g, "Cash2", {24, 1, -40}, &cashRoot), {2, 2, 2}, "cash");
    volume(at(g, "Diamond1", {30, 1, -40}), {2, 2, 2}, "diamond");
    volume(at(g, "Water", {40, -1, -40}), {10, 2, 10}, "water");
    volume(at(g, "Marker", {50, 1, -40}), {2, 2, 2}, "completeCheckpoints");
    volume(at(g, "Action", {60, 1, -40}), {4, 4, 4}, "action");

    // Effects of the router.
    Object& flash = g.createObject("flashImage", &canvas);
    flash.setActive(false);
    Object& effect = g.createObject("PointEffect");
    effect.setActive(false);
    Object& blast = g.createObject("blastEffect");
    blast.setActive(false);
    Object& countText = g.createObject("CheckPointCountText", &canvas);
    countText.add<Text>();

    // The car, inactive until the vehicle manager chooses it.
    const VehicleDefinition& def = VehicleCatalog::of(g).vehicles().at(0);
    Object& car = buildVehicle(g, def, "Car1");
    car.setPose({0, 0.6f, -100}, Quat::identity());
    car.setTag("Player");
    DriftScript& ds = car.add<DriftScript>();
    ds.CheckPointCountText = countText.get<Text>();
    ds.flashImage = flash.ref();
    ds.PointEffect = effect.ref();
    ds.blastEffect = blast.ref();
    ds.PointSound = sound("PointSound");
    car.setActive(false);
    auto& vm = g.createObject("VehicleManagerScript").add<VehicleManagerScript>();
    vm.Cars = {car.ref()};
    vm.Robtos = {car.ref()};
    g.createObject("DrivenVehicle").add<DrivenVehicleTracker>();  // as the city scene publishes it
}

struct CityRun : GameRun {
    static constexpr const char* kNoAds = "interstitial=none rewarded=none";

    // `network` and `mediation`: what each ad SDK has ready from the start (no advert unless asked for).
    explicit CityRun(std::map<std::string, int> prefs = {}, uint64_t seed = 1, const char* network = kNoAds,
                     const char* mediation = kNoAds)
        : GameRun(GameConfig{.seed = seed}) {
        if (!SceneRegistry::find(kFixtureScene)) SceneRegistry::add(kFixtureScene, buildCityFixture);
        setPrefs(prefs);
        game.loadScene(kFixtureScene);
        game.frame(kFrame);  // the Starts
        ads(network, mediation);
    }

    GameController& gc() { return *game.findObjectOfType<GameController>(); }
    GameControllerShared& s() { return game.shared<GameControllerShared>(); }
    DriftScriptShared& d() { return game.shared<DriftScriptShared>(); }
    Object& car() { return *VehicleManagerScript::selectedCar(game); }
    VehicleController& vc() { return *car().get<VehicleController>(); }
    // The course laid out by the run (child `i` of the root; a stunt group's first child).
    Object& course(int i) {
        Object& c = *obj("CheckPointsLevels").child(static_cast<size_t>(i));
        return i >= GameController::kFirstStunt ? *c.child(0) : c;
    }
    // The "checkpoint" trigger of checkpoint k of course i.
    Object& gate(int i, int k) {
        Object& p = *course(i).child(static_cast<size_t>(k));
        return p.childCount() > 0 ? *p.child(0) : p;
    }

    // A contact as physics reports it: to the car's components and to the other's.
    // Inactive objects have no contacts.
    void enter(Object& other) {
        if (!other.activeInHierarchy() || !car().activeInHierarchy()) return;
        triggerBoth(car(), other);
    }
    void enter(std::string_view name) { enter(obj(name)); }
    void exit(std::string_view name) { triggerExitBoth(car(), obj(name)); }
    void collide(std::string_view name) { collideBoth(car(), obj(name)); }
    // Drives through the rest of the run's course gate by gate (the router reveals each in turn).
    void passGates(int course, int from = 0, int to = 3) {
        for (int k = from; k < to; ++k) {
            Object& g = gate(course, k);
            EXPECT_TRUE(g.activeInHierarchy()) << "gate " << k << " of course " << course;
            enter(g);
        }
    }

    // Which full-screen advert is up ("none", "interstitial", "rewarded", "splash").
    AdFullScreenView::Kind advert() { return adsRuntime(game).screen().fullScreen().kind; }
};

}  // namespace gb::test
