// scenes/level_selection.cpp — "LevelSelection": twenty level buttons under `LocksParent`, back, the
// loading panel to "Levels", and the free-roam tile whose own loading screen loads "City".
#include "frontend/level_selection.h"
#include "core/content_counts.h"
#include "frontend/loading_screen.h"
#include "frontend/panel_switch.h"
#include "scenes/front_data.h"
#include "scenes/front_style.h"
#include "scenes/scene_common.h"

namespace gb {

void buildLevelSelection(Game& g) {
    addAdManagers(g);
    addCamera(g, {0, 2, -10}, {0, 1, 0}, Color::hex(0x13315c));
    const LevelGridLayout grid = loadLevelGrid(g.log());

    Object& canvas = ui::canvas(g, "Canvas");
    ui::panel(canvas, "TopBar", RectLayout::at({0.5f, 1}, {0, 0}, {2560, 190}), style::kBar);
    style::title(canvas, "Title", RectLayout::at({0.5f, 1}, {0, -95}, {1200, 130}), "CHOOSE A LEVEL");
    Button& back = style::bigButton(canvas, "BackButton", RectLayout::at({1, 1}, {-40, -30}, {300, 130}),
                                    "BACK", style::kMuted, "arrow_left", 56);

    LevelSelectionScript& screen = g.createObject("LevelSelection").add<LevelSelectionScript>();

    // The campaign grid, left; the free-roam tile, right.
    Panel& levels = style::card(canvas, "LevelsPanel", RectLayout::at({0, 0.5f}, {80, -90}, {1640, 1080}),
                                Color::hex(0x1b263b, 0.9f));
    style::label(levels.object(), "Heading", RectLayout::at({0.5f, 1}, {0, -70}, {1200, 90}), "CAMPAIGN",
                 style::kHeading, style::kGold)
        .bold = true;
    Object& locksParent = g.createObject("LocksParent", &levels.object());
    const int cols = grid.columns;
    const int rows = (kLevelCount + cols - 1) / cols;
    const float w = cols * grid.tile + (cols - 1) * grid.gapX;
    const float h = rows * grid.tile + (rows - 1) * grid.gapY;
    for (int i = 0; i < kLevelCount; ++i) {
        const int c = i % cols, r = i / cols;
        const float x = -w / 2 + grid.tile / 2 + c * (grid.tile + grid.gapX);
        const float y = h / 2 - grid.tile / 2 - r * (grid.tile + grid.gapY) - 70;
        // Child 0 is the number, child 1 the lock image (the screen relies on this order).
        Button& b = style::bigButton(locksParent, "Level" + std::to_string(i + 1),
                                     RectLayout::centered({x, y}, {grid.tile, grid.tile}),
                                     std::to_string(i + 1), style::kSecondary, "", 84);
        b.cornerRadius = 34;
        // The number sits in the tile's upper half and the padlock under it, so both read at a glance.
        if (Object* label = b.object().child(0))
            if (Text* t = label->get<Text>()) {
                t->rect = RectLayout::centered({0, grid.tile * 0.17f}, {grid.tile, grid.tile * 0.5f});
                t->fontSize = grid.tile * 0.36f;
            }
        ui::image(b.object(), "Lock",
                  RectLayout::centered({0, -grid.tile * 0.22f}, {grid.tile * 0.36f, grid.tile * 0.36f}),
                  Color::white(), "lock");
        b.onClick.push_back(bind(screen, "SelectLevel", i));
    }

    Panel& roam = style::card(canvas, "FreeRoamPanel", RectLayout::at({1, 0.5f}, {-80, -90}, {720, 1080}),
                              Color::hex(0x1b263b, 0.9f));
    style::label(roam.object(), "Heading", RectLayout::at({0.5f, 1}, {0, -70}, {640, 90}), "FREE ROAM",
                 style::kHeading, style::kGold)
        .bold = true;
    style::label(roam.object(), "About", RectLayout::at({0.5f, 1}, {0, -300}, {620, 280}),
                 "Drive the city.\nDrift, race the clock,\nparkour and stunts.", style::kSmall);
    Button& roamTile =
        style::bigButton(roam.object(), "FreeRoamButton", RectLayout::at({0.5f, 0}, {0, 170}, {560, 200}),
                         "CITY", style::kPrimary, "play", 80);

    // The level loading panel (the screen's own loader) and the free-roam loading screen.
    Object& loading = style::loadingPanel(canvas, "Loading", "Level loading");
    screen.LevelsPanel = levels.object().ref();
    screen.LocksParent = locksParent.ref();
    screen.Loading = loading.ref();
    screen.loader.loadingBar = loading.find("Track/loadingBar")->get<Image>();

    Object& roamLoading = style::loadingPanel(canvas, "FreeRoamLoading", "Free roam");
    PanelSwitch& roamSwitch = roamLoading.add<PanelSwitch>();
    LoadingScript& roamLoader = roamLoading.add<LoadingScript>();
    roamLoader.sceneName = "City";
    roamLoader.loader.loadingBar = roamLoading.find("Track/loadingBar")->get<Image>();
    roamTile.onClick.push_back(bind(roamSwitch, "SetActive", true));

    back.onClick.push_back(bind(screen, "BackClicked"));
}

GB_SCENE("LevelSelection", buildLevelSelection);

}  // namespace gb
