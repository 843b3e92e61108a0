/*
 * Forwards each advert request to a manager looked up afresh through live(game), so no manager
 * pointer is held between calls. A null look-up turns a show request into no action and a
 * readiness question into false. The two FromEither functions build on that: they question the ad
 * network first and fall back to mediation, whether the network has nothing ready or is absent.
 */
#include "frontend/ad_calls.h"

#include "ads/ad_network_script.h"
#include "ads/mediation_manager.h"
#include "platform/ads/ads_runtime.h"
#include "platform/ads/splash_sdk.h"

namespace gb::ads {

void networkShowInterstitial(Game& game) {
    if (auto* a = AdNetworkScript::live(game)) a->ShowInterstitial();
}

bool networkIsAdLoaded(Game& game) {
    auto* a = AdNetworkScript::live(game);
    return a && a->IsAdLoaded();
}

bool networkRewardedReady(Game& game) {
    auto* a = AdNetworkScript::live(game);
    return a && a->checkRewardedVideo();
}

void networkShowRewarded(Game& game) {
    if (auto* a = AdNetworkScript::live(game)) a->ShowRewardBasedVideo();
}

void showBannerSimple(Game& game) {
    if (auto* a = AdNetworkScript::live(game)) a->ShowBannerSimple();
}

void showLeftNative(Game& game) {
    if (auto* a = AdNetworkScript::live(game)) a->ShowLeftNative();
}

void showRightNative(Game& game) {
    if (auto* a = AdNetworkScript::live(game)) a->ShowRightNative();
}

void hideLeftNative(Game& game) {
    if (auto* a = AdNetworkScript::live(game)) a->HideLeftNative();
}

void hideRightNative(Game& game) {
    if (auto* a = AdNetworkScript::live(game)) a->HideRightNative();
}

void mediationShowInterstitial(Game& game) {
    if (auto* m = MediationManager::live(game)) m->ShowInterstitial();
}

bool mediationRewardedAvailable(Game& game) {
    auto* m = MediationManager::live(game);
    return m && m->isRewardedVideoAvailable();
}

void mediationShowRewarded(Game& game) {
    if (auto* m = MediationManager::live(game)) m->ShowRewardedVideo();
}

void initSplash(Game& game, bool returnAds) {
    AdsRuntime& rt = adsRuntime(game);
    // GameStartScript calls this in Awake, ahead of showSplash in its Start; the identifier is
    // read from the settings at the time of the call.
    rt.splash().init(rt.settings().splash.appId, returnAds);
}

void showSplash(Game& game) {
    adsRuntime(game).splash().showSplash();
}

void showInterstitialFromEither(Game& game) {
    if (networkIsAdLoaded(game))
        networkShowInterstitial(game);
    else
        mediationShowInterstitial(game);
}

bool showRewardedFromEither(Game& game) {
    if (networkRewardedReady(game)) {
        networkShowRewarded(game);
        return true;
    }
    if (mediationRewardedAvailable(game)) {
        mediationShowRewarded(game);
        return true;
    }
    // Neither manager was asked to show anything, so the caller must leave its reward flag down.
    return false;
}

}  // namespace gb::ads
