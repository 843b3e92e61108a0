/*
 * Builds the small scenes that the advert tests load by name. Each builder creates the two
 * managers before any screen, so a repeated load brings new copies of them. The scene with every
 * screen registers the reward rows of all four together; the one with managers only has no screen
 * to receive a reward.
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

GB_SCENE("AdsTest.Garage", garage);
GB_SCENE("AdsTest.Level", level);
GB_SCENE("AdsTest.Store", store);
GB_SCENE("AdsTest.EveryScreen", everyScreen);
GB_SCENE("AdsTest.ManagersOnly", managersOnly);

}  // namespace
}  // namespace gb::test
