// The program's run as a player meets it: what it says before the loop, with no display, with a bad
// scene, and the window's log file kept over the last runs.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/app/run_log.h"
#include "tests/support/registered_game.h"

using namespace gb;
namespace fs = std::filesystem;

namespace {

// Runs the program inside the test process and judges it by its exit code, its stderr and the
// files it leaves behind. The helper puts the program's name first, captures stderr around the run
// and hands the text back if asked; argv points into words, so words must not change once argv is
// filled. Tests that write to disk work in a directory from tempDir and remove it themselves. The
// last test uses RunLog directly, without the program.
int run(std::vector<std::string> words, std::string* err = nullptr) {
    words.insert(words.begin(), "gearbolt");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    testing::internal::CaptureStderr();
    int rc = test::gameApp().run(static_cast<int>(argv.size()), argv.data());
    std::string said = testing::internal::GetCapturedStderr();
    if (err) *err = said;
    return rc;
}

// Unsets the variables for the life of the scope and puts them back.
struct Unset {
    std::vector<std::pair<std::string, std::string>> saved;
    explicit Unset(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            // The value is copied before unsetenv, because the pointer from getenv may not outlive
            // it.
            if (const char* v = std::getenv(n)) saved.push_back({n, v});
            unsetenv(n);
        }
    }
    // Only variables that were set at the start are restored. A test that sets one itself must
    // also unset it, as the RunLog test does before it ends.
    ~Unset() {
        for (auto& [n, v] : saved) setenv(n.c_str(), v.c_str(), 1);
    }
};

std::string tempDir() {
    // mkdtemp fills in the six X inside this string's own buffer, so the string returned is the
    // name of the directory made.
    std::string tmpl = testing::TempDir() + "gb_app_XXXXXX";
    EXPECT_NE(mkdtemp(tmpl.data()), nullptr);
    return tmpl;
}

}  // namespace

TEST(AppRun, WithNoDisplayAWindowRunSaysHowToRunWithoutOneAndExits2) {
    // SDL_VIDEODRIVER goes too, since it can name a driver such as dummy that needs no display.
    Unset env{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::string err;
    EXPECT_EQ(run({"--save", ":memory:"}, &err), 2);
    EXPECT_NE(err.find("gearbolt: no display"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    EXPECT_EQ(run({"--save", ":memory:", "--headless", "--seconds", "0.1"}), 0) << "headless needs none";
}

TEST(AppRun, WhatTheStoreSaysWhileTheGameOpensIsPrinted) {
    const std::string dir = tempDir();
    const std::string save = dir + "/progress.db";
    // Plain text in place of a store makes the file unreadable. The run must still end with 0,
    // with the old file kept under a .corrupt- name.
    std::ofstream(save) << "garbage\n";
    std::string err;
    EXPECT_EQ(run({"--save", save, "--headless", "--seconds", "0.1"}, &err), 0);
    EXPECT_NE(err.find("progress: save file " + save + " was unreadable"), std::string::npos) << err;
    EXPECT_NE(err.find("kept it as " + save + ".corrupt-"), std::string::npos) << err;
    fs::remove_all(dir);
}

TEST(AppRun, AnUnknownSceneListsTheScenes) {
    std::string err;
    EXPECT_EQ(run({"--scene", "Nope", "--headless", "--save", ":memory:"}, &err), 2);
    EXPECT_NE(err.find("gearbolt: no scene named Nope; the scenes are Boot, "), std::string::npos) << err;
    EXPECT_NE(err.find("VehicleSelection"), std::string::npos) << err;
}

TEST(AppRun, TheDemoNeverTouchesThePlayersSave) {
    const std::string dir = tempDir();
    // The test does not create the saves folder, so finding none afterwards shows that nothing was
    // written to the given path.
    const std::string save = dir + "/saves/progress.db";
    EXPECT_EQ(run({"--headless", "--demo", dir + "/pictures", "--seconds", "1", "--save", save}), 0);
    EXPECT_FALSE(fs::exists(dir + "/saves")) << "it played on a store in memory";
    EXPECT_TRUE(fs::is_directory(dir + "/pictures")) << "its folder is made as the command line is read";
    fs::remove_all(dir);
}

TEST(RunLog, EachRunStartsAFreshFileAndTheLastFourAreKept) {
    const std::string dir = tempDir();
    const std::string path = dir + "/gearbolt/log.txt";
    // Each pass destroys its RunLog before the next one opens the path. After six runs log.txt
    // holds run 6, log.1.txt to log.4.txt hold runs 5 to 2, and run 1 is gone.
    for (int run = 1; run <= 6; ++run) {
        RunLog log;
        std::string error;
        ASSERT_TRUE(log.open(path, error)) << error;
        log.write("run " + std::to_string(run));
    }
    auto firstLine = [](const std::string& p) {
        std::string l;
        std::getline(std::ifstream(p), l);
        return l;
    };
    EXPECT_EQ(firstLine(path), "run 6");
    EXPECT_EQ(firstLine(dir + "/gearbolt/log.1.txt"), "run 5");
    EXPECT_EQ(firstLine(dir + "/gearbolt/log.4.txt"), "run 2");
    EXPECT_FALSE(fs::exists(dir + "/gearbolt/log.5.txt"));

    Unset env{"XDG_STATE_HOME"};
    setenv("XDG_STATE_HOME", dir.c_str(), 1);
    EXPECT_EQ(RunLog::defaultPath(), dir + "/gearbolt/log.txt");
    // A relative path is not used; the default under .local/state takes its place.
    setenv("XDG_STATE_HOME", "relative", 1);
    EXPECT_NE(RunLog::defaultPath().find("/.local/state/gearbolt/log.txt"), std::string::npos);
    unsetenv("XDG_STATE_HOME");
    fs::remove_all(dir);
}
