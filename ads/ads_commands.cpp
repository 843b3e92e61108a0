// ads/ads_commands.cpp — the advertising parts of the scenario runner and of the program's options:
//   ads network|mediation interstitial=ready|none|fail rewarded=ready|none|fail [cap=SECONDS]
//   ads cap=SECONDS                 the interstitial frequency cap of both SDKs (0: none)
//   ad finish | ad close            the advert on screen: watched to its end / closed early
//   query `ad`                      the full-screen advert on screen: none | interstitial | rewarded | splash
//   query `banners`                 how many banners are on screen
// and, when the program starts, --ads SETTINGS (the SDKs' behaviour) and, under --script, adverts that
// only the script ends.
#include "platform/ads/ad_display.h"
#include "platform/ads/ads_runtime.h"
#include "platform/app/app.h"
#include "platform/app/runner.h"

namespace gb {
namespace {

void runAds(ScenarioRunner& r, const std::vector<std::string>& args) {
    if (std::string e = adsCommand(r.game(), args); !e.empty()) r.error(e);
}

void runAd(ScenarioRunner& r, const std::vector<std::string>& args) {
    if (std::string e = adCommand(r.game(), args); !e.empty()) r.error(e);
}

std::optional<Value> adOnScreen(ScenarioRunner& r, const std::vector<std::string>&) {
    AdDisplay* d = adDisplay(r.game());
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

const RunnerRegistration adsCommandRegistration("ads",
                                                "ads network|mediation interstitial=ready|none|fail "
                                                "rewarded=ready|none|fail [cap=SECONDS], or ads cap=SECONDS",
                                                runAds);
const RunnerRegistration adCommandRegistration(
    "ad", "ad finish|close   the advert on screen: watched / closed early", runAd);

struct Registrations {
    Registrations() {
        RunnerExtensions::addQuery(
            "ad", "ad   the full-screen advert on screen: none|interstitial|rewarded|splash", adOnScreen, 0);
        RunnerExtensions::addQuery("banners", "banners   how many banners are on screen", bannersOnScreen, 0);
        AppHooks::add([](Game& game, const AppOptions& opt, std::string&) {
            if (!opt.script.empty()) setScripted(game, true);
            if (!opt.ads.empty()) applyAdOverrides(game, opt.ads);
        });
    }
};
const Registrations registrations;

}  // namespace
}  // namespace gb
