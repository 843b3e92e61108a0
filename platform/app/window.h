// platform/app/window.h — the SDL window backend.
#pragma once

#include "platform/app/options.h"

namespace gb {

class Game;

// Runs the game in a window (or offscreen for --screenshot / --demo) until it quits; the exit code.
int runWindow(Game& game, const AppOptions& opt);

}  // namespace gb
