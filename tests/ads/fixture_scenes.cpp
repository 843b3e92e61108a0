/*
 * Builds the small scenes the advert tests load. Each builder creates the ad managers and then its
 * screens, and addAdsTestScenes registers the builders under the names tests pass to loadScene.
 */
#include "fixture_screens.h"

namespace gb::test {
namespace {

void garage(Game& g) {
    createAdManagers(g);
    g.createObject("Garage").add<GarageScreen>();
}
void level(Game& g) {
    createAdManagers(g);
    g.createObject("Level").add<LevelScreen>();
}
void store(Game& g) {
    createAdManagers(g);
    g.createObject("Store").add<StoreScreen>();
}
// Holds all four screens together, so the reward rows of each are registered at once.
void everyScreen(Game& g) {
    createAdManagers(g);
    g.createObject("Garage").add<GarageScreen>();
    g.createObject("Level").add<LevelScreen>();
    g.createObject("Store").add<StoreScreen>();
    g.createObject("FreeRoam").add<FreeRoamScreen>();
}
void managersOnly(Game& g) {
    createAdManagers(g);
}

}  // namespace

// Runs for every AdsGame built, so the same names are added repeatedly.
void addAdsTestScenes() {
    SceneRegistry::add("AdsTest.Garage", garage);
    SceneRegistry::add("AdsTest.Level", level);
    SceneRegistry::add("AdsTest.Store", store);
    SceneRegistry::add("AdsTest.EveryScreen", everyScreen);
    SceneRegistry::add("AdsTest.ManagersOnly", managersOnly);
}
}  // namespace gb::test
