// The splash advert, the settings file and the command-line overrides.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "listener.h"
#include "platform/ads/splash_sdk.h"

using namespace gb;
using gb::test::frames;

// Drives the splash advert through a running Game, then fills ad settings in two ways: from a JSON
// file with AdSettings::load and from a line of name=value entries with applyAdOverrides. The
// splash must be given its init before showSplash has an effect, and what is on screen is read
// back through adDisplay. Both settings paths carry on past a bad entry and report it in the Log
// they are handed, so the tests check the values and the log together.
TEST(SplashSdk, TheSplashLiesOverTheRunningGameForItsLengthAndATapClosesItSooner) {
    Game g;
    AdsRuntime& rt = adsRuntime(g);
    setScripted(g, true);  // the splash ends by itself even under a script
    rt.settings().splash.length = 3;
    // Before init this call only logs, so it is not among the 2 splashes counted at the end.
    rt.splash().showSplash();
    EXPECT_TRUE(g.log().contains("splash: not initialised; no splash shown"));
    rt.splash().init("app", false);
    rt.splash().showSplash();
    EXPECT_EQ(adDisplay(g)->fullScreen().kind, AdFullScreenView::Kind::Splash);
    EXPECT_FALSE(g.modal());
    // The two runs bracket the length of 3 s: at 2.9 s the splash is still up, at 2.9 + 0.2 = 3.1
    // s it is gone.
    g.run(2.9);
    EXPECT_NEAR(g.time().time, 2.9, 1e-6) << "the game runs under the splash";
    EXPECT_EQ(adDisplay(g)->fullScreen().kind, AdFullScreenView::Kind::Splash);
    g.run(0.2);
    EXPECT_EQ(adDisplay(g)->fullScreen().kind, AdFullScreenView::Kind::None);

    rt.splash().showSplash();
    frames(g, 1);
    EXPECT_EQ(adCommand(g, {"close"}), "");
    frames(g, 1);
    EXPECT_EQ(adDisplay(g)->fullScreen().kind, AdFullScreenView::Kind::None);
    EXPECT_EQ(rt.splash().splashesShown(), 2);
}

TEST(SplashSdk, WithReturnAdsOnComingBackFromTheBackgroundShowsTheSplashAgain) {
    for (bool returnAds : {false, true}) {
        // A fresh Game for each pass starts the count at 0. The pass without returnAds ends at 0,
        // which also shows that init alone puts up no splash.
        Game g;
        AdsRuntime& rt = adsRuntime(g);
        rt.splash().init("app", returnAds);
        g.setApplicationPaused(true);
        frames(g, 1);
        g.setApplicationPaused(false);
        frames(g, 1);
        EXPECT_EQ(rt.splash().splashesShown(), returnAds ? 1 : 0);
    }
}

namespace {

struct TempFile {
    std::string path;
    explicit TempFile(const std::string& text) {
        // mkstemp writes the chosen name over the six X, so this must be a writable array and path
        // is copied only after the call.
        char name[] = "/tmp/gearbolt-ads-XXXXXX";
        int fd = mkstemp(name);
        path = name;
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test loads it.
        std::ofstream(path) << text;
        if (fd >= 0) close(fd);
    }
    ~TempFile() { std::remove(path.c_str()); }
};

}  // namespace

TEST(AdSettings, ReadsTheFileAndKeepsTheDefaultForWhatIsMissingOrWrong) {
    TempFile f(R"({ "network": { "appId": "secret-app", "interstitial": { "fill": 3, "latency": "soon" },
                                 "failures": { "noFill": { "code": 7, "message": "Nothing" } } },
                   "mediation": { "appKey": 12 }, "splash": [] })");
    Log log;
    AdSettings s = AdSettings::load(f.path, log);
    EXPECT_EQ(s.network.appId, "secret-app");
    EXPECT_EQ(s.network.interstitial.fill, 1.0) << "clamped to 0 … 1";
    // A value of the wrong type leaves the default, while a number out of range is clamped.
    EXPECT_EQ(s.network.interstitial.latency, AdNetworkSettings{}.interstitial.latency);
    EXPECT_EQ(s.network.failures.noFill.code, 7);
    EXPECT_EQ(s.network.failures.noFill.message, "Nothing");
    EXPECT_EQ(s.mediation.appKey, "");
    // One line for each bad entry: fill, latency, appKey and splash make 4.
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_TRUE(log.contains("network.interstitial.fill is 3, outside 0 … 1; 1 is used"));
    EXPECT_TRUE(log.contains("network.interstitial.latency is not a number"));
    EXPECT_TRUE(log.contains("mediation.appKey is not a text"));
    EXPECT_TRUE(log.contains("splash is not an object"));
    EXPECT_FALSE(log.contains("secret")) << "no value is ever logged";

    // Text that is not JSON and JSON whose top level is an array end alike: defaults and a single
    // log line.
    for (const char* broken : {"{ not json", "[1, 2]"}) {
        TempFile b(broken);
        Log l2;
        AdSettings d = AdSettings::load(b.path, l2);
        EXPECT_EQ(d.network.appId, "");
        EXPECT_EQ(l2.lines().size(), 1u);
    }
    Log l3;
    AdSettings missing = AdSettings::load("/nonexistent/ads.json", l3);
    EXPECT_TRUE(l3.contains("ads.json: cannot be read"));
    EXPECT_EQ(missing.network.interstitialUnit, "") << "no identifier is built in";
}

TEST(AdSettings, OverridesApplyWholeEntriesAndSkipBadOnesWithALogLine) {
    struct Case {
        const char* text;
        bool ok;
        // A bare name reaches several entries, a full path just one: length=3600 changes both
        // network.rewarded and splash, network.rewarded.length=3 leaves the splash alone.
        double networkRewardedFill, mediationInterstitialLatency, networkRewardedLength, splashLength;
    };
    const AdSettings d;
    const double f0 = d.network.rewarded.fill, l0 = d.mediation.interstitial.latency;
    const double n0 = d.network.rewarded.length, s0 = d.splash.length;
    // Entries are judged one by one: "latency=-1,fill=0" returns false for the -1, yet fill still
    // becomes 0. The upper bound of 3600 is itself allowed. A length of 0 is refused, a cap of 0
    // is taken, and an empty text succeeds without changing anything.
    const Case cases[] = {
        {"fill=1,latency=0.5", true, 1, 0.5, n0, s0},
        {" network.rewarded.length = 3 ", true, f0, l0, 3, s0},
        {"mediation.latency=2,splash.length=1", true, f0, 2, n0, 1},
        {"fill=2", false, f0, l0, n0, s0},
        {"length=0", false, f0, l0, n0, s0},
        {"latency=-1,fill=0", false, 0, l0, n0, s0},
        {"volume=1", false, f0, l0, n0, s0},
        {"network.stars.fill=1", false, f0, l0, n0, s0},
        {"fill=lots", false, f0, l0, n0, s0},
        {"fill", false, f0, l0, n0, s0},
        {"a.b.c.fill=1", false, f0, l0, n0, s0},
        {"", true, f0, l0, n0, s0},
        {"length=1e300", false, f0, l0, n0, s0},  // the boot's advert would never close
        {"mediation.latency=3601", false, f0, l0, n0, s0},
        {"length=3600,latency=3600", true, f0, 3600, 3600, 3600},
        {"cap=0", true, f0, l0, n0, s0},
        {"network.cap=5", false, f0, l0, n0, s0},
        {"cap=3601", false, f0, l0, n0, s0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AdSettings s;
        Log log;
        EXPECT_EQ(applyAdOverrides(s, c.text, log), c.ok);
        EXPECT_EQ(log.lines().empty(), c.ok);
        EXPECT_EQ(s.network.rewarded.fill, c.networkRewardedFill);
        EXPECT_EQ(s.mediation.interstitial.latency, c.mediationInterstitialLatency);
        EXPECT_EQ(s.network.rewarded.length, c.networkRewardedLength);
        EXPECT_EQ(s.splash.length, c.splashLength);
        // The cap has no column in Case, as cap=0 is the one case that may change it. The
        // std::string makes this a comparison of text, not of pointers.
        EXPECT_EQ(s.interstitialCap, std::string(c.text) == "cap=0" ? 0 : d.interstitialCap);
    }
    Log log;
    AdSettings s;
    applyAdOverrides(s, "length=1e300", log);
    EXPECT_TRUE(
        log.contains("\"length=1e300\" skipped: the value is out of range: length is above 0 and at "
                     "most 3600 s"));
}
