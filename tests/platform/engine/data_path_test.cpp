// Where the content is found: every data file the same way, an installed game's data beside its program.
#include "platform/engine/data_path.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

using namespace gb;
namespace fs = std::filesystem;

TEST(DataPath, TheEnvironmentThenTheInstalledFolderThenTheSourceTree) {
    std::string tmpl = testing::TempDir() + "gb_data_XXXXXX";
    // mkdtemp replaces the six X's inside tmpl itself, so prefix may only be taken from it
    // afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path prefix = tmpl;
    fs::create_directories(prefix / "bin");
    EXPECT_EQ(installedDataDir((prefix / "bin").string()), "") << "no data installed yet";
    fs::create_directories(prefix / "share/gearbolt/data");
    EXPECT_EQ(installedDataDir((prefix / "bin").string()), (prefix / "share/gearbolt/data").string());

    const char* old = std::getenv("GEARBOLT_DATA");
    // Copied now, because the setenv and unsetenv calls below may invalidate the pointer getenv
    // returned; old is only tested for null after that.
    const std::string saved = old ? old : "";
    // The moved folder is never created, so the variable's value counts without an existence
    // check, and its trailing slash is dropped from the result.
    setenv("GEARBOLT_DATA", (prefix / "moved/").c_str(), 1);
    EXPECT_EQ(dataDir(), (prefix / "moved").string());
    EXPECT_EQ(dataPath("vehicles.json"), (prefix / "moved/vehicles.json").string());
    unsetenv("GEARBOLT_DATA");
    EXPECT_EQ(dataPath("ads.json"), std::string(GEARBOLT_SOURCE_DIR) + "/data/ads.json")
        << "a build run finds the source tree's data";
    if (old) setenv("GEARBOLT_DATA", saved.c_str(), 1);
    fs::remove_all(prefix);
}
