// campaign/level_ads.h — what the level scene asks of the two ad managers, by their operation names.
//
// The managers are reached through their static instances (`AdNetworkScript.instance`,
// `MediationManager.instance`); with no manager alive a question answers false and a request does nothing.
#pragma once

#include "platform/engine/game.h"

namespace gb::level_ads {

// MediationManager.instance.IsAdLoad(): an interstitial is ready.
bool mediationIsAdLoad(Game& game);
// MediationManager.instance.ShowInterstitial().
void mediationShowInterstitial(Game& game);
// MediationManager.instance.isRewardedVideoAvailable().
bool mediationRewardedAvailable(Game& game);
// MediationManager.instance.ShowRewardedVideo().
void mediationShowRewardedVideo(Game& game);
// AdNetworkScript.instance.ShowInterstitial().
void networkShowInterstitial(Game& game);
// AdNetworkScript.instance.HideBannerSimple().
void networkHideBannerSimple(Game& game);
// AdNetworkScript.instance.checkRewardedVideo(): a rewarded video is ready.
bool networkCheckRewardedVideo(Game& game);
// AdNetworkScript.instance.ShowRewardBasedVideo().
void networkShowRewardBasedVideo(Game& game);

// Until the ad managers are part of the build: what they would answer, and what they were asked (tests
// set the answers; every request is also one log line "ads: <Manager>.<Operation>").
struct StandIn {
    bool mediationInterstitial = false;
    bool mediationRewarded = false;
    bool networkRewarded = false;
    int interstitials = 0;   // interstitials asked for (either manager)
    int rewardedVideos = 0;  // rewarded videos asked for (either manager)
};
StandIn& standIn(Game& game);

}  // namespace gb::level_ads
