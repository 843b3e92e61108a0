/*
 * Builds the simulated ad SDKs around one game, drives them once a frame and turns outside
 * commands into calls on them. The SDKs reach the settings, random draws and screen through the
 * runtime and hand it their events as closures. A frame advances the screen, then the SDKs, then
 * runs the closures collected so far. Commands answer with an error text when a word is wrong.
 */
#include "platform/ads/ads_runtime.h"

#include <cstdlib>
#include <optional>

#include "platform/ads/ad_network.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/ads/splash_sdk.h"
#include "platform/engine/data_path.h"

namespace gb {

namespace {
constexpr uint64_t kSeedSalt = 0xad5ad5ad5ad5ad5ull;  // the adverts' draws never follow the game's own
}

// The SDKs are built last because they receive this runtime while it is still being constructed:
// settings, random source and screen must already exist by then.
AdsRuntime::AdsRuntime(Game& game)
    : game_(game),
      settings_(AdSettings::load(dataPath("ads.json"), game.log())),
      random_(game.config().seed ^ kSeedSalt),
      screen_(game),
      network_(std::make_unique<AdNetworkSdk>(*this)),
      mediation_(std::make_unique<MediationSdk>(*this)),
      splash_(std::make_unique<SplashSdk>(*this)) {
    screen_.addBannerSource([this](std::vector<AdBannerEntry>& out) {
        network_->collectBanners(out);
        mediation_->collectBanners(out);
    });
    game.addSystem(this);
}

AdsRuntime::~AdsRuntime() {
    game_.removeSystem(this);
    queue_.clear();  // events hold SDK objects; drop them while the SDKs still exist
}

void AdsRuntime::setScripted(bool on) {
    screen_.setEndMode(on                        ? AdEndMode::Scripted
                       : game_.config().headless ? AdEndMode::Auto
                                                 : AdEndMode::Player);
}

void AdsRuntime::beforeFrame(Game& game) {
    screen_.tick(game.time().unscaledDeltaTime);
    network_->tick(now());
    mediation_->tick(now());
    splash_->tick();
    std::vector<std::function<void()>> due;
    // Handlers may post again, which would grow queue_ and invalidate the loop's iterators;
    // swapping it out first lets the loop walk a vector that nobody changes.
    due.swap(queue_);
    for (auto& event : due) event();
}

AdsRuntime& adsRuntime(Game& game) {
    return game.service<AdsRuntime>();
}

AdDisplay* adDisplay(Game& game) {
    AdsRuntime* rt = game.findService<AdsRuntime>();
    return rt ? &rt->screen() : nullptr;
}

void setScripted(Game& game, bool scripted) {
    adsRuntime(game).setScripted(scripted);
}

bool applyAdOverrides(Game& game, std::string_view overrides) {
    return applyAdOverrides(adsRuntime(game).settings(), overrides, game.log());
}

// Parses every word before touching anything, so an error in a later word leaves the settings and
// SDKs as they were.
std::string adsCommand(Game& game, const std::vector<std::string>& args) {
    const char* usage =
        "usage: ads network|mediation interstitial=ready|none|fail rewarded=ready|none|fail, or ads "
        "cap=SECONDS";
    size_t first = 0;
    bool network = false, sdkNamed = false;
    if (!args.empty() && (args[0] == "network" || args[0] == "mediation")) {
        network = args[0] == "network";
        sdkNamed = true;
        first = 1;
    }
    struct Change {
        bool rewarded;
        AdSupply supply;
    };
    std::vector<Change> changes;
    std::optional<double> cap;
    for (size_t i = first; i < args.size(); ++i) {
        const std::string& a = args[i];
        size_t eq = a.find('=');
        std::string kind = a.substr(0, eq);
        // A word without '=' becomes a kind with an empty value and is turned down by the checks
        // below.
        std::string value = eq == std::string::npos ? "" : a.substr(eq + 1);
        if (kind == "cap") {
            char* end = nullptr;
            double v = value.empty() ? -1 : std::strtod(value.c_str(), &end);
            // The empty test comes first because end is still null then. "12x" stops at the x and
            // is refused, and the negated range test also refuses NaN, which fails both
            // comparisons.
            if (value.empty() || *end != '\0' || !(v >= 0 && v <= kAdMaxSeconds))
                return "ads: \"" + a + "\": cap is a number of seconds, 0 … 3600 (0: no cap)";
            cap = v;
            continue;
        }
        if (!sdkNamed) return usage;
        if (kind != "interstitial" && kind != "rewarded")
            return "ads: \"" + a + "\": the kind is interstitial, rewarded or cap";
        AdSupply s;
        if (value == "ready")
            s = AdSupply::Ready;
        else if (value == "none")
            s = AdSupply::None;
        else if (value == "fail")
            s = AdSupply::Fail;
        else
            return "ads: \"" + a + "\": the value is ready, none or fail";
        changes.push_back({kind == "rewarded", s});
    }
    // Tests whether a cap was given, not its value: cap=0 passes, while an SDK name alone gets the
    // usage text.
    if (changes.empty() && !cap) return usage;
    AdsRuntime& rt = adsRuntime(game);
    if (cap) rt.settings().interstitialCap = *cap;
    for (const Change& c : changes) {
        if (network)
            rt.network().setSupply(c.rewarded ? AdFormat::RewardedVideo : AdFormat::Interstitial, c.supply);
        else
            rt.mediation().setSupply(c.rewarded ? MediationUnit::RewardedVideo : MediationUnit::Interstitial,
                                     c.supply);
    }
    return "";
}

std::string adCommand(Game& game, const std::vector<std::string>& args) {
    if (args.size() != 1 || (args[0] != "finish" && args[0] != "close")) return "usage: ad finish|close";
    // adDisplay gives null when the runtime is not found, and that gets the same answer as an
    // empty screen.
    AdDisplay* d = adDisplay(game);
    if (!d || d->fullScreen().kind == AdFullScreenView::Kind::None) return "ad: no advert on screen";
    if (args[0] == "finish")
        d->finish();
    else
        d->close();
    return "";
}

}  // namespace gb
