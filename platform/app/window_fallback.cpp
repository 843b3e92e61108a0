// Until the window backend is built, a window run steps the game headless.
#include "platform/app/app.h"
#include "platform/app/window.h"
#include "platform/engine/game.h"

namespace gb {

int runWindow(Game& game, const AppOptions& opt) {
    game.log().line("window: no window backend in this build; running headless");
    return runHeadless(game, opt);
}

}  // namespace gb
