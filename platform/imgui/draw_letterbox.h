// platform/imgui/draw_letterbox.h — where the canvas (and the game picture) sits in a window.
//
// The 2560 × 1440 frame is scaled uniformly to fit the window; the canvas then grows in the direction the
// window has to spare (3413 × 1440 for a 21:9 window, 2560 × 1920 for 4:3), so the picture and the canvas
// fill the whole window and nothing is letterboxed. Window pixels here have their origin at the top left
// with y down (as SDL reports them); canvas points have theirs at the bottom left with y up.
#pragma once

#include "platform/engine/math.h"

namespace gb {

struct Letterbox {
    int windowW = 0, windowH = 0;          // window size, pixels
    float scale = 1;                       // window pixels per canvas unit
    float left = 0, top = 0;               // the picture's top-left corner in the window, pixels
    int pictureW = 0, pictureH = 0;        // the picture's size, whole pixels
    float canvasW = 2560, canvasH = 1440;  // the canvas this window shows, canvas units

    // The fit of the canvas into a window of w × h pixels.
    static Letterbox fit(int w, int h);
    Vec2 canvasSize() const { return {canvasW, canvasH}; }
    // A window pixel (top-left origin) as a canvas point; points outside the window fall outside the canvas.
    Vec2 toCanvas(float px, float py) const;
    // A canvas point as a window pixel (top-left origin).
    Vec2 toWindow(Vec2 canvas) const;
    // The picture's bottom edge in OpenGL's bottom-left pixel frame.
    int glBottom() const { return windowH - static_cast<int>(top) - pictureH; }
};

}  // namespace gb
