// platform/vehicle/vehicle_wheel.h — one ray-cast wheel of a vehicle: suspension, contact and slips.
//
// A wheel is an object below the car (any depth) holding this component; its local pose when it starts is
// the wheel's centre with the suspension hanging fully out. The ray runs from `suspensionDistance` above that
// point down for `suspensionDistance + radius`; volumes never stop it. The controller moves the wheel object
// each physics step (up by the suspension's compression, turned by steering and spin, tilted by camber),
// so anything drawn below it follows.
//
// Start steps: the game may add steps that every wheel runs when it starts, before the wheel's own start
// (the camber read of the garage). A step owned by a component is dropped once that component is gone.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace gb {

class VehicleController;

// Where a wheel touches the ground this step.
struct WheelContact {
    bool grounded = false;
    Vec3 point;               // world
    Vec3 normal;              // world, unit
    Handle<Object> collider;  // what the ray hit
    float forwardSlip = 0;  // slip ratio: (wheel surface speed − ground speed) / ground speed, 0 when rolling
    float sidewaysSlip = 0;  // slip angle, radians: + when the contact slides to the wheel's right
    float load = 0;          // suspension force, N
};

class VehicleWheel final : public Component {
    GB_COMPONENT(VehicleWheel)
public:
    enum Axle : int { Front = 0, Rear = 1 };

    // Configuration.
    int axle = Front;
    float radius = 0.34f;              // m
    float width = 0.24f;               // m (drawing only)
    float mass = 20;                   // kg, sets the spin inertia
    float suspensionDistance = 0.25f;  // m of travel
    float targetPosition = 0.2f;       // share of the travel (0 … 0.9) compressed before the spring pushes
    float spring = 40000;              // N/m
    float damper = 3500;               // N·s/m
    float camber = 0;                  // degrees; the top leans out by this much (drawing only)

    // State, written by the controller each physics step.
    WheelContact contact;
    float compression = 0;  // m, 0 … suspensionDistance
    float spin = 0;         // rad/s, + rolling forwards
    float spinAngle = 0;    // rad, for drawing
    float steerAngle = 0;   // degrees, + to the right
    float driveTorque = 0;  // N·m this step
    float brakeTorque = 0;  // N·m this step

    VehicleWheel() = default;
    // A template copy takes the configuration; it finds its own car when it starts.
    VehicleWheel(const VehicleWheel& o)
        : Component(o),
          axle(o.axle),
          radius(o.radius),
          width(o.width),
          mass(o.mass),
          suspensionDistance(o.suspensionDistance),
          targetPosition(o.targetPosition),
          spring(o.spring),
          damper(o.damper),
          camber(o.camber) {}
    static void describe(ClassInfo& c);
    void Start() override;

    // Every wheel that starts after this call runs `step` first (before its own start).
    static void addStartStep(Game& game, Component* owner, std::function<void(VehicleWheel&)> step);

    bool isRight() const { return right_; }  // on the car's right side (+X)
    bool isFront() const { return axle == Front; }
    bool ready() const { return ready_; }
    Vec3 restLocal() const { return rest_; }  // the wheel's hanging centre, in the car's frame
    Quat restRotation() const { return restRot_; }
    VehicleController* controller() const { return controller_.get(); }
    // At rest: no spin, no slip, the suspension as it hangs.
    void clearState();

private:
    friend class VehicleController;
    bool ready_ = false;
    bool right_ = false;
    Vec3 rest_;
    Quat restRot_;
    float lastCompression_ = 0;
    bool locked_ = false;  // brakes hold it still
    Handle<VehicleController> controller_;
};

}  // namespace gb
