// platform/app/internal/window_backend.h — the SDL window and its OpenGL 3.3 context: open, poll, present,
// close.
//
// open() starts SDL's video, opens the window (resizable, high-DPI; hidden while recording) and a core 3.3
// context with vsync as asked; on failure it logs one line and undoes what it had done. The destructor
// closes everything (log echo flushed first). Sound and gamepads start later (openLateDevices), once the
// first frame is on screen: their drivers take a while.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace gb {

class Log;

struct WindowSpec {
    std::string title = "Gearbolt";
    int width = 1280, height = 720;  // clamped to 160 × 90 … 7680 × 4320
    bool fullscreen = false;
    bool hidden = false;
    bool vsync = true;
};

class WindowBackend {
public:
    explicit WindowBackend(Log& log);
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    bool open(const WindowSpec& want);
    bool poll(SDL_Event& e) { return SDL_PollEvent(&e) != 0; }
    // Waits (up to `ms`) for an event: a window in the background does not spin.
    void waitEvent(int ms) { SDL_WaitEventTimeout(nullptr, ms); }
    void drawableSize(int& w, int& h) const;
    void toggleFullscreen();
    void present();
    // Gamepads, then sound: false (with the log line) when there is no sound device.
    bool openLateDevices();

    // A monotonic clock, in seconds.
    static double now();
    // Start-up steps, ms from the start of open(): the window is open; the context is made.
    double windowMs() const { return windowMs_; }
    double contextMs() const { return contextMs_; }
    const char* videoDriver() const;

private:
    Log& log_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    bool sdl_ = false;
    double windowMs_ = 0, contextMs_ = 0;
};

}  // namespace gb
