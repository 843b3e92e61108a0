#include "platform/app/window.h"

#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/ads/ads_runtime.h"
#include "platform/app/app.h"
#include "platform/app/internal/window_screenshot.h"
#include "platform/app/options.h"
#include "platform/app/window_input.h"
#include "platform/app/window_pointer.h"
#include "platform/audio/mixer.h"
#include "platform/engine/game.h"
#include "platform/imgui/draw.h"
#include "platform/render/gl.h"
#include "platform/render/renderer.h"
#include "platform/ui/key_buttons.h"

extern char** environ;

namespace gb {

namespace {

// Opens a link with the desktop's handler: a process started with an argument list, never a shell.
void openWithDesktop(Log& log, const std::string& url) {
    pid_t pid = 0;
    std::string prog = "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log.f("openUrl: xdg-open could not start (%s)", std::strerror(rc));
        return;
    }
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

struct FrameTarget {
    GLuint fbo = 0, color = 0;
    int w = 0, h = 0;
    void ensure(int width, int height) {
        if (width == w && height == h && fbo) return;
        if (!fbo) {
            glGenFramebuffers(1, &fbo);
            glGenRenderbuffers(1, &color);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        w = width, h = height;
    }
    ~FrameTarget() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteRenderbuffers(1, &color);
    }
};

// With no sound card and no sound server, SDL's ALSA driver prints a page of errors before it fails:
// take its silent driver straight away (unless one was asked for).
void preferSilenceWithoutSoundCards() {
    if (const char* d = std::getenv("SDL_AUDIODRIVER"); d && *d) return;
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    std::getline(cards, first);
    bool noCards = !cards.good() && first.empty() ? true : first.find("no soundcards") != std::string::npos;
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    bool server =
        std::getenv("PULSE_SERVER") || (run && (std::filesystem::exists(std::string(run) + "/pulse/native") ||
                                                std::filesystem::exists(std::string(run) + "/pipewire-0")));
    if (noCards && !server) setenv("SDL_AUDIODRIVER", "dummy", 1);
}

std::string f12Name() {
    time_t t = time(nullptr);
    tm lt{};
    localtime_r(&t, &lt);
    char name[64];
    std::strftime(name, sizeof name, "gearbolt-%Y%m%d-%H%M%S.png", &lt);
    return name;
}

}  // namespace

bool preferOffscreenWithoutDisplay() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    const char* v = std::getenv("SDL_VIDEODRIVER");
    if ((d && *d) || (w && *w) || (v && *v)) return false;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return true;
}

int runWindow(Game& game, const AppOptions& opt) {
    return runWindow(game, opt, WindowHooks{});
}

int runWindow(Game& game, const AppOptions& opt, const WindowHooks& hooks) {
    Log& log = game.log();
    std::vector<ScheduledShot> shots = hooks.shots;
    if (!opt.screenshot.empty()) shots.push_back({std::max(0.0, opt.screenshotAt), opt.screenshot});
    shots.insert(shots.end(), opt.shots.begin(), opt.shots.end());
    std::stable_sort(shots.begin(), shots.end(),
                     [](const ScheduledShot& a, const ScheduledShot& b) { return a.at < b.at; });
    const bool recording = !shots.empty();  // fixed 1/60 s frames, as fast as they draw, then quit

    if (preferOffscreenWithoutDisplay()) log.line("window: no display; drawing offscreen");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Start-up steps, for the first frame's log line.
    Uint64 t0 = SDL_GetPerformanceCounter();
    double atStart = msSinceProgramStart();
    auto since = [&t0] {
        return 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - t0) / SDL_GetPerformanceFrequency();
    };
    double tVideo = 0, tContext = 0, tInit = 0, tScene = 0, tUi = 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log.wf("window: SDL could not start its video (%s)", SDL_GetError());
        return 1;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene has its own depth buffer
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (opt.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (recording) flags |= SDL_WINDOW_HIDDEN;
    int w0 = std::clamp(opt.width, 160, 7680), h0 = std::clamp(opt.height, 90, 4320);
    SDL_Window* window =
        SDL_CreateWindow(hooks.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w0, h0, flags);
    if (!window) {
        log.wf("window: no window could be opened (%s)", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    tVideo = since();
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    tContext = since();
    if (!gl) {
        log.wf("window: no OpenGL 3.3 context (%s)", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_GL_SetSwapInterval(opt.vsync && !recording ? 1 : 0);

    int rc = 0;
    {
        auto renderer = std::make_unique<Renderer>();
        auto ui = std::make_unique<UiDrawer>();
        int dw0 = 0, dh0 = 0;
        SDL_GL_GetDrawableSize(window, &dw0, &dh0);
        if (!ui->init(game, Letterbox::fit(dw0, dh0).scale) || !renderer->init(game)) {
            log.warn("window: the renderer could not start");
            rc = 1;
        }
        // Sound and gamepads start after the first frame is on screen (their drivers take a while).
        Mixer mixer(game);
        UiPointer pointer(game);
        game.service<KeyButtons>();
        // Playing, the player ends full-screen adverts; recording, they end by themselves (as headless).
        if (!recording) adsRuntime(game).screen().setEndMode(AdEndMode::Player);
        game.setUrlOpener([&log](const std::string& url) { openWithDesktop(log, url); });
        SDL_StartTextInput();

        WindowInput input;
        FrameTarget frame;
        bool focused = true, overlay = false, firstFrame = true, captureNow = false;
        size_t nextShot = 0;
        double elapsed = 0;
        Uint64 freq = SDL_GetPerformanceFrequency(), last = SDL_GetPerformanceCounter();
        double fpsTime = 0;
        int fpsFrames = 0;
        double fps = 0, frameMs = 0;

        while (rc == 0) {
            int ww = 0, wh = 0;
            SDL_GL_GetDrawableSize(window, &ww, &wh);
            Letterbox box = Letterbox::fit(ww, wh);
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) game.quit();
                if (e.type == SDL_WINDOWEVENT && !recording) {
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused) {
                        focused = false;
                        input.releaseAll(game.input());
                        game.setApplicationPaused(true);
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused) {
                        focused = true;
                        if (!game.modal()) game.setApplicationPaused(false);
                        last = SDL_GetPerformanceCounter();
                    }
                }
                if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                    SDL_Keycode k = e.key.keysym.sym;
                    if (k == SDLK_F3) overlay = !overlay;
                    if (k == SDLK_F11) {
                        bool fs = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                        SDL_SetWindowFullscreen(window, fs ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    }
                    if (k == SDLK_F12) {
                        glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.fbo);
                        saveScreenshot(log, f12Name(), static_cast<int>(box.left), box.glBottom(),
                                       box.pictureW, box.pictureH);
                    }
                }
                input.handle(e, game.input(), box);
            }

            Uint64 now = SDL_GetPerformanceCounter();
            double realDt = static_cast<double>(now - last) / static_cast<double>(freq);
            last = now;
            double dt = recording ? 1.0 / 60.0 : realDt;
            if (focused) {
                if (hooks.beforeEachFrame) hooks.beforeEachFrame(game);
                game.frame(dt);
                elapsed += dt;
            }
            if (game.quitRequested()) break;

            if (firstFrame) tInit = since();
            renderer->render(game, box.pictureW, box.pictureH);
            if (firstFrame) {
                glFinish();
                tScene = since();
            }
            // Recording draws into a framebuffer of our own (a hidden window's pixels may not be kept);
            // playing draws straight into the window.
            GLuint target = 0;
            if (recording) {
                frame.ensure(box.windowW, box.windowH);
                target = frame.fbo;
            }
            renderer->present(target, box.windowW, box.windowH, static_cast<int>(box.left), box.glBottom(),
                              box.pictureW, box.pictureH);
            if (overlay) {
                const RenderStats& st = renderer->stats();
                char text[160];
                std::snprintf(text, sizeof text,
                              "%.0f fps  %.1f ms  draws %d  batches %d  meshes %d  particles %d", fps,
                              frameMs, st.drawCalls, st.batches, st.meshes, st.particles);
                ui->setOverlay(text);
            } else {
                ui->setOverlay("");
            }
            glBindFramebuffer(GL_FRAMEBUFFER, target);
            ui->draw(game, box);
            if (firstFrame) {
                glFinish();
                tUi = since();
            }

            glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
            if (captureNow) {
                captureNow = false;
                saveScreenshot(log, f12Name(), static_cast<int>(box.left), box.glBottom(), box.pictureW,
                               box.pictureH);
            }
            // Recording, the window stays hidden: nothing is copied into it (on the software rasteriser the
            // first copy alone costs some 40 ms of start-up), and the swap only ends the frame.
            SDL_GL_SwapWindow(window);
            if (firstFrame) {
                firstFrame = false;
                log.f(
                    "window: first frame %.0f ms after start (%s, %s; %.0f ms before the window code, then "
                    "window %.0f, OpenGL %.0f, set-up and first game frame %.0f, scene %.0f, widgets %.0f "
                    "ms)",
                    msSinceProgramStart(), SDL_GetCurrentVideoDriver(),
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)), atStart, tVideo,
                    tContext - tVideo, tInit - tContext, tScene - tInit, tUi - tScene);
                SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
                preferSilenceWithoutSoundCards();
                if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
                    mixer.openDevice();
                else
                    log.f("audio: no sound device (%s); the game plays silently", SDL_GetError());
            }

            // Recorded pictures come from our own framebuffer, which the swap leaves as it was.
            if (target) glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
            while (nextShot < shots.size() && shots[nextShot].at <= elapsed + 1e-9) {
                if (!saveScreenshot(log, shots[nextShot].path, static_cast<int>(box.left), box.glBottom(),
                                    box.pictureW, box.pictureH))
                    rc = 1;
                ++nextShot;
            }

            ++fpsFrames;
            fpsTime += realDt;
            if (fpsTime >= 0.5) {
                fps = fpsFrames / fpsTime;
                frameMs = 1000.0 * fpsTime / fpsFrames;
                fpsFrames = 0;
                fpsTime = 0;
            }
            if (recording && nextShot >= shots.size()) break;
            if (opt.seconds && elapsed >= *opt.seconds) break;
            if (!focused) SDL_WaitEventTimeout(nullptr, 100);  // in the background: no busy loop
        }
        SDL_StopTextInput();
        game.setUrlOpener(nullptr);
        ui.reset();
        renderer.reset();
    }
    log.flushEcho();
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return rc;
}

}  // namespace gb
