// The mediation SDK: rewarded videos it keeps loaded itself, show failures, and handler registration.
#include <gtest/gtest.h>

#include "listener.h"

using namespace gb;
using gb::test::frames;
using gb::test::Listener;

namespace {

// A scripted game with the mediation SDK configured and a listener attached, but not yet
// initialised, so a test chooses when init runs and with which units. The references are set up
// from `g` in the order they are declared, so `g` has to stay first. The tests follow the videos
// that the SDK loads by itself, the errors it reports for refused shows, and the rules for
// registering handlers.
struct Mediation {
    Game g;
    AdsRuntime& rt = adsRuntime(g);
    MediationSdk& m = rt.mediation();
    Listener& l = g.createObject("L").add<Listener>();
    Mediation() {
        setScripted(g, true);
        // Every rewarded load succeeds after 1 s, which is why the tests look just before and just
        // after that time.
        rt.settings().mediation.rewarded = {1.0, 1.0, 15.0, AdSupply::Settings};
        rt.settings().mediation.interstitial = {1.0, 0.0, 5.0, AdSupply::Ready};
        // Seconds before another try after a failed load, long enough that a test running for 5 s
        // does not see a second one.
        rt.settings().mediation.rewardedRetry = 10;
        // Attached before init, so the first change of availability is heard too.
        l.listenTo(m);
        m.setClientSideCallbacks(true);
    }
};

}  // namespace

TEST(MediationSdk, KeepsARewardedVideoLoadedAndReportsWhenItsAvailabilityChanges) {
    Mediation t;
    t.m.init("key");
    t.g.run(0.5);
    EXPECT_FALSE(t.m.isRewardedVideoAvailable());
    // Together with the run above this makes 1.1 s, just past the 1 s latency.
    t.g.run(0.6);
    EXPECT_EQ(t.l.take(), "available");

    t.m.showRewardedVideo();
    // The video is gone as soon as show is called, while the event that says so comes with the
    // next frame.
    EXPECT_FALSE(t.m.isRewardedVideoAvailable());
    frames(t.g, 1);
    EXPECT_EQ(t.l.take(), "video opened, unavailable, video started");
    adDisplay(t.g)->finish();
    frames(t.g, 1);
    EXPECT_EQ(t.l.take(), "video ended, rewarded at DefaultRewardedVideo, video closed");
    t.g.run(1.1);
    EXPECT_EQ(t.l.take(), "available") << "the next video loads after a show";

    t.m.showRewardedVideo();
    frames(t.g, 1);
    // Drops the opening events, so the comparison below holds what the closing caused and nothing
    // else.
    t.l.take();
    adDisplay(t.g)->close();
    frames(t.g, 1);
    EXPECT_EQ(t.l.take(), "video closed") << "closed early: no end, no reward";
}

TEST(MediationSdk, AFailedRewardedLoadIsRetriedAndTheRunnerCanMakeOneReady) {
    Mediation t;
    // Set before init, since init begins the first load.
    adsCommand(t.g, {"mediation", "rewarded=fail"});
    t.m.init("key");
    t.g.run(5);
    EXPECT_FALSE(t.m.isRewardedVideoAvailable());
    EXPECT_EQ(adsCommand(t.g, {"mediation", "rewarded=ready"}), "");
    // The wait for the retry is cut short: two frames are enough, although the 10 s have not
    // passed.
    frames(t.g, 2);
    EXPECT_TRUE(t.m.isRewardedVideoAvailable());
    EXPECT_EQ(adsCommand(t.g, {"mediation", "rewarded=none"}), "");
    frames(t.g, 1);
    EXPECT_FALSE(t.m.isRewardedVideoAvailable());
    // The failed load left no text of its own, because availability was false before and after it.
    EXPECT_EQ(t.l.take(), "available, unavailable");
}

TEST(MediationSdk, AShowWithNothingReadyOrWithAnAdvertUpReportsAShowFailure) {
    Mediation t;
    // None of these three calls can succeed before init. Their errors arrive in the order of the
    // calls: 509 for each show and 508 for the load.
    t.m.showRewardedVideo();
    t.m.showInterstitial();
    t.m.loadInterstitial();  // before init
    frames(t.g, 2);
    EXPECT_EQ(
        t.l.take(),
        "video show failed 509 No ads to show, show failed 509 No ads to show, load failed 508 Init not "
        "called");

    t.m.init("key");
    t.m.loadInterstitial();
    // An empty instance name is refused with 501, while the ordinary interstitial loaded beside it
    // is not affected.
    t.m.loadISDemandOnlyInterstitial("");
    frames(t.g, 1);
    EXPECT_EQ(t.l.take(), "ready, demand-only load failed 501 Invalid instance");
    t.m.showInterstitial();
    EXPECT_FALSE(t.m.isInterstitialReady()) << "an interstitial is shown once";
    // Longer than the 1 s a rewarded video needs, so loading goes on while the interstitial covers
    // the screen.
    t.g.run(1.5);
    t.m.showRewardedVideo();  // available by now, but the interstitial is up
    frames(t.g, 1);
    EXPECT_EQ(t.l.take(),
              "opened, show succeeded, available, video show failed 1036 An advert is already showing");
    EXPECT_TRUE(t.m.isRewardedVideoAvailable()) << "a refused show keeps the video";
    adDisplay(t.g)->close();
    frames(t.g, 1);
    EXPECT_EQ(t.l.take(), "closed");
}

TEST(MediationSdk, AnInitWithoutAKeyIsRefusedAndLaterInitsOnlyAddUnits) {
    Mediation t;
    t.m.init("");
    EXPECT_TRUE(t.g.log().contains("mediation: init refused: no application key"));
    EXPECT_FALSE(t.m.initialized(MediationUnit::Interstitial));
    // Names one unit, so the rewarded video stays uninitialised until an init without a list adds
    // it.
    t.m.init("key", {MediationUnit::Interstitial});
    EXPECT_TRUE(t.m.initialized(MediationUnit::Interstitial));
    EXPECT_FALSE(t.m.initialized(MediationUnit::RewardedVideo));
    t.m.init("key");
    t.m.init("key");
    t.g.run(1.1);
    // A second start of the video unit could report a second "available" here.
    EXPECT_EQ(t.l.take(), "available") << "the video unit starts once, however often init runs";
}

TEST(AdEvent, CallsEachLiveHandlerOnceInRegistrationOrder) {
    Game g;
    MediationSdk& m = adsRuntime(g).mediation();
    auto& a = g.createObject("A").add<Listener>();
    auto& b = g.createObject("B").add<Listener>();
    std::vector<std::string> order;
    EXPECT_TRUE(m.interstitialAdReady.add(a, &Listener::iReady));
    // A handler is identified by its component and its method together. Repeating both is refused,
    // while changing either one counts as a new registration.
    EXPECT_FALSE(m.interstitialAdReady.add(a, &Listener::iReady)) << "already registered";
    EXPECT_TRUE(m.interstitialAdReady.add(a, &Listener::iClicked)) << "another handler of the same component";
    EXPECT_TRUE(m.interstitialAdReady.add(b, &Listener::iReady)) << "the same handler of another component";
    // raise() calls the handlers directly, so no frame is needed before take().
    m.interstitialAdReady.raise();
    EXPECT_EQ(a.take(), "ready, clicked");
    EXPECT_EQ(b.take(), "ready");

    // From here on `b` must not be used, as its object is being destroyed. The event has to skip
    // its handler without being told to remove it.
    g.destroy(b.object());
    m.interstitialAdReady.raise();
    EXPECT_EQ(a.take(), "ready, clicked");
    m.removeHandlersOf(a);
    m.interstitialAdReady.raise();
    EXPECT_EQ(a.take(), "");
    // Counts the entry of the destroyed component as well: it has left the list although only the
    // handlers of `a` were removed by hand.
    EXPECT_EQ(m.interstitialAdReady.size(), 0u);
}
