// platform/ads/mediation_sdk.h — the ad mediation SDK (simulated): interstitials, demand-only interstitials,
// rewarded videos that the SDK keeps loaded itself, a banner, the pause notification, and their events.
//
//     MediationSdk& sdk = adsRuntime(game).mediation();
//     sdk.interstitialAdReady.add(*this, &MediationManager::InterstitialAdReadyEvent);
//     sdk.init(appKey);
//     sdk.loadInterstitial();
//
// Events arrive between frames on the main thread. Registering a handler that is already registered has no
// effect. `init` starts the SDK once (later calls only add ad units that were not started); from then on
// it loads a rewarded video by itself, reports availability changes, loads the next one after each show,
// and retries a failed load after `rewardedRetry` seconds. Interstitials load only when asked.
//
// A rewarded video played to its end reports ended, then rewarded (with client-side callbacks on; without
// them the reward would go to a server and no rewarded event comes), then closed; closed early it reports
// only closed. A show with nothing ready, or with an advert already on screen, reports a show failure.
// Interstitials (demand-only ones too) held back by the frequency cap (AdSettings::interstitialCap) are
// reported not ready until it has passed; rewarded videos are never capped.
// Identifiers (application key, user identifier, instance identifiers) are never logged.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_load.h"
#include "platform/ads/ad_screen.h"

namespace gb {

class AdsRuntime;

struct MediationError {
    int code = 0;
    std::string description;
};

// The placement a rewarded video was shown at, and its reward.
struct MediationPlacement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};

enum class MediationUnit { RewardedVideo, Interstitial, Banner };

class MediationSdk {
public:
    explicit MediationSdk(AdsRuntime& runtime);

    // --- set-up --------------------------------------------------------------------------------------
    void setClientSideCallbacks(bool on);   // the rewarded event is raised on the device (default off)
    void validateIntegration();             // logs one diagnostic line
    void setUserId(const std::string& id);  // never logged
    void init(const std::string& appKey);   // every ad unit
    void init(const std::string& appKey, const std::vector<MediationUnit>& units);
    bool initialized(MediationUnit unit) const;
    void onApplicationPause(bool paused);
    bool paused() const { return paused_; }
    bool clientSideCallbacks() const { return clientSide_; }
    bool userIdSet() const { return !userId_.empty(); }

    // --- interstitials -------------------------------------------------------------------------------
    void loadInterstitial();  // loaded already: reports ready again; in flight: ignored
    bool isInterstitialReady() const;
    void showInterstitial();
    int interstitialLoadsAsked() const { return interstitialLoads_; }

    // --- demand-only interstitials, by instance identifier -------------------------------------------
    void loadISDemandOnlyInterstitial(const std::string& instanceId);
    bool isISDemandOnlyInterstitialReady(const std::string& instanceId) const;
    void showISDemandOnlyInterstitial(const std::string& instanceId);

    // --- rewarded videos -----------------------------------------------------------------------------
    bool isRewardedVideoAvailable() const { return rewardedAvailable_; }
    void showRewardedVideo();  // at the default placement
    void showRewardedVideo(const std::string& placement);

    // --- banner (the game never loads one) -----------------------------------------------------------
    void loadBanner(AdCorner position = AdCorner::BottomCenter);
    void displayBanner();
    void hideBanner();
    void destroyBanner();

    // --- events --------------------------------------------------------------------------------------
    AdEvent<> interstitialAdReady;
    AdEvent<const MediationError&> interstitialAdLoadFailed;
    AdEvent<> interstitialAdShowSucceeded;
    AdEvent<const MediationError&> interstitialAdShowFailed;
    AdEvent<> interstitialAdClicked;
    AdEvent<> interstitialAdOpened;
    AdEvent<> interstitialAdClosed;
    AdEvent<> interstitialAdRewarded;  // rewarded interstitials only; this SDK serves none
    AdEvent<> rewardedVideoAdOpened;
    AdEvent<> rewardedVideoAdClosed;
    AdEvent<bool> rewardedVideoAvailabilityChanged;
    AdEvent<> rewardedVideoAdStarted;
    AdEvent<> rewardedVideoAdEnded;
    AdEvent<const MediationPlacement&> rewardedVideoAdRewarded;
    AdEvent<const MediationError&> rewardedVideoAdShowFailed;
    AdEvent<const std::string&> demandOnlyInterstitialReady;  // instance identifier
    AdEvent<const std::string&, const MediationError&> demandOnlyInterstitialLoadFailed;
    AdEvent<const std::string&> demandOnlyInterstitialOpened;
    AdEvent<const std::string&> demandOnlyInterstitialClosed;
    AdEvent<const std::string&, const MediationError&> demandOnlyInterstitialShowFailed;
    AdEvent<const std::string&> demandOnlyInterstitialClicked;
    AdEvent<> bannerAdLoaded;
    AdEvent<const MediationError&> bannerAdLoadFailed;

    // Drops every handler of `owner` from every event.
    void removeHandlersOf(const Component& owner);
    // The runner's `ads mediation interstitial|rewarded=…` (see AdNetworkSdk::setSupply). For rewarded
    // videos, which the SDK loads itself, `Ready` makes one available at the next frame.
    void setSupply(MediationUnit unit, AdSupply supply);
    void tick(double now);
    void collectBanners(std::vector<AdBannerEntry>& out) const;

private:
    enum class State { Idle, Loading, Ready };
    struct Slot {
        State state = State::Idle;
        AdLoad load;
        std::optional<AdFailure> forced;
    };
    template <class F>
    void post(F raise);
    const AdFailures& failures() const;
    static MediationError error(const AdFailure& f) { return {f.code, f.message}; }
    void startLoad(Slot& s, const AdKindSettings& k, MediationUnit unit, bool validRequest);
    void startRewardedLoad(double delay);
    bool presentModal(AdFullScreenView::Kind kind, double length, std::function<void(bool)> ended,
                      std::function<void()> clicked);
    void setAvailable(bool on);

    AdsRuntime& rt_;
    bool clientSide_ = false;
    bool paused_ = false;
    std::string userId_;
    bool units_[3] = {false, false, false};
    Slot interstitial_;
    int interstitialLoads_ = 0;
    std::map<std::string, Slot> demandOnly_;
    Slot rewarded_;
    double rewardedRetryAt_ = -1;  // real time of the next load after a failure; < 0: none waiting
    bool rewardedAvailable_ = false;
    Slot banner_;
    bool bannerVisible_ = true;
    AdCorner bannerCorner_ = AdCorner::BottomCenter;
};

}  // namespace gb
