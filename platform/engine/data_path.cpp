/*
 * Finds the folders the game reads from and saves to. dataDir() goes through its sources again on
 * every call, so a changed override or environment variable counts from the next dataPath(). Only
 * the installed folder is looked up once and kept.
 */
#include "platform/engine/data_path.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

namespace gb {

namespace fs = std::filesystem;

namespace {
std::string& overrideDir() {
    static std::string dir;
    return dir;
}

// Keeps at least one character: "/srv/data//" becomes "/srv/data", while "/" stays "/".
std::string trimmed(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// The folder of the running program, from /proc/self/exe ("" when it cannot be read).
std::string programDir() {
    char buf[PATH_MAX];
    // readlink() adds no terminating zero; the size passed leaves one byte free for it, so buf[n]
    // is in range even when the path fills the buffer.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    buf[n] = 0;
    return fs::path(buf).parent_path().string();
}

std::string installedDir() {
    static const std::string dir = installedDataDir(programDir());  // the program does not move while it runs
    return dir;
}
}  // namespace

std::string installedDataDir(const std::string& programDir) {
    if (programDir.empty()) return "";
    std::error_code ec;
    // For "/usr/bin" this is "/usr/bin/../share/gearbolt/data", which weakly_canonical() below
    // shortens to "/usr/share/gearbolt/data".
    const fs::path dir = fs::path(programDir) / ".." / "share" / "gearbolt" / "data";
    // With an error_code nothing is thrown: a folder that cannot be examined counts as absent.
    if (!fs::is_directory(dir, ec)) return "";
    return fs::weakly_canonical(dir, ec).string();
}

std::string dataDir() {
    if (!overrideDir().empty()) return trimmed(overrideDir());
    if (const char* env = std::getenv("GEARBOLT_DATA"); env && *env) return trimmed(env);
    if (std::string installed = installedDir(); !installed.empty()) return installed;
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

std::string userFolder(const char* xdgVariable, const char* underHome) {
    std::string base;
    const char* xdg = std::getenv(xdgVariable);
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        if (!home || !*home) return {};
        base = std::string(home) + "/" + underHome;
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/gearbolt";
}

}  // namespace gb
