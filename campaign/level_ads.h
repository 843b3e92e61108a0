// campaign/level_ads.h — what the level scene asks of the two ad managers, by their operation names.
//
// The managers are reached through their static instances (`AdNetworkScript.instance`,
// `MediationManager.instance`); with no manager alive (one log line) a question answers false and a request
// does nothing.
#pragma once

#include "platform/engine/game.h"

namespace gb::level_ads {

bool mediationIsAdLoad(Game& game);            // MediationManager.instance.IsAdLoad()
void mediationShowInterstitial(Game& game);    // MediationManager.instance.ShowInterstitial()
bool mediationRewardedAvailable(Game& game);   // MediationManager.instance.isRewardedVideoAvailable()
void mediationShowRewardedVideo(Game& game);   // MediationManager.instance.ShowRewardedVideo()
void networkShowInterstitial(Game& game);      // AdNetworkScript.instance.ShowInterstitial()
void networkHideBannerSimple(Game& game);      // AdNetworkScript.instance.HideBannerSimple()
bool networkCheckRewardedVideo(Game& game);    // AdNetworkScript.instance.checkRewardedVideo()
void networkShowRewardBasedVideo(Game& game);  // AdNetworkScript.instance.ShowRewardBasedVideo()

}  // namespace gb::level_ads
