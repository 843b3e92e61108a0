/*
 * Drives the ad network SDK for banners, interstitials and rewarded videos. Awake settles which
 * manager stays, then Start makes the first interstitial and rewarded requests, while a banner
 * view waits until something asks for it. Banner views sit in the shared fields; the interstitial
 * and the rewarded video belong to the manager itself. New banner views and interstitials follow
 * one path: take the object from the SDK, attach the handlers, then load. The handlers only log,
 * except the one for a paid video, which also leads to the reward and the next load.
 */
#include "ads/ad_network_script.h"

#include <cstdio>
#include <cstdlib>

#include "ads/reward_dispatch.h"
#include "platform/ads/ads_runtime.h"

namespace gb {

namespace {

// A double as the platform prints it by default: the shortest text that reads back the same ("1", "2.5").
std::string defaultNumberText(double v) {
    // Room for the longest result: a sign, 17 digits, a point and an exponent such as e-308 make
    // 24 characters, plus the terminator.
    char buf[40];
    // Tries the fewest significant digits first and stops at the first text that parses back to v.
    // For 2.4, one digit gives "2", which reads back as 2, so the loop goes on; two digits give
    // "2.4" and end it. Seventeen digits are enough for every finite double, so the upper bound
    // loses no value.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    // A NaN equals nothing, itself included, so it runs through all 17 passes and the text of the
    // last one is returned.
    return buf;
}

}  // namespace

// The result is dropped because only the call matters here. Removing it as unused would give up
// the creation order that the shared views rely on.
AdNetworkShared::AdNetworkShared(Game& game) {
    (void)adsRuntime(game);
}

// Publishes the operations by name. The two readings take a const manager, so they cannot call the
// non-const IsAdLoaded() and checkRewardedVideo() and repeat their tests instead; a change to
// either method has to be made in its reading too.
void AdNetworkScript::describe(ClassInfo& c) {
    c.op("ShowBannerSimple", &AdNetworkScript::ShowBannerSimple);
    c.op("HideBannerSimple", &AdNetworkScript::HideBannerSimple);
    c.op("ShowLeftNative", &AdNetworkScript::ShowLeftNative);
    c.op("HideLeftNative", &AdNetworkScript::HideLeftNative);
    c.op("ShowRightNative", &AdNetworkScript::ShowRightNative);
    c.op("HideRightNative", &AdNetworkScript::HideRightNative);
    c.op("IsAdLoaded", &AdNetworkScript::IsAdLoaded);
    c.op("ShowInterstitial", &AdNetworkScript::ShowInterstitial);
    c.op("checkRewardedVideo", &AdNetworkScript::checkRewardedVideo);
    c.op("ShowRewardBasedVideo", &AdNetworkScript::ShowRewardBasedVideo);
    c.op("RequestInterstitial", &AdNetworkScript::RequestInterstitial);
    c.op("RequestCalls", &AdNetworkScript::RequestCalls);
    c.op("RequestRewardBasedVideo", &AdNetworkScript::RequestRewardBasedVideo);
    c.op("RequestBanner", &AdNetworkScript::RequestBanner);
    c.op("LeftNativeAd", &AdNetworkScript::LeftNativeAd);
    c.op("RightNativeAd", &AdNetworkScript::RightNativeAd);
    c.reading<AdNetworkScript>("IsAdLoaded", [](const AdNetworkScript& a) {
        return Value::of(a.interstitial && a.interstitial->isLoaded());
    });
    c.reading<AdNetworkScript>("checkRewardedVideo", [](const AdNetworkScript& a) {
        return Value::of(a.rewardBasedVideo && a.rewardBasedVideo->isLoaded());
    });
}

AdNetworkScript* AdNetworkScript::live(Game& game) {
    return game.shared<AdNetworkShared>().instance.live("AdNetworkScript.instance");
}

AdNetworkSdk& AdNetworkScript::sdk() {
    return adsRuntime(game()).network();
}

// --- lifecycle ------------------------------------------------------------------------------------------

void AdNetworkScript::Awake() {
    auto& s = game().shared<AdNetworkShared>();
    // Gives the SDK its application id here, ahead of Start, where the first ads are requested.
    sdk().initialize(adsRuntime(game()).settings().network.appId);
    // Uses get() and not live(), because an empty handle is the normal case for the first manager
    // and live() would write a log line about it.
    if (s.instance.get()) {
        game().destroy(object());
        // Without this return the copy would go on to overwrite the shared handle and mark its own
        // object to survive scene changes.
        return;
    }
    s.instance = this;
    object().dontDestroyOnLoad();
}

// Both calls begin a load, so the full-screen ads are on their way before a screen asks for one.
// No banner is loaded here.
void AdNetworkScript::Start() {
    RequestInterstitial();
    RequestCalls();
}

void AdNetworkScript::OnDestroy() {
    // The lookup can yield null, and then there is nothing to detach from; adsRuntime() returns a
    // reference and could not report that. Removal goes by owner, so handlers belonging to another
    // object stay in place.
    if (AdsRuntime* rt = game().findService<AdsRuntime>()) rt->network().removeHandlersOf(*this);
}

// --- banners --------------------------------------------------------------------------------------------

void AdNetworkScript::showView(std::shared_ptr<BannerView>& view, void (AdNetworkScript::*create)()) {
    // The member pointer lets the three banner views share this path. The create function fills
    // the same shared field that view refers to, which is why the next test sees the new object.
    if (!view) (this->*create)();
    // The call does not wait for onAdLoaded: a new view is shown right after its load was started.
    // A view that already exists is shown again without a new load.
    if (view) view->show();
}

void AdNetworkScript::hideView(std::shared_ptr<BannerView>& view) {
    if (!view) return;
    // Hiding has to come before the reset, since the reset only drops this reference and leaves no
    // pointer here through which the view could be hidden.
    view->hide();
    view.reset();  // forgotten: the next show creates a new view
}

// The view parameter is a reference to one of the shared fields, so the assignment below replaces
// the field itself. All three views use the same ad unit from the settings and differ only in size
// and position.
void AdNetworkScript::createView(std::shared_ptr<BannerView>& view, AdSize size, AdPosition position) {
    view = sdk().createBannerView(adsRuntime(game()).settings().network.bannerUnit, size, position);
    // The handlers are attached before loadAd(), so an event raised as early as the load itself
    // already has its listener.
    view->onAdLoaded.add(*this, &AdNetworkScript::HandleAdLoaded);
    view->onAdFailedToLoad.add(*this, &AdNetworkScript::HandleAdFailedToLoad);
    view->onAdOpening.add(*this, &AdNetworkScript::HandleAdOpened);
    view->onAdClosed.add(*this, &AdNetworkScript::HandleAdClosed);
    view->onAdLeavingApplication.add(*this, &AdNetworkScript::HandleAdLeftApplication);
    view->loadAd(createAdRequest());
}

void AdNetworkScript::ShowBannerSimple() {
    // Field and create function must match: RequestBanner fills bannerView, the field showView
    // tests afterwards. Paired with a function that fills another field, bannerView would stay
    // empty and nothing would be shown. The left and right views follow the same rule.
    showView(game().shared<AdNetworkShared>().bannerView, &AdNetworkScript::RequestBanner);
}
void AdNetworkScript::HideBannerSimple() {
    hideView(game().shared<AdNetworkShared>().bannerView);
}
void AdNetworkScript::ShowLeftNative() {
    showView(game().shared<AdNetworkShared>().bannerViewRectangle, &AdNetworkScript::LeftNativeAd);
}
void AdNetworkScript::HideLeftNative() {
    hideView(game().shared<AdNetworkShared>().bannerViewRectangle);
}
void AdNetworkScript::ShowRightNative() {
    showView(game().shared<AdNetworkShared>().bannerViewRectangle2, &AdNetworkScript::RightNativeAd);
}
void AdNetworkScript::HideRightNative() {
    hideView(game().shared<AdNetworkShared>().bannerViewRectangle2);
}

// Creates and loads, but makes no show() call itself; that step belongs to showView.
void AdNetworkScript::RequestBanner() {
    createView(game().shared<AdNetworkShared>().bannerView, AdSize::banner(), AdPosition::TopLeft);
}
void AdNetworkScript::LeftNativeAd() {
    createView(game().shared<AdNetworkShared>().bannerViewRectangle, AdSize::mediumRectangle(),
               AdPosition::BottomLeft);
}
void AdNetworkScript::RightNativeAd() {
    createView(game().shared<AdNetworkShared>().bannerViewRectangle2, AdSize::mediumRectangle(),
               AdPosition::TopRight);
}

// --- interstitials and rewarded videos ------------------------------------------------------------------

bool AdNetworkScript::IsAdLoaded() {
    // A null pointer, as before Start has run, counts as not loaded.
    return interstitial && interstitial->isLoaded();
}

void AdNetworkScript::ShowInterstitial() {
    if (!IsAdLoaded()) {
        game().log().line("Interstitial is not ready yet.");
        return;
    }
    interstitial->show();
    // From here on the field holds the new object, so IsAdLoaded() speaks of the replacement. A
    // second show call before it has loaded ends in the "not ready" line.
    RequestInterstitial();  // the replacement loads while the shown one is still on screen
}

bool AdNetworkScript::checkRewardedVideo() {
    return rewardBasedVideo && rewardBasedVideo->isLoaded();
}

void AdNetworkScript::ShowRewardBasedVideo() {
    if (!checkRewardedVideo()) {
        game().log().line("Reward based video ad is not ready yet.");
        return;
    }
    // Unlike an interstitial, no new request follows the show. The SDK has one rewarded video
    // object, and its next load waits until HandleRewardBasedVideoRewarded.
    rewardBasedVideo->show();
}

void AdNetworkScript::RequestInterstitial() {
    // An interstitial gets its ad unit when it is created, while a rewarded video gets it with
    // each load. Each call makes a new object, so the five handlers must be attached every time.
    interstitial = sdk().createInterstitial(adsRuntime(game()).settings().network.interstitialUnit);
    interstitial->onAdLoaded.add(*this, &AdNetworkScript::HandleInterstitialLoaded);
    interstitial->onAdFailedToLoad.add(*this, &AdNetworkScript::HandleInterstitialFailedToLoad);
    interstitial->onAdOpening.add(*this, &AdNetworkScript::HandleInterstitialOpened);
    interstitial->onAdClosed.add(*this, &AdNetworkScript::HandleInterstitialClosed);
    interstitial->onAdLeavingApplication.add(*this, &AdNetworkScript::HandleInterstitialLeftApplication);
    interstitial->loadAd(createAdRequest());
}

void AdNetworkScript::RequestCalls() {
    // Keeps the SDK's existing object instead of creating one. Its handlers are therefore attached
    // once here, and later loads go through RequestRewardBasedVideo() alone, without attaching
    // them again.
    rewardBasedVideo = sdk().rewardBasedVideo();
    rewardBasedVideo->onAdLoaded.add(*this, &AdNetworkScript::HandleRewardBasedVideoLoaded);
    rewardBasedVideo->onAdFailedToLoad.add(*this, &AdNetworkScript::HandleRewardBasedVideoFailedToLoad);
    rewardBasedVideo->onAdOpening.add(*this, &AdNetworkScript::HandleRewardBasedVideoOpened);
    rewardBasedVideo->onAdStarted.add(*this, &AdNetworkScript::HandleRewardBasedVideoStarted);
    rewardBasedVideo->onAdRewarded.add(*this, &AdNetworkScript::HandleRewardBasedVideoRewarded);
    rewardBasedVideo->onAdClosed.add(*this, &AdNetworkScript::HandleRewardBasedVideoClosed);
    rewardBasedVideo->onAdLeavingApplication.add(*this,
                                                 &AdNetworkScript::HandleRewardBasedVideoLeftApplication);
    // Comes last, so that the handlers above are in place when the load begins.
    RequestRewardBasedVideo();
}

void AdNetworkScript::RequestRewardBasedVideo() {
    // Covers a call made before RequestCalls(): the object is fetched so the load has a target,
    // but no handlers are attached on this path.
    if (!rewardBasedVideo) rewardBasedVideo = sdk().rewardBasedVideo();
    rewardBasedVideo->loadAd(createAdRequest(), adsRuntime(game()).settings().network.rewardedUnit);
}

// Builds a new request for each load. The second test device comes from the settings; the other
// values are constants, the same for every kind of ad.
AdRequest AdNetworkScript::createAdRequest() {
    return AdRequest::Builder()
        .addTestDevice(AdRequest::kTestDeviceSimulator)
        .addTestDevice(adsRuntime(game()).settings().network.testDevice)
        .addKeyword("game")
        .setGender(AdGender::Male)
        .setBirthday({1985, 1, 1})
        .tagForChildDirectedTreatment(false)
        .addExtra("color_bg", "9B30FF")
        .build();
}

// --- SDK event handlers ---------------------------------------------------------------------------------

void AdNetworkScript::HandleAdLoaded(const NetworkAd&, const AdEventArgs&) {
    // This handler and the four after it serve all three banner views. The sender is ignored, so
    // the log does not tell which view raised the event.
    game().log().line("HandleAdLoaded event received.");
}
void AdNetworkScript::HandleAdFailedToLoad(const NetworkAd&, const AdFailedToLoadEventArgs& args) {
    game().log().line("HandleFailedToReceiveAd event received with message: " + args.message);
}
void AdNetworkScript::HandleAdOpened(const NetworkAd&, const AdEventArgs&) {
    game().log().line("HandleAdOpened event received");
}
void AdNetworkScript::HandleAdClosed(const NetworkAd&, const AdEventArgs&) {
    game().log().line("HandleAdClosed event received");
}
void AdNetworkScript::HandleAdLeftApplication(const NetworkAd&, const AdEventArgs&) {
    game().log().line("HandleAdLeftApplication event received");
}
void AdNetworkScript::HandleInterstitialLoaded(const NetworkAd&, const AdEventArgs&) {
    game().log().line("HandleInterstitialLoaded event received.");
}
void AdNetworkScript::HandleInterstitialFailedToLoad(const NetworkAd&, const AdFailedToLoadEventArgs& args) {
    game().log().line("HandleInterstitialFailedToLoad event received with message: " + args.message);
}
void AdNetworkScript::HandleInterstitialOpened(const NetworkAd&, const AdEventArgs&) {
    game().log().line("HandleInterstitialOpened event received");
}
void AdNetworkScript::HandleInterstitialClosed(const NetworkAd&, const AdEventArgs&) {
    game().log().line("HandleInterstitialClosed event received");
}
void AdNetworkScript::HandleInterstitialLeftApplication(const NetworkAd&, const AdEventArgs&) {
    game().log().line("HandleInterstitialLeftApplication event received");
}
void AdNetworkScript::HandleRewardBasedVideoLoaded(const NetworkAd&, const AdEventArgs&) {
    game().log().line("HandleRewardBasedVideoLoaded event received.");
}
void AdNetworkScript::HandleRewardBasedVideoFailedToLoad(const NetworkAd&,
                                                         const AdFailedToLoadEventArgs& args) {
    game().log().line("HandleRewardBasedVideoFailedToLoad event received with message: " + args.message);
}
void AdNetworkScript::HandleRewardBasedVideoOpened(const NetworkAd&, const AdEventArgs&) {
    game().log().line("HandleRewardBasedVideoOpened event received");
}
void AdNetworkScript::HandleRewardBasedVideoStarted(const NetworkAd&, const AdEventArgs&) {
    game().log().line("HandleRewardBasedVideoStarted event received");
}
void AdNetworkScript::HandleRewardBasedVideoRewarded(const NetworkAd&, const AdReward& reward) {
    // The amount is a double, so it goes through defaultNumberText: an amount of 1 is logged as
    // "1", where std::to_string would give "1.000000".
    game().log().line("HandleRewardBasedVideoRewarded event received for " +
                      defaultNumberText(reward.amount) + " " + reward.type);
    // The dispatch receives only the game, so the amount and type reported by the network reach
    // the log and nothing else. The next load is requested after the dispatch has returned.
    dispatchReward(game());
    RequestRewardBasedVideo();
}
void AdNetworkScript::HandleRewardBasedVideoClosed(const NetworkAd&, const AdEventArgs&) {
    // Closing pays nothing; the reward depends on the rewarded event alone.
    game().log().line("HandleRewardBasedVideoClosed event received");
    game().log().line("Rewarded Video Closed");
}
void AdNetworkScript::HandleRewardBasedVideoLeftApplication(const NetworkAd&, const AdEventArgs&) {
    game().log().line("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace gb
