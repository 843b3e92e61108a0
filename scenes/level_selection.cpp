// scenes/level_selection.cpp — "LevelSelection": twenty level buttons under `LocksParent`, back, the
// loading panel to "Levels", and the free-roam tile whose own loading screen loads "City". Its layout is
// data/ui/LevelSelection.json.
#include "frontend/level_selection.h"
#include "core/content_counts.h"
#include "frontend/loading_screen.h"
#include "frontend/panel_switch.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_common.h"
#include "scenes/screen_layout.h"
#include "scenes/style.h"

namespace gb {

namespace {

// How the twenty tiles sit in the campaign panel: the layout's "grid" section, each number checked.
struct LevelGrid {
    int columns = 5;
    float gapX = 100, gapY = 45, top = 70;  // canvas units
};

LevelGrid levelGrid(const ScreenLayout& L, Log& log) {
    LevelGrid g;
    const nlohmann::json& s = L.section("grid");
    if (s.is_null()) return g;
    if (!s.is_object()) {
        log.f("%s: grid: not an object; using the built-in grid", L.file().c_str());
        return g;
    }
    if (s.contains("columns")) {
        const auto& c = s["columns"];
        if (c.is_number_integer() && c.get<int>() >= 1 && c.get<int>() <= 20)
            g.columns = c.get<int>();
        else
            log.f("%s: grid: columns must be 1 to 20; using %d", L.file().c_str(), g.columns);
    }
    for (auto [key, out] : {std::pair{"gapX", &g.gapX}, {"gapY", &g.gapY}, {"top", &g.top}}) {
        if (!s.contains(key)) continue;
        const auto& v = s[key];
        if (v.is_number() && v.get<float>() >= 0 && v.get<float>() < 1000)
            *out = v.get<float>();
        else
            log.f("%s: grid: %s must be 0 to 1000; using %g", L.file().c_str(), key, *out);
    }
    return g;
}

}  // namespace

void buildLevelSelection(Game& g) {
    addAdManagers(g);
    addCamera(g, {0, 2, -10}, {0, 1, 0}, style::kSky);
    const ScreenLayout L = ScreenLayout::load("LevelSelection", g.log());
    const LevelGrid grid = levelGrid(L, g.log());

    Object& canvas = ui::canvas(g, "Canvas");
    ui::panel(canvas, "TopBar", L.rect("TopBar"), L.color("TopBar", style::kBar));
    style::title(canvas, "Title", L.rect("Title"), "CHOOSE A LEVEL", L.font("Title", style::kTitle));
    Button& back = style::bigButton(canvas, L, "BackButton", "BACK", "arrow_left");

    LevelSelectionScript& screen = g.createObject("LevelSelection").add<LevelSelectionScript>();

    // The campaign grid, left; the free-roam tile, right.
    Panel& levels =
        style::card(canvas, "LevelsPanel", L.rect("LevelsPanel"), L.color("LevelsPanel", style::kPanel));
    style::label(levels.object(), L, "LevelsPanel/Heading", "CAMPAIGN", style::kHeading, style::kGold).bold =
        true;
    Object& locksParent = g.createObject("LocksParent", &levels.object());
    const std::string tileKey = "LevelsPanel/LocksParent/LevelN";
    const float tile = L.rect(tileKey).size.y;
    const int cols = grid.columns;
    const int rows = (kLevelCount + cols - 1) / cols;
    const float w = cols * tile + (cols - 1) * grid.gapX;
    const float h = rows * tile + (rows - 1) * grid.gapY;
    for (int i = 0; i < kLevelCount; ++i) {
        const int c = i % cols, r = i / cols;
        const float x = -w / 2 + tile / 2 + c * (tile + grid.gapX);
        const float y = h / 2 - tile / 2 - r * (tile + grid.gapY) - grid.top;
        // Child 0 is the number, child 1 the lock image (the screen relies on this order).
        Button& b = style::bigButton(locksParent, "Level" + std::to_string(i + 1),
                                     RectLayout::centered({x, y}, {tile, tile}), std::to_string(i + 1),
                                     L.color(tileKey, style::kSecondary), "", L.font(tileKey, 84));
        b.cornerRadius = style::kCardRadius;
        // The number sits in the tile's upper half and the padlock under it, so both read at a glance.
        if (Object* label = b.object().child(0))
            if (Text* t = label->get<Text>()) {
                t->rect = RectLayout::centered({0, tile * 0.17f}, {tile, tile * 0.5f});
                t->fontSize = tile * 0.36f;
            }
        ui::image(b.object(), "Lock", RectLayout::centered({0, -tile * 0.22f}, {tile * 0.36f, tile * 0.36f}),
                  Color::white(), "lock");
        b.onClick.push_back(bind(screen, "SelectLevel", i));
    }

    Panel& roam = style::card(canvas, "FreeRoamPanel", L.rect("FreeRoamPanel"),
                              L.color("FreeRoamPanel", style::kPanel));
    style::label(roam.object(), L, "FreeRoamPanel/Heading", "FREE ROAM", style::kHeading, style::kGold).bold =
        true;
    style::label(roam.object(), L, "FreeRoamPanel/About",
                 "Drive the city.\nDrift, race the clock,\nparkour and stunts.", style::kSmall);
    Button& roamTile = style::bigButton(roam.object(), L, "FreeRoamPanel/FreeRoamButton", "CITY", "play");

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

}  // namespace gb
