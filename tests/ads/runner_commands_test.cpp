// The advertising commands of the scenario runner, and the program's --ads option, as a QA script uses them.
#include <gtest/gtest.h>

#include <sstream>

#include "fixture_screens.h"
#include "platform/app/app.h"
#include "platform/app/runner.h"
#include "tests/support/registered_game.h"

using namespace gb;
using namespace gb::test;

namespace {

// The program's command line read with the game's options.
AppOptions commandLine(std::vector<std::string> words) {
    // The name goes in before any pointers are taken. An insertion at the front moves the strings,
    // and short ones hold their characters inside themselves, so pointers collected earlier would
    // dangle.
    words.insert(words.begin(), "gearbolt");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    return gameApp().parse(static_cast<int>(argv.size()), argv.data());
}

// The runner keeps to the game and stream declared above it, so that order has to stay: members
// are initialised in the order of declaration.
struct Scripted {
    Game game;
    std::ostringstream out;
    ScenarioRunner runner{game, out};
    explicit Scripted(std::string ads = "") {
        addAdsTestScenes();
        // The program's start: its command line, then the start hooks.
        std::vector<std::string> words = {"--script", "test"};
        // With no text given, the option is left out altogether instead of being passed with an
        // empty value.
        if (!ads.empty()) words.insert(words.end(), {"--ads", ads});
        AppOptions opt = commandLine(words);
        EXPECT_TRUE(opt.errors.empty()) << opt.errors.front();
        std::string first;
        gameApp().start(game, opt, first);
    }
    // Returns the runner's count of failures, so 0 means that each line of the script held.
    int run(const std::string& text) {
        std::istringstream in(text);
        return runner.run(in, "test");
    }
};

}  // namespace

// The two sources are set apart on purpose: the network has nothing ready while the mediation
// does, so the rewarded advert that comes up is the mediation's. It is still up after "step 60",
// because only the script ends it. Closing it leaves paid at 0, and finishing a second one brings
// it to 1.
TEST(AdsRunnerCommands, AScriptChoosesWhichAdvertsAreReadyAndEndsThemAsThePlayerWould) {
    Scripted s;
    int failures = s.run(R"(
scene AdsTest.Level
ads network interstitial=none rewarded=none
ads mediation interstitial=ready rewarded=ready
frames 3
expect value AdNetworkScript.checkRewardedVideo false
expect value MediationManager.isRewardedVideoAvailable true
expect banners 0
call LevelScreen.DoubleCash
expect ad rewarded
step 60
expect ad rewarded
ad close
frames 1
expect ad none
expect value LevelScreen.paid 0
step 3
call LevelScreen.DoubleCash
ad finish
frames 1
expect value LevelScreen.paid 1
expect log "Scene Loaded :  AdsTest.Level"
)");
    EXPECT_EQ(failures, 0) << s.out.str();
}

TEST(AdsRunnerCommands, AMistypedCommandOrAnEndWithNoAdvertUpIsAnError) {
    for (const char* line : {"ads", "ads network", "ads network interstitial=maybe",
                             "ads banner rewarded=ready", "ad", "ad finish", "ad skip"}) {
        Scripted s;
        EXPECT_EQ(s.run(std::string("scene AdsTest.Level\n") + line + "\n"), 1) << line;
        EXPECT_NE(s.out.str().find("ERROR line 2"), std::string::npos) << s.out.str();
    }
}

TEST(AdsRunnerCommands, TheAdsOptionSetsTheSdksBehaviourAndAScriptEndsAdverts) {
    // The plain "fill=1" reaches the network's interstitial too, while the dotted name sets a
    // single SDK and kind.
    Scripted s("fill=1,mediation.rewarded.length=2");
    AdsRuntime& rt = adsRuntime(s.game);
    EXPECT_EQ(rt.settings().mediation.rewarded.length, 2);
    EXPECT_EQ(rt.settings().network.interstitial.fill, 1);
    EXPECT_EQ(rt.screen().endMode(), AdEndMode::Scripted);
}

TEST(AdsRunnerCommands, ABadAdsEntryIsACommandLineErrorNamingIt) {
    struct Case {
        const char* ads;
        const char* message;
    };
    // In the first row only the second entry is bad, and the single error names that entry and not
    // the whole list. The messages are compared as prefixes, so further text may follow them.
    for (Case c :
         {Case{"fill=1,bogus=1", "--ads: \"bogus=1\": the name is not fill, latency, length or cap"},
          Case{"length=1e300", "--ads: \"length=1e300\": the value is out of range"},
          Case{"fill=2", "--ads: \"fill=2\": the value is out of range"},
          Case{"latency", "--ads: \"latency\": expected key=value"},
          Case{"network.sideways.fill=1", "--ads: \"network.sideways.fill=1\": no such SDK or kind"}}) {
        AppOptions opt = commandLine({"--headless", "--ads", c.ads});
        ASSERT_EQ(opt.errors.size(), 1u) << c.ads;
        EXPECT_EQ(opt.errors[0].rfind(c.message, 0), 0u) << opt.errors[0];
    }
}
