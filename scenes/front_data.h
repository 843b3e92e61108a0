// scenes/front_data.h — the front end's numbers from data/frontend.json and data/store.json. Anything
// unusable (a root or section of the wrong kind, a value of the wrong type or out of range, a link holding
// a blank or a control character) is one log line naming the file and key, and the built-in value stays.
#pragma once

#include <vector>

#include "frontend/main_menu.h"
#include "frontend/store.h"

namespace gb {

class Log;

MenuLinks loadMenuLinks(Log& log);
// The seven store offers; the built-in table when the file does not hold seven usable ones.
std::vector<StoreOffer> loadStoreOffers(Log& log);
// What the two loaders above would log, as lines (the start-up check of the data files).
std::vector<std::string> checkFrontendData();

}  // namespace gb
