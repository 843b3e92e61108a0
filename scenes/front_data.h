// scenes/front_data.h — the front end's numbers from data/frontend.json and data/store.json. Anything
// missing or unusable is logged and the built-in value stays.
#pragma once

#include <vector>

#include "frontend/main_menu.h"
#include "frontend/store.h"

namespace gb {

class Log;

struct LevelGridLayout {
    int columns = 5;
    float tile = 210, gapX = 90, gapY = 60;  // canvas units
};

MenuLinks loadMenuLinks(Log& log);
LevelGridLayout loadLevelGrid(Log& log);
// The seven store offers; the built-in table when the file does not hold seven usable ones.
std::vector<StoreOffer> loadStoreOffers(Log& log);

}  // namespace gb
