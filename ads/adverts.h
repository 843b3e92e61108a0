// ads/adverts.h — what every screen asks of the two ad managers and the splash SDK: one facade, named after
// the managers' own operations.
//
// The managers are reached through their static instances (`AdNetworkScript.instance`,
// `MediationManager.instance`). Everything is fire-and-forget: no screen waits for an advert or reads a
// result, except the readiness questions a screen asks before it shows something. With no manager alive (a
// fixture scene; the look-up logs one line) a question answers false and a request does nothing.
// A screen that started a rewarded video raises its reward flag with raiseRewardFlag (ads/reward_dispatch.h),
// which clears every other flag: one video plays at a time.
#pragma once

namespace gb {

class Game;

namespace ads {

// --- the ad network manager (AdNetworkScript.instance) --------------------------------------------------
bool networkIsAdLoaded(Game& game);            // IsAdLoaded: an interstitial is ready
void networkShowInterstitial(Game& game);      // ShowInterstitial
bool networkCheckRewardedVideo(Game& game);    // checkRewardedVideo: a rewarded video is ready
void networkShowRewardBasedVideo(Game& game);  // ShowRewardBasedVideo
void networkShowBannerSimple(Game& game);      // ShowBannerSimple
void networkHideBannerSimple(Game& game);      // HideBannerSimple
void networkShowLeftNative(Game& game);        // ShowLeftNative
void networkShowRightNative(Game& game);       // ShowRightNative
void networkHideLeftNative(Game& game);        // HideLeftNative
void networkHideRightNative(Game& game);       // HideRightNative

// --- the mediation manager (MediationManager.instance) --------------------------------------------------
bool mediationIsAdLoad(Game& game);                  // IsAdLoad: an interstitial is ready
void mediationShowInterstitial(Game& game);          // ShowInterstitial
bool mediationIsRewardedVideoAvailable(Game& game);  // isRewardedVideoAvailable
void mediationShowRewardedVideo(Game& game);         // ShowRewardedVideo

// --- the splash-ad SDK (boot only) ---------------------------------------------------------------------
// Initialises it with the application identifier of the advertising settings.
void splashInit(Game& game, bool returnAds);
void splashShow(Game& game);

// --- the screens' shared rules --------------------------------------------------------------------------
// The ad network's interstitial when it has one loaded, otherwise the mediation manager's.
void showInterstitialFromEither(Game& game);
// A rewarded video from the ad network when it has one ready, otherwise from the mediation manager when it
// has one available. True when a video was started (only then may the screen raise its reward flag).
bool showRewardedFromEither(Game& game);

}  // namespace ads
}  // namespace gb
