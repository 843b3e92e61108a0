// frontend/ad_calls.h — the front end's requests to the two ad managers, and the screens' shared rules
// for them.
//
// Everything is fire-and-forget: no screen waits for an advert or reads a result, except the readiness
// questions a screen asks before it shows something. A manager that is not in the scene (a test fixture, a
// build without adverts) answers "not ready" and shows nothing.
#pragma once

#include <string>

namespace gb {

class Game;

namespace ads {

// --- the ad network manager (AdNetworkScript.instance) --------------------------------------------------
void networkShowInterstitial(Game& game);
bool networkIsAdLoaded(Game& game);     // an interstitial is ready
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
void initSplash(Game& game, const std::string& appId, bool returnAds);
void showSplash(Game& game);

// --- the screens' rules ---------------------------------------------------------------------------------
// The ad network's interstitial when it has one loaded, otherwise the mediation manager's.
void showInterstitialFromEither(Game& game);
// A rewarded video from the ad network when it has one ready, otherwise from the mediation manager when it
// has one available. True when a video was started (only then may the screen raise its reward flag).
bool showRewardedFromEither(Game& game);

// The reward request flags a screen raises after it started a rewarded video (one video plays at a time,
// so raising one clears every other flag: a video closed early never takes the next video's reward).
enum class RewardFlag { GarageUnlock, GarageCash, Store };
void raiseRewardFlag(Game& game, RewardFlag flag);

}  // namespace ads
}  // namespace gb
