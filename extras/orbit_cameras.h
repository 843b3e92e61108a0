// extras/orbit_cameras.h — the showcase cameras: `RotateCam` turns a camera around a pivot, drifting on its
// own and following one-finger drags; `DragMouseOrbit` orbits a target with the pointer, with momentum, the
// scroll wheel for distance and obstacles that bring the camera nearer.
//
// Rates the game states "per frame" count per 1/60 s of real time (kFrameRate), so both cameras turn as
// fast on a 144 Hz screen as at 60 frames per second, and a paused game (time scale 0) still lets the
// player turn a showcase.
#pragma once

#include <cstdint>

#include "platform/engine/game.h"

namespace gb {

class Camera;

class RotateCam final : public Component {
    GB_COMPONENT(RotateCam)
    static void describe(ClassInfo& c);

    static constexpr float kFrameRate = 60;  // "per frame" means per 1/60 s
    static constexpr float kDragLimit = 2;   // canvas units per 1/60 s of drag that still count

    float cameraRotateSpeed = 5;  // drag gain and idle drift (× 0.02 degrees per 1/60 s)
    ObjectRef CamView;            // the pivot
    Handle<Camera> cam;           // the camera that is turned

    void Update() override;

    float turnRate() const { return x; }  // `x`: degrees per 1/60 s

private:
    float x = 0;
};

class DragMouseOrbit final : public Component {
    GB_COMPONENT(DragMouseOrbit)
    static void describe(ClassInfo& c);

    static constexpr float kFrameRate = 60;         // "per frame" means per 1/60 s
    static constexpr float kObstacleMargin = 0.2f;  // metres kept between an obstacle and the camera

    ObjectRef target;    // the object orbited; without it the component does nothing
    float distance = 5;  // the player's distance from the target, metres (scroll wheel, within the limits)
    float xSpeed = 120;  // horizontal drag gain
    float ySpeed = 120;  // vertical drag gain
    float yMinLimit = -20, yMaxLimit = 80;  // pitch limits, degrees
    float distanceMin = 0.5f, distanceMax = 15;
    float smoothTime = 2;    // how fast the drag momentum dies away, per second
    uint32_t Layermask = 0;  // layers (bit n = layer n) that block the view between target and camera

    void Start() override;
    void LateUpdate() override;

    // The angle wrapped once into −360 … 360, then clamped to min … max.
    static float ClampAngle(float angle, float min, float max);

    float yaw() const { return rotationYAxis; }
    float pitch() const { return rotationXAxis; }
    float shownDistance() const { return shown_; }  // this frame's distance: an obstacle may shorten it

private:
    float rotationYAxis = 0, rotationXAxis = 0;
    float velocityX = 0, velocityY = 0;  // degrees per 1/60 s
    float shown_ = 0;
    bool dragOverUi_ = false;  // the press that started this drag came down on a UI element
};

}  // namespace gb
