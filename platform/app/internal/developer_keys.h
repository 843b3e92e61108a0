// platform/app/internal/developer_keys.h — the window's developer keys: F3 the frame-rate overlay, F11
// fullscreen, F12 a screenshot (see screenshot_recorder.h).
//
// The keys still reach the game's input as any other key. The overlay shows frames per second and frame
// time (averaged over half a second of real time) and the renderer's counts of the last frame.
#pragma once

#include <SDL2/SDL_events.h>

#include <string>

namespace gb {

class ScreenshotRecorder;
class WindowBackend;
struct Letterbox;
struct RenderStats;

class DeveloperKeys {
public:
    // Acts on a developer key going down; true when `e` was one.
    bool handle(const SDL_Event& e, WindowBackend& window, ScreenshotRecorder& shots, const Letterbox& box);
    // Counts a frame of `realDt` seconds for the overlay.
    void frameDone(double realDt);
    // The overlay's text, or "" while F3 has it off.
    std::string overlay(const RenderStats& stats) const;

private:
    bool overlay_ = false;
    double time_ = 0, fps_ = 0, frameMs_ = 0;
    int frames_ = 0;
};

}  // namespace gb
