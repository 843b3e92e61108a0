// scenes/levels_track.h — builds a level's layout template from its track pieces (data/levels.json):
// road slabs, curves of short segments, wedge ramps and descents, gaps, the tagged volumes and objects of
// the level flow, and the way through it for the autopilot (a LevelPath on the layout's root).
//
// Every level starts at the origin heading +Z. Each road piece gets a "finish" volume 2 m below its
// surface and 8 m wider on each side (leaving the road fails the run), and the whole level one more
// "finish" volume 10 m below its lowest road.
#pragma once

#include <string>

#include "campaign/level_data.h"
#include "platform/engine/game.h"

namespace gb::levels {

struct LayoutInfo {
    Vec3 robotStart;  // where the robot's start marker goes (road surface)
    float robotYaw = 0;
    Vec3 spot;  // the transformation spot (road surface): the cars wait here
    float spotYaw = 0;
    int checkpoints = 0, bombs = 0, pickups = 0, obstacles = 0, gaps = 0;
    float length = 0;  // metres of road pieces, gaps included
};

// Builds level `number`'s template named "Level<number>" under `parent` (the template stays where it is
// put; the level handler copies it). Returns the template's root.
Object& buildLevelTemplate(Game& game, const LevelDef& def, int number, Object* parent, LayoutInfo& info);

}  // namespace gb::levels
