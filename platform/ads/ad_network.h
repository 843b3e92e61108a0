// platform/ads/ad_network.h — the ad network SDK (simulated): banner views, interstitials, the one
// rewarded-video object, and their events.
//
//     AdNetworkSdk& sdk = adsRuntime(game).network();
//     sdk.initialize(appId);
//     auto ad = sdk.createInterstitial(unitId);
//     ad->onAdLoaded.add(*this, &AdNetworkScript::HandleInterstitialLoaded);
//     ad->loadAd(request);
//     ...                                 // some frames later: onAdLoaded or onAdFailedToLoad
//     if (ad->isLoaded()) ad->show();     // modal until the player ends it
//
// Events arrive between frames on the main thread, each with its sender and its data. Loads report after
// the kind's latency and fill by its fill rate (AdSettings); a load before `initialize`, or without an ad
// unit, fails with the matching failure. An interstitial or video is used once: after `show` it is no
// longer loaded. A loaded interstitial reports not loaded while the frequency cap holds it back
// (AdSettings::interstitialCap), and loaded again once the cap has passed. A rewarded video reports
// `onAdRewarded` only when it has played to its end.
//
// Objects are shared: the SDK keeps only weak references, so an object the game drops is gone (a shown
// advert is kept by the screen until it closes). The SDK never logs an identifier.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_display.h"
#include "platform/ads/ad_event.h"
#include "platform/ads/ad_load.h"
#include "platform/ads/ad_request.h"
#include "platform/ads/ad_screen.h"

namespace gb {

class AdsRuntime;
class AdNetworkSdk;

struct AdSize {
    int width = 320, height = 50;  // phone points
    static constexpr AdSize banner() { return {320, 50}; }
    static constexpr AdSize mediumRectangle() { return {300, 250}; }
};
using AdPosition = AdCorner;

enum class AdFormat { Banner, Interstitial, RewardedVideo };
enum class AdLoadState { Idle, Loading, Loaded, Failed, Shown };

struct AdEventArgs {};
struct AdFailedToLoadEventArgs {
    std::string message;  // the SDK's failure text
};
struct AdReward {
    std::string type;
    double amount = 0;
};

class NetworkAd;
using NetworkAdEvent = AdEvent<const NetworkAd&, const AdEventArgs&>;
using NetworkAdFailedEvent = AdEvent<const NetworkAd&, const AdFailedToLoadEventArgs&>;
using NetworkAdRewardEvent = AdEvent<const NetworkAd&, const AdReward&>;

// What every ad network object has: one load at a time, the request of its last load, five events.
class NetworkAd : public std::enable_shared_from_this<NetworkAd> {
public:
    NetworkAd(const NetworkAd&) = delete;
    NetworkAd& operator=(const NetworkAd&) = delete;
    virtual ~NetworkAd() = default;

    AdFormat format() const { return format_; }
    AdLoadState state() const { return state_; }
    // Loaded and free to show: an interstitial held back by the frequency cap reports false.
    bool isLoaded() const;
    const AdRequest& request() const { return request_; }  // of the last load
    int loadsAsked() const { return loads_; }

    NetworkAdEvent onAdLoaded;
    NetworkAdFailedEvent onAdFailedToLoad;
    NetworkAdEvent onAdOpening;
    NetworkAdEvent onAdClosed;
    NetworkAdEvent onAdLeavingApplication;

    virtual void removeHandlersOf(const Component& owner);

protected:
    NetworkAd(AdNetworkSdk& sdk, AdFormat format, std::string adUnit);
    // Starts a load of `adUnit` (ignored while one is in flight).
    void startLoad(const AdRequest& request, const std::string& adUnit);
    // Puts this advert on screen (interstitials and videos); false when the screen is busy.
    bool present(AdFullScreenView::Kind kind, double length);
    // Queues `raise` for delivery between frames; dropped if the object is destroyed by then.
    template <class F>
    void post(F raise);
    std::string label() const;
    virtual void ended(bool watched) = 0;

    AdNetworkSdk& sdk_;  // outlives every call; an object kept past its game is only destroyed
    bool destroyed_ = false;

private:
    friend class AdNetworkSdk;
    void settle(double now);

    AdFormat format_;
    std::string unit_;
    AdLoadState state_ = AdLoadState::Idle;
    AdRequest request_;
    AdLoad load_;
    std::optional<AdFailure> forced_;  // a misuse failure the load reports instead of a draw
    int loads_ = 0;
};

// A banner view of a size at a screen corner. It appears once it is loaded and shown; a failed view
// stays failed (showing it again shows nothing and loads nothing).
class BannerView final : public NetworkAd {
public:
    BannerView(AdNetworkSdk& sdk, std::string adUnit, AdSize size, AdPosition position);
    void loadAd(const AdRequest& request);
    void show();     // visible (once loaded)
    void hide();     // not visible; keeps its load
    void destroy();  // off screen for good; no further events
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool visible() const { return visible_ && !destroyed_; }
    bool onScreen() const { return visible() && isLoaded(); }
    void click();  // opened, left the application, closed

private:
    void ended(bool) override {}
    AdSize size_;
    AdPosition position_;
    std::string adUnit_;
    bool visible_ = false;
};

// One interstitial of an ad unit: load, show once.
class InterstitialAd final : public NetworkAd {
public:
    InterstitialAd(AdNetworkSdk& sdk, std::string adUnit);
    void loadAd(const AdRequest& request);
    // Shows it modally when loaded; otherwise (or with an advert already on screen) one log line.
    void show();
    void destroy();

private:
    void ended(bool watched) override;
    std::string adUnit_;
};

// The SDK's single rewarded-video object.
class RewardBasedVideoAd final : public NetworkAd {
public:
    explicit RewardBasedVideoAd(AdNetworkSdk& sdk);
    void loadAd(const AdRequest& request, const std::string& adUnit);
    // Shows the loaded video modally; otherwise (or with an advert already on screen) one log line.
    // Played to its end: onAdRewarded then onAdClosed; closed early: onAdClosed only.
    void show();

    NetworkAdEvent onAdStarted;
    NetworkAdRewardEvent onAdRewarded;
    void removeHandlersOf(const Component& owner) override;

private:
    void ended(bool watched) override;
};

class AdNetworkSdk {
public:
    explicit AdNetworkSdk(AdsRuntime& runtime);
    AdsRuntime& runtime() { return rt_; }

    // Initialises with the application identifier (an empty one is refused with a log line). Calling it
    // again is harmless.
    void initialize(const std::string& appId);
    bool initialized() const { return initialized_; }
    int initializeCalls() const { return initializeCalls_; }

    std::shared_ptr<BannerView> createBannerView(std::string adUnit, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> createInterstitial(std::string adUnit);
    const std::shared_ptr<RewardBasedVideoAd>& rewardBasedVideo() const { return rewarded_; }
    int bannersCreated() const { return bannersCreated_; }
    int interstitialsCreated() const { return interstitialsCreated_; }
    // The live banner views, in creation order.
    std::vector<std::shared_ptr<BannerView>> bannerViews() const;

    // Drops every handler of `owner` from every object of the SDK.
    void removeHandlersOf(const Component& owner);
    // The runner's `ads network interstitial|rewarded=…`: loads in flight report at the next frame, and
    // `None` / `Fail` withdraw a loaded advert that has not been shown.
    void setSupply(AdFormat kind, AdSupply supply);
    // Between frames: loads that are due report.
    void tick(double now);
    // Adds the banners on screen.
    void collectBanners(std::vector<AdBannerEntry>& out) const;

private:
    friend class NetworkAd;
    const AdKindSettings& kind(AdFormat f) const;
    AdKindSettings& kind(AdFormat f);
    template <class F>
    void forEachAd(F f) const;

    AdsRuntime& rt_;
    bool initialized_ = false;
    int initializeCalls_ = 0;
    int bannersCreated_ = 0, interstitialsCreated_ = 0;
    mutable std::vector<std::weak_ptr<BannerView>> banners_;
    mutable std::vector<std::weak_ptr<InterstitialAd>> interstitials_;
    std::shared_ptr<RewardBasedVideoAd> rewarded_;
};

}  // namespace gb
