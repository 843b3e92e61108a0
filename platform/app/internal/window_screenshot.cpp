/*
 * Turns OpenGL's bottom-up pixels into top-down RGB PNG files. saveScreenshot reads the
 * framebuffer itself and flips the picture through a negative stride, so it needs a current
 * context; writePng works on pixels already read, makes no GL call and logs nothing.
 */
#include "platform/app/internal/window_screenshot.h"

#include <stb/stb_image_write.h>

#include "platform/engine/log.h"
#include "platform/render/gl.h"

namespace gb {

bool writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
    // A 2x2 picture needs 16 bytes; a shorter buffer is refused before any indexing. The casts
    // keep the product out of int, where large sizes would overflow.
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return false;
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    for (int row = 0; row < h; ++row) {
        // With h = 3, output row 0 comes from source row 2. The fourth byte of each pixel, alpha,
        // is dropped.
        const uint8_t* src = &rgba[static_cast<size_t>(h - 1 - row) * static_cast<size_t>(w) * 4];
        uint8_t* dst = &rgb[static_cast<size_t>(row) * static_cast<size_t>(w) * 3];
        for (int i = 0; i < w; ++i) {
            dst[i * 3] = src[i * 4];
            dst[i * 3 + 1] = src[i * 4 + 1];
            dst[i * 3 + 2] = src[i * 4 + 2];
        }
    }
    return stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3) != 0;
}

bool saveScreenshot(Log& log, const std::string& path, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) {
        log.wf("screenshot: nothing to save (%d x %d)", w, h);
        return false;
    }
    // Read as RGB, the PNG's own layout, and handed over bottom row last (a negative stride): one copy of
    // the picture in memory besides the encoder's, not three.
    const size_t row = static_cast<size_t>(w) * 3;
    std::vector<uint8_t> rgb(row * static_cast<size_t>(h));
    // The default alignment of 4 pads rows: at w = 3 a row of 9 bytes would take 12 and overrun
    // the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    const uint8_t* top = rgb.data() + row * static_cast<size_t>(h - 1);
    if (stbi_write_png(path.c_str(), w, h, 3, top, -static_cast<int>(row)) == 0) {
        log.wf("screenshot: could not write %s", path.c_str());
        return false;
    }
    log.f("screenshot: %s (%d x %d)", path.c_str(), w, h);
    return true;
}

}  // namespace gb
