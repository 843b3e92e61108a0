// The rewarded-video store: first counts, each offer's cycle and payout through the menu's wallet.
#include <gtest/gtest.h>

#include "frontend/store.h"
#include "tests/frontend/front_fixture.h"

using namespace gb;

namespace {

// Opens the store from the main menu and plays offers without any advert, by calling the script's
// click and payout directly. Buttons 4 to 10 stand for offers 1 to 7. Each watched video lowers
// the chosen offer's stored count, and when the count runs out the offer pays into the menu's
// wallet and starts a new cycle. The tests compare the stored values with the labels after each
// step.
struct Store : test::FrontGame {
    StoreScript* s = nullptr;
    void openStore() {
        open("MainMenu");
        ASSERT_TRUE(click("StoreButton"));
        frames(1);
        s = the<StoreScript>();
        ASSERT_NE(s, nullptr);
    }
    // One video watched to its end for the offer behind button `no`.
    void watched(int no) {
        // GiveCash takes no argument and pays for the offer chosen last, so the click has to come
        // first.
        s->VideoClicked(no);
        s->GiveCash();
    }
    std::string label(int offer) { return text("t" + std::to_string(offer)); }
};

}  // namespace

TEST(Store, AFreshInstallShowsTheFirstCountsAndSeedsThemOnce) {
    Store f;
    f.openStore();
    const char* first[] = {"2", "10", "20", "10", "20", "30", "40"};
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(f.label(k), first[k - 1]) << k;
    EXPECT_EQ(f.pref("videosReward"), 1);
    EXPECT_FALSE(StoreScript::shared(f.game).GiveReward);

    // Button 5 is offer 2, whose count goes from 10 to 9. Seeding again on reopening would bring
    // the 10 back.
    f.watched(5);
    f.openStore();
    EXPECT_EQ(f.label(2), "9") << "reopening keeps the counts";
}

TEST(Store, EachOfferPaysWhenItsCountReachesZeroAndStartsAgain) {
    struct Case {
        int button, first, cash, diamonds, next;
    };
    // `first` is the number of videos in the opening cycle and `next` the number in the following
    // ones. Button 9, for example, needs 30 videos the first time and 8 after that.
    for (const Case& c :
         {Case{4, 2, 1000, 0, 4}, Case{5, 10, 20000, 0, 5}, Case{6, 20, 100000, 0, 6}, Case{7, 10, 0, 40, 7},
          Case{8, 20, 0, 90, 8}, Case{9, 30, 0, 200, 8}, Case{10, 40, 150000, 100, 8}}) {
        Store f;
        // Balances other than zero show that a payout is added to the wallet and does not replace
        // it.
        f.setPref("GameScore", 7);
        f.setPref("Diamonds", 3);
        f.openStore();
        const int offer = c.button - 3;
        // Stops one video short, where the label must read 1 and the wallet must be untouched.
        for (int v = 1; v < c.first; ++v) f.watched(c.button);
        EXPECT_EQ(f.label(offer), "1") << "button " << c.button;
        EXPECT_EQ(f.pref("GameScore"), 7) << "nothing paid before the last video";
        f.watched(c.button);
        EXPECT_EQ(f.pref("GameScore"), 7 + c.cash) << "button " << c.button;
        EXPECT_EQ(f.pref("Diamonds"), 3 + c.diamonds) << "button " << c.button;
        EXPECT_EQ(f.label(offer), std::to_string(c.next));
        EXPECT_EQ(f.pref("Video" + std::to_string(offer)), c.next);
        EXPECT_EQ(f.text("cashText"), std::to_string(7 + c.cash)) << "the wallet labels follow the payout";
        EXPECT_EQ(f.text("diamondText"), std::to_string(3 + c.diamonds));
        EXPECT_EQ(f.text("diamondText2"), std::to_string(3 + c.diamonds));
        // The second cycle takes `next` videos. For button 4 that is 2 and then 4 videos, leaving
        // 7 + 2000 in cash.
        for (int v = 0; v < c.next; ++v) f.watched(c.button);
        EXPECT_EQ(f.pref("GameScore"), 7 + 2 * c.cash) << "the next cycle pays again";
        EXPECT_EQ(f.pref("Diamonds"), 3 + 2 * c.diamonds);
    }
}

TEST(Store, OnlyTheChosenOfferCountsAndAnUnknownNumberDoesNothing) {
    Store f;
    f.openStore();
    f.watched(4);
    EXPECT_EQ(f.label(1), "1");
    EXPECT_EQ(f.s->count(1), 1);
    // count() stays 0 for an offer that has not been chosen, although its stored value, such as 10
    // for offer 2, is already set.
    for (int k = 2; k <= 7; ++k) EXPECT_EQ(f.s->count(k), 0) << "untouched offers";
    // 3 and 11 lie just outside the valid buttons 4 to 10. The number is still remembered, but no
    // stored count moves.
    for (int no : {3, 11, -1, 0}) {
        f.watched(no);
        EXPECT_EQ(f.s->videoNo(), no);
    }
    const int expected[] = {1, 10, 20, 10, 20, 30, 40};
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(f.pref("Video" + std::to_string(k)), expected[k - 1]) << k;
}

TEST(Store, ADamagedCountAtZeroPaysOnTheNextVideo) {
    Store f;
    // Marks the counts as already seeded, so opening the store keeps the zero below instead of
    // writing the first count of 2 over it.
    f.setPref("videosReward", 1);
    f.setPref("Video1", 0);
    f.openStore();
    // Counting down from 0 never lands on 0, so the payout must also cover a count that is already
    // used up. The cycle then starts again at 4 as usual.
    f.watched(4);
    EXPECT_EQ(f.pref("GameScore"), 1000);
    EXPECT_EQ(f.pref("Video1"), 4);
}
