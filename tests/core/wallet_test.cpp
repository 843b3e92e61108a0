// The wallet rules: payouts with the lifetime tally, guarded spending, and sums that never overflow.
#include <gtest/gtest.h>

#include <climits>

#include "core/progress_keys.h"
#include "core/wallet.h"
#include "platform/engine/game.h"
#include "platform/store/progress_store.h"

using namespace gb;

// Checks the balance, tally and diamond arithmetic through the progress store, with a fresh Game
// for each test or case so that balances do not carry over. A payout adds the resulting balance to
// the tally, not just the amount paid. Spending reports through its return value whether it
// happened, and a refusal leaves the balance as it was. The last test pins the exact spelling of
// the numbered store keys.
TEST(Wallet, TwoPayoutsTallyTheNewBalanceEachTime) {
    Game g;
    ProgressStore& s = g.store();
    payoutWithTally(s, 100);
    payoutWithTally(s, 100);
    EXPECT_EQ(s.getInt(keys::kGameScore), 200);
    // The tally gains 100 with the first payout and 200 with the second, not 100 twice.
    EXPECT_EQ(s.getInt(keys::kBest), 100 + 200);
}

TEST(Wallet, SpendingNeverTakesABalanceBelowZero) {
    struct Case {
        int cash, price;
        bool paid;
        int after;
    };
    // Covers both sides of the boundary: a price equal to the balance is paid down to 0, one unit
    // short is refused, and a zero price succeeds without changing anything.
    for (const Case& c : {Case{1500, 1500, true, 0}, Case{1499, 1500, false, 1499}, Case{0, 1, false, 0},
                          Case{300, 0, true, 300}}) {
        Game g;
        g.store().setInt(keys::kGameScore, c.cash);
        EXPECT_EQ(spendCash(g.store(), c.price), c.paid) << c.cash << " for " << c.price;
        EXPECT_EQ(cash(g.store()), c.after) << c.cash << " for " << c.price;
    }
}

TEST(Wallet, ADiamondIsSpentOnlyWhenThereIsOne) {
    Game g;
    EXPECT_FALSE(spendDiamond(g.store()));
    EXPECT_EQ(diamonds(g.store()), 0);
    addDiamonds(g.store(), 1);
    EXPECT_TRUE(spendDiamond(g.store()));
    EXPECT_FALSE(spendDiamond(g.store()));
    EXPECT_EQ(diamonds(g.store()), 0);
}

TEST(Wallet, GrowingSumsStopAtTheTopOfTheIntRange) {
    Game g;
    ProgressStore& s = g.store();
    s.setInt(keys::kGameScore, INT_MAX - 10);
    s.setInt(keys::kBest, INT_MAX - 5);
    // The balance has room for 10 more and the tally for 5, so both sums must stop at INT_MAX
    // instead of wrapping.
    payoutWithTally(s, 150000);
    EXPECT_EQ(s.getInt(keys::kGameScore), INT_MAX);
    EXPECT_EQ(s.getInt(keys::kBest), INT_MAX);
    s.setInt(keys::kDiamonds, INT_MAX);
    EXPECT_EQ(addDiamonds(s, 100), INT_MAX);
}

TEST(ProgressKeys, FamiliesAreWrittenInDecimal) {
    EXPECT_EQ(keys::busStatus(3), "Bus3Status");
    EXPECT_EQ(keys::busStatus(0), "Bus0Status");
    EXPECT_EQ(keys::vide(10), "Vide10");
    EXPECT_EQ(keys::storeVideo(7), "Video7");
    EXPECT_EQ(keys::camber(2), "camber2");
}
