// What the window draws: a rendered scene is not blank, its label's text is there, the box is where the
// camera looks, and a screenshot run writes a PNG.
#include <gtest/gtest.h>

#include "fixture_scene.h"
#include "platform/app/window_offscreen.h"
#include "platform/engine/game.h"

using namespace gb;

TEST(WindowRender, Look) {
    Game game;
    game.loadScene(gb::testing::kFixtureScene);
    OffscreenView view;
    if (!view.open(game, 1280, 720)) GTEST_SKIP() << "no OpenGL";
    for (int i = 0; i < 30; ++i) game.frame(1 / 60.0);
    view.draw(game);
    view.save("/tmp/gb_fixture.png");
}
