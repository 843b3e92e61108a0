// The SDKs' frequency cap: after a full-screen advert closes, no interstitial of either SDK is ready until
// the cap's game seconds have passed; rewarded videos are never held back, and the splash starts no cap.
#include <gtest/gtest.h>

#include "listener.h"
#include "platform/ads/splash_sdk.h"

using namespace gb;
using gb::test::frames;
using gb::test::Listener;

namespace {

// Both SDKs with every kind ready at once, adverts ended only by the test.
struct CapGame {
    // Must stay the first member: members are initialised in declaration order, and both rt and l
    // are built from g.
    Game g;
    AdsRuntime& rt = adsRuntime(g);
    Listener& l = g.createObject("L").add<Listener>();
    std::shared_ptr<InterstitialAd> net;

    // The settings come before the loads, so that every load reports in the single frame at the
    // end. The listener is attached to the mediation SDK only, so l.take() never holds network
    // events.
    explicit CapGame(double cap) {
        setScripted(g, true);
        rt.settings().interstitialCap = cap;
        rt.settings().mediation.interstitial.supply = AdSupply::Ready;
        rt.settings().mediation.rewarded.supply = AdSupply::Ready;
        rt.settings().network.interstitial.supply = AdSupply::Ready;
        rt.settings().network.rewarded.supply = AdSupply::Ready;
        rt.network().initialize("app");
        rt.mediation().init("key");
        l.listenTo(rt.mediation());
        net = rt.network().createInterstitial("unit");
        net->loadAd(AdRequest::Builder().build());
        rt.network().rewardBasedVideo()->loadAd(AdRequest::Builder().build(), "unit");
        rt.mediation().loadInterstitial();
        frames(g, 1);
    }
    bool networkReady() { return net->isLoaded(); }
    bool mediationReady() { return rt.mediation().isInterstitialReady(); }
    // Checks that an advert is really on screen before closing it, so a show that did nothing
    // fails here instead of passing as a missing cap. The frame after close completes the ending.
    void closeTheAdvert() {
        ASSERT_NE(adDisplay(g)->fullScreen().kind, AdFullScreenView::Kind::None);
        adDisplay(g)->close();
        frames(g, 1);
        ASSERT_EQ(adDisplay(g)->fullScreen().kind, AdFullScreenView::Kind::None);
    }
};

}  // namespace

TEST(FrequencyCap, AnyClosedFullScreenAdvertHoldsBothSdksInterstitialsBackForTheCapsGameSeconds) {
    struct Case {
        const char* shown;
        // A plain function pointer is enough because the lambdas capture nothing and get the
        // fixture as an argument.
        void (*show)(CapGame&);
    };
    const Case cases[] = {
        {"network interstitial",
         [](CapGame& t) {
             // The shown interstitial is used up, so net moves on to a new one. Otherwise it would
             // be unready for that reason and not because of the cap.
             t.net->show();
             t.net = t.rt.network().createInterstitial("unit");  // its replacement loads meanwhile
             t.net->loadAd(AdRequest::Builder().build());
         }},
        {"mediation interstitial", [](CapGame& t) { t.rt.mediation().showInterstitial(); }},
        {"network rewarded video", [](CapGame& t) { t.rt.network().rewardBasedVideo()->show(); }},
        {"mediation rewarded video", [](CapGame& t) { t.rt.mediation().showRewardedVideo(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        CapGame t(30);
        ASSERT_TRUE(t.networkReady() && t.mediationReady()) << "no cap before the first advert";
        c.show(t);
        frames(t.g, 1);
        t.closeTheAdvert();
        // Showing used up the mediation interstitial, so another is loaded here. In the remaining
        // rows the one loaded by the constructor is still unused.
        if (std::string(c.shown) == "mediation interstitial") t.rt.mediation().loadInterstitial();
        frames(t.g, 1);
        // Clears the events of the advert just shown, leaving only the refusal to be read below.
        t.l.take();
        EXPECT_FALSE(t.networkReady());
        EXPECT_FALSE(t.mediationReady());

        // Asked anyway: nothing shows, and each SDK says so its own way.
        t.net->show();
        EXPECT_TRUE(t.g.log().contains("ad network: the interstitial is held back by the frequency cap"));
        t.rt.mediation().showInterstitial();
        frames(t.g, 1);
        EXPECT_EQ(t.l.take(), "show failed 509 No ads to show");
        EXPECT_EQ(adDisplay(t.g)->fullScreen().kind, AdFullScreenView::Kind::None);

        // Three frames have passed since the close, about 0.05 s, so this reaches 28.05 s of the
        // 30 and the next run reaches 30.05 s.
        t.g.run(28.0);
        EXPECT_FALSE(t.networkReady() || t.mediationReady()) << "still inside the cap";
        t.g.run(2.0);
        EXPECT_TRUE(t.networkReady()) << "the loaded interstitial waited, it was not thrown away";
        EXPECT_TRUE(t.mediationReady());
        t.rt.mediation().showInterstitial();
        EXPECT_EQ(adDisplay(t.g)->fullScreen().kind, AdFullScreenView::Kind::Interstitial);
    }
}

TEST(FrequencyCap, RewardedVideosTheSplashAndACapOfZeroHoldNothingBack) {
    {
        SCOPED_TRACE("a rewarded video right after an interstitial");
        CapGame t(30);
        t.rt.mediation().showInterstitial();
        frames(t.g, 1);
        t.closeTheAdvert();
        // Confirms that the cap is in force, so the rewarded videos below are shown in spite of
        // it.
        ASSERT_FALSE(t.mediationReady());
        EXPECT_TRUE(t.rt.network().rewardBasedVideo()->isLoaded());
        EXPECT_TRUE(t.rt.mediation().isRewardedVideoAvailable());
        t.rt.network().rewardBasedVideo()->show();
        EXPECT_EQ(adDisplay(t.g)->fullScreen().kind, AdFullScreenView::Kind::RewardedVideo);
        // The first video has to go before the second can be shown, as one full-screen advert
        // blocks another.
        t.closeTheAdvert();
        t.rt.mediation().showRewardedVideo();
        EXPECT_EQ(adDisplay(t.g)->fullScreen().kind, AdFullScreenView::Kind::RewardedVideo);
    }
    {
        SCOPED_TRACE("the splash");
        CapGame t(30);
        t.rt.splash().init("app", false);
        t.rt.splash().showSplash();
        frames(t.g, 1);
        t.closeTheAdvert();
        // Both interstitials loaded by the constructor are still unused, so they would be unready
        // here only if the splash had started a cap.
        EXPECT_TRUE(t.networkReady() && t.mediationReady());
    }
    {
        SCOPED_TRACE("cap 0, set by the runner");
        CapGame t(30);
        // Replaces the 30 s given to the constructor before any advert has closed.
        EXPECT_EQ(adsCommand(t.g, {"cap=0"}), "");
        t.rt.mediation().showInterstitial();
        frames(t.g, 1);
        t.closeTheAdvert();
        // Only the network side is checked, because the mediation interstitial has just been used
        // up and was not loaded again.
        EXPECT_TRUE(t.networkReady());
        t.net->show();
        EXPECT_EQ(adDisplay(t.g)->fullScreen().kind, AdFullScreenView::Kind::Interstitial);
    }
}
