// scenes/levels_track.h — builds a level's layout template from its track pieces (data/levels.json):
// road slabs, curves of short segments, wedge ramps and descents, gaps, the tagged volumes and objects of
// the level flow, and the way through it for the autopilot (a LevelPath on the layout's root).
//
// Every level starts at the origin heading +Z. Each road piece gets a "finish" volume 2 m below its
// surface and 8 m wider on each side (leaving the road fails the run), and the whole level one more
// "finish" volume 10 m below its lowest road.
#pragma once

#include <string>
#include <vector>

#include "campaign/level_data.h"
#include "platform/engine/game.h"

namespace gb::levels {

// The road as the scenery around it sees it. Samples follow the centre line; each run starts a new strip
// (a gap, a slope or another width lies between it and the previous one).
struct RoadSample {
    Vec3 centre;  // road surface
    float yaw = 0;
    float width = 12;
    bool runStart = false;
    bool kerbs = true;  // false on ramps and descents (the wedge is the surface there)
};
enum class MarkKind : uint8_t { Start, Checkpoint, Finish };
struct TrackMark {
    MarkKind kind;
    Vec3 at;  // road surface
    float yaw = 0, width = 12;
};
struct Bend {
    Vec3 at;  // where it begins
    float yaw = 0, width = 12;
    float angle = 0;  // degrees, + right
};

struct LayoutInfo {
    Vec3 robotStart;  // where the robot's start marker goes (road surface)
    float robotYaw = 0;
    Vec3 spot;  // the transformation spot (road surface): the cars wait here
    float spotYaw = 0;
    int checkpoints = 0, bombs = 0, pickups = 0, obstacles = 0, gaps = 0;
    float length = 0;  // metres of road pieces, gaps included
    std::vector<RoadSample> road;
    std::vector<TrackMark> marks;
    std::vector<Bend> bends;
};

// Builds level `number`'s template named "Level<number>" under `parent` (the template stays where it is
// put; the level handler copies it). Returns the template's root.
Object& buildLevelTemplate(Game& game, const LevelDef& def, int number, Object* parent, LayoutInfo& info);

}  // namespace gb::levels
