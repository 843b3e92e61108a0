/*
 * Works out the content folder afresh on each call, so a setDataDir call applies from the next
 * lookup on.
 */
#include "platform/engine/data_path.h"

#include <cstdlib>

namespace gb {

namespace {
std::string& overrideDir() {
    static std::string dir;
    return dir;
}

// Stops at one character so the root "/" survives; "data//" becomes "data".
std::string trimmed(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}
}  // namespace

std::string dataDir() {
    if (!overrideDir().empty()) return trimmed(overrideDir());
    // A variable set to nothing counts as unset.
    if (const char* env = std::getenv("GEARBOLT_DATA"); env && *env) return trimmed(env);
#ifdef GEARBOLT_SOURCE_DIR
    return std::string(GEARBOLT_SOURCE_DIR) + "/data";
#else
    return "data";
#endif
}

std::string dataPath(const std::string& file) {
    return dataDir() + "/" + file;
}

void setDataDir(std::string dir) {
    overrideDir() = std::move(dir);
}

}  // namespace gb
