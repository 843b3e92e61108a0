// The front end's data files as a player might have edited them: whatever is wrong falls back to the
// built-in value with one line naming the file and the key; the shipped files read with no line at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "campaign/level_data.h"
#include "platform/ads/ad_settings.h"
#include "platform/engine/data_path.h"
#include "platform/engine/log.h"
#include "platform/vehicle/vehicle_definition.h"
#include "scenes/front_data.h"
#include "settings/paint.h"

using namespace gb;

namespace {

// A data folder of its own for one test, holding one file.
struct DataFolder {
    // Kept so that the destructor can remove the same folder again.
    std::filesystem::path dir;
    // mkdtemp writes the unique name over the X characters, so the template has to be a writable
    // array and not a string literal. The stream is a temporary that closes at the end of its
    // statement, so the text is on disk before any loader reads it.
    DataFolder(const std::string& file, const std::string& text) {
        char name[] = "/tmp/gearbolt-data-XXXXXX";
        dir = mkdtemp(name);
        std::ofstream(dir / file) << text;
        setDataDir(dir.string());
    }
    // The data folder setting is shared by the whole program, so it is reset before the folder is
    // deleted; later loads then do not look into a removed folder. This also happens when a failed
    // assertion leaves the test early.
    ~DataFolder() {
        setDataDir("");
        std::filesystem::remove_all(dir);
    }
};

}  // namespace

// Every faulty file is read twice, by its loader, which logs, and by the start-up check, which
// returns its lines. Both must give the same texts in the same order, so a change to one message
// has to reach both.
TEST(DataFiles, AWrongRootTypeOrValueFallsBackWithOneLineNamingFileAndKey) {
    struct Case {
        const char* file;
        const char* text;
        // The lines follow the order in which the keys are checked, not their order in the file:
        // `publisher` is reported before `privacyUrl` although it comes second in the text. An
        // empty publisher counts as no text, and the valid key beside it gives no line.
        std::vector<std::string> lines;
    };
    // A default-constructed value holds the built-in links, the reference for the fallback checks
    // at the end.
    const MenuLinks links;
    const Case cases[] = {
        {"frontend.json",
         "[1, 2]",
         {"frontend.json: the file holds array, not an object; the built-in links are used"}},
        {"frontend.json",
         R"({"links": "https://x.example"})",
         {"frontend.json: links is not an object; the built-in links are used"}},
        {"frontend.json",
         R"({"links": {"privacyUrl": 7, "publisher": "", "vardelPackageId": "com.gearbolt.vardel"}})",
         {"frontend.json: links.publisher is not a text; the built-in \"Gearbolt Games\" is kept",
          "frontend.json: links.privacyUrl is not a text; the built-in \"https://gearbolt.example/privacy\" "
          "is "
          "kept"}},
        {"frontend.json",
         R"({"links": {"privacyUrl": "https://x.example/\nopenUrl: forged", "packageId": "a b"}})",
         {"frontend.json: links.packageId holds a blank or a control character; the built-in "
          "\"com.gearbolt.stunts\" is kept",
          "frontend.json: links.privacyUrl holds a blank or a control character; the built-in "
          "\"https://gearbolt.example/privacy\" is kept"}},
        {"frontend.json",
         R"({"links": {"privacyUrl": "http://x.example/privacy"}})",
         {"frontend.json: links.privacyUrl is not an https:// link; the built-in "
          "\"https://gearbolt.example/privacy\" is kept"}},
        {"paint.json",
         R"({"body": ["#d62828", "red", 3], "wheels": "#c0c0c0"})",
         {"paint.json: body[1] is not a \"#rrggbb\" colour; it is left out",
          "paint.json: body[2] is not a \"#rrggbb\" colour; it is left out",
          "paint.json: wheels is not a list of \"#rrggbb\" colours; the built-in palette is used"}},
        {"paint.json",
         R"("body")",
         {"paint.json: the file holds string, not an object; the built-in palettes are used"}},
        {"paint.json",
         R"({"body": ["nope"]})",
         {"paint.json: body[0] is not a \"#rrggbb\" colour; it is left out",
          "paint.json: body holds no usable colour; the built-in palette is used"}},
        {"store.json",
         R"({"offers": [1, 2, 3, 4, 5, 6, 7]})",
         {"store.json: offer 1 has no whole first, cash, diamonds and next in range; using the built-in "
          "offers"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case gets a fresh folder with its single file, removed at the end of the round, so
        // no case sees the file of another.
        DataFolder data(c.file, c.text);
        Log log;
        std::vector<std::string> problems;
        if (std::string(c.file) == "paint.json") {
            PaintPalette p = loadPaintPalette(log);
            // Even a palette whose entries were all refused must come back with colours, because
            // the built-in one takes its place.
            EXPECT_FALSE(p.body.empty());
            EXPECT_FALSE(p.wheels.empty());
            problems = checkPaintData();
        } else {
            // The faulty file lists seven entries, and the loader must still return seven usable
            // offers, the built-in ones.
            if (std::string(c.file) == "store.json")
                EXPECT_EQ(loadStoreOffers(log).size(), 7u);
            else
                (void)loadMenuLinks(log);
            // This check reads both front-end files, while a round supplies only one of them.
            problems = checkFrontendData();
            // The other front-end file is missing from this folder.
            std::erase_if(problems,
                          [](const std::string& l) { return l.rfind("data: cannot read", 0) == 0; });
        }
        // Whole lists are compared, so an extra line fails the test just as a missing one does.
        EXPECT_EQ(std::vector<std::string>(log.lines().begin(), log.lines().end()), c.lines);
        EXPECT_EQ(problems, c.lines) << "the start-up check says what the loaders say";
    }
    // Fallbacks keep the built-in values whole.
    DataFolder data("frontend.json", R"({"links": {"privacyUrl": "http://x", "publisher": "A B"}})");
    Log log;
    EXPECT_EQ(loadMenuLinks(log).privacyUrl, links.privacyUrl);
    EXPECT_EQ(loadMenuLinks(log).publisher, "A B") << "a publisher's name may hold blanks";
}

// Reads the real data files, so it depends on the folder setting having been put back by the tests
// that changed it. Comparing with an empty list, instead of asking whether it is empty, prints the
// offending lines when a shipped file is wrong.
TEST(DataFiles, TheShippedFilesReadWithNoProblem) {
    EXPECT_EQ(checkFrontendData(), std::vector<std::string>{});
    EXPECT_EQ(checkPaintData(), std::vector<std::string>{});
    EXPECT_EQ(checkAdSettings(dataPath("ads.json")), std::vector<std::string>{});
    EXPECT_EQ(checkLevels(levelsDataPath()), std::vector<std::string>{});
    EXPECT_EQ(VehicleCatalog::check(VehicleCatalog::defaultPath()), std::vector<std::string>{});
}
