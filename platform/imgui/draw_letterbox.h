// platform/imgui/draw_letterbox.h — where the 2560 × 1440 canvas (and the 16:9 picture) sits in a window.
//
// The canvas is scaled uniformly to fit and centred; the bars left over are black. Window pixels here have
// their origin at the top left with y down (as SDL reports them); canvas points have theirs at the bottom
// left with y up.
#pragma once

#include "platform/engine/math.h"

namespace gb {

struct Letterbox {
    int windowW = 0, windowH = 0;    // window size, pixels
    float scale = 1;                 // window pixels per canvas unit
    float left = 0, top = 0;         // the picture's top-left corner in the window, pixels
    int pictureW = 0, pictureH = 0;  // the picture's size, whole pixels

    // The fit of the canvas into a window of w × h pixels.
    static Letterbox fit(int w, int h);
    // A window pixel (top-left origin) as a canvas point; points in the bars fall outside 0 … 2560 × 0 …
    // 1440.
    Vec2 toCanvas(float px, float py) const;
    // A canvas point as a window pixel (top-left origin).
    Vec2 toWindow(Vec2 canvas) const;
    // The picture's bottom edge in OpenGL's bottom-left pixel frame.
    int glBottom() const { return windowH - static_cast<int>(top) - pictureH; }
};

}  // namespace gb
