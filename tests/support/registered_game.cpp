/*
 * Registers the game once, on first use, and shares that one instance.
 */
#include "tests/support/registered_game.h"

#include "scenes/register_game.h"

namespace gb::test {

const App& gameApp() {
    static const App app = [] {
        App a;
        registerGame(a);
        return a;
    }();
    return app;
}

}  // namespace gb::test
