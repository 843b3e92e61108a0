// scenes/content_check.h — the start-up check that the content files hold the game's twenty levels and
// ten vehicles (core/content_counts.h). The program runs it before the first scene and exits 1 on a
// refusal; nothing falls back to fewer or made-up entries.
#pragma once

#include <string>

namespace gb {

class Game;

// The refusal line naming the first file whose count is wrong (levels first, then vehicles), or empty.
// The levels are read from the data folder; the vehicles are those of the game's vehicle catalog.
std::string contentCountRefusal(Game& game);
// The same for the program's start-up checks (registerGame), before its game opens.
std::string checkContentCounts();

}  // namespace gb
