/*
 * Saves pictures of the game at planned times or on demand. The plan is sorted once, and an index
 * then moves through it as time passes. While recording, frames are drawn into a framebuffer owned
 * here, and both ways of taking a picture read from it.
 */
#include "platform/app/internal/screenshot_recorder.h"

#include <time.h>

#include <algorithm>
#include <ctime>

#include "platform/app/internal/window_screenshot.h"
#include "platform/app/options.h"
#include "platform/engine/log.h"
#include "platform/render/gl.h"

namespace gb {

namespace {

std::string f12Name() {
    time_t t = time(nullptr);
    tm lt{};
    localtime_r(&t, &lt);
    char name[64];
    std::strftime(name, sizeof name, "gearbolt-%Y%m%d-%H%M%S.png", &lt);
    return name;
}

}  // namespace

// The GL context must still be current here.
ScreenshotRecorder::~ScreenshotRecorder() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
}

void ScreenshotRecorder::plan(const AppOptions& opt, const std::vector<ScheduledShot>& extra) {
    shots_ = extra;
    if (!opt.screenshot.empty()) shots_.push_back({std::max(0.0, opt.screenshotAt), opt.screenshot});
    shots_.insert(shots_.end(), opt.shots.begin(), opt.shots.end());
    // Stable, so shots with equal times keep their order: `extra`, --screenshot, then the listed
    // shots.
    std::stable_sort(shots_.begin(), shots_.end(),
                     [](const ScheduledShot& a, const ScheduledShot& b) { return a.at < b.at; });
}

// Returns 0, the window's own framebuffer, when not recording. A new window size gives the same
// renderbuffer new storage.
unsigned ScreenshotRecorder::target(const Letterbox& box) {
    if (!recording()) return 0;
    if (box.windowW == w_ && box.windowH == h_ && fbo_) return fbo_;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, box.windowW, box.windowH);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    w_ = box.windowW, h_ = box.windowH;
    return fbo_;
}

bool ScreenshotRecorder::takeDue(double elapsed, const Letterbox& box) {
    bool ok = true;
    // Recorded pictures come from our own framebuffer, which the window's swap leaves as it was.
    if (fbo_) glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // The tolerance absorbs rounding: ten steps of 0.1 add up to just under 1.0, yet a shot at 1.0
    // is due.
    while (next_ < shots_.size() && shots_[next_].at <= elapsed + 1e-9) {
        if (!saveScreenshot(log_, shots_[next_].path, static_cast<int>(box.left), box.glBottom(),
                            box.pictureW, box.pictureH))
            ok = false;
        // A failed shot is passed over too, so it is not tried again every frame.
        ++next_;
    }
    return ok;
}

void ScreenshotRecorder::snapshot(const Letterbox& box) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    saveScreenshot(log_, f12Name(), static_cast<int>(box.left), box.glBottom(), box.pictureW, box.pictureH);
}

}  // namespace gb
