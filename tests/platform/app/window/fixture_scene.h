// A small scene for the window's tests: ground, a red box straight ahead of the main camera, a ramp and
// other primitives, smoke, a label at the top of the canvas and a button at the bottom right.
#pragma once

#include "platform/engine/game.h"

namespace gb::testing {

constexpr const char* kFixtureScene = "Test.WindowFixture";
// Where the label and the button sit on the canvas.
constexpr Rect kLabelRect{880, 1240, 800, 120};
constexpr Rect kButtonRect{2160, 120, 320, 160};
constexpr Color kBoxColor{0.9f, 0.1f, 0.1f, 1};

// Adds kFixtureScene to the scenes (the tests that open it call this first).
void addFixtureScene();

}  // namespace gb::testing
