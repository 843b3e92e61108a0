// scenes/levels_ui.h — the level scene's canvas: caption and count-in, the robot's and the car's controls,
// the pause, complete and fail panels, the flash, and the loading panel with its bar. Its layout is
// data/ui/Levels.json.
#pragma once

#include "platform/engine/game.h"

namespace gb {
class GamePlayScript;
}

namespace gb::levels {

// Builds the canvas and wires its buttons to `gp` (which must be in the same scene); fills in every field
// of `gp` that refers to the canvas. Returns the flash image (pointScript's `flashImage`).
Object& buildLevelsUi(Game& game, GamePlayScript& gp);

}  // namespace gb::levels
