// scenes/city_ui.h — the free-roam city's canvas: the driving screen (cash, diamonds, count, drift and time
// read-outs, the skip and +10 s buttons, the controls), the five offer panels, the complete panel, the
// three fail panels, the bonus banners, the flash and the home loading screen.
#pragma once

#include "platform/engine/game.h"

namespace gb {
class GameController;
class LevelDriver;
}  // namespace gb

namespace gb::city {

// Builds the canvas and wires its buttons to `gc`; fills in every field of `gc` that refers to the canvas
// and the driver's buttons. Returns the canvas.
Object& buildCityUi(Game& game, GameController& gc, LevelDriver& driver);

}  // namespace gb::city
