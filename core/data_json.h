// core/data_json.h — reading one of the game's content files (data/*.json, found by dataPath) as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gb {

class Log;

// Reads a JSON file of the data folder. A missing or malformed file is one log line naming it and gives a
// null value, so the caller falls back to its own defaults.
nlohmann::json loadDataJson(const std::string& file, Log& log);
// The same, with the line added to `problems` instead of a log.
nlohmann::json readDataJson(const std::string& file, std::vector<std::string>& problems);
// Logs each line of `problems`.
void logProblems(Log& log, const std::vector<std::string>& problems);

}  // namespace gb
