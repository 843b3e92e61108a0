// platform/app/window.h — the window's frame loop: the game's frames with drawing, sound and input.
//
// The pieces are internal to the app module: the SDL window and context (internal/window_backend.h), the
// pictures a run writes (internal/screenshot_recorder.h), the developer keys F3, F11, F12
// (internal/developer_keys.h); the SDL events become game input in window_input.h.
//
//     gb::Game game(config);
//     game.loadScene("Boot");
//     return gb::runWindow(game, options);
//
// Frames run with real time (capped by the engine), vsync on unless `--no-vsync`; the window is resizable
// and the 16:9 picture is letterboxed into it. Keys: arrows/WASD drive, Space handbrake, C camera,
// Escape the back key, N / R press the scene's nitro and reset buttons (see KeyButtons), F3 frame-rate
// overlay, F11 fullscreen, F12 a screenshot into the working folder. A gamepad drives with its left stick and
// triggers. The mouse acts as touch 0. Losing focus sends the pause notification and stops the game's
// frames until focus returns.
// `--screenshot FILE --at SECONDS` (and the pictures the game's options schedule, such as its demo's) run
// frames of 1/60 s as fast as they draw, write the PNG(s) (their folders made when missing) and quit; with no
// display they render through SDL's offscreen driver (EGL), chosen automatically. Returns the process exit
// code: 0, or 1 when no window or OpenGL 3.3 context could be had (one log line) or a screenshot could not be
// written.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/app/options.h"

namespace gb {

class Game;

struct WindowHooks {
    std::vector<ScheduledShot> shots;            // besides --screenshot; the loop quits after the last one
    std::function<void(Game&)> beforeEachFrame;  // e.g. the demo's autopilot steering
    std::string title = "Gearbolt";
};

int runWindow(Game& game, const AppOptions& options);
int runWindow(Game& game, const AppOptions& options, const WindowHooks& hooks);

// Chooses SDL's offscreen video driver when there is no display and no driver was asked for; true when it
// did. Called by runWindow.
bool preferOffscreenWithoutDisplay();

}  // namespace gb
