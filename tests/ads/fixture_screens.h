// Small stand-ins for the screens that offer rewarded videos, and the scenes that hold them (each scene
// creates both ad managers first, as every real scene does).
#pragma once

#include <string>
#include <vector>

#include "ads/ad_managers.h"
#include "ads/ad_network_script.h"
#include "ads/adverts.h"
#include "ads/mediation_manager.h"
#include "ads/reward_dispatch.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/ads_runtime.h"
#include "platform/ads/mediation_sdk.h"
#include "tests/support/game_run.h"

namespace gb::test {

// What the reward operations were called with: "Op(flag=true|false)", in call order.
struct Served {
    std::vector<std::string> calls;
    std::string take() {
        std::string all;
        for (const auto& c : calls) all += (all.empty() ? "" : ", ") + c;
        calls.clear();
        return all;
    }
};

inline void serve(Game& g, const char* op, bool flag) {
    g.shared<Served>().calls.push_back(std::string(op) + (flag ? "(flag=true)" : "(flag=false)"));
}

struct GarageShared {
    bool unlockStatus = false;
    bool giveCash = false;
};
class GarageScreen : public Component {  // stands in for BusSelectionScript
    GB_COMPONENT(GarageScreen)
    void Awake() override {
        auto& s = game().shared<GarageShared>();
        registerRewardRow(game(), RewardRow::UnlockOnVideos, s.unlockStatus, *this,
                          &GarageScreen::Unlock_On_Videos);
        registerRewardRow(game(), RewardRow::AwardCash, s.giveCash, *this, &GarageScreen::AwardCash);
    }
    void Unlock_On_Videos() { serve(game(), "Unlock_On_Videos", game().shared<GarageShared>().unlockStatus); }
    void AwardCash() { serve(game(), "AwardCash", game().shared<GarageShared>().giveCash); }
};

struct LevelShared {
    bool doublecashstatus = false;
    bool resetcar = false;
};
class LevelScreen : public Component {  // stands in for GamePlayScript
    GB_COMPONENT(LevelScreen)
    int paid = 0;  // double-cash rewards received
    static void describe(ClassInfo& c) {
        c.op("DoubleCash", &LevelScreen::DoubleCash);
        c.field("paid", &LevelScreen::paid);
    }
    // The double-cash button: the ad network first, then the mediation; the flag only once a video shows.
    void DoubleCash() {
        if (ads::showRewardedFromEither(game())) raiseRewardFlag(game(), RewardRow::DoubleCash);
    }
    void Awake() override {
        auto& s = game().shared<LevelShared>();
        registerRewardRow(game(), RewardRow::DoubleCash, s.doublecashstatus, *this,
                          &LevelScreen::GiveDoubleCash);
        registerRewardRow(game(), RewardRow::LevelRespawn, s.resetcar, *this, &LevelScreen::Respawncar);
    }
    void GiveDoubleCash() {
        ++paid;
        serve(game(), "GiveDoubleCash", game().shared<LevelShared>().doublecashstatus);
    }
    void Respawncar() { serve(game(), "Respawncar", game().shared<LevelShared>().resetcar); }
};

struct StoreShared {
    bool GiveReward = false;
};
class StoreScreen : public Component {  // stands in for StoreScript
    GB_COMPONENT(StoreScreen)
    void Awake() override {
        registerRewardRow(game(), RewardRow::StoreCash, game().shared<StoreShared>().GiveReward, *this,
                          &StoreScreen::GiveCash);
    }
    void GiveCash() { serve(game(), "GiveCash", game().shared<StoreShared>().GiveReward); }
};

struct FreeRoamShared {
    bool resetcarstatus = false;
};
class FreeRoamScreen : public Component {  // stands in for GameController
    GB_COMPONENT(FreeRoamScreen)
    void Awake() override {
        registerRewardRow(game(), RewardRow::FreeRoamRespawn, game().shared<FreeRoamShared>().resetcarstatus,
                          *this, &FreeRoamScreen::RespawnCar);
    }
    void RespawnCar() { serve(game(), "RespawnCar", game().shared<FreeRoamShared>().resetcarstatus); }
};

// The scenes "AdsTest.Garage", "AdsTest.Level", "AdsTest.Store", "AdsTest.EveryScreen" (the four screens)
// and "AdsTest.ManagersOnly", each with the two ad managers.
void addAdsTestScenes();

// A game whose adverts are ready at once and end only when the test says (as under the runner).
struct AdsGame : GameRun {
    AdsRuntime& ads = adsRuntime(game);
    AdsGame() {
        addAdsTestScenes();
        adsCommand(game, {"network", "interstitial=ready", "rewarded=ready"});
        adsCommand(game, {"mediation", "interstitial=ready", "rewarded=ready"});
    }
    // Loads a scene and lets its managers start and their first adverts load.
    void scene(const char* name) {
        game.loadScene(name);
        frames(3);
    }
    AdNetworkScript& network() { return *AdNetworkScript::live(game); }
    MediationManager& mediation() { return *MediationManager::live(game); }
    std::string served() { return game.shared<Served>().take(); }
};

}  // namespace gb::test
