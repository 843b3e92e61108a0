#include "frontend/ad_calls.h"

#include "frontend/bus_selection.h"
#include "frontend/store.h"
#include "platform/engine/game.h"

namespace gb::ads {

void networkShowInterstitial(Game&) {}
bool networkIsAdLoaded(Game&) {
    return false;
}
bool networkRewardedReady(Game&) {
    return false;
}
void networkShowRewarded(Game&) {}
void showBannerSimple(Game&) {}
void showLeftNative(Game&) {}
void showRightNative(Game&) {}
void hideLeftNative(Game&) {}
void hideRightNative(Game&) {}
void mediationShowInterstitial(Game&) {}
bool mediationRewardedAvailable(Game&) {
    return false;
}
void mediationShowRewarded(Game&) {}
void initSplash(Game&, const std::string&, bool) {}
void showSplash(Game&) {}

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
    return false;
}

void raiseRewardFlag(Game& game, RewardFlag flag) {
    auto& garage = game.shared<BusSelectionShared>();
    auto& store = game.shared<StoreShared>();
    garage.unlockStatus = flag == RewardFlag::GarageUnlock;
    garage.giveCash = flag == RewardFlag::GarageCash;
    store.GiveReward = flag == RewardFlag::Store;
}

}  // namespace gb::ads
