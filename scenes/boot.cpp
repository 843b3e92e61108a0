// scenes/boot.cpp — "Boot", the first scene: the splash, the first banners, then the garage behind a bar.
// Its layout is data/ui/Boot.json.
#include "frontend/game_start.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_common.h"
#include "scenes/screen_layout.h"
#include "scenes/style.h"
#include "settings/boot_settings.h"

namespace gb {

// Builds the splash canvas and then the start script that uses its progress bar. Places come from
// the "Boot" layout, as do colours and font sizes, with style constants as their fallbacks. The
// script's loader is handed the bar in the last line, so the canvas has to be built before it.
void buildBoot(Game& g) {
    addAdManagers(g);
    addCamera(g, {0, 2, -10}, {0, 1, 0}, Color::hex(0x0d1b2a));
    g.createObject("BootSettings").add<BootSettingsScript>();
    const ScreenLayout L = ScreenLayout::load("Boot", g.log());

    Object& canvas = ui::canvas(g, "Canvas");
    ui::panel(canvas, "Backdrop", L.rect("Backdrop"), L.color("Backdrop", style::kSky));
    // The corner radius is half the laid-out height, so the short ends are fully round: a glow 200
    // high gets 100.
    ui::image(canvas, "Glow", L.rect("Glow"), L.color("Glow", style::kGlow)).cornerRadius =
        L.rect("Glow").size.y / 2;
    style::title(canvas, "Logo", L.rect("Logo"), "GEARBOLT", L.font("Logo", style::kTitle));
    style::label(canvas, "Tagline", L.rect("Tagline"), "Stunts. Drifts. Robots.",
                 L.font("Tagline", style::kBody), L.color("Tagline", style::kGold));
    Image& bar = style::progressBar(canvas, "Track", L.rect("Track"));
    style::label(canvas, "Hint", L.rect("Hint"), "Starting the engine...", L.font("Hint", style::kSmall),
                 L.color("Hint", style::kText));

    GameStartScript& start = g.createObject("GameStart").add<GameStartScript>();
    start.loader.loadingBar = &bar;
}

}  // namespace gb
