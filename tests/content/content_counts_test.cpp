// The start-up check of the content counts: exactly twenty levels and ten vehicles, else one line naming
// the file (the program then exits 1 before its first scene; see the content.refused ctest).
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/data_path.h"
#include "platform/engine/game.h"
#include "platform/vehicle/vehicle_definition.h"
#include "scenes/content_check.h"

using namespace gb;
using json = nlohmann::json;

namespace {
json readJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// A data folder holding the shipped vehicles and a levels file with the shipped file's first `count` levels
// (repeated when more are asked for).
struct LevelsFolder {
    std::string dir = ::testing::TempDir() + "gearbolt_levels_" + std::to_string(::getpid());
    explicit LevelsFolder(int count) {
        json shipped = readJson(dataPath("levels.json"));
        json levels = json::array();
        for (int i = 0; i < count; ++i)
            levels.push_back(shipped["levels"][size_t(i) % shipped["levels"].size()]);
        shipped["levels"] = levels;
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(dataPath("vehicles.json"), dir + "/vehicles.json");
        std::ofstream(dir + "/levels.json") << shipped.dump();
        setenv("GEARBOLT_DATA", dir.c_str(), 1);
    }
    ~LevelsFolder() {
        unsetenv("GEARBOLT_DATA");
        std::filesystem::remove_all(dir);
    }
};
}  // namespace

TEST(ContentCounts, TheShippedDataPasses) {
    Game game;
    EXPECT_EQ(contentCountRefusal(game), "");
}

TEST(ContentCounts, AnyOtherLevelCountIsRefusedNamingTheLevelsFile) {
    struct Case {
        int count;
        const char* listed;
    };
    for (const Case& c :
         {Case{0, "0 levels"}, Case{1, "1 level"}, Case{19, "19 levels"}, Case{21, "21 levels"}}) {
        LevelsFolder folder(c.count);
        Game game;
        EXPECT_EQ(contentCountRefusal(game),
                  folder.dir + "/levels.json lists " + c.listed + "; the game needs exactly 20");
    }
    LevelsFolder twenty(20);
    Game game;
    EXPECT_EQ(contentCountRefusal(game), "") << "the count, not the file's place, is what is checked";
}

TEST(ContentCounts, AMissingLevelsFileIsRefused) {
    setenv("GEARBOLT_DATA", "/nonexistent", 1);
    Game game;
    EXPECT_EQ(contentCountRefusal(game),
              "/nonexistent/levels.json lists 0 levels; the game needs exactly 20");
    unsetenv("GEARBOLT_DATA");
}

TEST(ContentCounts, AnyOtherVehicleCountIsRefusedNamingTheVehiclesFile) {
    const json shipped = readJson(VehicleCatalog::defaultPath());
    struct Case {
        const char* what;
        int keep;        // shipped entries kept
        bool addBroken;  // plus an entry the catalog leaves out
        bool addCopy;    // plus a usable eleventh vehicle
        const char* listed;
    };
    for (const Case& c :
         {Case{"one short", 9, false, false, "9"}, Case{"one too many", 10, false, true, "11"},
          Case{"ten entries, one unusable", 9, true, false, "9"}}) {
        json j = shipped;
        json vehicles = json::array();
        for (int i = 0; i < c.keep; ++i) vehicles.push_back(shipped["vehicles"][size_t(i)]);
        if (c.addBroken) vehicles.push_back(3);  // not an object: left out
        if (c.addCopy) {
            json extra = shipped["vehicles"][0];
            extra["id"] = "extra";
            vehicles.push_back(extra);
        }
        j["vehicles"] = vehicles;
        Game game;
        ASSERT_TRUE(VehicleCatalog::of(game).loadFromString(j.dump())) << c.what;
        EXPECT_EQ(contentCountRefusal(game), VehicleCatalog::defaultPath() + " lists " + c.listed +
                                                 " vehicles; the game needs exactly 10")
            << c.what;
    }
}
