// extras/indicator.h — an arrow on the screen's border pointing at this object while it is off screen or
// behind the camera.
//
// The arrow is a widget on a canvas; the indicator works in canvas units (2560 × 1440, origin bottom
// left), so the arrow stays `kInset` units inside every edge whatever the window's shape. Each frame:
//   behind  = the target is at least as near the point one unit behind the camera as the one in front;
//   (x, y)  = the target projected by the main camera (mirrored when behind);
//   c, r    = the border column and row on the target's side (the opposite ones when behind);
//   the arrow goes where the line from the centre through (x, y) meets row r if that lies between the
//   side columns, else where it meets column c; its angle (degrees about the screen's normal) comes
//   from its place on the border: top 45 … −45, left 135 … 45, bottom 135 … 225, right −135 … −45.
// It shows when behind or when x or y lies on or beyond the inset rectangle; otherwise it hides.
// A projected point with no direction (at the screen's centre, or not finite) puts the arrow at the
// bottom centre pointing down. Several indicators may share one arrow: the active one drives it, and an
// indicator that becomes inactive hides the arrow it showed.
#pragma once

#include "platform/engine/game.h"

namespace gb {

class Camera;

class Indicator final : public Component {
    GB_COMPONENT(Indicator)
    static void describe(ClassInfo& c);

    static constexpr float kInset = 120;  // canvas units between the arrow's path and each edge

    ObjectRef arrow;  // the arrow image (pointing up at angle 0), on a canvas

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void IndicateObject();  // places, turns and shows or hides `arrow`
    static float RemapValueRange(float value, float rangeFromMin, float rangeFromMax, float rangeToMin,
                                 float rangeToMax);

    // Where the arrow goes for a projected point (x, y) in canvas units, in front of the camera or
    // behind it: x, y of the arrow, its angle, and whether it shows.
    struct Placement {
        float x = 0, y = 0, angle = 0;
        bool shown = false;
    };
    static Placement place(float x, float y, bool behind);

private:
    Handle<Camera> mainCamera;
    Vec3 frontVectorCamera, backVectorCamera;
    bool showing_ = false;  // this indicator switched the arrow on and has not hidden it since
};

}  // namespace gb
