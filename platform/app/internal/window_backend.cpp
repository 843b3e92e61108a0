/*
 * Brings up SDL video, the window and its OpenGL context in open(), serves the frame loop, and
 * starts gamepads and sound on a later call. Each step of open() records its result in sdl_,
 * window_ or gl_, and the destructor releases just what was recorded, so it also fits a partly
 * failed open(). The calls that use the window do not check it, so they need an open() that
 * returned true.
 */
#include "platform/app/internal/window_backend.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/engine/log.h"

namespace gb {

namespace {

// With no sound card and no sound server, SDL's ALSA driver prints a page of errors before it fails:
// take its silent driver straight away (unless one was asked for).
void preferSilenceWithoutSoundCards() {
    // A driver named by the user wins; a variable set to an empty string counts as unset.
    if (const char* d = std::getenv("SDL_AUDIODRIVER"); d && *d) return;
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    std::getline(cards, first);
    // A missing file leaves the stream failed and the line empty, which counts as no cards, as
    // does a first line that contains "no soundcards".
    bool noCards = !cards.good() && first.empty() ? true : first.find("no soundcards") != std::string::npos;
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    bool server =
        std::getenv("PULSE_SERVER") || (run && (std::filesystem::exists(std::string(run) + "/pulse/native") ||
                                                std::filesystem::exists(std::string(run) + "/pipewire-0")));
    // The final 1 overwrites, which is needed when the variable exists but is empty.
    if (noCards && !server) setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace

WindowBackend::WindowBackend(Log& log) : log_(log) {}

WindowBackend::~WindowBackend() {
    log_.flushEcho();
    // Taken down in reverse order of creation: the context needs its window, and both need SDL
    // still running.
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdl_) SDL_Quit();
}

double WindowBackend::now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

bool WindowBackend::open(const WindowSpec& want) {
    // Without these two hints SDL makes mouse events out of touches and touch events out of the
    // mouse, so one tap would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    double t0 = now();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log_.wf("window: SDL could not start its video (%s)", SDL_GetError());
        return false;
    }
    // Set at once, so that the destructor calls SDL_Quit even when a later step fails.
    sdl_ = true;
    // SDL reads these attributes when the window and context are created, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene has its own depth buffer
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (want.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (want.hidden) flags |= SDL_WINDOW_HIDDEN;
    // --size accepts up to 16384x16384, so this clamp can still bite: that size opens as
    // 7680x4320.
    int w = std::clamp(want.width, 160, 7680), h = std::clamp(want.height, 90, 4320);
    if (w != want.width || h != want.height)
        log_.f("window: %dx%d is beyond what a window can be; opening %dx%d", want.width, want.height, w, h);
    window_ =
        SDL_CreateWindow(want.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        log_.wf("window: no window could be opened (%s)", SDL_GetError());
        return false;
    }
    windowMs_ = 1000.0 * (now() - t0);
    gl_ = SDL_GL_CreateContext(window_);
    // Counted from t0 as well, so it includes the window's time: 80 ms for the window and 30 ms
    // for the context give 80 and 110.
    contextMs_ = 1000.0 * (now() - t0);
    if (!gl_) {
        log_.wf("window: no OpenGL 3.3 context (%s)", SDL_GetError());
        return false;
    }
    // Acts on the current context, which SDL_GL_CreateContext has just set.
    SDL_GL_SetSwapInterval(want.vsync ? 1 : 0);
    return true;
}

void WindowBackend::drawableSize(int& w, int& h) const {
    w = h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
}

void WindowBackend::toggleFullscreen() {
    bool fs = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, fs ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowBackend::present() {
    SDL_GL_SwapWindow(window_);
}

bool WindowBackend::openLateDevices() {
    // The result is ignored: a failure here leaves the return value to sound alone.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Has to come before the audio start, which is when SDL reads the variable.
    preferSilenceWithoutSoundCards();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    log_.f("audio: no sound device (%s); the game plays silently", SDL_GetError());
    return false;
}

const char* WindowBackend::videoDriver() const {
    return SDL_GetCurrentVideoDriver();
}

}  // namespace gb
