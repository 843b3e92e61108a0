// The main menu: the privacy notice once, the rating prompt on every second start, the exit dialog and
// the links.
#include <gtest/gtest.h>

#include "frontend/main_menu.h"
#include "tests/frontend/front_fixture.h"

using namespace gb;

// Reopens the main menu within one Game to stand for successive starts, since the store keeps its
// counters between scene loads. Each opening raises RateCont, and an even count brings up the
// rating prompt unless AlreadyRated holds a value. Dialogs are closed through their own buttons
// before the next step. Links and quitting are observed from outside, through the logged address
// and the game's quit request, so nothing really opens or exits.
TEST(MainMenu, PrivacyOnceAndTheRatingPromptOnEverySecondStart) {
    test::FrontGame f;
    f.open("MainMenu");
    EXPECT_TRUE(f.active("privacyDial"));
    EXPECT_FALSE(f.active("RateDialouge"));
    EXPECT_EQ(f.pref("g"), 1);
    EXPECT_EQ(f.pref("RateCont"), 1);
    ASSERT_TRUE(f.click("privacyDial/Card/PrivacyOk"));
    EXPECT_FALSE(f.active("privacyDial"));

    // Indexed by start - 2, so starts 2 and 4 show the prompt while 3 and 5 do not.
    const bool shown[] = {true, false, true, false};
    for (int start = 2; start <= 5; ++start) {
        f.open("MainMenu");
        EXPECT_FALSE(f.active("privacyDial")) << start;
        EXPECT_EQ(f.active("RateDialouge"), shown[start - 2]) << "start " << start;
        // The count rises on each start, whether or not the prompt was shown.
        EXPECT_EQ(f.pref("RateCont"), start);
        if (shown[start - 2]) {
            ASSERT_TRUE(f.click("RateDialouge/Card/RateLater"));
            EXPECT_FALSE(f.active("RateDialouge"));
        }
    }
}

TEST(MainMenu, AnyRatedValueSilencesThePromptWhileTheCountGoesOn) {
    // Negative and larger values stand beside 1 because the prompt must not depend on that exact
    // number.
    for (int rated : {1, -1, 7}) {
        test::FrontGame f;
        f.setPref("AlreadyRated", rated);
        // Four starts take in the second and the fourth, at which an unrated player would be
        // asked.
        for (int start = 1; start <= 4; ++start) {
            f.open("MainMenu");
            EXPECT_FALSE(f.active("RateDialouge")) << rated << " start " << start;
        }
        EXPECT_EQ(f.pref("RateCont"), 4);
    }
}

TEST(MainMenu, RatingOpensTheStorePageAndClosesThePrompt) {
    test::FrontGame f;
    // Makes this opening the second start, so the prompt appears at once.
    f.setPref("RateCont", 1);
    f.open("MainMenu");
    ASSERT_TRUE(f.active("RateDialouge"));
    ASSERT_TRUE(f.click("RateDialouge/Card/RateNow"));
    EXPECT_FALSE(f.active("RateDialouge"));
    EXPECT_TRUE(f.game.log().contains("openUrl: market://details?id=com.gearbolt.stunts"));
}

TEST(MainMenu, TheBackKeyOpensTheExitDialogWhichCancelsOrQuits) {
    test::FrontGame f;
    f.open("MainMenu");
    EXPECT_FALSE(f.active("ExitDialouge"));
    // The key is only queued here; the frame that follows has to process it before the dialog can
    // be checked.
    f.game.input().queueKey(Key::Escape, true);
    f.frames(1);
    EXPECT_TRUE(f.active("ExitDialouge"));
    ASSERT_TRUE(f.click("ExitDialouge/Card/ExitNo"));
    EXPECT_FALSE(f.active("ExitDialouge"));
    EXPECT_FALSE(f.game.quitRequested());
    // Opens the same dialog by its button this time, and leaves by the other answer.
    ASSERT_TRUE(f.click("ExitButton"));
    ASSERT_TRUE(f.click("ExitDialouge/Card/ExitYes"));
    EXPECT_TRUE(f.game.quitRequested());
}

TEST(MainMenu, LinksAreStoreAndWebAddressesBuiltFromTheSettings) {
    test::FrontGame f;
    f.open("MainMenu");
    struct Case {
        const char* button;
        const char* url;
    };
    for (const Case& c : {Case{"RateButton", "market://details?id=com.gearbolt.stunts"},
                          Case{"MoreAppsButton", "market://search?q=Gearbolt+Games"},
                          Case{"VardelButton", "market://details?id=com.gearbolt.vardel"},
                          Case{"QuenbyButton", "market://details?id=com.gearbolt.quenby"},
                          Case{"PrivacyButton", "https://gearbolt.example/privacy"}}) {
        ASSERT_TRUE(f.click(c.button));
        // The log keeps earlier entries, but the five addresses all differ, so a previous click
        // cannot satisfy a later check.
        EXPECT_TRUE(f.game.log().contains(std::string("openUrl: ") + c.url)) << c.button;
    }
    // A setting can never change a link's shape.
    EXPECT_EQ(storeSearchUrl("Bolt & Co?x=1"), "market://search?q=Bolt+%26+Co%3Fx%3D1");
    // A space becomes %20 in a page address but + in a search, and the dot passes unchanged.
    EXPECT_EQ(storePageUrl("a.b c"), "market://details?id=a.b%20c");
}
