/*
 * Turns three function keys into window actions and measures the frame rate for the overlay.
 * Measuring goes on while the overlay is hidden, so it has figures as soon as it is switched on.
 */
#include "platform/app/internal/developer_keys.h"

#include <cstdio>

#include "platform/app/internal/screenshot_recorder.h"
#include "platform/app/internal/window_backend.h"
#include "platform/render/renderer.h"

namespace gb {

bool DeveloperKeys::handle(const SDL_Event& e, WindowBackend& window, ScreenshotRecorder& shots,
                           const Letterbox& box) {
    // Key repeats are ignored, or holding F3 or F11 would keep toggling.
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    switch (e.key.keysym.sym) {
        case SDLK_F3:
            overlay_ = !overlay_;
            return true;
        case SDLK_F11:
            window.toggleFullscreen();
            return true;
        case SDLK_F12:
            shots.snapshot(box);
            return true;
        default:
            return false;
    }
}

void DeveloperKeys::frameDone(double realDt) {
    ++frames_;
    time_ += realDt;
    // For example, 30 frames in 0.5 s give 60 fps and 16.7 ms. The threshold also keeps both
    // divisors above zero.
    if (time_ >= 0.5) {
        fps_ = frames_ / time_;
        frameMs_ = 1000.0 * time_ / frames_;
        frames_ = 0;
        time_ = 0;
    }
}

std::string DeveloperKeys::overlay(const RenderStats& st) const {
    if (!overlay_) return {};
    char text[160];
    std::snprintf(text, sizeof text, "%.0f fps  %.1f ms  draws %d  batches %d  meshes %d  particles %d", fps_,
                  frameMs_, st.drawCalls, st.batches, st.meshes, st.particles);
    return text;
}

}  // namespace gb
