// A screen's layout file as read: good entries give their rectangle, a bad or missing one costs one log
// line naming the file and the key and gets the default rectangle; every shipped screen finds every key it
// asks for.
#include <gtest/gtest.h>

#include "frontend/front_fixture.h"
#include "platform/engine/log.h"
#include "scenes/screen_layout.h"
#include "scenes/style.h"

using namespace gb;
using nlohmann::json;

namespace {

// Compares the fields exactly, without a tolerance; what names the entry in the failure message,
// since many rectangles go through this one helper.
void expectRect(const RectLayout& r, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size,
                const std::string& what) {
    EXPECT_EQ(r.anchorMin, anchorMin) << what;
    EXPECT_EQ(r.anchorMax, anchorMax) << what;
    EXPECT_EQ(r.pivot, pivot) << what;
    EXPECT_EQ(r.position, position) << what;
    EXPECT_EQ(r.size, size) << what;
}

}  // namespace

TEST(ScreenLayout, GoodEntriesGiveTheirRectangleStyleAndFont) {
    Log log;
    const ScreenLayout L("ui/Test.json", json::parse(R"({"widgets": {
        "Play": {"anchor": "top-left", "position": [420, -420], "size": [640, 200], "style": "primary", "font": 88},
        "Centred": {"anchor": [0.25, 0.75], "pivot": [0, 1], "size": [10, 20]},
        "Dimmer": {"anchor": "stretch", "style": "#102030"},
        "Inset": {"anchor": "stretch", "position": [5, 0], "size": [-10, -4]},
        "Row/ItemN": {"anchor": "bottom", "position": [-100, 40], "size": [80, 80], "step": [120, -5]}
    }})"),
                         log);
    // Checked here for the reading of the file and again at the end for the lookups, so neither
    // may log anything for good entries.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    // A named anchor sets both anchor corners and the pivot to the same point; y grows upwards, so
    // top-left is (0, 1).
    expectRect(L.rect("Play"), {0, 1}, {0, 1}, {0, 1}, {420, -420}, {640, 200}, "Play");
    EXPECT_EQ(L.color("Play", Color::black()), style::kPrimary);
    EXPECT_EQ(L.font("Play", 10), 88);
    // An anchor given as numbers is one point for both corners, with the pivot read separately.
    // The missing position becomes zero.
    expectRect(L.rect("Centred"), {0.25f, 0.75f}, {0.25f, 0.75f}, {0, 1}, {0, 0}, {10, 20}, "Centred");
    EXPECT_EQ(L.color("Centred", Color::black()), Color::black()) << "no style: the builder's colour";
    EXPECT_EQ(L.font("Centred", 52), 52) << "no font: the builder's size";
    // "stretch" spans the parent from (0, 0) to (1, 1) around a centred pivot. It may leave out
    // the size, or make it negative as "Inset" does; with a point anchor both are errors.
    expectRect(L.rect("Dimmer"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, "Dimmer");
    EXPECT_EQ(L.color("Dimmer", Color::black()), Color::hex(0x102030));
    expectRect(L.rect("Inset"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-10, -4}, "Inset");
    expectRect(L.rect("Row/ItemN", 0), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-100, 40}, {80, 80}, "item 0");
    // An item's position is the base plus its index times the step: -100 + 3 × 120 = 260 and 40 +
    // 3 × -5 = 25.
    expectRect(L.rect("Row/ItemN", 3), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {260, 25}, {80, 80}, "item 3");
    EXPECT_TRUE(log.lines().empty());
}

TEST(ScreenLayout, ABadEntryIsOneLineNamingFileAndKeyAndGetsTheDefaultRectangle) {
    struct Case {
        const char* entry;
        const char* why;
    };
    // why is looked for anywhere in the log line, so a short word such as "anchor" is enough. A
    // position can be a proper number and still be refused for its size, as 1e9 is.
    for (const Case& c : {
             Case{R"("nope")", "not an object"},
             Case{R"({"size": [10, 10]})", "no anchor"},
             Case{R"({"anchor": "middle", "size": [10, 10]})", "unknown anchor"},
             Case{R"({"anchor": [0.5, 1.5], "size": [10, 10]})", "anchor"},
             Case{R"({"anchor": [0.5], "size": [10, 10]})", "anchor"},
             Case{R"({"anchor": "top", "pivot": [2, 0], "size": [10, 10]})", "pivot"},
             Case{R"({"anchor": "top", "position": ["a", 0], "size": [10, 10]})", "position"},
             Case{R"({"anchor": "top", "position": [1e9, 0], "size": [10, 10]})", "position"},
             Case{R"({"anchor": "top"})", "no size"},
             Case{R"({"anchor": "top", "size": [0, 10]})", "size is not positive"},
             Case{R"({"anchor": "top", "size": [10, -10]})", "size is not positive"},
             Case{R"({"anchor": "top", "size": [10, 10], "step": [1]})", "step"},
             Case{R"({"anchor": "top", "size": [10, 10], "style": "glittery"})", "unknown style"},
             Case{R"({"anchor": "top", "size": [10, 10], "style": "#12345"})", "unknown style"},
             Case{R"({"anchor": "top", "size": [10, 10], "font": 0})", "font"},
             Case{R"({"anchor": "top", "size": [10, 10], "font": "big"})", "font"},
         }) {
        Log log;
        // The bad entry sits beside a good one in the same document, to show that the damage stays
        // within its own key.
        const json doc = json::parse(std::string(R"({"widgets": {"Good": {"anchor": "top", "size": [1, 2]},
                                                      "Bad/Key": )") +
                                     c.entry + "}}");
        const ScreenLayout L("ui/Test.json", doc, log);
        const RectLayout fallback = ScreenLayout::fallbackRect();
        // One wrong field discards the whole entry: with "font": 0 the rectangle also falls back,
        // although its anchor and size are valid.
        expectRect(L.rect("Bad/Key"), fallback.anchorMin, fallback.anchorMax, fallback.pivot,
                   fallback.position, fallback.size, c.entry);
        EXPECT_EQ(L.color("Bad/Key", Color::black()), Color::black()) << c.entry;
        EXPECT_EQ(L.font("Bad/Key", 44), 44) << c.entry;
        EXPECT_EQ(L.rect("Good").size, (Vec2{1, 2})) << "one bad entry spoils no other: " << c.entry;
        // The bad key has been asked for its rectangle, colour and font by now, and that still
        // makes a single line.
        ASSERT_EQ(log.lines().size(), 1u) << c.entry << " (asking again logs nothing more)";
        const std::string& line = log.lines().front();
        EXPECT_NE(line.find("ui/Test.json: Bad/Key: "), std::string::npos) << line;
        EXPECT_NE(line.find(c.why), std::string::npos) << line;
    }
}

TEST(ScreenLayout, AMissingKeyIsLoggedOnceAndAMissingFileOnceForTheScreen) {
    {
        Log log;
        const ScreenLayout L("ui/Test.json", json::parse(R"({"widgets": {}})"), log);
        EXPECT_EQ(L.rect("Lost").size, ScreenLayout::fallbackRect().size);
        // A second question about the same missing key, through another lookup, adds no line.
        EXPECT_EQ(L.font("Lost", 30), 30);
        EXPECT_EQ(log.count("ui/Test.json: no entry for Lost; using a default rectangle"), 1u);
        EXPECT_EQ(log.lines().size(), 1u);
    }
    for (const char* doc : {"null", "[1, 2]", R"({"widgets": 3})"}) {
        Log log;
        const ScreenLayout L("ui/Test.json", json::parse(doc), log);
        // When the document as a whole is unusable, its one line stands for all keys; A, B and C
        // are not reported separately.
        for (const char* key : {"A", "B", "C"})
            EXPECT_EQ(L.rect(key).size, ScreenLayout::fallbackRect().size);
        // null is what the reader returns for a missing or unreadable file, after its own line.
        EXPECT_EQ(log.lines().size(), std::string(doc) == "null" ? 0u : 1u) << doc;
        EXPECT_TRUE(L.section("grid").is_null());
    }
    Log log;
    const ScreenLayout L = ScreenLayout::load("NoSuchScreen", log);
    EXPECT_EQ(L.rect("A").size, ScreenLayout::fallbackRect().size);
    // The reader's own line about the file is the one counted; the null document it hands on adds
    // none.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines().front().find("ui/NoSuchScreen.json"), std::string::npos) << log.lines().front();
}

TEST(ScreenLayout, EveryShippedScreenFindsEveryWidgetItAsksFor) {
    for (const char* scene : {"Boot", "VehicleSelection", "MainMenu", "LevelSelection", "Levels"}) {
        test::FrontGame f;
        // Set before the scene opens, so that it is in place while the screen is being built.
        f.setPref("C_Level", 1);
        f.open(scene);
        // Layout complaints begin with the file's name under ui/, so a log without that text means
        // that no key was missing or malformed.
        for (const std::string& line : f.game.log().lines())
            EXPECT_EQ(line.find("ui/"), std::string::npos) << scene << ": " << line;
    }
}
