/*
 * Draws a game into an offscreen framebuffer and copies the picture into memory for inspection. A
 * successful open builds the context, the renderer, the UI drawer and the framebuffer; the context
 * must outlive the renderer and the UI drawer. draw puts the scene and then the widgets into the
 * framebuffer and stores the rows, top first, in pixels_, which pixel, at and save read. Both
 * drawing calls do nothing until open has succeeded.
 */
#include "platform/app/window_offscreen.h"

#include <SDL2/SDL.h>

#include "platform/app/internal/window_screenshot.h"
#include "platform/app/window.h"
#include "platform/engine/game.h"
#include "platform/imgui/draw.h"
#include "platform/render/gl.h"
#include "platform/render/renderer.h"

namespace gb {

// Owns the window, the context, the framebuffer and one use of SDL's video subsystem, so it is
// made only after SDL_InitSubSystem has succeeded. GL objects are deleted while the context still
// exists, and the context before its window.
struct OffscreenView::Gl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint fbo = 0, color = 0;
    ~Gl() {
        if (context) {
            if (fbo) glDeleteFramebuffers(1, &fbo);
            if (color) glDeleteRenderbuffers(1, &color);
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

OffscreenView::OffscreenView() = default;

OffscreenView::~OffscreenView() {
    ui_.reset();  // GL objects go before their context
    renderer_.reset();
    gl_.reset();
}

bool OffscreenView::open(Game& game, int w, int h) {
    // SDL picks its video driver during initialisation, so the preference must be set first.
    preferOffscreenWithoutDisplay();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        game.log().f("offscreen: SDL video unavailable (%s)", SDL_GetError());
        return false;
    }
    gl_ = std::make_unique<Gl>();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    gl_->window = SDL_CreateWindow("gearbolt", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!gl_->window || !(gl_->context = SDL_GL_CreateContext(gl_->window))) {
        game.log().f("offscreen: no OpenGL 3.3 context (%s)", SDL_GetError());
        gl_.reset();
        return false;
    }
    SDL_GL_SetSwapInterval(0);
    renderer_ = std::make_unique<Renderer>();
    ui_ = std::make_unique<UiDrawer>();
    if (!ui_->init(game, Letterbox::fit(w, h).scale) || !renderer_->init(game)) {
        ui_.reset();
        renderer_.reset();
        gl_.reset();
        return false;
    }
    box_ = Letterbox::fit(w, h);
    game.setCanvasSize(box_.canvasSize());
    // The picture gets a framebuffer of its own because OpenGL leaves the pixels of a hidden
    // window undefined. It has colour only, in a renderbuffer, as it is read back and not sampled.
    glGenFramebuffers(1, &gl_->fbo);
    glGenRenderbuffers(1, &gl_->color);
    glBindRenderbuffer(GL_RENDERBUFFER, gl_->color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, gl_->fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, gl_->color);
    return true;
}

void OffscreenView::drawSceneOnly(Game& game) {
    if (!gl_) return;
    renderer_->render(game, box_.pictureW, box_.pictureH);
    renderer_->present(gl_->fbo, box_.windowW, box_.windowH, static_cast<int>(box_.left), box_.glBottom(),
                       box_.pictureW, box_.pictureH);
}

void OffscreenView::draw(Game& game, bool ui, bool readBack) {
    if (!gl_) return;
    drawSceneOnly(game);
    if (ui) {
        glBindFramebuffer(GL_FRAMEBUFFER, gl_->fbo);
        ui_->draw(game, box_);
    }
    // Without a read-back glFinish waits for the GPU, and pixels_ keeps the last picture that was
    // read.
    if (!readBack) {
        glFinish();
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->fbo);
    std::vector<uint8_t> raw(static_cast<size_t>(box_.windowW) * static_cast<size_t>(box_.windowH) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, box_.windowW, box_.windowH, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    pixels_.resize(raw.size());
    size_t row = static_cast<size_t>(box_.windowW) * 4;
    // OpenGL returns the bottom row first: with a height of 720, y = 0 copies raw row 719.
    for (int y = 0; y < box_.windowH; ++y)
        std::copy_n(&raw[static_cast<size_t>(box_.windowH - 1 - y) * row], row,
                    &pixels_[static_cast<size_t>(y) * row]);
}

// A point outside the window, or a call before the first read-back, gives zeros, alpha included.
// At a width of 1280, pixel (3, 2) starts at byte (2 × 1280 + 3) × 4 = 10252.
Rgba OffscreenView::pixel(int x, int y) const {
    if (pixels_.empty() || x < 0 || y < 0 || x >= box_.windowW || y >= box_.windowH) return {};
    const uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(box_.windowW) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Rgba OffscreenView::at(Vec2 c) const {
    Vec2 w = box_.toWindow(c);
    return pixel(static_cast<int>(w.x), static_cast<int>(w.y));
}

bool OffscreenView::save(const std::string& path) const {
    if (pixels_.empty()) return false;
    // writePng takes rows bottom first.
    std::vector<uint8_t> flipped(pixels_.size());
    size_t row = static_cast<size_t>(box_.windowW) * 4;
    for (int y = 0; y < box_.windowH; ++y)
        std::copy_n(&pixels_[static_cast<size_t>(y) * row], row,
                    &flipped[static_cast<size_t>(box_.windowH - 1 - y) * row]);
    return writePng(path, box_.windowW, box_.windowH, flipped);
}

}  // namespace gb
