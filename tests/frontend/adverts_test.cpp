// Where the front end asks for interstitials and banners: the boot's start, the loading screens, the
// garage's select, the level selection and the exit dialog.
#include <gtest/gtest.h>

#include "frontend/game_start.h"
#include "frontend/loading_screen.h"
#include "platform/ads/ads_runtime.h"
#include "platform/ads/splash_sdk.h"
#include "tests/frontend/front_fixture.h"

using namespace gb;

namespace {
// These texts are counted in the log, so they must match the logged lines. The first shows that
// the ad network was asked with nothing loaded, the second that the mediation was asked.
constexpr const char* kNetworkNotReady = "Interstitial is not ready yet.";
constexpr const char* kMediationAsked = "zandor-script: ShowInterstitialButtonClicked";
}  // namespace

// The standard banner outlives the boot scene while the two side views do not, so the count goes
// from three to one across the scene change.
TEST(Adverts, BootShowsTheSplashAndTheThreeViewsAndHidesTheSideViewsWhenItLeaves) {
    test::FrontGame f;
    f.open("Boot");
    f.run(1.0);  // the views load
    SplashSdk& splash = adsRuntime(f.game).splash();
    EXPECT_TRUE(splash.initialized());
    EXPECT_FALSE(splash.returnAds());
    EXPECT_EQ(splash.splashesShown(), 1);
    EXPECT_EQ(f.banners(), 3) << "left, right and the standard banner";
    ASSERT_TRUE(f.runUntilScene("VehicleSelection", 5.0));
    EXPECT_EQ(f.banners(), 1) << "only the standard banner stays";
    EXPECT_EQ(f.game.log().count(kNetworkNotReady), 1u) << "the load's interstitial, asked of the ad network";
}

// The loading screen asks once when it starts, and the direct call to StartGame asks again, which
// makes two requests. The load itself must still end in the one expected scene.
TEST(Adverts, ALoadingScreenAsksForAnInterstitialOnEveryStartButLoadsOnce) {
    test::FrontGame f;
    f.open("MainMenu");
    f.frames(2);
    ASSERT_TRUE(f.click("PlayButton"));
    f.frames(1);
    LoadingScript* l = f.the<LoadingScript>();
    ASSERT_NE(l, nullptr);
    l->StartGame();
    EXPECT_EQ(f.game.log().count(kNetworkNotReady), 2u);
    EXPECT_TRUE(f.runUntilScene("LevelSelection", 5.0));
}

// The mediation has an advert ready in both rounds, so only the state of the ad network decides
// which of the two is shown.
TEST(Adverts, SelectingAVehicleTakesTheAdNetworksInterstitialWhenLoadedElseTheMediationOne) {
    for (bool networkLoaded : {true, false}) {
        test::FrontGame f;
        f.supply("network", networkLoaded ? "ready" : "none", "none");
        f.supply("mediation", "ready", "none");
        f.open("VehicleSelection");
        f.run(1.0);
        ASSERT_TRUE(f.click("SelectButton"));
        EXPECT_EQ(f.adNetwork(), networkLoaded ? "network" : "mediation");
        // When the network has an advert, the mediation must not even be asked; a request that
        // merely failed to show would be counted here.
        EXPECT_EQ(f.game.log().count(kMediationAsked), networkLoaded ? 0u : 1u);
        // The advert on screen is dealt with first; the side views are counted and the scene
        // change awaited after it.
        f.watch();
        f.run(1.0);
        EXPECT_EQ(f.banners(), 3) << "the side views join the banner";
        ASSERT_TRUE(f.runUntilScene("LevelSelection", 5.0));
        EXPECT_EQ(f.banners(), 1) << "the garage hides its side views as it leaves";
    }
}

// No advert is available from the mediation, so nothing covers the buttons and the second tap can
// follow at once. Both taps ask, but the level is loaded as usual.
TEST(Adverts, EveryLevelTapRepeatsTheAdvertsButNotTheLoad) {
    test::FrontGame f;
    f.supply("mediation", "none", "none");
    f.open("LevelSelection");
    f.run(1.0);
    EXPECT_EQ(f.banners(), 1) << "the standard banner at start";
    ASSERT_TRUE(f.click("Level1"));
    ASSERT_TRUE(f.click("Level1"));
    EXPECT_EQ(f.game.log().count(kMediationAsked), 2u) << "no network interstitial loaded: mediation, twice";
    f.run(1.0);
    EXPECT_EQ(f.banners(), 3);
    ASSERT_TRUE(f.runUntilScene("Levels", 5.0));
    f.frames(2);
    // Down from three: leaving the selection removes the two side views, and the level itself
    // removes the standard banner.
    EXPECT_EQ(f.banners(), 0) << "the side views are hidden on leaving, and a level hides the banner";
}

// The dialog is asked for in two ways, first by the button and then by the Escape key, and each
// must send its own request to the mediation.
TEST(Adverts, TheExitDialogAsksTheMediationManagerEachTime) {
    test::FrontGame f;
    f.supply("mediation", "ready", "none");
    f.open("MainMenu");
    f.frames(3);
    ASSERT_TRUE(f.click("ExitButton"));
    EXPECT_TRUE(f.active("ExitDialouge"));
    EXPECT_EQ(f.adNetwork(), "mediation");
    f.watch();
    // A queued key is only handled in the next frame, so the log is read after one has run.
    f.game.input().queueKey(Key::Escape, true);
    f.frames(1);
    EXPECT_EQ(f.game.log().count(kMediationAsked), 2u);
}

// The same path is walked with a cap of 30 and with none. The second round shows that another
// advert really was ready, so it is the cap that keeps the first round quiet.
TEST(Adverts, AfterTheGaragesInterstitialTheLoadingScreenAndTheFirstLevelTapShowNoneWithinTheCap) {
    for (double cap : {30.0, 0.0}) {
        SCOPED_TRACE(cap);
        test::FrontGame f;
        // An empty answer means that the command was accepted. The cap is set before the scene
        // opens, so it already holds for the first advert.
        ASSERT_EQ(adsCommand(f.game, {"cap=" + std::to_string(cap)}), "");
        f.supply("network", "ready", "none");
        f.supply("mediation", "ready", "none");
        f.open("VehicleSelection");
        f.run(1.0);
        ASSERT_TRUE(f.click("SelectButton"));
        ASSERT_EQ(f.adNetwork(), "network");
        f.closeEarly();
        f.frames(1);  // the loading screen starts and asks for its interstitial
        if (cap > 0) {
            EXPECT_EQ(f.adKind(), AdFullScreenView::Kind::None) << "not two adverts in a row";
            // The load takes at most 5 seconds and the wait after it one more, so the tap on the
            // level still falls well inside the cap of 30.
            ASSERT_TRUE(f.runUntilScene("LevelSelection", 5.0));
            f.run(1.0);
            ASSERT_TRUE(f.click("Level1"));
            EXPECT_EQ(f.adKind(), AdFullScreenView::Kind::None);
        } else {
            EXPECT_EQ(f.adKind(), AdFullScreenView::Kind::Interstitial)
                << "without a cap the replacement shows";
        }
    }
}
