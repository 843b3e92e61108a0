// scenes/boot.cpp — "Boot", the first scene: the splash, the first banners, then the garage behind a bar.
#include "frontend/game_start.h"
#include "scenes/front_style.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_common.h"
#include "settings/boot_settings.h"

namespace gb {

void buildBoot(Game& g) {
    addAdManagers(g);
    addCamera(g, {0, 2, -10}, {0, 1, 0}, Color::hex(0x0d1b2a));
    g.createObject("BootSettings").add<BootSettingsScript>();

    Object& canvas = ui::canvas(g, "Canvas");
    ui::panel(canvas, "Backdrop", RectLayout::stretch(), Color::hex(0x13315c));
    ui::image(canvas, "Glow", RectLayout::centered({0, 160}, {1500, 520}), Color::hex(0x1f6fd1, 0.35f))
        .cornerRadius = 260;
    style::title(canvas, "Logo", RectLayout::centered({0, 210}, {1800, 220}), "GEARBOLT", 200);
    style::label(canvas, "Tagline", RectLayout::centered({0, 60}, {1800, 90}), "Stunts. Drifts. Robots.", 64,
                 style::kGold);
    Image& bar = style::progressBar(canvas, "Track", RectLayout::centered({0, -260}, {1400, 64}));
    style::label(canvas, "Hint", RectLayout::centered({0, -360}, {1400, 70}), "Starting the engine...",
                 style::kSmall);

    GameStartScript& start = g.createObject("GameStart").add<GameStartScript>();
    start.loader.loadingBar = &bar;
}

}  // namespace gb
