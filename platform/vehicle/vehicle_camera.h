// platform/vehicle/vehicle_camera.h — the vehicle camera: a chase view and a cinematic shot.
//
// Moves its own object (the one holding the scene's camera) after the frame's updates. Chase: behind and
// above the car, easing after it, looking over it at the road ahead so that the car sits in the lower
// third of the picture. The C key (a gamepad's Y) steps the chase mode through four views: chase, near,
// far and hood (from the car's bonnet, fixed to it). While the car flies (no wheel on the ground for a
// moment) the chase views rise and look towards where it will land. Cinematic: a slow orbit around the
// car, starting from where the camera was. It follows the car's drawing pose (between physics steps), so
// the car does not shake on screen. Found by type (`findObjectOfType<VehicleCamera>()`); each mode is set
// by one operation.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/object.h"

namespace gb {

class VehicleCamera final : public Component {
    GB_COMPONENT(VehicleCamera)
public:
    enum Mode : int { Chase = 0, Cinematic = 1 };
    enum View : int { ChaseView = 0, NearView = 1, FarView = 2, HoodView = 3 };
    static constexpr int kViews = 4;

    ObjectRef target;  // what it follows; null: the active player vehicle
    int mode = Chase;
    int view = ChaseView;       // which of the chase mode's views (C steps through them)
    float distance = 6.5f;      // m behind (chase)
    float height = 2.6f;        // m above (chase)
    float lookHeight = 0.9f;    // m above the car's origin, where it looks ...
    float lookAhead = 14;       // ... this far ahead of the car (m): the road ahead stays in view
    float sharpness = 6;        // 1/s: how quickly the chase view catches up
    float cinematicRadius = 9;  // m
    float cinematicHeight = 3;  // m
    float cinematicSpeed = 25;  // degrees per second around the car
    // The distances above are for a car up to this long and tall (m); a bigger body scales them up.
    static constexpr float kFramedLength = 4.6f, kFramedHeight = 1.6f;

    static void describe(ClassInfo& c);
    void SetChaseMode();                    // third-person view behind the car
    void SetCinematicMode();                // a moving shot around the car
    void NextView();                        // chase → near → far → hood → chase
    static const char* viewName(int view);  // "chase", "near", "far", "hood"
    bool showingLanding() const { return flying_ > kFlightBeforeLanding; }
    static constexpr float kFlightBeforeLanding = 0.25f;  // s in the air before the view turns to the landing
    void Update() override;                               // reads the C key
    void LateUpdate() override;

private:
    bool landingPoint(const Object& car, Vec3& out) const;

    bool placed_ = false;
    float orbit_ = 0;    // degrees
    float flying_ = 0;   // s without a wheel on the ground
    float landing_ = 0;  // 0 … 1: how far the view has turned to the landing
    Vec3 lastLanding_;   // where the car was last seen to come down
};

}  // namespace gb
