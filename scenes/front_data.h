// scenes/front_data.h — the front end's numbers from data/frontend.json and data/store.json. Anything
// missing or unusable is logged and the built-in value stays.
#pragma once

#include <vector>

#include "frontend/main_menu.h"
#include "frontend/store.h"

namespace gb {

class Log;

MenuLinks loadMenuLinks(Log& log);
// The seven store offers; the built-in table when the file does not hold seven usable ones.
std::vector<StoreOffer> loadStoreOffers(Log& log);

}  // namespace gb
