// The runner's listings: the names they print are the ones a script can use, and `print buttons` lists
// exactly what a player's tap reaches.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/ads/ad_screen.h"
#include "platform/ads/ads_runtime.h"
#include "platform/app/runner.h"
#include "platform/engine/game.h"
#include "platform/physics/collider.h"
#include "platform/store/progress_store.h"
#include "platform/ui/builder.h"
#include "platform/ui/controls.h"

using namespace gb;

namespace {

// getline drops the newline and gives no extra entry for a trailing one, so empty output becomes
// an empty vector and can be compared with an empty list.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// A menu with what makes names and taps hard: two dialogs with the same inner names (one inactive), two
// siblings of one name, a name with a blank, a button without a label, one that is not interactable, an
// inactive one, and an overlay canvas that survives scene changes and draws on top.
struct Menu : ::testing::Test {
    // The runner is constructed from game and out, so both must stay declared before it.
    Game game;
    std::ostringstream out;
    ScenarioRunner runner{game, out};
    Object* quit = nullptr;

    void SetUp() override {
        Object& canvas = ui::canvas(game, "Canvas");
        ui::button(canvas, "Play", RectLayout::at({0.5f, 0.5f}, {0, 0}, {600, 200}), "PLAY");
        ui::button(canvas, "Later", RectLayout::at({0.5f, 0}, {0, 100}, {400, 120}), "LATER").interactable =
            false;
        ui::button(canvas, "Hidden", RectLayout::at({0.5f, 0}, {600, 100}, {400, 120}), "HIDDEN")
            .object()
            .setActive(false);
        ui::button(canvas, "Gear", RectLayout::at({0, 1}, {0, 0}, {150, 150}), "", "gear");
        // Both dialogs hold Card/OK but just Quit holds No. That makes "OK" ambiguous, so its
        // listing needs the path Quit/Card/OK, while "No" is enough by itself.
        for (const char* name : {"Rate", "Quit"}) {
            Panel& dim = ui::panel(canvas, name, RectLayout::stretch(), Color(0, 0, 0, 0.8f));
            Panel& card = ui::panel(dim.object(), "Card", RectLayout::centered({0, 0}, {1200, 600}));
            ui::button(card.object(), "OK", RectLayout::centered({-300, 0}, {300, 150}), "OK");
            if (std::string(name) == "Quit")
                ui::button(card.object(), "No", RectLayout::centered({300, 0}, {300, 150}), "NO");
            dim.object().setActive(false);
            // Overwritten on each pass, so it ends up pointing at the dimmer of the last name in
            // the list, Quit.
            quit = &dim.object();
        }
        // Sort order 1 draws this canvas above "Canvas", so its row also wins taps where the two
        // overlap.
        Object& overlay = ui::canvas(game, "Overlay", 1);
        overlay.dontDestroyOnLoad();
        Panel& row = ui::panel(overlay, "Row", RectLayout::at({1, 1}, {0, 0}, {600, 150}));
        ui::button(row.object(), "Slot", RectLayout::at({0, 0.5f}, {0, 0}, {150, 150}), "A");
        // The second sibling called Slot cannot be reached by that name, which finds the first. It
        // is listed by its child index instead, as Row/#1.
        ui::button(row.object(), "Slot", RectLayout::at({0, 0.5f}, {200, 0}, {150, 150}), "B");
        ui::button(row.object(), "Main Menu", RectLayout::at({1, 0.5f}, {0, 0}, {150, 150}), "MENU");
        ui::button(row.object(), "Paint", RectLayout::at({0, 0.5f}, {400, 0}, {40, 150}));

        // A popup copied from a template of the same names: no name finds the copy first.
        Object& templates = game.createObject("Templates");
        Object& popup = ui::canvas(game, "Popup");
        ui::button(popup, "Close", RectLayout::at({1, 0}, {0, 0}, {150, 150}), "X");
        popup.setParent(&templates);
        popup.setActive(false);
        // The template is switched off before the copy is made, so the copy has to be activated
        // explicitly. The template stays inactive under Templates, and the active copy is reached
        // from the root as /Popup.
        game.instantiate(popup)->setActive(true);
    }
    std::vector<std::string> print(const std::string& what) {
        // Emptying the stream first makes the result hold this command's output alone. It also
        // discards the text of earlier commands, so a failure message that streams out shows what
        // came after the last print.
        out.str("");
        runner.runLine("print " + what, 1);
        return lines(out.str());
    }
};

TEST_F(Menu, EveryPrintedPathFindsItsObject) {
    std::vector<const Object*> all;
    // The lambda receives itself as a parameter because it has no name to recurse by. It visits a
    // parent before its children, in child order, which is the order the listing is compared
    // against below.
    auto collect = [&](auto& self, const Object& o) -> void {
        all.push_back(&o);
        for (const Object* c : o.children()) self(self, *c);
    };
    for (const Object* r : game.roots()) collect(collect, *r);

    std::vector<std::string> listed = print("objects");
    // This has to be an ASSERT: the loop below indexes listed with positions from all.
    ASSERT_EQ(listed.size(), all.size()) << out.str();
    for (size_t i = 0; i < all.size(); ++i) {
        std::vector<std::string> words = splitWords(listed[i]);
        ASSERT_FALSE(words.empty());
        // Comparing pointers catches a path that resolves to another object of the same name, such
        // as Rate's OK in place of Quit's.
        EXPECT_EQ(runner.object(words[0]), all[i]) << listed[i];
        // The mark follows the state in the hierarchy, not the object's own flag: Card/OK was
        // never switched off itself, but it lies below an inactive dimmer.
        EXPECT_EQ(listed[i].find("(inactive)") != std::string::npos, !all[i]->activeInHierarchy())
            << listed[i];
    }
    EXPECT_EQ(runner.failures(), 0) << out.str();
    EXPECT_EQ(listed[0], "Canvas  Canvas");
    EXPECT_NE(std::find(listed.begin(), listed.end(), "Canvas/Quit/Card/OK (inactive)  Button"), listed.end())
        << out.str();
    EXPECT_NE(std::find(listed.begin(), listed.end(), "Overlay/Row/#1  Button"), listed.end()) << out.str();
    EXPECT_NE(std::find(listed.begin(), listed.end(), "\"Overlay/Row/Main Menu\"  Button"), listed.end())
        << out.str();
    EXPECT_NE(std::find(listed.begin(), listed.end(), "/Popup/Close  Button"), listed.end()) << out.str();

    // Below an object: its own subtree only.
    EXPECT_EQ(print("objects Quit/Card/No"),
              (std::vector<std::string>{"Canvas/Quit/Card/No (inactive)  Button",
                                        "Canvas/Quit/Card/No/Text "
                                        "(inactive)  Text"}));
}

TEST_F(Menu, ButtonsAreTheOnesATapReaches) {
    using L = std::vector<std::string>;
    // Later is not interactable, Hidden is inactive and both dialogs are closed, so none of their
    // buttons appear. A button without a label is described by its icon, and one with neither by
    // "(no label)".
    EXPECT_EQ(print("buttons"), (L{"Play \"PLAY\"", "Gear (icon gear)", "Slot \"A\"", "Row/#1 \"B\"",
                                   "\"Main Menu\" \"MENU\"", "Paint (no label)", "/Popup/Close \"X\""}));

    // A dialog's dimmer covers the menu; the overlay canvas draws above it.
    quit->setActive(true);
    // The dimmer stretches over the whole of Canvas, so Play and Gear drop out and the two buttons
    // on Quit's card take their place.
    EXPECT_EQ(print("buttons"), (L{"Quit/Card/OK \"OK\"", "No \"NO\"", "Slot \"A\"", "Row/#1 \"B\"",
                                   "\"Main Menu\" \"MENU\"", "Paint (no label)", "/Popup/Close \"X\""}));
    // The list is printed once, before the first click, so the clicks cannot change which lines
    // are visited.
    for (const std::string& line : print("buttons")) {  // each path clicks its button
        runner.runLine("click " + splitWords(line)[0], 2);
        EXPECT_EQ(runner.failures(), 0) << line << "\n" << out.str();
    }

    // A banner takes the taps on it; a full-screen advert takes them all.
    AdsRuntime& ads = adsRuntime(game);
    // The banner goes to the top right corner, where the overlay's row sits too, so the four
    // buttons of that row leave the list while the dialog and the popup keep theirs.
    ads.screen().addBannerSource([](std::vector<AdBannerEntry>& banners) {
        AdBannerEntry e;
        e.view.corner = AdCorner::TopRight;
        banners.push_back(e);
    });
    game.frame(1 / 60.0);
    EXPECT_EQ(print("buttons"), (L{"Quit/Card/OK \"OK\"", "No \"NO\"", "/Popup/Close \"X\""}));
    AdPresentation advert;
    advert.view.kind = AdFullScreenView::Kind::Interstitial;
    advert.view.length = 5;
    // present can refuse, and then the empty list expected below would prove nothing about
    // adverts.
    ASSERT_TRUE(ads.screen().present(advert));
    EXPECT_EQ(print("buttons"), L{});
}

TEST_F(Menu, ControlsShowTheirValuesAndWhyATapWouldMissThem) {
    Object& canvas = *game.findAny("Canvas");
    ui::slider(canvas, "Volume", RectLayout::at({0, 0}, {0, 0}, {400, 80}), 0, 10, 2.5f);
    ui::toggle(canvas, "Sound", RectLayout::at({0, 0}, {0, 300}, {400, 80}), "Sound", true).interactable =
        false;
    // The card belongs to the closed Quit dialog, hence "(inactive)" in the listing. The chosen
    // option is printed as its index, 1 for "High".
    ui::dropdown(*quit->find("Card"), "Quality", RectLayout::centered({0, -200}, {400, 80}), {"Low", "High"},
                 1);
    // The field hangs near the same top right corner as the overlay's 600 by 150 row and is
    // smaller than it, so the row takes its taps.
    InputField& name = ui::inputField(canvas, "Name", RectLayout::at({1, 1}, {-100, 0}, {200, 80}), "Ann");
    name.characterLimit = 8;
    // In hierarchy order: the closed dialog's dropdown comes before the controls made after it.
    EXPECT_EQ(print("controls"), (std::vector<std::string>{
                                     "dropdown Quality 1 options \"Low\" \"High\" (inactive)",
                                     "slider Volume 2.5 range 0..10", "toggle Sound true (not interactable)",
                                     "input Name \"Ann\" limit 8 (covered)",  // under the overlay's row
                                 }));
}

TEST_F(Menu, VolumesAreActiveTriggersAndTaggedObjects) {
    Object& gate = game.createObject("Gate");
    gate.add<BoxCollider>().isTrigger = true;
    gate.setTag("finish");
    game.createObject("Wall").add<BoxCollider>();  // solid and untagged: not a volume
    // A tag is enough without a collider, just as a trigger would be enough without a tag. Gate
    // has both and shows both.
    Object& bomb = game.createObject("Bomb");
    bomb.setTag("bomb");
    Object& spare = game.createObject("Spare");
    // Would be listed as a trigger if it were active.
    spare.add<BoxCollider>().isTrigger = true;
    spare.setActive(false);
    EXPECT_EQ(print("volumes"), (std::vector<std::string>{"Gate trigger tag:finish", "Bomb tag:bomb"}));
}

TEST_F(Menu, KeysScenesAndPrefsListWhatTheCommandsTake) {
    std::vector<std::string> keys = print("keys");
    ASSERT_FALSE(keys.empty());
    for (const std::string& line : keys)
        for (const std::string& w : splitWords(line)) {
            std::string name = w;
            // Stripping the punctuation leaves bare names: "Escape (also Back, Esc)" gives Escape,
            // also, Back and Esc. Each one except the filler word "also" must be a name that
            // keyFromName knows, aliases included.
            std::erase_if(name, [](char c) { return c == '(' || c == ')' || c == ','; });
            if (name == "also") continue;
            EXPECT_NE(keyFromName(name), Key::Unknown) << line;
        }
    EXPECT_NE(std::find(keys.begin(), keys.end(), "Escape (also Back, Esc)"), keys.end());

    std::vector<std::string> scenes = print("scenes");
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "Sandbox"), scenes.end());
    for (const std::string& s : scenes) EXPECT_NE(SceneRegistry::find(s), nullptr) << s;

    // Written in reverse order on purpose of the check below: the listing comes out sorted by
    // name.
    game.store().setInt("Zeta", -5);
    game.store().setInt("Alpha", 7);
    EXPECT_EQ(print("prefs"), (std::vector<std::string>{"Alpha 7", "Zeta -5"}));
    EXPECT_EQ(runner.failures(), 0) << out.str();
}

}  // namespace
