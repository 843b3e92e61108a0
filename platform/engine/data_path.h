// platform/engine/data_path.h — where the game's content files (data/*.json) are found.
//
// The data folder is, in this order: the one set with setDataDir (the app's --data option), the
// environment variable GEARBOLT_DATA, and the source tree's data/ folder (compiled in). Nothing is checked
// for existence here: a reader that fails to open the path logs its own line.
#pragma once

#include <string>

namespace gb {

// The path of `file` (a name relative to the data folder, such as "ads.json").
std::string dataPath(const std::string& file);
// The data folder in use, without a trailing slash.
std::string dataDir();
// Overrides the data folder for the rest of the process (empty: back to the environment / source tree).
void setDataDir(std::string dir);

}  // namespace gb
