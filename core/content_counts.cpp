/*
 * Compares two counts and words the mismatch: for file "f", 19 "levels" against 20 gives "f lists
 * 19 levels; the game needs exactly 20".
 */
#include "core/content_counts.h"

namespace gb {

std::string countRefusal(const std::string& file, const char* what, int listed, int wanted) {
    if (listed == wanted) return {};
    std::string noun = what;
    if (listed == 1 && !noun.empty() && noun.back() == 's') noun.pop_back();  // "1 level"
    return file + " lists " + std::to_string(listed) + " " + noun + "; the game needs exactly " +
           std::to_string(wanted);
}

}  // namespace gb
