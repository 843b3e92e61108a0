// The screens' advert facade: which manager a request reaches, and what it does with no manager alive.
#include <gtest/gtest.h>

#include "ads/adverts.h"
#include "fixture_screens.h"
#include "platform/ads/ad_display.h"

using namespace gb;
using namespace gb::test;

// Four states of supply, each tried with an interstitial and with a rewarded video, make eight
// runs, each in a new game so that no advert is carried over.
TEST(AdvertFacade, EitherRuleTakesTheAdNetworkFirstThenTheMediationAndStartsNothingWhenNeitherIsReady) {
    struct Case {
        const char* network;    // what the ad network has loaded
        const char* mediation;  // what the mediation SDK has loaded
        const char* shows;      // the SDK whose advert is on screen afterwards ("" = none)
    };
    const Case cases[] = {
        {"ready", "ready", "network"},
        {"none", "ready", "mediation"},
        {"ready", "none", "network"},
        {"none", "none", ""},
    };
    for (const Case& c : cases) {
        for (bool rewarded : {false, true}) {
            AdsGame t;
            const std::string n = std::string(rewarded ? "rewarded=" : "interstitial=") + c.network;
            const std::string m = std::string(rewarded ? "rewarded=" : "interstitial=") + c.mediation;
            // AdsGame has made everything ready, so these commands must come before the scene,
            // where the managers ask for their first adverts. Only the kind under test is changed;
            // the other stays ready, and showing it by mistake would fail the "none" cases.
            adsCommand(t.game, {"network", n});
            adsCommand(t.game, {"mediation", m});
            t.scene("AdsTest.ManagersOnly");
            // Only the rewarded call gives a result; for interstitials this value is not checked.
            bool started = true;
            if (rewarded) {
                started = ads::showRewardedFromEither(t.game);
            } else {
                ads::showInterstitialFromEither(t.game);
            }
            const AdFullScreenView& view = adDisplay(t.game)->fullScreen();
            const std::string where =
                std::string(c.network) + "/" + c.mediation + (rewarded ? " rewarded" : "");
            EXPECT_EQ(view.kind == AdFullScreenView::Kind::None ? "" : view.network, c.shows) << where;
            if (rewarded) {
                // An empty `shows` means no advert may start, so the call must return false; a
                // named SDK means true.
                EXPECT_EQ(started, *c.shows != '\0') << where;
            }
        }
    }
}

// The managers are created and then destroyed, which tests the state after their loss, not a game
// that never had any.
TEST(AdvertFacade, WithNoManagerAliveQuestionsAnswerFalseAndRequestsDoNothing) {
    AdsGame t;
    t.game.loadScene("AdsTest.ManagersOnly");
    t.frames(3);
    t.game.destroy(*t.game.findAny("AdNetworkScript"));
    t.game.destroy(*t.game.findAny("MediationManager"));
    t.frames(1);
    EXPECT_FALSE(ads::networkIsAdLoaded(t.game));
    EXPECT_FALSE(ads::networkCheckRewardedVideo(t.game));
    EXPECT_FALSE(ads::mediationIsAdLoad(t.game));
    EXPECT_FALSE(ads::mediationIsRewardedVideoAvailable(t.game));
    EXPECT_FALSE(ads::showRewardedFromEither(t.game));
    ads::showInterstitialFromEither(t.game);
    ads::networkShowBannerSimple(t.game);
    ads::networkShowLeftNative(t.game);
    // Gives an advert or banner started by mistake time to appear before the display is checked.
    t.frames(2);
    EXPECT_EQ(adDisplay(t.game)->fullScreen().kind, AdFullScreenView::Kind::None);
    EXPECT_TRUE(adDisplay(t.game)->banners().empty());
    EXPECT_TRUE(t.game.log().contains("AdNetworkScript.instance: its instance is gone; call ignored"));
    EXPECT_TRUE(t.game.log().contains("MediationManager.instance: its instance is gone; call ignored"));
}
