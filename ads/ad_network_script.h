// ads/ad_network_script.h — AdNetworkScript, the game's one manager over the ad network SDK.
//
// It owns one interstitial, the SDK's rewarded video, a standard banner and the two medium-rectangle views
// beside the menu screens (left and right). Every load carries a new request from createAdRequest(). It
// loads the next interstitial as soon as one is shown, the next rewarded video as soon as one has paid,
// and logs every SDK event it listens to. A paid video goes through the reward dispatch
// (ads/reward_dispatch.h), shared with MediationManager.
//
// One manager per run: the first one created publishes itself in `instance` and survives scene changes; a
// copy in a later scene initialises the SDK, then destroys itself during its creation, so it gets no further
// call and registers no handler. A destroyed manager's handlers are removed from the SDK.
//
// Screens reach it through ads/adverts.h, which looks it up with `AdNetworkScript::live(game)` (null, with
// one log line, when none exists).
#pragma once

#include <memory>

#include "platform/ads/ad_network.h"
#include "platform/engine/game.h"

namespace gb {

class AdNetworkScript;

// The manager's shared (static) fields.
struct AdNetworkShared {
    explicit AdNetworkShared(Game& game);  // starts the SDKs first, so they outlive the views below
    Handle<AdNetworkScript> instance;      // the live manager: set by the first one created, never cleared
    // The three banner views: empty until first shown, emptied again when hidden.
    std::shared_ptr<BannerView> bannerView;            // standard banner, 320 × 50, top left
    std::shared_ptr<BannerView> bannerViewRectangle;   // left view, medium rectangle 300 × 250, bottom left
    std::shared_ptr<BannerView> bannerViewRectangle2;  // right view, medium rectangle 300 × 250, top right
};

class AdNetworkScript final : public Component {
    GB_COMPONENT(AdNetworkScript)
    AdNetworkScript() = default;
    AdNetworkScript(const AdNetworkScript&) : Component() {}  // a copy starts with no SDK objects

    static void describe(ClassInfo& c);
    // The live manager, or nullptr with one log line.
    static AdNetworkScript* live(Game& game);

    void Awake() override;      // initialises the SDK; the first manager publishes itself, a copy leaves
    void Start() override;      // RequestInterstitial(), then RequestCalls()
    void OnDestroy() override;  // removes this manager's handlers from the SDK

    // --- banners ---------------------------------------------------------------------------------------
    void ShowBannerSimple();  // creates and loads the standard banner if there is none, then shows it
    void HideBannerSimple();  // hides the standard banner and forgets it; nothing when there is none
    void ShowLeftNative();    // as ShowBannerSimple, for the left view
    void HideLeftNative();
    void ShowRightNative();  // as ShowBannerSimple, for the right view
    void HideRightNative();

    // --- interstitials and rewarded videos --------------------------------------------------------------
    bool IsAdLoaded();            // the current interstitial has loaded
    void ShowInterstitial();      // shows it and at once requests its replacement; else "not ready" line
    bool checkRewardedVideo();    // the rewarded video has loaded
    void ShowRewardBasedVideo();  // shows it; else "Reward based video ad is not ready yet."
    void RequestInterstitial();   // a new interstitial: handlers, then a load with a new request
    void RequestCalls();          // takes the SDK's rewarded video, its handlers, RequestRewardBasedVideo()
    void RequestRewardBasedVideo();  // loads the rewarded video with a new request
    void RequestBanner();            // creates the standard banner: handlers, then a load
    void LeftNativeAd();             // creates the left view
    void RightNativeAd();            // creates the right view
    AdRequest createAdRequest();     // test devices, keyword, gender, birthday, not child-directed, one extra

    // --- SDK event handlers (each logs one line) -------------------------------------------------------
    void HandleAdLoaded(const NetworkAd& sender, const AdEventArgs& args);
    void HandleAdFailedToLoad(const NetworkAd& sender, const AdFailedToLoadEventArgs& args);
    void HandleAdOpened(const NetworkAd& sender, const AdEventArgs& args);
    void HandleAdClosed(const NetworkAd& sender, const AdEventArgs& args);
    void HandleAdLeftApplication(const NetworkAd& sender, const AdEventArgs& args);
    void HandleInterstitialLoaded(const NetworkAd& sender, const AdEventArgs& args);
    void HandleInterstitialFailedToLoad(const NetworkAd& sender, const AdFailedToLoadEventArgs& args);
    void HandleInterstitialOpened(const NetworkAd& sender, const AdEventArgs& args);
    void HandleInterstitialClosed(const NetworkAd& sender, const AdEventArgs& args);  // no reload here
    void HandleInterstitialLeftApplication(const NetworkAd& sender, const AdEventArgs& args);
    void HandleRewardBasedVideoLoaded(const NetworkAd& sender, const AdEventArgs& args);
    void HandleRewardBasedVideoFailedToLoad(const NetworkAd& sender, const AdFailedToLoadEventArgs& args);
    void HandleRewardBasedVideoOpened(const NetworkAd& sender, const AdEventArgs& args);
    void HandleRewardBasedVideoStarted(const NetworkAd& sender, const AdEventArgs& args);
    // Logs the reward, runs the reward dispatch, then loads the next video (whether or not one was served).
    void HandleRewardBasedVideoRewarded(const NetworkAd& sender, const AdReward& reward);
    void HandleRewardBasedVideoClosed(const NetworkAd& sender, const AdEventArgs& args);  // no reload here
    void HandleRewardBasedVideoLeftApplication(const NetworkAd& sender, const AdEventArgs& args);

private:
    AdNetworkSdk& sdk();
    // Shows `view`, creating it first with `create` when the field is empty.
    void showView(std::shared_ptr<BannerView>& view, void (AdNetworkScript::*create)());
    void hideView(std::shared_ptr<BannerView>& view);
    void createView(std::shared_ptr<BannerView>& view, AdSize size, AdPosition position);

    std::shared_ptr<InterstitialAd> interstitial;          // replaced by a new one after each show
    std::shared_ptr<RewardBasedVideoAd> rewardBasedVideo;  // the SDK's single rewarded video
};

}  // namespace gb
