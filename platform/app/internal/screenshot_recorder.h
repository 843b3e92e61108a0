// platform/app/internal/screenshot_recorder.h — the pictures a window run writes: `--screenshot FILE --at
// SECONDS`, those the game's options schedule (the demo's), a hook's own, and F12's.
//
// With shots planned the run is a recording: frames of 1/60 s as fast as they draw, drawn into a framebuffer
// of the recorder's own (a hidden window's pixels may not be kept), the loop quitting after the last shot.
// Shots are taken in order of their moment, each once the frame time reaches it. F12 writes
// gearbolt-YYYYMMDD-HHMMSS.png into the working folder from the picture last drawn. Needs the window's
// OpenGL context for everything but plan().
#pragma once

#include <string>
#include <vector>

#include "platform/app/window.h"
#include "platform/imgui/draw_letterbox.h"

namespace gb {

class Log;
struct AppOptions;

class ScreenshotRecorder {
public:
    explicit ScreenshotRecorder(Log& log) : log_(log) {}
    ~ScreenshotRecorder();
    ScreenshotRecorder(const ScreenshotRecorder&) = delete;
    ScreenshotRecorder& operator=(const ScreenshotRecorder&) = delete;

    // The shots of the run: the hook's, --screenshot's and those the game's options schedule
    // (AppOptions::shots, e.g. the demo's).
    void plan(const AppOptions& options, const std::vector<ScheduledShot>& extra);
    bool recording() const { return !shots_.empty(); }
    // The framebuffer to draw the frame into: the recorder's own while recording, else 0 (the window).
    unsigned target(const Letterbox& box);
    // Writes the shots due at `elapsed` seconds of frame time; false when one could not be written.
    bool takeDue(double elapsed, const Letterbox& box);
    bool finished() const { return recording() && next_ >= shots_.size(); }
    // F12: the picture last drawn, into a dated file in the working folder.
    void snapshot(const Letterbox& box);

private:
    Log& log_;
    std::vector<ScheduledShot> shots_;
    size_t next_ = 0;
    unsigned fbo_ = 0, color_ = 0;
    int w_ = 0, h_ = 0;
};

}  // namespace gb
