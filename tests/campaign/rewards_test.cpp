// The level's reward: the count-up and payout with "Best", double cash through a rewarded video, payouts
// that are due when the scene is left or the game quits, and rewards that arrive after the scene is gone.
#include <unistd.h>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "level_run.h"
#include "platform/store/progress_store.h"

using namespace gb;
using test::LevelRun;

namespace {
// Completes the level and waits until the complete panel has opened.
void complete(LevelRun& run) {
    run.gp().ShowGameComplete();
    // Ends about 0.02 s after the panel opens, with the one-second count-up just begun. Callers
    // time their own steps from here: the payout falls roughly 1 s after this helper returns.
    run.step(2.02);
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(run.active("CompleteDialog"));
}
}  // namespace

TEST(LevelReward, CountsUpThenPaysAndCountsTheTotalUp) {
    LevelRun run(1, {{"GameScore", 1000}, {"Best", 7}});
    // Every sum in this test builds on level 1 paying 500.
    ASSERT_EQ(run.gp().Levelscash.at(1), 500);
    run.gp().ShowGameComplete();
    EXPECT_EQ(run.text("TotalCashText"), "1000") << "the old balance shows when the panel opens";
    run.step(2.02);
    // Some 0.02 s into the ease-out about 13% has been counted, near 65 of 500, so the value must
    // lie strictly between the two ends.
    const int shown = std::stoi(run.text("RewardCash"));
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 500);
    EXPECT_EQ(run.pref("GameScore"), 1000) << "paid at the end of the count-up, not before";
    run.step(1.0);
    EXPECT_EQ(run.text("RewardCash"), "500");
    EXPECT_EQ(run.pref("GameScore"), 1500);
    // Best adds the whole balance after the payout, not the 500 just earned: 7 + 1500 = 1507.
    EXPECT_EQ(run.pref("Best"), 7 + 1500) << "Best grows by the new balance";
    // The total starts its own count from 1000 to 1500 only after the payout, so it is still on
    // its way here.
    const int total = std::stoi(run.text("TotalCashText"));
    EXPECT_GE(total, 1000);
    EXPECT_LT(total, 1500);
    run.step(1.0);
    EXPECT_EQ(run.text("TotalCashText"), "1500");
    run.step(3.0);
    EXPECT_EQ(run.pref("GameScore"), 1500) << "paid once";
}

TEST(LevelReward, BothCountUpsEaseOutFastFirstThenSettling) {
    LevelRun run(1, {{"GameScore", 1000}});
    // Starts the count-up directly, without the 2 s that ShowGameComplete waits, so t = 0 is the
    // start of the curve.
    run.gp().UpdateTotalCash();
    // An exponential ease-out: 1 − 2^(−10 t) of the way after t of the count-up's second.
    auto eased = [](double t) { return 1 - std::pow(2.0, -10 * t); };
    // t holds the time already stepped, so each pass adds only the difference. The curve gives 250
    // at 0.1 s, about 412 at 0.25 s and about 484 at 0.5 s.
    double t = 0;
    for (double at : {0.1, 0.25, 0.5}) {
        run.step(at - t);
        t = at;
        EXPECT_NEAR(std::stoi(run.text("RewardCash")), 500 * eased(at), 20) << at;
    }
    // Brings the total to 1.02 s, just past the payout. The total's count-up has then barely
    // started, and 0.25 s later it should be near 1412.
    run.step(0.52);
    ASSERT_EQ(run.text("RewardCash"), "500");
    ASSERT_EQ(run.pref("GameScore"), 1500);
    run.step(0.25);
    EXPECT_NEAR(std::stoi(run.text("TotalCashText")), 1000 + 500 * eased(0.25), 25);
}

TEST(LevelReward, SumsSaturateInsteadOfOverflowing) {
    struct Case {
        int cash, best;
        int wantCash, wantBest;
    };
    // In the first case only Best hits the ceiling: the balance becomes 1500, and INT_MAX − 100 +
    // 1500 is held at INT_MAX. In the second the balance itself is capped, and Best then adds that
    // capped balance to 0. In the third Best is already full and must stay there.
    for (Case c : {Case{1000, INT_MAX - 100, 1500, INT_MAX}, Case{INT_MAX - 200, 0, INT_MAX, INT_MAX},
                   Case{0, INT_MAX, 500, INT_MAX}}) {
        LevelRun run(1, {{"GameScore", c.cash}, {"Best", c.best}});
        complete(run);
        run.step(2.0);
        EXPECT_EQ(run.pref("GameScore"), c.wantCash) << c.cash << " " << c.best;
        EXPECT_EQ(run.pref("Best"), c.wantBest) << c.cash << " " << c.best;
        // A float cannot hold 2147483647 and would round it to 2147483648, so the last text has to
        // come from the integer balance.
        EXPECT_EQ(run.text("TotalCashText"), std::to_string(c.wantCash)) << "the exact total, not a float's";
    }
}

TEST(LevelReward, DoubleCashPaysTwiceTheRewardThroughEitherManager) {
    for (const char* which : {"network", "mediation"}) {
        LevelRun run(1, {{"GameScore", 1000}});
        if (std::string(which) == "network")
            run.ads("interstitial=none rewarded=ready", "interstitial=none rewarded=none");
        else
            run.ads("interstitial=none rewarded=none", "interstitial=none rewarded=ready");
        complete(run);
        // Lets the ordinary 500 be paid first, so that the change after the video is the double
        // reward alone.
        run.step(1.5);
        ASSERT_EQ(run.pref("GameScore"), 1500);
        const int best = run.pref("Best");
        EXPECT_TRUE(run.button("doubleCashbtn").click());
        EXPECT_TRUE(run.game.modal()) << which;
        EXPECT_TRUE(run.shared().doublecashstatus) << which;
        run.finishAdvert();
        EXPECT_FALSE(run.shared().doublecashstatus) << which;
        // The video adds twice the level's 500: 1500 + 1000 = 2500. Best again grows by the full
        // new balance.
        EXPECT_EQ(run.pref("GameScore"), 2500) << which;
        EXPECT_EQ(run.pref("Best"), best + 2500) << which;
        EXPECT_FALSE(run.active("doubleCashbtn")) << which;
        run.step(1.1);
        EXPECT_EQ(run.text("TotalCashText"), "2500") << which;
    }
}

TEST(LevelReward, DoubleCashWithoutAVideoOrClosedEarlyPaysNothing) {
    LevelRun run(1, {{"GameScore", 1000}});
    run.ads("interstitial=none rewarded=none", "interstitial=none rewarded=none");
    complete(run);
    run.step(1.5);
    run.button("doubleCashbtn").click();
    EXPECT_FALSE(run.game.modal());
    EXPECT_FALSE(run.shared().doublecashstatus) << "no video, no flag";
    // The same panel is tried again with a video now ready, which shows that the failed tap did
    // not use up the button.
    run.ads("interstitial=none rewarded=none", "interstitial=none rewarded=ready");
    run.button("doubleCashbtn").click();
    ASSERT_TRUE(run.game.modal());
    run.closeAdvert();
    EXPECT_EQ(run.pref("GameScore"), 1500);
    EXPECT_TRUE(run.active("doubleCashbtn")) << "it can be used again until paid";
    EXPECT_TRUE(run.shared().doublecashstatus) << "the flag stays for the next reward";
}

TEST(LevelReward, DoubleCashBeforeTheCountUpEndsMakesBothPayouts) {
    LevelRun run(1, {{"GameScore", 1000}});
    run.ads("interstitial=none rewarded=ready", "interstitial=none rewarded=none");
    complete(run);
    // The tap comes while the count-up is still running. Neither payout may replace the other:
    // 1000 + 500 + 1000 = 2500.
    run.button("doubleCashbtn").click();
    run.finishAdvert();
    run.step(2.5);
    EXPECT_EQ(run.pref("GameScore"), 2500);
}

TEST(LevelReward, PaysTheLevelTheRunStartedWith) {
    LevelRun run(5, {{"GameScore", 0}});
    complete(run);
    // Changing the stored level after completion must not change the reward, which belongs to the
    // level fixed when the run started.
    run.setPref("C_Level", 9);
    run.step(1.1);
    EXPECT_EQ(run.pref("GameScore"), run.gp().Levelscash.at(5));
}

TEST(LevelReward, LeavingBeforeThePayoutStillPaysItOnce) {
    struct Case {
        const char* when;
        double after;  // seconds after the "complete" volume
    };
    // The panel opens at 2 s and the count-up pays at about 3 s, so 0.5 and 2.4 fall into the two
    // stretches where the reward is still owed.
    for (Case c : {Case{"before the panel", 0.5}, Case{"during the count-up", 2.4}}) {
        // Level 20 is used because Next then leaves within one frame; behind the progress bar the
        // count-up would have time to pay by itself.
        LevelRun run(20, {{"GameScore", 100}});
        run.gp().ShowGameComplete();
        run.step(c.after);
        ASSERT_EQ(run.pref("GameScore"), 100) << c.when;
        run.gp().NextClicked();  // after level 20: straight back to the garage
        run.game.frame(test::kFrame);
        ASSERT_NE(run.game.sceneName(), "Levels") << c.when;
        EXPECT_EQ(run.pref("GameScore"), 100 + 2400) << c.when;
        // Long enough for the normal payout time to pass, so a second payment would show up here.
        run.step(3.0);
        EXPECT_EQ(run.pref("GameScore"), 100 + 2400) << c.when;
    }
}

TEST(LevelReward, QuittingDuringTheCountUpKeepsTheReward) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("gearbolt-level-quit-" + std::to_string(::getpid()) + ".db"))
                                 .string();
    std::filesystem::remove(path);
    {
        test::ensureExitScenes();
        // Built by hand instead of through LevelRun, because the store has to be a real file and
        // the Game has to be destroyed before that file is read back.
        Game game(GameConfig{1, path, true});
        game.store().setInt("C_Level", 2);
        // The highest unlocked level equals the level played, so completing it also unlocks level
        // 3. That value must survive the quit together with the cash.
        game.store().setInt("T_Levels", 2);
        game.loadScene("Levels");
        game.frame(test::kFrame);
        game.findObjectOfType<GamePlayScript>()->ShowGameComplete();
        game.run(2.3, test::kFrame);
    }  // the game quits mid count-up
    Log log;
    // Opened afresh after the game has been destroyed, so the values come from the file. Nothing
    // was stored for cash or Best before, so both end at level 2's reward of 600.
    auto store = ProgressStore::open(path, log);
    EXPECT_EQ(store->getInt("GameScore"), 600);
    EXPECT_EQ(store->getInt("Best"), 600);
    EXPECT_EQ(store->getInt("T_Levels"), 3);
    // The store is closed before its files are deleted, including the -wal and -shm files that
    // SQLite keeps beside a database.
    store.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

TEST(LevelReward, ARewardEarnedAfterTheLevelIsGoneDoesNothing) {
    LevelRun run(1, {{"GameScore", 1000}});
    run.ads("interstitial=none rewarded=ready", "interstitial=none rewarded=none");
    complete(run);
    run.step(1.5);
    run.button("doubleCashbtn").click();
    ASSERT_TRUE(run.game.modal());
    // The scene goes while the video is still up, so the reward arrives with no controller to pay
    // it. The flag must still be cleared, or it would linger in the shared state.
    run.game.loadScene("VehicleSelection");
    run.finishAdvert();
    EXPECT_EQ(run.pref("GameScore"), 1500);
    EXPECT_FALSE(run.shared().doublecashstatus);
    EXPECT_TRUE(run.game.log().contains("GamePlayScript.doublecashstatus was set but its screen is gone"));
}

TEST(LevelReward, ALevelWithoutARewardEntryPaysNothingAndSaysSo) {
    LevelRun run(3, {{"GameScore", 40}});
    // Level 3 now lies one past the end of the table, and both the count-up's payout and the
    // double cash have to cope with that.
    run.gp().Levelscash.resize(3);  // entries 0 … 2 only
    complete(run);
    run.step(2.0);
    run.gp().GiveDoubleCash();
    EXPECT_EQ(run.pref("GameScore"), 40);
    EXPECT_TRUE(run.game.log().contains("level 3 has no reward"));
}
