// freeroam/city_data.h — the free-roam city's content as data (data/city.json): streets, buildings, water,
// ramps, the challenge zones and pickups, the thirteen courses and the per-course tables.
//
// The file (positions are [x, y, z] in metres, sizes [w, h, d], yaw in degrees):
//   "roads", "buildings", "ramps": [ {"pos", "size", "yaw"?}, ... ]     drawn (roads) or solid
//   "water": [ {"name", "pos", "size"} ]                                 "water" volumes
//   "carPosition", "StuntPosition": {"pos", "yaw"};  "Stunts": [x, y, z] (the stunt area)
//   "zones": [ {"tag", "pos"} ]   one of "CheckPoints", "driftCheckpoint", "timemode", "parkour", "stuntmode"
//   "cash", "diamonds", "completeCheckpoints": [ [x, y, z], ... ]       pickups and markers
//   "courses": 13 × {"start", "yaw", "points": [[x, y, z], ...], "platforms"?, "actions"?, "bombs"?,
//                    "finishes"?}   0 … 4 road courses, 5 … 7 parkour, 8 … 12 stunt groups
//   "CheckpointArray", "CashArray": 13 ints;  "TimeArray", "TotalDriftDistance": 5 reals;
//   "DriftCashArray": 5 ints
//
// Checked when the game starts: 13 courses, each with at least one checkpoint; each table its 13 (or 5)
// entries; each CheckpointArray entry 1 … its course's checkpoints; cash 0 … 1,000,000; times 1 … 3,600 s;
// drift targets finite and above 0. A failing entry is refused with one line naming the file and the field
// (there is no fallback for a course).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace gb {

struct CityBox {
    std::string name;
    Vec3 pos, size{1, 1, 1};
    float yaw = 0;
};

struct CityPose {
    Vec3 pos;
    float yaw = 0;
};

struct CityCourse {
    CityPose start;
    std::vector<Vec3> points;        // checkpoints in driving order
    std::vector<CityBox> platforms;  // raised paths (parkour)
    std::vector<Vec3> actions;       // "action" volumes at big jumps
    std::vector<Vec3> bombs;         // "bomb" objects (stunt groups)
    std::vector<CityBox> finishes;   // "finish" volumes
};

struct CityZone {
    std::string tag;
    Vec3 pos;
};

struct CityData {
    std::vector<CityBox> roads, buildings, water, ramps;
    CityPose carPosition, StuntPosition;
    Vec3 Stunts;
    std::vector<CityZone> zones;
    std::vector<Vec3> cash, diamonds, completeCheckpoints;
    std::vector<CityCourse> courses;
    std::vector<int> CheckpointArray, CashArray, DriftCashArray;
    std::vector<float> TimeArray, TotalDriftDistance;
};

// The city file in the data folder.
std::string cityDataPath();
// Parses and checks the city's JSON text. False with `error` set to one line naming `file` and the field.
bool parseCity(const std::string& json, const std::string& file, CityData& out, std::string& error);
// Reads and checks the file; false with `error` set when it cannot be read or fails a check.
bool loadCity(const std::string& path, CityData& out, std::string& error);

}  // namespace gb
