// platform/vehicle/vehicle_controller.h — a car: chassis body, ray-cast wheels, tyres, engine and assists.
//
// Lives on the car's root object, beside its RigidBody (the chassis) and collider; its wheels are
// VehicleWheel objects below it. Each physics step (after poses are pushed, before Bullet steps) it reads
// its input record, runs the engine and gearbox, casts each wheel's ray, applies suspension and tyre forces,
// runs the assists, then the steps the game added (the drift meter), and places the wheel objects.
//
// The tyre model is our own: each grounded wheel has a slip ratio forwards and a slip angle sideways; grip
// comes from the behaviour type's friction curves and is shared between the two directions (a wheel that
// spins or locks has little left sideways: that is what lets the rear step out under power or the
// handbrake). Slips of an airborne wheel read 0.
//
// Coming back active (a respawn), or a reset, leaves the car at rest: no velocity, no wheel spin, the
// drifting flag clear, the damage repaired.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/drive_input.h"
#include "platform/vehicle/vehicle_wheel.h"

namespace gb {

class RigidBody;
class VehiclePart;
struct VehicleDefinition;

enum class DriveType : int { Front = 0, Rear = 1, AllWheel = 2 };

// One point of the engine's torque curve.
struct TorquePoint {
    float rpm;
    float share;  // of maxEngineTorque, 0 … 1
};

class VehicleController final : public Component, public PhysicsStepListener, public Drivable {
    GB_COMPONENT(VehicleController)
public:
    // --- identity and driving ------------------------------------------------------------------------------
    std::string vehicleId = "vehicle";     // its definition's id; names its tuning keys in the progress store
    DriveInput input;                      // written by whoever drives
    bool canControl = true;                // false: the input is ignored and the brakes are held
    bool playerVehicle = true;             // becomes the scene's active player vehicle when it becomes active
    uint32_t wheelLayerMask = kAllLayers;  // what the wheel rays meet (volumes never)

    // --- engine and gearbox --------------------------------------------------------------------------------
    float maxEngineTorque = 320;  // N·m at the curve's peak
    std::vector<TorquePoint> torqueCurve{{1000, 0.6f}, {4200, 1.0f}, {7000, 0.78f}};
    float minEngineRPM = 900, maxEngineRPM = 7000;
    std::vector<float> gearRatios{3.30f, 2.10f, 1.50f, 1.15f, 0.92f, 0.76f};
    float reverseRatio = 3.2f, finalDrive = 3.6f;
    float gearShiftingThreshold = 0.85f;   // upshift at this share of maxEngineRPM (0.5 … 0.95)
    float clutchThreshold = 0.3f;          // the clutch slips below this share of the rev range (0.1 … 0.9)
    bool clutchMargin = false;             // a wider slipping band: softer starts
    float gearShiftTime = 0.2f;            // s without drive while a gear changes
    bool revLimiter = true;                // cut the drive at maxEngineRPM
    bool turbo = false;                    // up to +25 % torque once spooled
    bool nos = true;                       // nitrous: +60 % torque while `input.nitro` is held
    float nosSeconds = 5;                  // a full bottle lasts this long; refills in 4 × that
    bool useExhaustFlame = true;           // flames on nitrous; on hard throttle at shifts and high revs
    float maxSpeed = 220;                  // km/h; drive stops above it (up to 10 % less when damaged)
    int driveType = int(DriveType::Rear);  // a DriveType: front 0, rear 1, all-wheel 2

    // --- brakes and steering -------------------------------------------------------------------------------
    float brakeTorque = 2400;           // N·m per wheel at full brake
    float handbrakeTorque = 3500;       // N·m per rear wheel at full handbrake
    float steerAngle = 35;              // degrees of wheel angle at full steer, standing
    float highSpeedSteerAngle = 12;     // degrees at `highSpeedSteerAtSpeed` (with steering sensitivity on)
    float highSpeedSteerAtSpeed = 130;  // km/h
    bool steeringSensitivity = true;    // steer less as speed grows
    bool counterSteering = true;        // steer into a slide by itself
    float steerRate = 5;                // steer input units per second the wheels follow

    // --- assists (ABS and ESP start on) -------------------------------------------------------------------
    bool ABS = true;             // ease a braked wheel that locks
    bool ESP = true;             // brake single wheels and ease the throttle against a spin or a plough
    bool TCS = true;             // ease the drive of a wheel that spins
    bool steeringHelper = true;  // turn the car's path towards its heading
    float steeringHelperStrength = 0.1f;  // 0 … 1

    // --- looks (read by the drawing side)
    // -------------------------------------------------------------------
    Color smokeColor = Color::white();
    Color headlightColor = Color::hex(0xfff4d6);
    bool previewSmoke = false, previewExhaustFlame = false;  // show them in customization mode
    int wheelModel = 0;              // entry of the package's list of changeable wheels
    bool customizationMode = false;  // in the garage: input ignored, brakes held, previews shown

    // --- state, written each physics step ------------------------------------------------------------------
    float speed = 0;      // km/h: size of the chassis velocity
    int currentGear = 1;  // −1 reverse, 1 … gearRatios.size()
    float engineRPM = 900;
    bool changingGear = false;
    float nosRemaining = 1;  // 0 … 1
    bool nosActive = false;
    bool exhaustFlameActive = false;
    bool smokeActive = false;  // some wheel slides (or the preview is on)
    // A grounded wheel slides (smokes) past either slip: sideways (rad) or forwards (slip ratio).
    static constexpr float kSmokeSlipSideways = 0.25f, kSmokeSlipForwards = 0.5f;
    // The drift state: a game step (the drift meter) may write both; a reset clears them.
    bool drifting = false;
    float driftAngle = 0;
    // Damage from hard impacts: 0 … 1. It dents the model (VehiclePart::dent) and takes up to 10 % off the
    // top speed; a repair, a reset or a respawn restores it.
    float damage = 0;
    bool repairNow = false;  // a repair request: carried out at the next physics step

    VehicleController() = default;
    VehicleController(const VehicleController&) = default;  // configuration only (see Runtime)
    ~VehicleController() override;
    static void describe(ClassInfo& c);

    // --- operations ----------------------------------------------------------------------------------------
    void ResetVehicle();  // upright where it stands, heading kept, at rest
    void Repair();        // damage and dents gone at once

    // A step run at the end of every physics step of this vehicle (after the tyres); dropped when `owner`
    // is gone (null: kept for the vehicle's life).
    using Step = std::function<void(VehicleController&, float dt)>;
    void addPhysicsStep(Component* owner, Step step);

    // Wheels that have started (empty before their first frame).
    const std::vector<VehicleWheel*>& wheels();
    // One wheel by its place, started or not; null when the car has none there.
    VehicleWheel* wheel(bool front, bool right);
    VehicleWheel* rearRightWheel() { return wheel(false, true); }
    RigidBody* body() const;

    // Tuning in the progress store, under "Tune.<vehicleId>.<name>" keys.
    void saveTuning();
    bool loadTuning();                             // false when nothing was saved
    void resetTuning(const VehicleDefinition& d);  // back to the definition's numbers
    // The definition's handling numbers onto this controller and its wheels.
    void applyDefinition(const VehicleDefinition& d);

    // Derived readings.
    float topSpeed() const;               // km/h, maxSpeed less the damage
    float forwardSpeed() const override;  // m/s
    int gearCount() const { return int(gearRatios.size()); }
    float brakePedal() const { return rt_.footBrake; }  // 0 … 1: the foot brake as the brakes read it

    // Drivable.
    DriveInput& driveInput() override { return input; }
    Object& drivenObject() const override { return object(); }
    float maxSteerDegrees() const override;

    // Lifecycle and physics.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const Contact& c) override;
    void prePhysicsStep(float dt) override;

private:
    struct HookEntry {
        Handle<Component> owner;
        bool owned = false;
        Step step;
    };
    void gatherWheels();
    void clearMotion();
    void stepDrivetrain(const DriveInput& in, float dt);
    void stepWheels(const DriveInput& in, float dt);
    void stepAssists(const DriveInput& in, float dt);
    void placeWheels(float dt);
    void runHooks(float dt);
    float engineTorqueAt(float rpm) const;
    void applyDamage(float amount, Vec3 worldPoint);

    // What the controller works out while it runs; a template copy starts without it.
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
        std::vector<VehicleWheel*> wheels;
        std::vector<VehicleWheel*> driven;  // the wheels the engine turns (kept between steps: no allocation)
        std::vector<VehiclePart*> parts;    // scratch list of the body's parts for a knock
        bool wheelsDirty = true;
        std::vector<HookEntry> hooks;
        float steerInput = 0;  // smoothed
        float shiftTimer = 0;
        float sinceShift = 10;
        float turboLevel = 0;
        float espThrottle = 1;              // throttle share the ESP leaves
        float bodySlip = 0;                 // degrees between heading and path, + when the path points right
        float yawRate = 0;                  // rad/s about the car's up
        float throttle = 0, footBrake = 0;  // pedals as the engine and brakes read them (swapped in reverse)
        bool limiterCut = false;
        bool registered = false;
    } rt_;
};

}  // namespace gb
