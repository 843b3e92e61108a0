/*
 * Connects scenario commands, screen queries and the --ads option to the ad runtime. The two
 * commands hand their arguments to the platform's parser and pass a non-empty result to the runner
 * as an error, while the queries read the current ad display. An --ads string goes through the
 * settings reader twice: first on throwaway settings to find a bad entry, then on the game itself.
 */
#include "ads/ads_commands.h"

#include "platform/ads/ad_display.h"
#include "platform/ads/ad_settings.h"
#include "platform/ads/ads_runtime.h"
#include "platform/app/runner.h"
#include "platform/engine/game.h"

namespace gb {

void runAds(ScenarioRunner& r, const std::vector<std::string>& args) {
    if (std::string e = adsCommand(r.game(), args); !e.empty()) r.error(e);
}

void runAd(ScenarioRunner& r, const std::vector<std::string>& args) {
    if (std::string e = adCommand(r.game(), args); !e.empty()) r.error(e);
}

std::optional<Value> adOnScreen(ScenarioRunner& r, const std::vector<std::string>&) {
    AdDisplay* d = adDisplay(r.game());
    // A game without a display counts as showing no advert, so the query still answers "none"
    // rather than failing.
    switch (d ? d->fullScreen().kind : AdFullScreenView::Kind::None) {
        case AdFullScreenView::Kind::Interstitial:
            return Value::word("interstitial");
        case AdFullScreenView::Kind::RewardedVideo:
            return Value::word("rewarded");
        case AdFullScreenView::Kind::Splash:
            return Value::word("splash");
        case AdFullScreenView::Kind::None:
            break;
    }
    return Value::word("none");
}

std::optional<Value> bannersOnScreen(ScenarioRunner& r, const std::vector<std::string>&) {
    AdDisplay* d = adDisplay(r.game());
    return Value::of(static_cast<int>(d ? d->banners().size() : 0));
}

std::string checkAdsOption(const std::string& settings) {
    // The same reader the run uses, on settings of its own: what it would skip is the error.
    AdSettings probe;
    // The reader reports skipped entries to a log, so a local one catches the reason for the error
    // text.
    Log said;
    if (applyAdOverrides(probe, settings, said)) return "";
    if (said.lines().empty()) return "--ads: bad settings " + settings;
    std::string line = said.lines().front();  // --ads: "ENTRY" skipped: WHY
    // The pattern is 11 characters long, quote and spaces included: --ads: "x=1" skipped: WHY
    // becomes --ads: "x=1": WHY.
    if (size_t at = line.find("\" skipped: "); at != std::string::npos) line.replace(at, 11, "\": ");
    return line;
}

void applyAdsOptions(Game& game, const AppOptions& options, const std::string& settings) {
    if (!options.script.empty()) setScripted(game, true);
    if (!settings.empty()) applyAdOverrides(game, settings);
}

}  // namespace gb
