// core/data_path.h — where the game's content files live, and reading one as JSON.
//
// Content sits in the source tree's data/ folder (the build passes its location as GEARBOLT_SOURCE_DIR);
// the environment variable GEARBOLT_DATA_DIR, when set, names another folder instead.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace gb {

class Log;

// The full path of `file` inside the data folder ("garage.json" → ".../data/garage.json").
std::string dataPath(std::string_view file);

// Reads a JSON file of the data folder. A missing or malformed file is one log line naming it and gives a
// null value, so the caller falls back to its own defaults.
nlohmann::json loadDataJson(std::string_view file, Log& log);

}  // namespace gb
