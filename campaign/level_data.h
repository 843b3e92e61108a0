// campaign/level_data.h — the campaign's content as data (data/levels.json): each level's track as a
// sequence of pieces, and the reward of each level.
//
// The file:
//   { "Levelscash": [0, 500, ...],          reward per level number (entry 0 unused), cash
//     "levels": [ { "name": "...", "width": 12, "pieces": [ {"straight": 40}, {"curve": 45, "radius": 60},
//                   {"ramp": 16, "rise": 2}, ... ] }, ... ] }
// Pieces follow one another from the level's origin, heading +Z. Road pieces: "straight" (length),
// "curve" (degrees, + turns right; "radius"), "ramp" (length; "rise"), "descent" (length; "drop"), "gap"
// (length; optional "drop": the road after it is that much lower). Road pieces take optional "w" (width of
// this piece only), "lane" (the autopilot's sideways offset from the centre line at the piece's end,
// + right) and "speed" (the autopilot's target speed on it, m/s). Marks placed where the previous piece
// ended: "robotStart", "spot" (the transformation spot), "checkpoint", "action", "complete", and the
// objects "nos", "bomb", "block" ("size": [w, h, d]) and "mover" ("travel" m, "period" s), each with its
// sideways offset as value, and "hurdle" (a low bar across the robot's road that it jumps; the value is its
// height, m). "width" sets the road width of the following pieces. A level's optional "theme" names the
// world around its track (meadow when absent).
//
// Nothing here throws: a file that cannot be read or parsed, an unknown piece or a bad value is one log
// line "levels: ..." and is left out (a missing file gives no levels and no rewards).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/math.h"

namespace gb {

enum class PieceKind : uint8_t {
    Straight,
    Curve,
    Ramp,
    Descent,
    Gap,
    Width,
    RobotStart,
    Spot,
    Checkpoint,
    Action,
    Complete,
    Nos,
    Bomb,
    Block,
    Mover,
    Hurdle,
};

struct TrackPiece {
    PieceKind kind = PieceKind::Straight;
    float value = 0;    // length (m), angle (degrees), width (m) or sideways offset (m), by kind
    float radius = 40;  // curves, m
    float height = 0;   // ramps: rise; descents and gaps: drop (m)
    float width = 0;    // road pieces: this piece's width (0: the level's current width)
    float lane = 0;     // road pieces: the autopilot's offset at the piece's end (m, + right)
    bool hasLane = false;
    float speed = 0;        // road pieces: the autopilot's target speed (m/s, 0: as fast as it likes)
    Vec3 size{2, 1.5f, 2};  // blocks and movers: w, h, d (m)
    float travel = 3;       // movers: sideways travel either side of the offset (m)
    float period = 4;       // movers: seconds for one full swing
};

struct LevelDef {
    std::string name;
    float width = 12;              // starting road width, m
    std::string theme = "meadow";  // the world around the track: one of levelThemes()
    std::vector<TrackPiece> pieces;
};

struct LevelsData {
    std::vector<int> Levelscash;   // reward per level number; entry 0 unused
    std::vector<LevelDef> levels;  // level n is entry n − 1
};

// The levels file in the data folder (see platform/engine/data_path.h).
std::string levelsDataPath();
// The looks a level may name in "theme": meadow, desert, snow, dusk, night.
const std::vector<std::string>& levelThemes();
// Reads and checks a levels file; problems are logged and left out.
LevelsData loadLevels(const std::string& path, Log& log);
// The same from JSON text (tests).
LevelsData parseLevels(const std::string& json, Log& log);
// The lines loadLevels would log for the file at `path` (the start-up check of the data files).
std::vector<std::string> checkLevels(const std::string& path);

// The road piece kinds (those that move the cursor along the track).
bool isRoad(PieceKind k);

}  // namespace gb
