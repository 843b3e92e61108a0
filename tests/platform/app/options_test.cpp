// The command line's city-course options: what parses, and the one error each misuse gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/options.h"

using namespace gb;

namespace {
AppOptions parse(std::vector<std::string> args) {
    args.insert(args.begin(), "gearbolt");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return parseOptions(int(argv.size()), argv.data());
}
}  // namespace

TEST(Options, CourseAndModeParse) {
    struct Case {
        std::vector<std::string> args;
        int course;
        std::string mode;
        int vehicle;
    } cases[] = {
        {{"--course", "0"}, 0, "", 0},
        {{"--course", "4", "--mode", "drift"}, 4, "drift", 0},
        {{"--mode", "time", "--course", "2", "--vehicle", "9"}, 2, "time", 9},
        {{"--course", "12", "--autopilot", "--headless"}, 12, "", 0},
    };
    for (const Case& c : cases) {
        const AppOptions o = parse(c.args);
        SCOPED_TRACE(c.args.front() + " " + c.args[1]);
        EXPECT_EQ(o.errors, std::vector<std::string>{});
        EXPECT_EQ(o.course, c.course);
        EXPECT_EQ(o.mode, c.mode);
        EXPECT_EQ(o.vehicle, c.vehicle);
    }
    EXPECT_EQ(parse({}).course, -1);
}

TEST(Options, CourseMisusesAreErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--course", "13"}, "--course wants a city course from 0 to 12, got 13"},
        {{"--course", "-1"}, "--course wants a city course from 0 to 12, got -1"},
        {{"--course", "x"}, "--course wants a city course from 0 to 12, got x"},
        {{"--course"}, "--course needs N"},
        {{"--course", "1", "--mode", "fast"}, "--mode wants checkpoint, drift or time, got fast"},
        {{"--mode", "drift"}, "--mode goes with --course"},
        {{"--course", "5", "--mode", "checkpoint"},
         "--mode is for the road courses 0 to 4; course 5 is a parkour run"},
        {{"--course", "12", "--mode", "time"},
         "--mode is for the road courses 0 to 4; course 12 is a stunt run"},
        {{"--course", "0", "--level", "3"}, "--course and --level do not go together"},
    };
    for (const Case& c : cases) {
        const AppOptions o = parse(c.args);
        EXPECT_EQ(o.errors, std::vector<std::string>{c.error});
    }
}
