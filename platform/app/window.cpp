/*
 * Opens the window, starts the renderer and the widget drawer, then loops: read events, step the
 * game, draw the scene, present it letterboxed, draw the widgets over it, swap, and take any
 * screenshot now due. One Letterbox, worked out at the top of each pass, serves input, drawing and
 * screenshots alike. Playing follows real time and stops the game while unfocused; recording steps
 * a fixed time and ignores focus. The loop ends on a quit request, after the last planned shot, at
 * the time limit or on a failure, and all of these share the clean-up below it.
 */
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
#include "platform/app/internal/developer_keys.h"
#include "platform/app/internal/screenshot_recorder.h"
#include "platform/app/internal/window_backend.h"
#include "platform/app/options.h"
#include "platform/app/window_input.h"
#include "platform/audio/mixer.h"
#include "platform/engine/game.h"
#include "platform/imgui/ad_taps.h"
#include "platform/imgui/draw.h"
#include "platform/render/gl.h"
#include "platform/render/renderer.h"
#include "platform/ui/key_buttons.h"
#include "platform/ui/pointer.h"

// POSIX leaves this declaration to the program; it hands our environment to the spawned process.
extern char** environ;

namespace gb {

namespace {

// Opens a link with the desktop's handler: a process started with an argument list, never a shell.
void openWithDesktop(Log& log, const std::string& url) {
    pid_t pid = 0;
    std::string prog = "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    // Returns the error code itself rather than setting errno, hence strerror(rc).
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log.f("openUrl: xdg-open could not start (%s)", std::strerror(rc));
        return;
    }
    // Someone must wait for the child or it stays a zombie; a detached thread does so without
    // holding up the frame loop.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace

bool preferOffscreenWithoutDisplay() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    const char* v = std::getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as missing.
    if ((d && *d) || (w && *w) || (v && *v)) return false;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return true;
}

int runWindow(Game& game, const AppOptions& opt) {
    return runWindow(game, opt, WindowHooks{});
}

int runWindow(Game& game, const AppOptions& opt, const WindowHooks& hooks) {
    Log& log = game.log();
    WindowBackend window(log);  // closed last, after everything that draws with its context
    ScreenshotRecorder shots(log);
    shots.plan(opt, hooks.shots);
    const bool recording = shots.recording();  // fixed 1/60 s frames, as fast as they draw, then quit

    // Has to come before window.open, as SDL reads SDL_VIDEODRIVER when its video starts.
    if (preferOffscreenWithoutDisplay()) log.line("window: no display; drawing offscreen");
    // Start-up steps, for the first frame's log line.
    double t0 = WindowBackend::now();
    double atStart = msSinceProgramStart();
    auto since = [t0] { return 1000.0 * (WindowBackend::now() - t0); };
    double tInit = 0, tScene = 0, tUi = 0;
    if (!window.open(
            {hooks.title, opt.width, opt.height, opt.fullscreen, recording, opt.vsync && !recording}))
        return 1;

    int rc = 0;
    auto renderer = std::make_unique<Renderer>();
    auto ui = std::make_unique<UiDrawer>();
    int dw0 = 0, dh0 = 0;
    window.drawableSize(dw0, dh0);
    // A failure here skips the loop through rc but still runs the clean-up at the end.
    if (!ui->init(game, Letterbox::fit(dw0, dh0).scale) || !renderer->init(game)) {
        log.warn("window: the renderer could not start");
        rc = 1;
    }
    // Sound and gamepads start after the first frame is on screen (their drivers take a while).
    Mixer mixer(game);
    AdTaps adTaps(game);
    // The pointer is given adTaps' address, so adTaps is declared first and destroyed after it.
    UiPointer pointer(game, &adTaps);
    game.service<KeyButtons>();
    // Playing, the player ends full-screen adverts; recording, they end by themselves (as headless).
    if (!recording) adsRuntime(game).screen().setEndMode(AdEndMode::Player);
    game.setUrlOpener([&log](const std::string& url) { openWithDesktop(log, url); });
    SDL_StartTextInput();

    WindowInput input;
    DeveloperKeys devKeys;
    bool focused = true, firstFrame = true;
    double elapsed = 0;
    double last = WindowBackend::now();

    while (rc == 0) {
        int ww = 0, wh = 0;
        window.drawableSize(ww, wh);
        Letterbox box = Letterbox::fit(ww, wh);
        // Set before the events are read, so taps are mapped with the same box the canvas was
        // sized from.
        game.setCanvasSize(box.canvasSize());
        SDL_Event e;
        while (window.poll(e)) {
            if (e.type == SDL_QUIT) game.quit();
            if (e.type == SDL_WINDOWEVENT && !recording) {
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused) {
                    focused = false;
                    // The key releases will go to another window, so anything held would otherwise
                    // stay down.
                    input.releaseAll(game.input());
                    game.setApplicationPaused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused) {
                    focused = true;
                    // While the game is modal, regaining focus leaves it paused.
                    if (!game.modal()) game.setApplicationPaused(false);
                    // Keeps the background wait out of the first frame's time step.
                    last = WindowBackend::now();
                }
            }
            devKeys.handle(e, window, shots, box);
            input.handle(e, game.input(), box);
        }

        double now = WindowBackend::now();
        double realDt = now - last;
        last = now;
        // Recording counts 1/60 s a frame however long drawing takes, so a shot at 2 s comes after
        // about 120 frames.
        double dt = recording ? 1.0 / 60.0 : realDt;
        // Elapsed time stands still along with the game, so the --seconds limit counts focused
        // time only. Drawing goes on.
        if (focused) {
            if (hooks.beforeEachFrame) hooks.beforeEachFrame(game);
            game.frame(dt);
            elapsed += dt;
        }
        if (game.quitRequested()) break;

        if (firstFrame) tInit = since();
        renderer->render(game, box.pictureW, box.pictureH);
        if (firstFrame) {
            // Waits for the GPU, so the logged time covers the drawing and not just the issuing of
            // commands. Done on the first frame only, as it stalls.
            glFinish();
            tScene = since();
        }
        // Recording draws into the recorder's framebuffer; playing draws straight into the window.
        GLuint target = shots.target(box);
        renderer->present(target, box.windowW, box.windowH, static_cast<int>(box.left), box.glBottom(),
                          box.pictureW, box.pictureH);
        ui->setOverlay(devKeys.overlay(renderer->stats()));
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        ui->draw(game, box);
        if (firstFrame) {
            glFinish();
            tUi = since();
        }

        glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
        // Recording, the window stays hidden: nothing is copied into it (on the software rasteriser the
        // first copy alone costs some 40 ms of start-up), and the swap only ends the frame.
        window.present();
        if (firstFrame) {
            firstFrame = false;
            // Each figure is the difference of two neighbouring stamps: with windowMs 40,
            // contextMs 65 and tInit 150 it logs window 40, OpenGL 25 and set-up 85.
            log.f(
                "window: first frame %.0f ms after start (%s, %s; %.0f ms before the window code, then "
                "window %.0f, OpenGL %.0f, set-up and first game frame %.0f, scene %.0f, widgets %.0f "
                "ms)",
                msSinceProgramStart(), window.videoDriver(),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)), atStart, window.windowMs(),
                window.contextMs() - window.windowMs(), tInit - window.contextMs(), tScene - tInit,
                tUi - tScene);
            if (window.openLateDevices()) mixer.openDevice();
        }

        // A failed shot sets rc, which ends the loop at its next test and becomes the exit code.
        if (!shots.takeDue(elapsed, box)) rc = 1;
        devKeys.frameDone(realDt);
        if (shots.finished()) break;
        if (opt.seconds && elapsed >= *opt.seconds) break;
        if (!focused) window.waitEvent(100);  // in the background: no busy loop
    }
    SDL_StopTextInput();
    // The game outlives this call, so the opener is taken back.
    game.setUrlOpener(nullptr);
    // Both are released while the window, and with it the OpenGL context, still exists.
    ui.reset();
    renderer.reset();
    return rc;
}

}  // namespace gb
