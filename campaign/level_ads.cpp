/*
 * Passes the level scene's ad questions and requests on to the two managers. Each call looks its
 * manager up again and keeps no pointer, so a manager that goes away between a question and the
 * request that follows is handled as absent.
 */
#include "campaign/level_ads.h"

#include "ads/ad_network_script.h"
#include "ads/mediation_manager.h"

namespace gb::level_ads {

bool mediationIsAdLoad(Game& game) {
    MediationManager* m = MediationManager::live(game);
    return m && m->IsAdLoad();
}
void mediationShowInterstitial(Game& game) {
    if (MediationManager* m = MediationManager::live(game)) m->ShowInterstitial();
}
bool mediationRewardedAvailable(Game& game) {
    MediationManager* m = MediationManager::live(game);
    return m && m->isRewardedVideoAvailable();
}
void mediationShowRewardedVideo(Game& game) {
    if (MediationManager* m = MediationManager::live(game)) m->ShowRewardedVideo();
}
void networkShowInterstitial(Game& game) {
    if (AdNetworkScript* a = AdNetworkScript::live(game)) a->ShowInterstitial();
}
void networkHideBannerSimple(Game& game) {
    if (AdNetworkScript* a = AdNetworkScript::live(game)) a->HideBannerSimple();
}
// A false answer, whether from no manager or no video, makes DoubleCash try the mediation next.
bool networkCheckRewardedVideo(Game& game) {
    AdNetworkScript* a = AdNetworkScript::live(game);
    return a && a->checkRewardedVideo();
}
void networkShowRewardBasedVideo(Game& game) {
    if (AdNetworkScript* a = AdNetworkScript::live(game)) a->ShowRewardBasedVideo();
}

}  // namespace gb::level_ads
