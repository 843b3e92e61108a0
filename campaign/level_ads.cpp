#include "campaign/level_ads.h"

namespace gb::level_ads {

StandIn& standIn(Game& game) {
    return game.shared<StandIn>();
}

bool mediationIsAdLoad(Game& game) {
    return standIn(game).mediationInterstitial;
}
void mediationShowInterstitial(Game& game) {
    game.log().line("ads: MediationManager.ShowInterstitial");
    ++standIn(game).interstitials;
}
bool mediationRewardedAvailable(Game& game) {
    return standIn(game).mediationRewarded;
}
void mediationShowRewardedVideo(Game& game) {
    game.log().line("ads: MediationManager.ShowRewardedVideo");
    ++standIn(game).rewardedVideos;
}
void networkShowInterstitial(Game& game) {
    game.log().line("ads: AdNetworkScript.ShowInterstitial");
    ++standIn(game).interstitials;
}
void networkHideBannerSimple(Game& game) {
    game.log().line("ads: AdNetworkScript.HideBannerSimple");
}
bool networkCheckRewardedVideo(Game& game) {
    return standIn(game).networkRewarded;
}
void networkShowRewardBasedVideo(Game& game) {
    game.log().line("ads: AdNetworkScript.ShowRewardBasedVideo");
    ++standIn(game).rewardedVideos;
}

}  // namespace gb::level_ads
