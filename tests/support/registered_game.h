// tests/support/registered_game.h — the game as the program assembles it, for tests.
//
// Every test program's main (tests/support/test_main.cpp) calls registerGame once, as the program's main
// does, so the game's scenes, runner commands and aliases exist. A fixture that plays game scenes also
// attaches the scene-loaded hooks to its game (the stored settings after every load), as the program does.
#pragma once

#include "platform/app/app.h"
#include "platform/engine/game.h"

namespace gb::test {

// The registered game (registered on first use).
const App& gameApp();
// Installs the game's scene-loaded hooks on `game`.
inline void attachGame(Game& game) {
    gameApp().attach(game);
}

}  // namespace gb::test
