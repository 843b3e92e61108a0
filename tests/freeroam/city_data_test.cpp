// The city's data file: the shipped one passes its checks; each kind of bad entry is refused with one line
// naming the file and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "freeroam/city_data.h"

using namespace gb;
using nlohmann::json;

namespace {
// Each call reads and parses the file afresh, so a caller may change the result freely. A file
// that can't be opened leaves the stream empty, and json::parse then throws on the empty text,
// which fails the calling test.
json shipped() {
    std::ifstream in(GEARBOLT_SOURCE_DIR "/data/city.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str());
}
}  // namespace

TEST(CityData, TheShippedCityPassesItsChecks) {
    CityData d;
    std::string error;
    // ASSERT rather than EXPECT, because the rest indexes into arrays that a failed load would not
    // have filled.
    ASSERT_TRUE(loadCity(GEARBOLT_SOURCE_DIR "/data/city.json", d, error)) << error;
    ASSERT_EQ(d.courses.size(), 13u);
    // A run can't need more checkpoints than its course has points, or it could not be finished.
    for (size_t i = 0; i < d.courses.size(); ++i)
        EXPECT_LE(d.CheckpointArray[i], static_cast<int>(d.courses[i].points.size())) << i;
    for (const char* tag : {"CheckPoints", "driftCheckpoint", "timemode", "parkour", "stuntmode"}) {
        int n = 0;
        for (const CityZone& z : d.zones) n += z.tag == tag;
        EXPECT_GE(n, 1) << tag;
    }
    // Indices 8 to 12 are the stunt groups, the last five of the thirteen courses.
    for (size_t i = 8; i < 13; ++i) EXPECT_FALSE(d.courses[i].bombs.empty()) << "stunt group " << i;
}

TEST(CityData, BadEntriesAreRefusedNamingTheField) {
    struct Case {
        const char* field;  // what the message must name
        std::function<void(json&)> spoil;
    };
    // Numeric fields are tried on both sides of their range where both matter: 0 and 99
    // checkpoints, -1 and 1000001 cash, 0.5 and 3601 for time. The others break a length, a type
    // or a required key.
    const Case cases[] = {
        {"courses", [](json& j) { j["courses"].erase(12); }},
        {"courses[3].points", [](json& j) { j["courses"][3]["points"] = json::array(); }},
        {"CheckpointArray", [](json& j) { j["CheckpointArray"].erase(0); }},
        {"CheckpointArray[2]", [](json& j) { j["CheckpointArray"][2] = 0; }},
        {"CheckpointArray[4]", [](json& j) { j["CheckpointArray"][4] = 99; }},
        {"CashArray[7]", [](json& j) { j["CashArray"][7] = -1; }},
        {"CashArray[0]", [](json& j) { j["CashArray"][0] = 1000001; }},
        {"TimeArray[1]", [](json& j) { j["TimeArray"][1] = 0.5; }},
        {"TimeArray[4]", [](json& j) { j["TimeArray"][4] = 3601; }},
        {"TimeArray", [](json& j) { j["TimeArray"].push_back(60); }},
        {"TotalDriftDistance[0]", [](json& j) { j["TotalDriftDistance"][0] = 0; }},
        {"DriftCashArray[2]", [](json& j) { j["DriftCashArray"][2] = "lots"; }},
        {"carPosition", [](json& j) { j.erase("carPosition"); }},
        {"courses[9].start",
         [](json& j) {
             j["courses"][9]["start"] = json::array({1, 2});
         }},
    };
    for (const Case& c : cases) {
        // A fresh copy per case, so just one field is wrong each time and the message can't come
        // from an earlier spoiling.
        json j = shipped();
        c.spoil(j);
        CityData d;
        std::string error;
        EXPECT_FALSE(parseCity(j.dump(), "city.json", d, error)) << c.field;
        // rfind with position 0 can match only at the very start, so this tests the prefix.
        EXPECT_EQ(error.rfind("city.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.field << " — " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
    CityData d;
    std::string error;
    EXPECT_FALSE(parseCity("{ not json", "city.json", d, error));
    // The error string still holds the previous failure here; finding the path in it below shows
    // that loadCity wrote its own message.
    EXPECT_FALSE(loadCity("/nonexistent/city.json", d, error));
    EXPECT_NE(error.find("/nonexistent/city.json"), std::string::npos);
}
