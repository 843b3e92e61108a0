// The command line: one rule for every option, a bound on every time, and --help that says it all.
#include "platform/app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gb;

namespace {

// Feeds command lines to parseOptions and checks the AppOptions that come back: the values when
// all is well, the exact wording in errors when not. The helper adds the program's name in front
// and can pass the game's own AppOption entries, whose callbacks receive the value and return an
// error text, empty for success. The last test checks the help that optionsHelp builds from such
// entries and a HelpFacts.
AppOptions parse(std::vector<std::string> words, const std::vector<AppOption>& extra = {}) {
    words.insert(words.begin(), "gearbolt");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), extra);
}

}  // namespace

TEST(Options, EveryBadValueIsOneErrorNamingTheOptionAndWhatItWants) {
    struct Case {
        std::vector<std::string> words;
        const char* error;
    };
    // A finite number above the range is told its upper bound, as with --dt 2; values below it,
    // inf and nan are told the whole range. The seed 18446744073709551616 is 2^64, one more than
    // 64 bits hold. A following word such as --headless counts as the next option, while -1 still
    // reaches --seed as a value.
    const Case cases[] = {
        {{"--dt", "1e-300"}, "--dt wants seconds (from 0.0001 to 1), got 1e-300"},
        {{"--dt", "0"}, "--dt wants seconds (from 0.0001 to 1), got 0"},
        {{"--dt", "2"}, "--dt 2 is past its upper bound of 1 s"},
        {{"--seconds", "inf"}, "--seconds wants seconds (from 0 to 86400), got inf"},
        {{"--seconds", "nan"}, "--seconds wants seconds (from 0 to 86400), got nan"},
        {{"--seconds", "1e308"}, "--seconds 1e308 is past its upper bound of 86400 s"},
        {{"--at", "1e9"}, "--at 1e9 is past its upper bound of 3600 s"},
        {{"--seed", "18446744073709551616"},
         "--seed wants a whole number from 0 to 18446744073709551615, got 18446744073709551616"},
        {{"--seed", "-1"}, "--seed wants a whole number from 0 to 18446744073709551615, got -1"},
        {{"--seed", " 7"}, "--seed wants a whole number from 0 to 18446744073709551615, got  7"},
        {{"--dt", "--headless"}, "--dt needs SECONDS before the next option --headless"},
        {{"--save", "--headless"}, "--save needs PATH before the next option --headless"},
        {{"--scene"}, "--scene needs NAME"},
        {{"--size", "100x100"}, "--size wants WIDTHxHEIGHT such as 1280x720, got 100x100"},
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--screenshot", "a.png", "--script", "s.txt"},
         "--screenshot draws a window's picture and --script runs headless: give one of them"},
    };
    for (const Case& c : cases) {
        AppOptions o = parse(c.words);
        // The assert stops the test before errors[0] is read from an empty list. The size of 1
        // also means that a single mistake does not set off further errors.
        ASSERT_EQ(o.errors.size(), 1u) << c.words[0];
        EXPECT_EQ(o.errors[0], c.error);
    }
}

TEST(Options, GoodValuesAtTheirBoundsAreTaken) {
    AppOptions o = parse({"--dt", "0.0001", "--seconds", "86400", "--seed", "18446744073709551615",
                          "--script", "-", "--save", ":memory:", "--verbose"});
    // The message is evaluated only when the assert fails, and then errors has a first element.
    ASSERT_TRUE(o.errors.empty()) << o.errors[0];
    EXPECT_EQ(o.dt, 0.0001);
    EXPECT_EQ(o.seconds, 86400);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.script, "-") << "a lone dash is a value, not an option";
    EXPECT_TRUE(o.headless) << "a script runs headless";
    EXPECT_TRUE(o.verbose);
}

TEST(Options, TheGamesOptionsParseTheirOwnValuesUnderTheSameRules) {
    // The callbacks below write to these two by reference, so they must outlive each parse that
    // uses extra.
    int level = 0;
    bool flag = false;
    // The second field names the value in messages and help. Left empty, it marks a switch that
    // takes no word, so in --flag --level 3 the word after --flag is read as an option.
    const std::vector<AppOption> extra = {
        {"--level", "N", "a level",
         [&](const std::string& v, AppOptions&) -> std::string {
             if (v != "3") return "--level wants 3, got " + v;
             level = 3;
             return "";
         }},
        {"--flag", "", "a switch",
         [&](const std::string& v, AppOptions& o) {
             flag = v.empty();
             o.recording = true;
             return std::string();
         }},
    };
    AppOptions good = parse({"--flag", "--level", "3"}, extra);
    EXPECT_TRUE(good.errors.empty());
    EXPECT_EQ(level, 3);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(good.recording) << "an option may set what the platform reads";

    EXPECT_EQ(parse({"--level", "4"}, extra).errors, std::vector<std::string>{"--level wants 3, got 4"});
    // A missing value is reported before the callback runs, with the N from the entry in the
    // message.
    EXPECT_EQ(parse({"--level", "--flag"}, extra).errors,
              std::vector<std::string>{"--level needs N before the next option --flag"});
    EXPECT_EQ(parse({"--level"}, extra).errors, std::vector<std::string>{"--level needs N"});
}

TEST(Options, HelpListsTheScenesTheDefaultsTheLogAndTheGamesOptions) {
    HelpFacts facts{{"Boot", "Levels", "Sandbox"}, "/state/gearbolt/log.txt", "/data/gearbolt/progress.db"};
    // optionsHelp works from the texts alone, so the entry needs no callback.
    const std::string help = optionsHelp(
        {{"--level", "N", "open level N (1-20); --seconds defaults to 600 for it", nullptr}}, facts);
    // The default of 0.0166667 is 1/60 s to six significant digits.
    for (const char* want : {"Boot, Levels, Sandbox", "/state/gearbolt/log.txt", "/data/gearbolt/progress.db",
                             "(default 1)", "headless 30", "(default 1280x720)", "(default 0.0166667)",
                             "--level N", "--seconds defaults to 600", "--verbose", "--help"})
        EXPECT_NE(help.find(want), std::string::npos) << want << "\n" << help;
    size_t widest = 0;
    // The walk needs help to end with a newline: without one, find gives npos and end + 1 wraps
    // round to 0, back to the first line. Widths are in bytes and leave out the newline.
    for (size_t at = 0, end; at < help.size(); at = end + 1) {
        end = help.find('\n', at);
        widest = std::max(widest, end - at);
    }
    EXPECT_LE(widest, 110u) << "long lines are wrapped";
}
