// core/content_counts.h — how many levels and vehicles the game has, and the start-up check that the
// content files list exactly that many.
//
// The level selection has twenty buttons and the garage and the play scenes ten vehicles, so the data must
// list exactly kLevelCount levels (data/levels.json) and kVehicleCount usable vehicles (data/vehicles.json).
// Any other count is refused when the game starts, before the first scene: one line naming the file, and
// the program exits 1. There is no fallback.
#pragma once

#include <string>

namespace gb {

inline constexpr int kLevelCount = 20;
inline constexpr int kVehicleCount = 10;

// The refusal line for a content file listing `listed` entries of `what` ("levels", "vehicles") where the
// game needs `wanted`; empty when the count is right.
std::string countRefusal(const std::string& file, const char* what, int listed, int wanted);

}  // namespace gb
