// ads/ads_commands.h — the advertising parts of the scenario runner and of the program's options:
//   ads network|mediation interstitial=ready|none|fail rewarded=ready|none|fail [cap=SECONDS]
//   ads cap=SECONDS                 the interstitial frequency cap of both SDKs (0: none)
//   ad finish | ad close            the advert on screen: watched to its end / closed early
//   query `ad`                      the full-screen advert on screen: none | interstitial | rewarded | splash
//   query `banners`                 how many banners are on screen
// and, when the program starts, --ads SETTINGS (the SDKs' behaviour) and, under --script, adverts that
// only the script ends.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/app/options.h"
#include "platform/engine/value.h"

namespace gb {

class Game;
class ScenarioRunner;

void runAds(ScenarioRunner& r, const std::vector<std::string>& args);
void runAd(ScenarioRunner& r, const std::vector<std::string>& args);
std::optional<Value> adOnScreen(ScenarioRunner& r, const std::vector<std::string>& args);
std::optional<Value> bannersOnScreen(ScenarioRunner& r, const std::vector<std::string>& args);

// --ads SETTINGS, checked as the command line is read: "" when every entry is good, else the error line
// naming the first bad entry (the run then exits 2, as for any bad option).
std::string checkAdsOption(const std::string& settings);
// At the start of a run: a script ends the adverts itself; --ads changes how the SDKs behave.
void applyAdsOptions(Game& game, const AppOptions& options, const std::string& settings);

}  // namespace gb
