// platform/vehicle/vehicle_camera.h — the vehicle camera: a chase view and a cinematic shot.
//
// Moves its own object (the one holding the scene's camera) after the frame's updates. Chase: behind and
// above the car, easing after it. Cinematic: a slow orbit around the car, starting from where the camera
// was. It follows the car's drawing pose (between physics steps), so the car does not shake on screen.
// Found by type (`findObjectOfType<VehicleCamera>()`); each mode is set by one operation.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/object.h"

namespace gb {

class VehicleCamera final : public Component {
    GB_COMPONENT(VehicleCamera)
public:
    enum Mode : int { Chase = 0, Cinematic = 1 };

    ObjectRef target;  // what it follows; null: the active player vehicle
    int mode = Chase;
    float distance = 6.5f;      // m behind (chase)
    float height = 2.2f;        // m above (chase)
    float lookHeight = 1;       // m above the car's origin it looks at
    float sharpness = 6;        // 1/s: how quickly the chase view catches up
    float cinematicRadius = 9;  // m
    float cinematicHeight = 3;  // m
    float cinematicSpeed = 25;  // degrees per second around the car
    // The distances above are for a car up to this long and tall (m); a bigger body scales them up.
    static constexpr float kFramedLength = 4.6f, kFramedHeight = 1.6f;

    static void describe(ClassInfo& c);
    void SetChaseMode();      // third-person view behind the car
    void SetCinematicMode();  // a moving shot around the car
    void LateUpdate() override;

private:
    bool placed_ = false;
    float orbit_ = 0;  // degrees
};

}  // namespace gb
