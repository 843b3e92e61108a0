// scenes/register_game.h — the game's composition root: everything the program has, listed in one place.
//
// `main` and the test programs call registerGame once; nothing in the game registers itself. To add a
// scene, a runner command, an alias, a query, a command-line option, a scene-loaded hook or a way of
// running the game, add its line to registerGame.
#pragma once

namespace gb {

class App;

void registerGame(App& app);

}  // namespace gb
