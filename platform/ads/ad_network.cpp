/*
 * Simulates an ad network whose adverts load after a delay, fill or fail, and report through
 * events queued on the runtime. A load begins in startLoad, waits in load_ and is decided by
 * settle, which tick calls for the ads still alive. Interstitials and videos then go to the shared
 * screen through present, whose callbacks turn taps and the end into queued events; banners are
 * gathered on demand by collectBanners. State changes at once while the event follows through
 * post, so destroying an object in between silences it. Ads must be owned by a shared_ptr, because
 * post and present call shared_from_this.
 */
#include "platform/ads/ad_network.h"

#include "platform/ads/ads_runtime.h"

namespace gb {

// --- NetworkAd ------------------------------------------------------------------------------------------

NetworkAd::NetworkAd(AdNetworkSdk& sdk, AdFormat format, std::string adUnit)
    : sdk_(sdk), format_(format), unit_(std::move(adUnit)) {}

// The closure holds a strong reference, so an ad the game has let go of still lives until its
// event is delivered. destroyed_ is tested at delivery and not when queuing, which also stops
// events that were already waiting when destroy() was called.
template <class F>
void NetworkAd::post(F raise) {
    std::shared_ptr<NetworkAd> self = shared_from_this();
    sdk_.rt_.post([self, raise] {
        if (!self->destroyed_) raise(*self);
    });
}

// The cap leaves state_ alone, so a held-back interstitial stays Loaded and needs no second load.
// Banners and videos ignore the cap.
bool NetworkAd::isLoaded() const {
    if (state_ != AdLoadState::Loaded) return false;
    return format_ != AdFormat::Interstitial || !sdk_.rt_.interstitialCapped();
}

// Misuse is not reported on the spot: the failure is stored in forced_ and the load runs without
// latency, so the caller hears of it from a later tick, like any other failure. A call on a
// destroyed object or during a load changes nothing, not even loads_. Otherwise a new load gives
// up an advert that was loaded but not shown.
void NetworkAd::startLoad(const AdRequest& request, const std::string& adUnit) {
    if (destroyed_) return;
    if (load_.active()) {
        sdk_.rt_.game().log().line("ad network: a load is already in flight; this one is ignored");
        return;
    }
    ++loads_;
    request_ = request;
    state_ = AdLoadState::Loading;
    forced_.reset();
    const AdFailures& f = sdk_.rt_.settings().network.failures;
    // Decided once, at the start: initialising while the load is in flight does not rescue it.
    // When both mistakes are made, notInitialised wins.
    if (!sdk_.initialized_)
        forced_ = f.notInitialised;
    else if (adUnit.empty())
        forced_ = f.invalidRequest;
    // A copy, so that zeroing the latency does not alter the settings shared by the whole format.
    AdKindSettings k = sdk_.kind(format_);
    if (forced_) k.latency = 0;
    load_.begin(sdk_.rt_.now(), k);
}

// Supply and fill are read now rather than when the load began, so a change made in flight counts.
// A forced failure bypasses load_.settle and therefore draws no random number.
void NetworkAd::settle(double now) {
    if (!load_.due(now)) return;
    std::optional<AdFailure> failure = forced_;
    if (!failure)
        failure = load_.settle(sdk_.kind(format_), sdk_.rt_.settings().network.failures, sdk_.rt_.random());
    // load_.settle has already ended a normal load; the forced path needs this, or the load would
    // fall due again on the next tick.
    load_.cancel();
    forced_.reset();
    if (!failure) {
        state_ = AdLoadState::Loaded;
        post([](NetworkAd& a) { a.onAdLoaded.raise(a, AdEventArgs{}); });
    } else {
        state_ = AdLoadState::Failed;
        // The message is copied into the closure because `failure` is gone by the time the event
        // is delivered.
        post([msg = failure->message](NetworkAd& a) {
            a.onAdFailedToLoad.raise(a, AdFailedToLoadEventArgs{msg});
        });
    }
}

// Uses the request of the last load. The configured test device counts only when one is set;
// otherwise a request listing an empty identifier would match the unset setting.
std::string NetworkAd::label() const {
    const AdSettings& s = sdk_.rt_.settings();
    bool test = request_.listsTestDevice(AdRequest::kTestDeviceSimulator) ||
                (!s.network.testDevice.empty() && request_.listsTestDevice(s.network.testDevice));
    return test ? s.advertiser : "Advert";
}

// Only an advert the screen accepts becomes Shown; a refused one stays Loaded and can be shown
// later without a new load.
bool NetworkAd::present(AdFullScreenView::Kind kind, double length) {
    AdPresentation p;
    p.view.kind = kind;
    p.view.network = "network";
    p.view.length = length;
    p.view.closable = true;
    p.view.label = label();
    std::shared_ptr<NetworkAd> self = shared_from_this();  // kept while on screen
    p.ended = [self](bool watched) { self->ended(watched); };
    p.clicked = [self] {
        self->post([](NetworkAd& a) { a.onAdLeavingApplication.raise(a, AdEventArgs{}); });
    };
    if (!sdk_.rt_.screen().present(std::move(p))) {
        sdk_.rt_.game().log().line("ad network: an advert is already on screen; this one is not shown");
        return false;
    }
    state_ = AdLoadState::Shown;
    return true;
}

void NetworkAd::removeHandlersOf(const Component& owner) {
    onAdLoaded.removeAll(owner);
    onAdFailedToLoad.removeAll(owner);
    onAdOpening.removeAll(owner);
    onAdClosed.removeAll(owner);
    onAdLeavingApplication.removeAll(owner);
}

// --- BannerView -----------------------------------------------------------------------------------------

BannerView::BannerView(AdNetworkSdk& sdk, std::string adUnit, AdSize size, AdPosition position)
    : NetworkAd(sdk, AdFormat::Banner, adUnit),
      size_(size),
      position_(position),
      adUnit_(std::move(adUnit)) {}

void BannerView::loadAd(const AdRequest& request) {
    startLoad(request, adUnit_);
}
void BannerView::show() {
    visible_ = true;
}
void BannerView::hide() {
    visible_ = false;
}

// The flag also makes startLoad return early and post drop its events, and bannerViews leaves the
// view out.
void BannerView::destroy() {
    destroyed_ = true;
    visible_ = false;
}

// Closing is queued as its own event, so a handler that destroys the banner while it opens also
// suppresses onAdClosed.
void BannerView::click() {
    if (!onScreen()) return;
    post([](NetworkAd& a) {
        a.onAdOpening.raise(a, AdEventArgs{});
        a.onAdLeavingApplication.raise(a, AdEventArgs{});
    });
    post([](NetworkAd& a) { a.onAdClosed.raise(a, AdEventArgs{}); });  // the player comes back
}

// --- InterstitialAd -------------------------------------------------------------------------------------

InterstitialAd::InterstitialAd(AdNetworkSdk& sdk, std::string adUnit)
    : NetworkAd(sdk, AdFormat::Interstitial, adUnit), adUnit_(std::move(adUnit)) {}

void InterstitialAd::loadAd(const AdRequest& request) {
    startLoad(request, adUnit_);
}

// The cap is tested first because isLoaded() is false for a capped advert as well, and the log
// should tell the two cases apart.
void InterstitialAd::show() {
    if (!destroyed_ && state() == AdLoadState::Loaded && sdk_.runtime().interstitialCapped()) {
        sdk_.runtime().game().log().line(
            "ad network: the interstitial is held back by the frequency cap; show ignored");
        return;
    }
    if (destroyed_ || !isLoaded()) {
        sdk_.runtime().game().log().line("ad network: the interstitial is not loaded; show ignored");
        return;
    }
    if (present(AdFullScreenView::Kind::Interstitial, sdk_.runtime().settings().network.interstitial.length))
        post([](NetworkAd& a) { a.onAdOpening.raise(a, AdEventArgs{}); });
}

// Does not take a shown advert off the screen; it runs to its end there, but its onAdClosed is
// dropped.
void InterstitialAd::destroy() {
    destroyed_ = true;
}

void InterstitialAd::ended(bool) {
    post([](NetworkAd& a) { a.onAdClosed.raise(a, AdEventArgs{}); });
}

// --- RewardBasedVideoAd ---------------------------------------------------------------------------------

RewardBasedVideoAd::RewardBasedVideoAd(AdNetworkSdk& sdk) : NetworkAd(sdk, AdFormat::RewardedVideo, "") {}

void RewardBasedVideoAd::loadAd(const AdRequest& request, const std::string& adUnit) {
    startLoad(request, adUnit);
}

void RewardBasedVideoAd::show() {
    if (!isLoaded()) {
        sdk_.runtime().game().log().line("ad network: no rewarded video is loaded; show ignored");
        return;
    }
    // Both events travel in one closure, so onAdStarted directly follows onAdOpening. The cast
    // holds because post passes this same object back.
    if (present(AdFullScreenView::Kind::RewardedVideo, sdk_.runtime().settings().network.rewarded.length))
        post([](NetworkAd& a) {
            a.onAdOpening.raise(a, AdEventArgs{});
            static_cast<RewardBasedVideoAd&>(a).onAdStarted.raise(a, AdEventArgs{});
        });
}

// The reward is read from the settings when the video ends and copied into the closure, so a later
// change of settings does not affect it.
void RewardBasedVideoAd::ended(bool watched) {
    if (watched) {
        const AdNetworkSettings& s = sdk_.runtime().settings().network;
        post([reward = AdReward{s.rewardType, s.rewardAmount}](NetworkAd& a) {
            static_cast<RewardBasedVideoAd&>(a).onAdRewarded.raise(a, reward);
        });
    }
    post([](NetworkAd& a) { a.onAdClosed.raise(a, AdEventArgs{}); });
}

void RewardBasedVideoAd::removeHandlersOf(const Component& owner) {
    NetworkAd::removeHandlersOf(owner);
    onAdStarted.removeAll(owner);
    onAdRewarded.removeAll(owner);
}

// --- AdNetworkSdk ---------------------------------------------------------------------------------------

AdNetworkSdk::AdNetworkSdk(AdsRuntime& runtime)
    : rt_(runtime), rewarded_(std::make_shared<RewardBasedVideoAd>(*this)) {}

// Refused calls are counted too. Once initialised, the SDK stays so: a later empty identifier is
// ignored without a log line.
void AdNetworkSdk::initialize(const std::string& appId) {
    ++initializeCalls_;
    if (appId.empty()) {
        if (!initialized_) rt_.game().log().line("ad network: initialise refused: no application identifier");
        return;
    }
    initialized_ = true;
}

std::shared_ptr<BannerView> AdNetworkSdk::createBannerView(std::string adUnit, AdSize size,
                                                           AdPosition position) {
    auto v = std::make_shared<BannerView>(*this, std::move(adUnit), size, position);
    // Dropped views are pruned on each creation, which keeps the list from growing and leaves the
    // rest in creation order.
    std::erase_if(banners_, [](const auto& w) { return w.expired(); });
    banners_.push_back(v);
    ++bannersCreated_;
    return v;
}

std::shared_ptr<InterstitialAd> AdNetworkSdk::createInterstitial(std::string adUnit) {
    auto v = std::make_shared<InterstitialAd>(*this, std::move(adUnit));
    std::erase_if(interstitials_, [](const auto& w) { return w.expired(); });
    interstitials_.push_back(v);
    ++interstitialsCreated_;
    return v;
}

std::vector<std::shared_ptr<BannerView>> AdNetworkSdk::bannerViews() const {
    std::vector<std::shared_ptr<BannerView>> out;
    for (const auto& w : banners_)
        if (auto v = w.lock(); v && !v->destroyed_) out.push_back(v);
    return out;
}

const AdKindSettings& AdNetworkSdk::kind(AdFormat f) const {
    const AdNetworkSettings& s = rt_.settings().network;
    return f == AdFormat::Banner ? s.banner : f == AdFormat::Interstitial ? s.interstitial : s.rewarded;
}

AdKindSettings& AdNetworkSdk::kind(AdFormat f) {
    AdNetworkSettings& s = rt_.settings().network;
    return f == AdFormat::Banner ? s.banner : f == AdFormat::Interstitial ? s.interstitial : s.rewarded;
}

// Each lock holds its ad for the length of the call. `f` must not create ads, since growing the
// vectors would invalidate these loops.
template <class F>
void AdNetworkSdk::forEachAd(F f) const {
    for (const auto& w : banners_)
        if (auto v = w.lock()) f(*v);
    for (const auto& w : interstitials_)
        if (auto v = w.lock()) f(*v);
    f(*rewarded_);
}

void AdNetworkSdk::removeHandlersOf(const Component& owner) {
    forEachAd([&](NetworkAd& a) { a.removeHandlersOf(owner); });
}

// The new supply is stored before loads are hurried, so they settle under it. Any supply but Ready
// returns a Loaded ad to Idle without an event; one already Shown is left alone.
void AdNetworkSdk::setSupply(AdFormat format, AdSupply supply) {
    kind(format).supply = supply;
    double now = rt_.now();
    forEachAd([&](NetworkAd& a) {
        if (a.format_ != format) return;
        a.load_.hurry(now);
        if (supply != AdSupply::Ready && a.state_ == AdLoadState::Loaded) a.state_ = AdLoadState::Idle;
    });
}

void AdNetworkSdk::tick(double now) {
    forEachAd([&](NetworkAd& a) { a.settle(now); });
}

void AdNetworkSdk::collectBanners(std::vector<AdBannerEntry>& out) const {
    for (const auto& w : banners_) {
        std::shared_ptr<BannerView> v = w.lock();
        if (!v || !v->onScreen()) continue;
        AdBannerEntry e;
        e.view.network = "network";
        e.view.width = v->size().width;
        e.view.height = v->size().height;
        e.view.corner = v->position();
        e.view.label = v->label();
        // A weak reference, so a list held by the window does not keep a dropped banner alive.
        // click() tests onScreen() again, as the banner may have been hidden since.
        std::weak_ptr<BannerView> weak = v;
        e.clicked = [weak] {
            if (auto b = weak.lock()) b->click();
        };
        out.push_back(std::move(e));
    }
}

}  // namespace gb
