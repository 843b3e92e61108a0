// The reward dispatch: which screen a finished rewarded video pays, in which order, and what a flag left
// behind by an unfinished video can (not) do.
#include <gtest/gtest.h>

#include "fixture_screens.h"

using namespace gb;
using namespace gb::test;

namespace {

// The cases below fill this by position, so {true, false, false, true, false, false} means unlock
// and giveCash are up. Moving a member changes the meaning of those rows without a compile error.
struct Flags {
    bool unlock = false, doubleCash = false, resetcar = false, giveCash = false, store = false,
         freeRoam = false;
    // Comparing whole sets also catches a dispatch that clears a flag it should have left up.
    bool operator==(const Flags&) const = default;
};

// The braces fill Flags by position, so the order here must follow the order of its members.
Flags read(Game& g) {
    return {g.shared<GarageShared>().unlockStatus, g.shared<LevelShared>().doublecashstatus,
            g.shared<LevelShared>().resetcar,      g.shared<GarageShared>().giveCash,
            g.shared<StoreShared>().GiveReward,    g.shared<FreeRoamShared>().resetcarstatus};
}

void write(Game& g, const Flags& f) {
    g.shared<GarageShared>().unlockStatus = f.unlock;
    g.shared<LevelShared>().doublecashstatus = f.doubleCash;
    g.shared<LevelShared>().resetcar = f.resetcar;
    g.shared<GarageShared>().giveCash = f.giveCash;
    g.shared<StoreShared>().GiveReward = f.store;
    g.shared<FreeRoamShared>().resetcarstatus = f.freeRoam;
}

// An empty "served" means no reward call may happen, and {} for "after" means every flag ends
// down.
struct FlagCase {
    const char* what;
    Flags set;
    // Destroys the garage before the flags are written, and is also the expected answer to whether
    // the stale-flag line gets logged.
    bool garageGone;
    // flag=false shows the flag was lowered before the call, flag=true that it was still up while
    // the call ran.
    const char* served;  // the reward call, with its flag's value during the call
    Flags after;
};

}  // namespace

// Each case plays one video to its end, so one dispatch runs. With unlock and giveCash up and the
// garage live, unlock is served and giveCash stays up. With the garage gone, a raised unlock is
// cleared and the search goes on, which is how double cash still gets paid. In the last case
// unlock and giveCash both fall without a call, since both belong to the missing garage.
TEST(RewardDispatch, ServesTheFirstSetFlagWhoseScreenIsLiveAndOnlyThatOne) {
    const FlagCase cases[] = {
        {"unlock before cash",
         {true, false, false, true, false, false},
         false,
         "Unlock_On_Videos(flag=true)",
         {false, false, false, true, false, false}},
        {"double cash before cash",
         {false, true, false, true, false, false},
         false,
         "GiveDoubleCash(flag=false)",
         {false, false, false, true, false, false}},
        {"level respawn before the store",
         {false, false, true, false, true, true},
         false,
         "Respawncar(flag=false)",
         {false, false, false, false, true, true}},
        {"cash award, cleared after",
         {false, false, false, true, false, false},
         false,
         "AwardCash(flag=true)",
         {}},
        {"the store before free roam",
         {false, false, false, false, true, true},
         false,
         "GiveCash(flag=false)",
         {false, false, false, false, false, true}},
        {"free roam revive", {false, false, false, false, false, true}, false, "RespawnCar(flag=false)", {}},
        {"no flag: nothing", {}, false, "", {}},
        {"a stale garage flag does not swallow the level's reward",
         {true, true, false, false, false, false},
         true,
         "GiveDoubleCash(flag=false)",
         {}},
        {"a stale garage flag alone: cleared, no call",
         {true, false, false, true, false, false},
         true,
         "",
         {}},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case keeps flags, calls and log lines from leaking into the next
        // one.
        AdsGame t;
        t.scene("AdsTest.EveryScreen");
        if (c.garageGone) t.game.destroy(*t.game.findAny("Garage"));
        write(t.game, c.set);
        // Taken after the scene is set up, so the search below sees just the lines this video
        // caused.
        uint64_t logFrom = t.game.log().next();
        // Without a video there would be no dispatch, and the cases that expect no call would pass
        // for the wrong reason.
        ASSERT_TRUE(t.mediation().isRewardedVideoAvailable());
        t.mediation().ShowRewardedVideo();
        t.watch();
        EXPECT_EQ(t.served(), c.served);
        EXPECT_EQ(read(t.game), c.after);
        bool staleLogged = false;
        for (const auto& line : t.game.log().since(logFrom))
            staleLogged = staleLogged || line.find("but its screen is gone") != std::string::npos;
        // Checked both ways: the line must appear when the garage is gone and must not appear when
        // it is live.
        EXPECT_EQ(staleLogged, c.garageGone);
    }
}

TEST(RewardDispatch, RaisingAFlagClearsTheOthersSoAVideoClosedEarlyNeverTakesTheNextReward) {
    AdsGame t;
    t.scene("AdsTest.EveryScreen");
    t.network().ShowRewardBasedVideo();  // the garage's unlock video ...
    raiseRewardFlag(t.game, RewardRow::UnlockOnVideos);
    t.closeEarly();  // ... closed before its end: no reward, the flag stays up
    EXPECT_EQ(t.served(), "");
    EXPECT_TRUE(read(t.game).unlock);

    t.mediation().ShowRewardedVideo();  // the level's double-cash video
    raiseRewardFlag(t.game, RewardRow::DoubleCash);
    // Raising double cash lowered the leftover unlock. Had it stayed up, the dispatch would have
    // served unlock first, because the garage is still live in this scene.
    EXPECT_EQ(read(t.game), (Flags{false, true, false, false, false, false}));
    t.watch();
    EXPECT_EQ(t.served(), "GiveDoubleCash(flag=false)");
    EXPECT_EQ(read(t.game), Flags{});
}

TEST(RewardDispatch, AStaleGarageFlagNeitherCrashesNorSwallowsALevelsRewardAfterASceneChange) {
    AdsGame t;
    t.scene("AdsTest.Garage");
    t.mediation().ShowRewardedVideo();
    raiseRewardFlag(t.game, RewardRow::UnlockOnVideos);
    t.closeEarly();

    t.scene("AdsTest.Level");                      // the garage is gone; its flag is still up
    // A direct write lowers no other flag, unlike raiseRewardFlag(), so unlock and resetcar are
    // now both up and the dispatch itself has to get past the stale one.
    t.game.shared<LevelShared>().resetcar = true;  // a screen that sets its flag directly
    t.frames(60);                                  // the next video becomes available
    t.mediation().ShowRewardedVideo();
    t.watch();
    EXPECT_EQ(t.served(), "Respawncar(flag=false)");
    EXPECT_FALSE(read(t.game).unlock);
    EXPECT_TRUE(t.game.log().contains(
        "reward dispatch: BusSelectionScript.unlockStatus was set but its screen is gone; cleared"));
}

TEST(RewardDispatch, AnEmptyRowIsSkippedAndCannotBeRaised) {
    AdsGame t;
    t.scene("AdsTest.Level");
    raiseRewardFlag(t.game, RewardRow::StoreCash);
    EXPECT_TRUE(t.game.log().contains(
        "reward dispatch: no screen has registered StoreScript.GiveReward; flag not raised"));
    // The return value names the row served: 0 when nothing was, 3 for the level respawn below.
    EXPECT_EQ(dispatchReward(t.game), 0);
    raiseRewardFlag(t.game, RewardRow::LevelRespawn);
    EXPECT_EQ(dispatchReward(t.game), 3);
    EXPECT_EQ(t.served(), "Respawncar(flag=false)");
}
