// Rewarded videos from the garage and the store: which manager shows them, the reward flags they raise,
// and the rewards the dispatch pays when a video is watched to its end.
#include <gtest/gtest.h>

#include "frontend/bus_selection.h"
#include "frontend/store.h"
#include "tests/frontend/front_fixture.h"

using namespace gb;

namespace {

// Drives the garage and store scenes through the front-end fixture, with the test deciding which
// advert supplier has a video. A click on a video button picks a manager and raises a flag in
// state shared by the scripts, and watching to the end lets the dispatch pay according to that
// flag and clear it. The tests read the flags between those two moments, so the order of supply,
// click and watch matters.
struct Screens : test::FrontGame {
    BusSelectionShared& garage() { return BusSelectionScript::shared(game); }
    // Steps to the right until the car number reaches `vehicle`, so it cannot go back to a lower
    // one. The loop ends only if RightClicked brings currentCar up to that number; a missing
    // script skips it.
    void openGarageOn(int vehicle) {
        open("VehicleSelection");
        frames(2);  // the managers start and their adverts settle
        BusSelectionScript* g = the<BusSelectionScript>();
        while (g && g->currentCar() < vehicle) g->RightClicked();
    }
};

}  // namespace

TEST(RewardedVideos, AVehicleUnlocksAfterItsVideosAreWatchedToTheEnd) {
    Screens f;
    f.openGarageOn(2);
    f.supply("mediation", "none", "ready");
    // A vehicle starts with three videos to watch, so `left` is the count expected after each one:
    // 2, 1, then 0. The label is not checked at 0, because the third video unlocks the vehicle.
    for (int left = 2; left >= 0; --left) {
        ASSERT_TRUE(f.click("UnlockBtn"));
        EXPECT_EQ(f.adKind(), AdFullScreenView::Kind::RewardedVideo);
        EXPECT_TRUE(f.garage().unlockStatus);
        f.watch();
        EXPECT_FALSE(f.garage().unlockStatus) << "served and cleared";
        EXPECT_EQ(f.pref("Vide2"), left);
        if (left > 0) {
            EXPECT_EQ(f.text("vidText"), std::to_string(left));
        }
    }
    EXPECT_EQ(f.pref("Bus2Status"), 1);
    EXPECT_FALSE(f.active("Locked"));
    EXPECT_TRUE(f.active("SelectButton"));
}

TEST(RewardedVideos, TheAdNetworkIsAskedFirstAndNoReadyVideoRaisesNoFlag) {
    Screens f;
    f.openGarageOn(3);
    ASSERT_TRUE(f.click("VideoButton"));
    EXPECT_EQ(f.adKind(), AdFullScreenView::Kind::None);
    EXPECT_FALSE(f.garage().giveCash) << "nothing was shown, so nothing is owed";

    // Both suppliers are ready here, so seeing "network" below proves the order of asking and not
    // just who had a video.
    f.supply("network", "none", "ready");
    f.supply("mediation", "none", "ready");
    f.frames(1);
    ASSERT_TRUE(f.click("VideoButton"));
    EXPECT_EQ(f.adNetwork(), "network");
    EXPECT_TRUE(f.garage().giveCash);
    f.watch();
    EXPECT_EQ(f.pref("GameScore"), 500);
    EXPECT_EQ(f.text("cashText"), "500");
    EXPECT_FALSE(f.garage().giveCash);
}

TEST(RewardedVideos, AVideoClosedEarlyNeverPaysTheNextVideosReward) {
    Screens f;
    f.openGarageOn(2);
    f.supply("mediation", "none", "ready");
    ASSERT_TRUE(f.click("UnlockBtn"));
    f.closeEarly();
    EXPECT_TRUE(f.garage().unlockStatus) << "a video closed early leaves its flag";
    EXPECT_EQ(f.pref("Vide2"), 3);
    f.frames(1);
    ASSERT_TRUE(f.click("VideoButton"));
    EXPECT_FALSE(f.garage().unlockStatus) << "starting another video clears the stale flag";
    // With the unlock flag still up, this reward would have taken Vide2 from 3 to 2.
    f.watch();
    EXPECT_EQ(f.pref("Vide2"), 3) << "the cash video did not count towards the unlock";
    EXPECT_EQ(f.pref("GameScore"), 500);
}

TEST(RewardedVideos, AVideoPaidAfterSteppingCountsForTheVehicleOnShow) {
    Screens f;
    f.openGarageOn(2);
    f.supply("mediation", "none", "ready");
    ASSERT_TRUE(f.click("UnlockBtn"));
    // The reward looks up the vehicle when it is paid, not when the button was clicked, so Vide3
    // drops from 3 to 2 and Vide2 keeps its 3.
    f.the<BusSelectionScript>()->RightClicked();  // the video plays on; the garage steps to vehicle 3
    f.watch();
    EXPECT_EQ(f.pref("Vide2"), 3);
    EXPECT_EQ(f.pref("Vide3"), 2);
}

TEST(RewardedVideos, OpeningTheGarageClearsBothOfItsFlags) {
    Screens f;
    f.openGarageOn(1);
    // Raised by hand to stand for rewards left over from an earlier visit, since the shared state
    // outlives the scene.
    f.garage().unlockStatus = true;
    f.garage().giveCash = true;
    f.open("VehicleSelection");
    EXPECT_FALSE(f.garage().unlockStatus);
    EXPECT_FALSE(f.garage().giveCash);
}

TEST(RewardedVideos, StoreVideosComeFromTheMediationManagerAndPayThroughTheDispatch) {
    Screens f;
    f.open("MainMenu");
    ASSERT_TRUE(f.click("StoreButton"));
    f.frames(2);
    f.supply("network", "none", "ready");  // the store never asks the ad network
    ASSERT_TRUE(f.click("StorePanel/Card/Offer1/Watch1"));
    EXPECT_EQ(f.adKind(), AdFullScreenView::Kind::None) << "no mediation video: nothing shown";
    EXPECT_FALSE(StoreScript::shared(f.game).GiveReward);
    // The choice is recorded on the click, even though no video came up. Button 4 belongs to offer
    // 1.
    EXPECT_EQ(f.the<StoreScript>()->videoNo(), 4);

    f.supply("mediation", "none", "ready");
    // Offer 1 starts at 2, so two videos finish its cycle: 1000 is paid once and the label starts
    // again at 4.
    for (int i = 0; i < 2; ++i) {
        f.frames(1);
        ASSERT_TRUE(f.click("StorePanel/Card/Offer1/Watch1"));
        EXPECT_EQ(f.adNetwork(), "mediation");
        EXPECT_TRUE(StoreScript::shared(f.game).GiveReward);
        f.watch();
        EXPECT_FALSE(StoreScript::shared(f.game).GiveReward);
    }
    EXPECT_EQ(f.pref("GameScore"), 1000);
    EXPECT_EQ(f.text("cashText"), "1000");
    EXPECT_EQ(f.text("t1"), "4");
}
