/*
 * Forwards the screens' advert requests to whichever ad manager is live, and picks between the two
 * when a screen does not care which one serves it. The manager is looked up afresh on each call
 * and no pointer is kept here, so a missing manager turns a question into false and a request into
 * nothing. The splash calls bypass the managers and go straight to the ads runtime.
 */
#include "ads/adverts.h"

#include "ads/ad_network_script.h"
#include "ads/mediation_manager.h"
#include "platform/ads/ads_runtime.h"
#include "platform/ads/splash_sdk.h"

namespace gb::ads {

bool networkIsAdLoaded(Game& game) {
    AdNetworkScript* a = AdNetworkScript::live(game);
    // The null test comes first, so without a manager the answer is false and IsAdLoaded() is not
    // called.
    return a && a->IsAdLoaded();
}

void networkShowInterstitial(Game& game) {
    if (AdNetworkScript* a = AdNetworkScript::live(game)) a->ShowInterstitial();
}

bool networkCheckRewardedVideo(Game& game) {
    AdNetworkScript* a = AdNetworkScript::live(game);
    return a && a->checkRewardedVideo();
}

void networkShowRewardBasedVideo(Game& game) {
    if (AdNetworkScript* a = AdNetworkScript::live(game)) a->ShowRewardBasedVideo();
}

void networkShowBannerSimple(Game& game) {
    if (AdNetworkScript* a = AdNetworkScript::live(game)) a->ShowBannerSimple();
}

void networkHideBannerSimple(Game& game) {
    if (AdNetworkScript* a = AdNetworkScript::live(game)) a->HideBannerSimple();
}

void networkShowLeftNative(Game& game) {
    if (AdNetworkScript* a = AdNetworkScript::live(game)) a->ShowLeftNative();
}

void networkShowRightNative(Game& game) {
    if (AdNetworkScript* a = AdNetworkScript::live(game)) a->ShowRightNative();
}

void networkHideLeftNative(Game& game) {
    if (AdNetworkScript* a = AdNetworkScript::live(game)) a->HideLeftNative();
}

void networkHideRightNative(Game& game) {
    if (AdNetworkScript* a = AdNetworkScript::live(game)) a->HideRightNative();
}

bool mediationIsAdLoad(Game& game) {
    MediationManager* m = MediationManager::live(game);
    return m && m->IsAdLoad();
}

void mediationShowInterstitial(Game& game) {
    if (MediationManager* m = MediationManager::live(game)) m->ShowInterstitial();
}

bool mediationIsRewardedVideoAvailable(Game& game) {
    MediationManager* m = MediationManager::live(game);
    return m && m->isRewardedVideoAvailable();
}

void mediationShowRewardedVideo(Game& game) {
    if (MediationManager* m = MediationManager::live(game)) m->ShowRewardedVideo();
}

void splashInit(Game& game, bool returnAds) {
    AdsRuntime& rt = adsRuntime(game);
    rt.splash().init(rt.settings().splash.appId, returnAds);
}

void splashShow(Game& game) {
    // Does no initialising of its own, so splashInit() has to come earlier.
    adsRuntime(game).splash().showSplash();
}

void showInterstitialFromEither(Game& game) {
    // Mediation is the fallback without a readiness check here, because its ShowInterstitial()
    // tests that itself and logs when none is ready. A missing network manager also answers false
    // and leads there.
    if (networkIsAdLoaded(game))
        networkShowInterstitial(game);
    else
        mediationShowInterstitial(game);
}

bool showRewardedFromEither(Game& game) {
    if (networkCheckRewardedVideo(game)) {
        networkShowRewardBasedVideo(game);
        return true;
    }
    // This check must stay: MediationManager::ShowRewardedVideo() does not test availability and
    // relies on its callers to do so.
    if (mediationIsRewardedVideoAvailable(game)) {
        mediationShowRewardedVideo(game);
        return true;
    }
    // Neither manager had a video, so nothing was requested and the caller must leave its reward
    // flag alone.
    return false;
}

}  // namespace gb::ads
