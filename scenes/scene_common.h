// scenes/scene_common.h — what every front-end scene builder starts with.
#pragma once

#include <string>

#include "platform/engine/game.h"

namespace gb {

// The two ad managers, first in every scene (later copies destroy themselves at once).
void addAdManagers(Game& game);
// The main camera at `position` looking at `target`, clearing to `background`.
Object& addCamera(Game& game, Vec3 position, Vec3 target, Color background);
// A lamp above `at` (the sun is the renderer's own).
void addLamp(Game& game, std::string name, Vec3 at, float intensity = 1.2f);

}  // namespace gb
