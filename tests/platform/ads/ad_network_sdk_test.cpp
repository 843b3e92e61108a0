// The ad network SDK as the managers rely on it: when loads report and how, what a shown advert does to
// the game, and when a rewarded video pays.
#include <gtest/gtest.h>

#include <algorithm>

#include "listener.h"

using namespace gb;
using gb::test::frames;
using gb::test::Listener;

namespace {

// Exercises the ad network SDK with a Listener that records its events as text, which take()
// returns and clears. A test sets supply, fill rate, latency and length in the runtime's settings,
// initialises the SDK, loads an advert and steps frames, because load results arrive between
// frames and never inside the call. Shown adverts are then ended through the ad display, as the
// runner or a player would, or run out by themselves. The remaining tests cover the game's pause
// under an advert and the runner's text commands.
struct LoadCase {
    const char* what;
    AdSupply supply;
    double fill;
    bool initialise;
    const char* unit;
    const char* heard;  // once the load has reported
    bool waitsForLatency;
};

}  // namespace

TEST(AdNetworkSdk, LoadsReportBetweenFramesAsTheSupplyAndTheSettingsSay) {
    // In the runner rows the fill rate contradicts the supply, so they show that the supply wins:
    // Ready loads at rate 0.0, while None and Fail miss at rate 1.0.
    const LoadCase cases[] = {
        {"fills by the rate", AdSupply::Settings, 1.0, true, "unit", "loaded", true},
        {"misses by the rate", AdSupply::Settings, 0.0, true, "unit", "failed: No fill", true},
        {"runner: ready", AdSupply::Ready, 0.0, true, "unit", "loaded", false},
        {"runner: none", AdSupply::None, 1.0, true, "unit", "failed: No fill", true},
        {"runner: fail", AdSupply::Fail, 1.0, true, "unit", "failed: Network error", true},
        {"before initialise", AdSupply::Ready, 1.0, false, "unit", "failed: The SDK is not initialised",
         false},
        {"without an ad unit", AdSupply::Ready, 1.0, true, "", "failed: Invalid request: no ad unit", false},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        AdsRuntime& rt = adsRuntime(g);
        // The values are the fill rate, the latency in seconds, the advert's length in seconds and
        // the supply.
        rt.settings().network.interstitial = {c.fill, 0.5, 5.0, c.supply};
        if (c.initialise) rt.network().initialize("app");
        auto& l = g.createObject("L").add<Listener>();
        auto ad = rt.network().createInterstitial(c.unit);
        l.listenTo(*ad);
        ad->loadAd(AdRequest::Builder().build());
        EXPECT_EQ(l.take(), "") << "an event never arrives inside the call";
        EXPECT_EQ(ad->state(), AdLoadState::Loading);
        frames(g, 1);
        // With a latency of 0.5 s, one frame plus 0.4 s is still too early and a further 0.2 s is
        // past it. The other rows must have reported after the single frame.
        if (c.waitsForLatency) {
            g.run(0.4);
            EXPECT_EQ(l.take(), "") << "reported before its latency";
            g.run(0.2);
        }
        EXPECT_EQ(l.take(), c.heard);
        EXPECT_EQ(ad->isLoaded(), std::string(c.heard) == "loaded");
    }
}

TEST(AdNetworkSdk, FillDrawsFollowTheRateAndRepeatWithTheSeed) {
    // Each call builds a new game from the seed and records 200 loads as a string of 1 for filled
    // and 0 for missed, so whole runs can be compared.
    auto draws = [](uint64_t seed) {
        Game g(GameConfig{seed});
        AdsRuntime& rt = adsRuntime(g);
        // Zero latency lets each load report in the one frame that follows it.
        rt.settings().network.banner = {0.5, 0.0, 0.0, AdSupply::Settings};
        rt.network().initialize("app");
        std::string pattern;
        for (int i = 0; i < 200; ++i) {
            auto v = rt.network().createBannerView("unit", AdSize::banner(), AdPosition::TopLeft);
            v->loadAd(AdRequest::Builder().build());
            frames(g, 1);
            pattern += v->isLoaded() ? '1' : '0';
        }
        return pattern;
    };
    std::string a = draws(7);
    long fills = std::count(a.begin(), a.end(), '1');
    // At rate 0.5 the expected count is 100 with a standard deviation of about 7, so 70 to 130
    // leaves more than four deviations on each side. Fixed seeds make the outcome repeatable.
    EXPECT_GT(fills, 70);
    EXPECT_LT(fills, 130);
    EXPECT_EQ(a, draws(7));
    EXPECT_NE(a, draws(8));
}

namespace {

struct EndCase {
    const char* what;
    bool window;         // the window build: the player ends adverts
    bool scripted;       // the runner ends adverts
    double watch;        // seconds on screen before the ending below
    const char* ending;  // "finish", "close" or "" (nothing: let it run)
    const char* heard;
};

}  // namespace

TEST(AdNetworkSdk, ARewardedVideoPaysOnlyWhenItHasPlayedToItsEnd) {
    // The video lasts 15 s. Under the runner only finish pays: closing after 20 s gives nothing,
    // and without a command the video stays open even at 60 s. In the window, closing at 15.05 s
    // pays and at 5 s does not.
    const EndCase cases[] = {
        {"runner: ad finish", false, true, 1, "finish", "rewarded 1 coins, closed"},
        {"runner: ad close", false, true, 1, "close", "closed"},
        {"runner: past its length, then closed", false, true, 20, "close", "closed"},
        {"runner: nothing ends it", false, true, 60, "", ""},
        {"headless, no script: ends by itself", false, false, 15.05, "", "rewarded 1 coins, closed"},
        {"window: closed early", true, false, 5, "close", "closed"},
        {"window: closed after its length", true, false, 15.05, "close", "rewarded 1 coins, closed"},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameConfig cfg;
        cfg.headless = !c.window;
        Game g(cfg);
        AdsRuntime& rt = adsRuntime(g);
        // Set before the video is shown, so that a scripted one does not end by itself.
        setScripted(g, c.scripted);
        rt.settings().network.rewarded = {1.0, 0.0, 15.0, AdSupply::Ready};
        rt.network().initialize("app");
        auto& l = g.createObject("L").add<Listener>();
        auto& video = *rt.network().rewardBasedVideo();
        l.listenTo(video);
        video.loadAd(AdRequest::Builder().build(), "unit");
        frames(g, 1);
        video.show();
        frames(g, 1);
        EXPECT_EQ(l.take(), "loaded, opening, started");
        // Before the 15 s are over nothing may be heard. Longer rows skip this check, because the
        // headless one may already have ended; their events are read after the ending.
        if (c.watch < 15) {
            // The frame run after show already counted for 1/60 s, so it is taken off to make the
            // total equal to watch.
            g.run(c.watch - 1.0 / 60);
            EXPECT_EQ(l.take(), "");
        } else {
            g.run(c.watch - 1.0 / 60);
        }
        if (std::string(c.ending) == "finish") adDisplay(g)->finish();
        if (std::string(c.ending) == "close") adDisplay(g)->close();
        // The events of the ending are read after one more frame, not straight after finish or
        // close.
        frames(g, 1);
        EXPECT_EQ(l.take(), c.heard);
        EXPECT_FALSE(video.isLoaded()) << "a video is used once";
    }
}

TEST(AdNetworkSdk, AFullScreenAdvertHoldsTheGameStillAndRefusesASecondOne) {
    Game g;
    AdsRuntime& rt = adsRuntime(g);
    setScripted(g, true);
    rt.settings().network.interstitial.supply = AdSupply::Ready;
    rt.settings().network.rewarded.supply = AdSupply::Ready;
    rt.network().initialize("app");
    auto& l = g.createObject("L").add<Listener>();
    auto first = rt.network().createInterstitial("unit");
    auto& video = *rt.network().rewardBasedVideo();
    l.listenTo(*first);
    first->loadAd(AdRequest::Builder().build());
    video.loadAd(AdRequest::Builder().build(), "unit");
    frames(g, 1);
    // Drops the load events, so that the later exact comparison sees only what showing the advert
    // caused.
    l.take();

    first->show();
    // No frame has run since show, so the game must be held and its objects paused within that
    // call.
    EXPECT_TRUE(g.modal());
    EXPECT_EQ(l.pauses, std::vector<std::string>{"pause"});
    double before = g.time().time;
    frames(g, 30);
    EXPECT_EQ(g.time().time, before) << "no game time passes under a full-screen advert";
    EXPECT_EQ(adDisplay(g)->fullScreen().kind, AdFullScreenView::Kind::Interstitial);

    video.show();
    EXPECT_TRUE(g.log().contains("ad network: an advert is already on screen; this one is not shown"));
    EXPECT_TRUE(video.isLoaded()) << "a refused show keeps the video";

    // A click reports that the player left but does not end the advert; it takes the close that
    // follows to do so.
    adDisplay(g)->click();
    adDisplay(g)->close();
    frames(g, 1);
    EXPECT_EQ(l.take(), "opening, left, closed");
    EXPECT_FALSE(g.modal());
    EXPECT_EQ(l.pauses, (std::vector<std::string>{"pause", "resume"}));
    frames(g, 1);
    EXPECT_GT(g.time().time, before);
    EXPECT_EQ(adDisplay(g)->fullScreen().kind, AdFullScreenView::Kind::None);
}

TEST(AdNetworkSdk, TheRunnerCanMakeAKindReadyAbsentOrFailing) {
    Game g;
    AdsRuntime& rt = adsRuntime(g);
    // A latency of 30 s keeps the load in flight over the next two frames, so the command below
    // meets an unfinished load.
    rt.settings().network.interstitial = {1.0, 30.0, 5.0, AdSupply::Settings};
    rt.network().initialize("app");
    auto& l = g.createObject("L").add<Listener>();
    auto ad = rt.network().createInterstitial("unit");
    l.listenTo(*ad);
    ad->loadAd(AdRequest::Builder().build());
    frames(g, 2);
    EXPECT_EQ(adsCommand(g, {"network", "interstitial=ready"}), "");
    frames(g, 1);
    EXPECT_EQ(l.take(), "loaded") << "a load in flight reports at the next frame";

    EXPECT_EQ(adsCommand(g, {"network", "interstitial=none", "rewarded=fail"}), "");
    EXPECT_FALSE(ad->isLoaded()) << "a loaded advert that was not shown is withdrawn";
    ad->loadAd(AdRequest::Builder().build());
    // Longer than the 30 s latency: with supply none the failure is still reported only after the
    // wait.
    g.run(31);
    EXPECT_EQ(l.take(), "failed: No fill");

    // Refused lines: a missing or unknown SDK, an unknown kind or supply, a kind without a value,
    // and caps that are negative, too large, not a number or empty.
    const std::vector<std::string> wrong[] = {
        {},
        {"network"},
        {"banner", "interstitial=ready"},
        {"network", "banner=ready"},
        {"mediation", "rewarded=maybe"},
        {"network", "interstitial"},
        {"cap=-1"},
        {"cap=1e300"},
        {"cap=soon"},
        {"cap="},
        {"interstitial=ready", "cap=5"},  // a supply needs its SDK
    };
    for (const auto& args : wrong) EXPECT_NE(adsCommand(g, args), "") << args.size();
    // Compared with a default-built AdSettings, so the well-formed cap=5 beside a refused word
    // must not have been applied either.
    EXPECT_EQ(rt.settings().interstitialCap, AdSettings{}.interstitialCap)
        << "a refused line changes nothing";
    EXPECT_EQ(adsCommand(g, {"network", "interstitial=ready", "cap=2.5"}), "");
    EXPECT_EQ(rt.settings().interstitialCap, 2.5);
    // Zero is a valid cap, unlike the negative one refused above.
    EXPECT_EQ(adsCommand(g, {"cap=0"}), "");
    EXPECT_EQ(rt.settings().interstitialCap, 0);
    EXPECT_EQ(adCommand(g, {"finish"}), "ad: no advert on screen");
    EXPECT_NE(adCommand(g, {"skip"}), "");
}
