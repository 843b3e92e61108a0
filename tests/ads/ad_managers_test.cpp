// The two ad managers: one per run across scenes, their advert cycles, banners and log lines.
#include <gtest/gtest.h>

#include "fixture_screens.h"

using namespace gb;
using namespace gb::test;

// Each of the three scenes creates its own pair of managers. The first pair has to outlive the
// loads, and the later copies must leave no second handler behind, or one watched video would be
// reported to the dispatch twice.
TEST(AdManagers, ThreeScenesWithCopiesOfBothManagersStillMakeOneDispatchPerReward) {
    AdsGame t;
    t.scene("AdsTest.Garage");
    // Addresses kept from the first scene, to compare after the later loads.
    AdNetworkScript* firstNetwork = &t.network();
    MediationManager* firstMediation = &t.mediation();
    t.scene("AdsTest.Level");
    t.scene("AdsTest.Store");
    EXPECT_EQ(&t.network(), firstNetwork) << "a copy never takes the instance";
    EXPECT_EQ(&t.mediation(), firstMediation);
    EXPECT_EQ(t.game.findObjectsOfType<AdNetworkScript>().size(), 1u);
    EXPECT_EQ(t.game.findObjectsOfType<MediationManager>().size(), 1u);
    EXPECT_EQ(t.ads.mediation().rewardedVideoAdRewarded.size(), 1u);
    EXPECT_EQ(t.ads.network().rewardBasedVideo()->onAdRewarded.size(), 1u);
    // Three scenes give three calls, since a copy initialises the SDK before it goes. The
    // mediation manager's Start line below appears once, so its copies are gone before their
    // Start.
    EXPECT_EQ(t.ads.network().initializeCalls(), 3) << "every manager created initialises the SDK";
    EXPECT_EQ(t.game.log().count("Level Loaded"), 3u) << "one scene hook, run once per load";
    EXPECT_EQ(t.game.log().count("zandor-script: MediationManager Start called"), 1u);

    // The first round pays through the mediation and the second through the ad network, with the
    // same flag and the same expected result. served() empties its record, so the second round
    // sees only its own calls.
    for (int round = 0; round < 2; ++round) {
        bool viaNetwork = round == 1;
        if (viaNetwork)
            t.network().ShowRewardBasedVideo();
        else
            t.mediation().ShowRewardedVideo();
        // The store scene was loaded last, so its StoreScreen is the one that registered this row.
        raiseRewardFlag(t.game, RewardRow::StoreCash);
        t.watch();
        // The recorded flag is the one the reward operation saw while it ran: false means the
        // dispatch had lowered it before calling GiveCash.
        EXPECT_EQ(t.served(), "GiveCash(flag=false)") << (viaNetwork ? "ad network" : "mediation");
    }
}

TEST(AdManagers, ADestroyedManagersHandlersAreRemovedFromTheSdks) {
    AdsGame t;
    t.scene("AdsTest.Store");
    t.game.destroy(*t.game.findAny("MediationManager"));
    t.game.destroy(*t.game.findAny("AdNetworkScript"));
    t.frames(1);
    EXPECT_EQ(t.ads.mediation().rewardedVideoAdRewarded.size(), 0u);
    EXPECT_EQ(t.ads.network().rewardBasedVideo()->onAdRewarded.size(), 0u);
    raiseRewardFlag(t.game, RewardRow::StoreCash);
    // Shown through the SDK itself, as no manager is left to ask. The flag is up and the video is
    // watched to the end, so an empty record shows that nothing listens any more.
    t.ads.mediation().showRewardedVideo();
    t.watch();
    EXPECT_EQ(t.served(), "");
    EXPECT_EQ(MediationManager::live(t.game), nullptr);
    EXPECT_TRUE(t.game.log().contains("MediationManager.instance: its instance is gone; call ignored"));
}

// The count of interstitials created tells the story: 1 after the scene starts, 2 as soon as the
// first is shown, and still 2 after it is closed.
TEST(AdNetworkScript, ShowingAnInterstitialRequestsItsReplacementAtOnce) {
    AdsGame t;
    t.scene("AdsTest.ManagersOnly");
    ASSERT_TRUE(t.network().IsAdLoaded());
    EXPECT_EQ(t.ads.network().interstitialsCreated(), 1);
    t.network().ShowInterstitial();
    EXPECT_EQ(adDisplay(t.game)->fullScreen().kind, AdFullScreenView::Kind::Interstitial);
    // From here IsAdLoaded speaks of the replacement, not of the advert on screen.
    EXPECT_FALSE(t.network().IsAdLoaded()) << "the replacement is still loading";
    EXPECT_EQ(t.ads.network().interstitialsCreated(), 2);
    t.frames(1);
    EXPECT_TRUE(t.network().IsAdLoaded()) << "it loads while the first is on screen";
    EXPECT_TRUE(t.game.log().contains("HandleInterstitialOpened event received"));
    t.closeEarly();
    EXPECT_TRUE(t.game.log().contains("HandleInterstitialClosed event received"));
    EXPECT_EQ(t.ads.network().interstitialsCreated(), 2) << "closing loads nothing";

    adsCommand(t.game, {"network", "interstitial=fail"});
    t.network().ShowInterstitial();  // the loaded replacement was withdrawn
    EXPECT_TRUE(t.game.log().contains("Interstitial is not ready yet."));
    // A show that finds nothing ready only logs; it creates no further interstitial, so the count
    // stays at 2.
    EXPECT_EQ(t.ads.network().interstitialsCreated(), 2);
}

TEST(MediationManager, ShowsOneInterstitialPerSceneLoadAndSaysWhenNoneIsReady) {
    AdsGame t;
    adsCommand(t.game, {"cap=0"});  // back-to-back interstitials: the frequency cap is tested elsewhere
    t.scene("AdsTest.ManagersOnly");
    ASSERT_TRUE(t.mediation().IsAdLoad());
    t.mediation().ShowInterstitial();
    t.closeEarly();
    // Marks the place in the log, so that only the lines of the second show are compared. That
    // show finds nothing, because closing the first advert did not load another.
    uint64_t from = t.game.log().next();
    t.mediation().ShowInterstitial();
    EXPECT_EQ(t.game.log().since(from),
              (std::vector<std::string>{"zandor-script: ShowInterstitialButtonClicked",
                                        "zandor-script: isInterstitialReady - False"}));
    t.scene("AdsTest.ManagersOnly");
    EXPECT_TRUE(t.mediation().IsAdLoad()) << "each scene load asks for a fresh one";
    EXPECT_TRUE(t.game.log().contains("zandor-script: I got InterstitialAdShowSucceededEvent"));
    EXPECT_TRUE(t.game.log().contains("zandor-script: I got InterstitialAdClosedEvent"));

    // The failure is set up before the scene is loaded, because the load is what asks for the next
    // interstitial.
    adsCommand(t.game, {"mediation", "interstitial=fail"});
    t.scene("AdsTest.ManagersOnly");
    t.game.run(2);  // a failing load reports after its latency
    EXPECT_TRUE(t.game.log().contains(
        "zandor-script: I got InterstitialAdLoadFailedEvent, code: 520, description : Network error"));
}

TEST(MediationManager, StartsTheSdkAfterEverySceneLoadBeforeLoggingTheScene) {
    AdsGame t;
    uint64_t from = t.game.log().next();
    // Loads the scene directly instead of through t.scene(), whose three extra frames could add
    // lines after the two that must come last.
    t.game.loadScene("AdsTest.Garage");
    std::vector<std::string> lines = t.game.log().since(from);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Level Loaded");
    EXPECT_EQ(lines.back(), "Scene Loaded :  AdsTest.Garage");
    EXPECT_EQ(
        t.game.log().count(
            "mediation: integration check: simulated adapters for rewarded video, interstitial and banner "
            "are present"),
        2u);
    MediationSdk& m = t.ads.mediation();
    EXPECT_TRUE(m.clientSideCallbacks());
    EXPECT_TRUE(m.userIdSet());
    EXPECT_TRUE(m.initialized(MediationUnit::RewardedVideo) && m.initialized(MediationUnit::Interstitial) &&
                m.initialized(MediationUnit::Banner));
    // The second scene load raises the number of loads asked for from 1 to 2, yet the ready event
    // keeps a single handler: the SDK is started again without subscribing again.
    EXPECT_EQ(m.interstitialLoadsAsked(), 1);
    t.scene("AdsTest.Level");
    EXPECT_EQ(m.interstitialLoadsAsked(), 2);
    EXPECT_EQ(m.interstitialAdReady.size(), 1u);
}

// Both directions are checked, in the log and in the SDK, since a manager that passed on only the
// pause would leave the SDK paused after the player returns.
TEST(MediationManager, ForwardsThePauseStateToTheSdk) {
    AdsGame t;
    t.scene("AdsTest.ManagersOnly");
    t.game.setApplicationPaused(true);
    EXPECT_TRUE(t.game.log().contains("zandor-script: OnApplicationPause = True"));
    EXPECT_TRUE(t.ads.mediation().paused());
    t.game.setApplicationPaused(false);
    EXPECT_TRUE(t.game.log().contains("zandor-script: OnApplicationPause = False"));
    EXPECT_FALSE(t.ads.mediation().paused());
}

TEST(AdNetworkScript, BannerViewsAreCreatedOnFirstShowForgottenOnHideAndCreatedAnewOnTheNextShow) {
    AdsGame t;
    t.scene("AdsTest.ManagersOnly");
    AdNetworkScript& a = t.network();
    AdNetworkSdk& sdk = t.ads.network();
    // Writes the banners on screen as text, one "corner:widthxheight " each, in the display's own
    // order. Comparing the whole text checks place, size, number and order together.
    auto corners = [&] {
        std::string s;
        for (const AdBannerView& b : adDisplay(t.game)->banners())
            s += std::to_string(int(b.corner)) + ":" + std::to_string(b.width) + "x" +
                 std::to_string(b.height) + " ";
        return s;
    };
    // With no latency a banner still needs one frame to appear, which is why the text is empty
    // until frames(1) has run.
    t.ads.settings().network.banner.latency = 0;
    a.ShowBannerSimple();
    a.ShowBannerSimple();
    a.ShowLeftNative();
    a.ShowRightNative();
    // Four calls make three views, as the simple banner was asked for twice.
    EXPECT_EQ(sdk.bannersCreated(), 3) << "the second show only shows the same view";
    EXPECT_EQ(corners(), "") << "nothing is on screen before it has loaded";
    t.frames(1);
    // Built from the enum, so the expected text does not depend on the numbers behind the corners.
    const std::string topLeft = std::to_string(int(AdCorner::TopLeft)) + ":320x50 ";
    const std::string bottomLeft = std::to_string(int(AdCorner::BottomLeft)) + ":300x250 ";
    const std::string topRight = std::to_string(int(AdCorner::TopRight)) + ":300x250 ";
    EXPECT_EQ(corners(), topLeft + bottomLeft + topRight);
    EXPECT_EQ(t.game.log().count("HandleAdLoaded event received."), 3u);

    a.HideLeftNative();
    // Hiding a view that is already forgotten must do nothing; the other two banners stay.
    a.HideLeftNative();
    EXPECT_EQ(corners(), topLeft + topRight);
    a.ShowLeftNative();
    EXPECT_EQ(sdk.bannersCreated(), 4) << "a new left view";
    t.frames(1);
    // The left banner now comes last, because it is a new view added after the others and not the
    // old one shown again.
    EXPECT_EQ(corners(), topLeft + topRight + bottomLeft);
    EXPECT_EQ(sdk.bannerViews().back()->loadsAsked(), 1);

    // Set before the hide and show, so that the newly created simple banner is the one that finds
    // no fill.
    t.ads.settings().network.banner.supply = AdSupply::None;
    a.HideBannerSimple();
    a.ShowBannerSimple();
    t.frames(1);
    EXPECT_TRUE(t.game.log().contains("HandleFailedToReceiveAd event received with message: No fill"));
    a.ShowBannerSimple();
    t.frames(1);
    // The first three views, the second left one and this simple one make five. Another show
    // reuses the failed view, so neither the number of views nor its single load goes up.
    EXPECT_EQ(sdk.bannersCreated(), 5) << "a failed view stays in its field";
    EXPECT_EQ(sdk.bannerViews().back()->loadsAsked(), 1) << "and is not loaded again";
}

namespace {

// One way a rewarded video can end and what must follow. `served` is the exact record of reward
// calls, empty for none, and `reloads` sets both the expected number of loads and whether a video
// is ready later.
struct VideoCase {
    const char* what;
    bool raiseFlag;
    bool watched;
    const char* served;
    bool reloads;
};

}  // namespace

// What brings the next load is the SDK's rewarded event, not the game's flag: the middle case
// serves no reward and still loads another video.
TEST(AdNetworkScript, OnlyAPaidRewardedVideoIsReplaced) {
    const VideoCase cases[] = {
        {"watched: pays and loads the next", true, true, "GiveDoubleCash(flag=false)", true},
        {"watched with no flag: no reward, still loads the next", false, true, "", true},
        {"closed early: pays nothing, loads nothing", true, false, "", false},
    };
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.what);
        AdsGame t;
        t.scene("AdsTest.Level");
        auto& video = *t.ads.network().rewardBasedVideo();
        ASSERT_TRUE(t.network().checkRewardedVideo());
        t.network().ShowRewardBasedVideo();
        // Raised once the video is showing, the same order as LevelScreen::DoubleCash uses.
        if (c.raiseFlag) raiseRewardFlag(t.game, RewardRow::DoubleCash);
        c.watched ? t.watch() : t.closeEarly();
        EXPECT_EQ(t.served(), c.served);
        // Follows `watched` alone; the SDK reports the reward whether or not a flag is up.
        EXPECT_EQ(t.game.log().contains("HandleRewardBasedVideoRewarded event received for 1 coins"),
                  c.watched);
        EXPECT_TRUE(t.game.log().contains("HandleRewardBasedVideoClosed event received"));
        EXPECT_TRUE(t.game.log().contains("Rewarded Video Closed"));
        // The scene's first load counts as 1, and a rewarded video adds one more.
        EXPECT_EQ(video.loadsAsked(), c.reloads ? 2 : 1);
        // Long enough for a reload to finish and, in the case that closes early, for a late one to
        // show itself.
        t.frames(120);
        EXPECT_EQ(t.network().checkRewardedVideo(), c.reloads);
        if (!c.reloads) {
            // With nothing loaded, a show must only log, and no advert may open over the game.
            t.network().ShowRewardBasedVideo();
            EXPECT_TRUE(t.game.log().contains("Reward based video ad is not ready yet."));
            EXPECT_FALSE(t.game.modal());
        }
    }
}

TEST(AdNetworkScript, EveryLoadCarriesANewRequestOfTheSameTargeting) {
    AdsGame t;
    t.scene("AdsTest.ManagersOnly");
    t.network().ShowBannerSimple();
    const AdRequest& r = t.ads.network().bannerViews().front()->request();
    EXPECT_EQ(r.testDevices(), (std::vector<std::string>{AdRequest::kTestDeviceSimulator,
                                                         t.ads.settings().network.testDevice}));
    EXPECT_EQ(r.keywords(), std::vector<std::string>{"game"});
    EXPECT_EQ(r.gender(), AdGender::Male);
    EXPECT_EQ(r.birthday(), (AdDate{1985, 1, 1}));
    EXPECT_EQ(r.childDirected(), 0);
    EXPECT_EQ(r.extras(), (std::vector<std::pair<std::string, std::string>>{{"color_bg", "9B30FF"}}));
    // The rewarded video's request was made separately from the banner's, yet carries the same
    // extras.
    EXPECT_EQ(t.ads.network().rewardBasedVideo()->request().extras(), r.extras());
}

TEST(Advertising, NoIdentifierIsEverLoggedOrShown) {
    AdsGame t;
    t.scene("AdsTest.EveryScreen");
    AdNetworkScript& a = t.network();
    MediationManager& m = t.mediation();
    std::vector<std::string> shown;
    // Copies the text of the adverts on screen at that moment. It has to be called while each one
    // is up, since a closed advert can no longer be read from the display.
    auto look = [&] {
        for (const auto& b : adDisplay(t.game)->banners()) shown.push_back(b.label + b.network);
        AdFullScreenView v = adDisplay(t.game)->fullScreen();
        shown.push_back(v.label + v.network);
    };
    a.ShowBannerSimple();
    a.ShowLeftNative();
    t.frames(60);
    look();
    a.ShowInterstitial();
    look();
    t.closeEarly();
    a.ShowRewardBasedVideo();
    raiseRewardFlag(t.game, RewardRow::AwardCash);
    look();
    t.watch();
    m.ShowInterstitial();
    look();
    t.closeEarly();
    m.ShowRewardedVideo();
    t.watch();
    // These calls and the scene load after them add log lines from paths the steps above do not
    // reach.
    m.LoadDemandOnlyInterstitial();
    m.ShowDemandOnlyInterstitial();
    m.HideBanner();
    t.frames(2);
    t.game.loadScene("AdsTest.Level");
    t.frames(2);
    const AdSettings& s = t.ads.settings();
    for (const std::string& id :
         {s.network.appId, s.network.interstitialUnit, s.network.rewardedUnit, s.network.bannerUnit,
          s.network.testDevice, s.mediation.appKey, s.mediation.userId, s.splash.appId}) {
        // An empty identifier would be found at position 0 of every line and fail each check
        // below, so the test stops here with a clearer message.
        ASSERT_FALSE(id.empty()) << "data/ads.json sets every identifier";
        for (const std::string& line : t.game.log().lines())
            EXPECT_EQ(line.find(id), std::string::npos) << line;
        for (const std::string& text : shown) EXPECT_EQ(text.find(id), std::string::npos) << text;
    }
    // Two videos were watched but one reward was served. AwardCash saw its flag still up, unlike
    // GiveCash and GiveDoubleCash, and the flag was down again before the mediation's video ended.
    EXPECT_EQ(t.served(), "AwardCash(flag=true)");
}

// Lines QA searches the log for: each exactly as written, spaces and punctuation included.
TEST(AdManagers, TheSdkEventLinesReadExactlyAsTheyAlwaysHave) {
    // `act` is a plain function pointer, so the lambdas below cannot capture anything; all they
    // need comes through the game they are given.
    struct Case {
        const char* what;
        void (*act)(AdsGame&);
        const char* line;
    };
    const Case cases[] = {
        {"a network interstitial fails to load",
         [](AdsGame& t) {
             adsCommand(t.game, {"network", "interstitial=fail"});
             t.network().RequestInterstitial();
             t.game.run(2);  // a failing load reports after its latency
         },
         "HandleInterstitialFailedToLoad event received with message: Network error"},
        {"the player taps a network rewarded video's call to action",
         [](AdsGame& t) {
             t.network().ShowRewardBasedVideo();
             t.frames(1);
             adDisplay(t.game)->click();
             t.frames(1);
         },
         "HandleRewardBasedVideoLeftApplication event received"},
        {"a mediation interstitial asked for while another advert is up",
         [](AdsGame& t) {
             // The ad network's interstitial is left open, so the mediation's own, though loaded,
             // is refused and reports the failure.
             t.network().ShowInterstitial();
             t.mediation().ShowInterstitial();
             t.frames(1);
         },
         "zandor-script: I got InterstitialAdShowFailedEvent, code :  1036, description : An advert is "
         "already showing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdsGame t;
        t.scene("AdsTest.ManagersOnly");
        c.act(t);
        // Exactly one occurrence, so a handler subscribed twice would fail here as well as a
        // changed wording.
        EXPECT_EQ(t.game.log().count(c.line), 1u);
    }
}
