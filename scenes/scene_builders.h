// scenes/scene_builders.h — the builder of each scene, by the name registerGame gives it.
#pragma once

#include <string>

namespace gb {

class Game;

void buildBoot(Game& game);              // "Boot": the splash and the first adverts, then the garage
void buildMainMenu(Game& game);          // "MainMenu": the store, the links, the settings and paint menu
void buildVehicleSelection(Game& game);  // "VehicleSelection": the garage
void buildLevelSelection(Game& game);    // "LevelSelection": the twenty levels and the free-roam tile
void buildLevels(Game& game);            // "Levels": a campaign level (the one "C_Level" names)
void buildSandbox(Game& game);           // "Sandbox": every engine feature on one screen
void buildCity(Game& game);              // "City": the free-roam city with its five challenges

// The city's data file, checked when the program starts: "" when it can be played, else the line naming
// the file and the field.
std::string checkCityData();

}  // namespace gb
