// core/data_json.h — reading one of the game's content files (data/*.json, found by dataPath) as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace gb {

class Log;

// Reads a JSON file of the data folder. A missing or malformed file is one log line naming it and gives a
// null value, so the caller falls back to its own defaults.
nlohmann::json loadDataJson(const std::string& file, Log& log);

}  // namespace gb
