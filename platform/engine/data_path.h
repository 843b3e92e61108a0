// platform/engine/data_path.h — where the game's content files (data/*.json) are found.
//
// Every data file is found the same way. The data folder is, in this order: the one set with setDataDir
// (tests), the environment variable GEARBOLT_DATA, the data folder of an installed game beside its program
// (<prefix>/share/gearbolt/data for <prefix>/bin/gearbolt, as `cmake --install` lays it out), and the
// source tree's data/ folder (compiled in, for a build run where it was built). Only the installed folder
// is checked for existence; a reader that fails to open its path logs its own line.
#pragma once

#include <string>

namespace gb {

// The path of `file` (a name relative to the data folder, such as "ads.json").
std::string dataPath(const std::string& file);
// The data folder in use, without a trailing slash.
std::string dataDir();
// Overrides the data folder for the rest of the process (empty: back to the environment / source tree).
void setDataDir(std::string dir);

// The data folder an installed program at `programDir` would use ("" when there is none there).
std::string installedDataDir(const std::string& programDir);

// The player's own folder for the game's files of one kind, without a trailing slash: $`xdgVariable`/gearbolt
// when that variable holds an absolute path, else ~/`underHome`/gearbolt (home from HOME, else the password
// database); "" when there is no home to put it in. E.g. ("XDG_DATA_HOME", ".local/share") for saves.
std::string userFolder(const char* xdgVariable, const char* underHome);

}  // namespace gb
