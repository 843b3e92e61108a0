// frontend/ad_calls.h — the front end's requests to the two ad managers and the splash SDK, and the
// screens' shared rules for them.
//
// Everything is fire-and-forget: no screen waits for an advert or reads a result, except the readiness
// questions a screen asks before it shows something. A manager that is not there (a fixture scene) answers
// "not ready" and shows nothing (its look-up logs one line).
// A screen that started a rewarded video raises its reward flag with raiseRewardFlag (ads/reward_dispatch.h),
// which clears every other flag: one video plays at a time.
#pragma once

#include <string>

namespace gb {

class Game;

namespace ads {

// --- the ad network manager (AdNetworkScript.instance) --------------------------------------------------
void networkShowInterstitial(Game& game);
bool networkIsAdLoaded(Game& game);     // IsAdLoaded: an interstitial is ready
bool networkRewardedReady(Game& game);  // checkRewardedVideo
void networkShowRewarded(Game& game);   // ShowRewardBasedVideo
void showBannerSimple(Game& game);
void showLeftNative(Game& game);
void showRightNative(Game& game);
void hideLeftNative(Game& game);
void hideRightNative(Game& game);

// --- the mediation manager (MediationManager.instance) --------------------------------------------------
void mediationShowInterstitial(Game& game);
bool mediationRewardedAvailable(Game& game);  // isRewardedVideoAvailable
void mediationShowRewarded(Game& game);       // ShowRewardedVideo

// --- the splash-ad SDK (boot only) ---------------------------------------------------------------------
// Initialises it with the application identifier of the advertising settings.
void initSplash(Game& game, bool returnAds);
void showSplash(Game& game);

// --- the screens' rules ---------------------------------------------------------------------------------
// The ad network's interstitial when it has one loaded, otherwise the mediation manager's.
void showInterstitialFromEither(Game& game);
// A rewarded video from the ad network when it has one ready, otherwise from the mediation manager when it
// has one available. True when a video was started (only then may the screen raise its reward flag).
bool showRewardedFromEither(Game& game);

}  // namespace ads
}  // namespace gb
