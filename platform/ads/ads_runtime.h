// platform/ads/ads_runtime.h — the running game's simulated ad SDKs: their settings, clock, random source,
// the screen they show on, and the queue their events wait in.
//
// Created on first use (`adsRuntime(game)`, which the managers' first SDK call does) and owned by the game.
// Each frame, before anything else of the game runs (also under a modal advert):
//   1. the screen advances: adverts that ended, or were ended by the player or the runner, leave it;
//   2. loads that are due report;
//   3. the events queued until then are delivered, in the order they were raised.
// Events raised while they are delivered wait for the next frame. All of it runs on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_screen.h"
#include "platform/ads/ad_settings.h"
#include "platform/engine/game.h"

namespace gb {

class AdNetworkSdk;
class MediationSdk;
class SplashSdk;

class AdsRuntime final : public System {
public:
    // Reads dataPath("ads.json") and seeds its random source from the game's seed.
    explicit AdsRuntime(Game& game);
    ~AdsRuntime() override;
    AdsRuntime(const AdsRuntime&) = delete;
    AdsRuntime& operator=(const AdsRuntime&) = delete;

    Game& game() { return game_; }
    AdSettings& settings() { return settings_; }
    Random& random() { return random_; }
    AdScreen& screen() { return screen_; }
    AdNetworkSdk& network() { return *network_; }
    MediationSdk& mediation() { return *mediation_; }
    SplashSdk& splash() { return *splash_; }

    // The SDKs' clock: real seconds since the game began (adverts and loads run while the game stands).
    double now() const { return game_.time().unscaledTime; }
    // The frequency cap holds interstitials back: a full-screen advert closed less than
    // `settings().interstitialCap` game seconds ago.
    bool interstitialCapped() const { return screen_.sinceModalClosed() + 1e-6 < settings_.interstitialCap; }
    // Queues an SDK event for delivery between frames.
    void post(std::function<void()> event) { queue_.push_back(std::move(event)); }
    size_t pendingEvents() const { return queue_.size(); }

    // The scenario runner ends adverts (`ad finish` / `ad close`); off: headless adverts end by themselves.
    void setScripted(bool on);

    void beforeFrame(Game& game) override;

private:
    Game& game_;
    AdSettings settings_;
    Random random_;
    AdScreen screen_;
    std::unique_ptr<AdNetworkSdk> network_;
    std::unique_ptr<MediationSdk> mediation_;
    std::unique_ptr<SplashSdk> splash_;
    std::vector<std::function<void()>> queue_;
};

// The game's ad SDKs, created on first use.
AdsRuntime& adsRuntime(Game& game);
// The scenario runner calls this with true before a script runs.
void setScripted(Game& game, bool scripted);
// The app's --ads option ("fill=1,latency=0.5"); see applyAdOverrides(AdSettings&, …). False when an
// entry was skipped (each is logged).
bool applyAdOverrides(Game& game, std::string_view overrides);
// The runner's `ads [network|mediation] [interstitial=ready|none|fail] [rewarded=ready|none|fail]
// [cap=SECONDS]` (the words after "ads"; an SDK and a supply, or a cap, or both). `cap` sets the
// interstitial frequency cap of both SDKs (0: none). Returns an error text, or empty when applied.
std::string adsCommand(Game& game, const std::vector<std::string>& args);
// The runner's `ad finish` / `ad close` (the word after "ad"). Returns an error text, or empty.
std::string adCommand(Game& game, const std::vector<std::string>& args);

}  // namespace gb
