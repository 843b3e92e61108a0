/*
 * Chooses the data folder afresh at each call, then opens and parses files under it, turning
 * failures into a logged null.
 */
#include "core/data_path.h"

#include <cstdlib>
#include <fstream>

#include "platform/engine/log.h"

#ifndef GEARBOLT_SOURCE_DIR
// Without the build's definition, the folder is "./data", relative to the working directory.
#define GEARBOLT_SOURCE_DIR "."
#endif

namespace gb {

std::string dataPath(std::string_view file) {
    std::string dir;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("GEARBOLT_DATA_DIR"); env && *env)
        dir = env;
    else
        dir = std::string(GEARBOLT_SOURCE_DIR) + "/data";
    return dir + "/" + std::string(file);
}

nlohmann::json loadDataJson(std::string_view file, Log& log) {
    const std::string path = dataPath(file);
    std::ifstream in(path);
    if (!in) {
        log.f("data: cannot read %s; using built-in defaults", path.c_str());
        return nullptr;
    }
    // Malformed text comes back as a discarded value, not an exception.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        log.f("data: %s is not valid JSON; using built-in defaults", path.c_str());
        return nullptr;
    }
    return j;
}

}  // namespace gb
