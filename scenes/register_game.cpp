#include "scenes/register_game.h"

#include <memory>

#include "ads/ads_commands.h"
#include "campaign/level_launch.h"
#include "campaign/runner_commands.h"
#include "core/vehicle_manager.h"
#include "freeroam/course_launch.h"
#include "platform/app/app.h"
#include "scenes/content_check.h"
#include "scenes/placeholder_scenes.h"
#include "scenes/sandbox.h"
#include "scenes/scene_builders.h"
#include "settings/stored_settings.h"

namespace gb {

void registerGame(App& app) {
    // --- scenes ----------------------------------------------------------------------------------------
    app.addScene("Boot", buildBoot);
    app.addScene("MainMenu", buildMainMenu);
    app.addScene("VehicleSelection", buildVehicleSelection);
    app.addScene("LevelSelection", buildLevelSelection);
    app.addScene("Levels", buildLevels);
    app.addScene("Sandbox", buildSandbox);
    app.addScene("City", buildCity);
    registerPlaceholderScenes(app);  // stand-ins for any play scene not listed above

    // --- content checked before the game starts (a problem: its line, and the program exits 1) ---------
    app.addCheck(checkCityData);
    app.addCheck(checkContentCounts);  // exactly 20 levels and 10 vehicles

    // --- scenario runner: commands, aliases, queries ---------------------------------------------------
    app.addCommand(
        "ads",
        "ads network|mediation interstitial=ready|none|fail rewarded=ready|none|fail [cap=SECONDS]\n"
        "ads cap=SECONDS  the interstitial frequency cap of both SDKs (0: none)",
        runAds);
    app.addCommand("ad", "ad finish|close   the advert on screen: watched / closed early", runAd);
    app.addCommand("hold", "hold OBJECT    a finger goes down on a button and stays", runHold);
    app.addCommand("lift", "lift OBJECT    the finger on a held button lifts", runLift);
    app.addAlias("@car", [](Game& g) { return VehicleManagerScript::selectedCar(g); });
    app.addAlias("@robot", [](Game& g) { return VehicleManagerScript::selectedRobot(g); });
    app.addQuery("ad", "ad   the full-screen advert on screen: none|interstitial|rewarded|splash", adOnScreen,
                 0);
    app.addQuery("banners", "banners   how many banners are on screen", bannersOnScreen, 0);

    // --- command-line options --------------------------------------------------------------------------
    // Their values live here, for the start hooks and modes below to read.
    auto launch = std::make_shared<LevelLaunchOptions>();
    auto ads = std::make_shared<std::string>();
    app.addOption({"--ads", "SETTINGS", "ad SDK behaviour, e.g. fill=1,latency=0.5 (default data/ads.json)",
                   [ads](const std::string& v, AppOptions&) {
                       *ads = v;
                       return checkAdsOption(v);
                   }});
    app.addOption({"--level", "N",
                   "open campaign level N (1-20) directly; headless, the run ends with one line and "
                   "--seconds defaults to 600",
                   [launch](const std::string& v, AppOptions&) { return setLevelOption(*launch, v); }});
    app.addOption({"--vehicle", "V",
                   "with --level or --course: the vehicle to drive (1-10; default the one chosen)",
                   [launch](const std::string& v, AppOptions&) { return setVehicleOption(*launch, v); }});
    app.addOption({"--autopilot", "", "the autopilot drives the player's robot and car",
                   [launch](const std::string&, AppOptions&) {
                       launch->autopilot = true;
                       return std::string();
                   }});
    app.addOption({"--demo", "DIR",
                   "the autopilot drifts a city course, then plays levels 1-3 in a row (about 120 s) on a "
                   "save in memory, with no display needed; a picture every 10 s goes to DIR",
                   [launch](const std::string& v, AppOptions& o) { return setDemoOption(*launch, v, o); }});

    auto course = std::make_shared<CourseLaunchOptions>();
    app.addOption({"--course", "N",
                   "open the city on course N (0-12) and start its run (with --autopilot it drives); "
                   "headless, the run ends with one line and --seconds defaults to 600",
                   [course](const std::string& v, AppOptions&) { return setCourseOption(*course, v); }});
    app.addOption({"--mode", "MODE", "with --course 0-4: checkpoint (default), drift or time",
                   [course](const std::string& v, AppOptions&) { return setModeOption(*course, v); }});

    // --- start hooks: the game exists, no scene has loaded ---------------------------------------------
    app.onStart([ads](Game& game, const AppOptions& opt, std::string&) { applyAdsOptions(game, opt, *ads); });
    // The city's first: the demo's opening is set before the campaign picks the demo's first scene.
    app.onStart([course, launch](Game& game, const AppOptions& opt, std::string& first) {
        applyCourseOptions(game, *course, *launch, opt, first);
    });
    app.onStart([launch](Game& game, const AppOptions& opt, std::string& first) {
        applyLevelOptions(game, *launch, opt, first);
    });

    // --- after every scene load ------------------------------------------------------------------------
    // The stored settings hold in every scene, however the game was entered.
    app.onSceneLoaded([](Game& game, const std::string&) { applyStoredSettings(game); });

    // --- ways of running the game besides the plain loop -----------------------------------------------
    // First: a problem with the course options ends the run before any level starts.
    app.addMode(
        {"course launcher", false,
         [course, launch](const AppOptions& opt) { return courseLauncherWants(*course, *launch, opt); },
         [course, launch](Game& game, const AppOptions& opt, const std::string&) {
             return runCourseLauncher(game, *course, *launch, opt);
         }});
    app.addMode(
        {"level launcher", false,
         [launch](const AppOptions& opt) { return levelLauncherWants(*launch, opt); },
         [](Game& game, const AppOptions& opt, const std::string&) { return runLevelLauncher(game, opt); }});
}

}  // namespace gb
