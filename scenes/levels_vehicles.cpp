/*
 * Builds a car and a robot for each vehicle number and returns references to them in two parallel
 * lists. A car is the package's vehicle with contact handling and nitro added; a robot is the
 * package's capsule with a body that RobotFold can turn, part by part, into the car's shape. That
 * body comes from a model file if it has a usable fold animation, otherwise from primitives sized
 * by the same vehicle definition. Stored paint goes on once both lists are full.
 */
#include "scenes/levels_vehicles.h"

#include <memory>
#include <string>

#include "campaign/point_script.h"
#include "campaign/robot_fold.h"
#include "campaign/robot_script.h"
#include "core/content_counts.h"
#include "extras/vehicle_nitro.h"
#include "platform/engine/animator.h"
#include "platform/scene/effects.h"
#include "platform/scene/mesh.h"
#include "platform/scene/model_object.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/vehicle_builder.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_definition.h"
#include "platform/vehicle/vehicle_part.h"
#include "settings/paint.h"

namespace gb::levels {

namespace {
// Seconds, shared by the fold clip and the particle burst so that both last equally long.
constexpr float kFoldSeconds = 1.4f;

// The mesh keeps unit size and the object's scale carries the dimensions. The fold relies on this:
// it reshapes a part by going from one scale to another, so a size set on the renderer would
// multiply both ends.
Object& part(Game& g, Object& parent, const char* name, Primitive shape, Vec3 pos, Vec3 scale,
             const std::shared_ptr<Material>& m) {
    Object& o = g.createObject(name, &parent);
    o.setLocalPosition(pos);
    o.setLocalScale(scale);
    MeshRenderer& r = o.add<MeshRenderer>();
    r.shape = shape;
    r.size = Vec3::one();
    r.setSharedMaterial(m);
    return o;
}

Object& buildCar(Game& g, int n, const VehicleDefinition& def, Vec3 spot, float yaw, const ObjectRef& flash,
                 const ObjectRef& effect, const ObjectRef& blast) {
    Object& car = buildVehicle(g, def, "Car" + std::to_string(n));
    car.setPose(spot, Quat::euler(0, yaw, 0));
    car.setTag("Player");
    pointScript& ps = car.add<pointScript>();
    ps.flashImage = flash;
    ps.PointEffect = effect;
    ps.blastEffect = blast;
    car.add<VehicleNitro>();
    car.setActive(false);
    return car;
}

void addPrimitiveRobot(Game& g, const VehicleDefinition& def, Object& body, RobotFold& fold);

// The robot's parts from its model file: every node the "Fold" animation moves becomes a fold part, posed
// as the standing robot; the fold ends in the car's shape. False (the file's fault is in the log) when the
// file cannot be read or has no fold.
bool robotFromModel(Game& g, const VehicleDefinition& def, Object& body, RobotFold& fold) {
    // Each failing exit comes before anything is created, so the caller can fall back to
    // primitives with `body` and `fold.parts` still empty.
    if (def.robotFile.empty()) return false;
    std::shared_ptr<const Model> m = ModelLibrary::of(g).load(def.robotFile);
    if (!m) return false;
    const ModelAnimation* anim = m->findAnimation(fold.clip);
    if (!anim || anim->tracks.empty()) {
        g.log().wf("model %s: no \"%s\" animation; the robot is drawn from primitives", m->source.c_str(),
                   fold.clip.c_str());
        return false;
    }
    std::vector<Object*> nodes = instantiateModel(g, *m, body, [](Object& o, const ModelMaterial* mm) {
        auto& part = o.add<VehiclePart>();  // so the paint goes on the robot as on the car
        // The material's name becomes the paint role, with "paint" mapped to "body"; a node
        // without a material also counts as body, in white.
        part.primitive.role = mm && mm->name == "paint" ? "body" : (mm ? mm->name : "body");
        part.primitive.color = mm ? mm->color : Color::white();
    });
    // `t.node` indexes the list that instantiateModel returned; a node with an empty entry there
    // is skipped and takes no part in the fold.
    for (const ModelAnimation::Track& t : anim->tracks) {
        Object* o = nodes[size_t(t.node)];
        if (!o) continue;
        fold.parts.push_back(
            {o->ref(), t.fromPosition, t.toPosition, t.fromRotation, t.toRotation, t.fromScale, t.toScale});
        o->setLocalPosition(t.fromPosition);
        o->setLocalRotation(t.fromRotation);
        o->setLocalScale(t.fromScale);
    }
    return true;
}

// The robot: the package's running capsule with our looks. Child 0 holds the parts, which fold into the
// shape of the vehicle's car; child 1 is the burst shown while it transforms.
Object& buildLevelRobot(Game& g, int n, const VehicleDefinition& def, Vec3 at, float yaw) {
    Object& robot = buildRobot(g, "Robot" + std::to_string(n));
    robot.setPose(at, Quat::euler(0, yaw, 0));
    robot.setTag("Player");
    Object& body = g.createObject("Body", &robot);
    RobotFold& fold = robot.add<RobotFold>();
    if (!robotFromModel(g, def, body, fold)) addPrimitiveRobot(g, def, body, fold);
    Object& burst = g.createObject("TransformBurst", &robot);
    burst.setLocalPosition({0, 1.0f, 0});
    ParticleEffect& fx = burst.add<ParticleEffect>();
    fx.kind = ParticleKind::Sparks;
    fx.color = Color::hex(0x7fd3ff);
    fx.loop = false;
    fx.duration = kFoldSeconds;
    fx.playOnAwake = true;
    burst.setActive(false);
    Animator& anim = robot.add<Animator>();
    anim.addClip({"Fold", kFoldSeconds, "flip", true, "ToCar", false});
    robot.add<RobotScript>();
    robot.setActive(false);
    return robot;
}

// Without a robot model: boxes and cylinders in the vehicle's paint that fold into its hull and wheels.
void addPrimitiveRobot(Game& g, const VehicleDefinition& def, Object& body, RobotFold& fold) {
    auto paint = Material::make(def.paintBody);
    paint->smoothness = 0.6f;
    auto metal = Material::make(Color::hex(0x9aa3ad));
    auto dark = Material::make(Color::hex(0x1c1f24));
    const Vec3 hull = def.colliderSize, centre = def.colliderCenter;
    const float wheelY = def.wheelRadius, half = def.track / 2;
    // The cylinder's axis is its local Y, so the scale is diameter, width, diameter; the 90 degree
    // roll in the car pose then lays the axle across the car. A radius of 0.35 and a width of 0.25
    // give {0.7, 0.25, 0.7}.
    const Vec3 wheel{def.wheelRadius * 2, def.wheelWidth, def.wheelRadius * 2};
    // `m` points at one of the material handles local to this function, so a Shape must not
    // outlive the call.
    struct Shape {
        const char* name;
        Primitive shape;
        Vec3 robotPos, robotScale, carPos, carScale;
        float carRoll;
        const std::shared_ptr<Material>* m;
    };
    // The torso becomes the hull, the head the cabin and the limbs the four wheels. The cabin's
    // centre lies half its own 0.36 height above the hull's top: for a hull centred at 0.6 and 0.8
    // high, 0.6 + 0.4 + 0.18 = 1.18.
    const Shape shapes[] = {
        {"Torso", Primitive::Box, {0, 1.2f, 0}, {0.9f, 0.8f, 0.5f}, centre, hull, 0, &paint},
        {"Head",
         Primitive::Box,
         {0, 1.78f, 0},
         {0.42f, 0.36f, 0.4f},
         {0, centre.y + hull.y / 2 + 0.18f, -0.2f},
         {hull.x * 0.85f, 0.36f, hull.z * 0.45f},
         0,
         &metal},
        {"ArmL",
         Primitive::Cylinder,
         {-0.62f, 1.15f, 0},
         {0.24f, 0.8f, 0.24f},
         {-half, wheelY, def.frontAxleZ},
         wheel,
         90,
         &dark},
        {"ArmR",
         Primitive::Cylinder,
         {0.62f, 1.15f, 0},
         {0.24f, 0.8f, 0.24f},
         {half, wheelY, def.frontAxleZ},
         wheel,
         90,
         &dark},
        {"LegL",
         Primitive::Cylinder,
         {-0.24f, 0.42f, 0},
         {0.3f, 0.84f, 0.3f},
         {-half, wheelY, def.rearAxleZ},
         wheel,
         90,
         &dark},
        {"LegR",
         Primitive::Cylinder,
         {0.24f, 0.42f, 0},
         {0.3f, 0.84f, 0.3f},
         {half, wheelY, def.rearAxleZ},
         wheel,
         90,
         &dark},
    };
    for (const Shape& s : shapes) {
        Object& o = part(g, body, s.name, s.shape, s.robotPos, s.robotScale, *s.m);
        // The torso is recognised by its place in the table, so it must stay the first entry.
        if (&s == &shapes[0]) o.add<VehiclePart>().primitive.role = "body";  // the torso takes the paint
        fold.parts.push_back({o.ref(), s.robotPos, s.carPos, Quat::identity(), Quat::euler(0, 0, s.carRoll),
                              s.robotScale, s.carScale});
    }
}
}  // namespace

int vehicleCount() {
    return kVehicleCount;
}

const VehicleDefinition& levelVehicleDefinition(Game& g, int n) {
    // Static, so the reference returned for an empty catalog stays valid after the call.
    static const VehicleDefinition fallback;
    const auto& all = VehicleCatalog::of(g).vehicles();
    if (all.empty()) return fallback;
    // n starts at 1. With three catalog entries, vehicle 4 gives 3 % 3 = 0 and reuses the first;
    // an n of 0 would wrap to a huge unsigned number before the modulo and pick an unrelated
    // entry.
    return all[static_cast<size_t>(n - 1) % all.size()];
}

VehicleObjects buildLevelVehicles(Game& g, Vec3 spot, float yaw, const ObjectRef& flash,
                                  const ObjectRef& effect, const ObjectRef& blast) {
    VehicleObjects out;
    for (int n = 1; n <= kVehicleCount; ++n)
        out.cars.push_back(
            buildCar(g, n, levelVehicleDefinition(g, n), spot, yaw, flash, effect, blast).ref());
    for (int n = 1; n <= kVehicleCount; ++n)
        out.robots.push_back(buildLevelRobot(g, n, levelVehicleDefinition(g, n), spot, yaw).ref());
    // The paint the player chose in the settings menu, on the car and on its robot.
    const PaintPalette palette = loadPaintPalette(g.log());
    // Painting needs the VehiclePart roles set during construction, so it comes last. Entry n - 1
    // of both lists is vehicle n, and a reference that no longer resolves is skipped.
    for (int n = 1; n <= kVehicleCount; ++n)
        for (const ObjectRef& r : {out.cars[size_t(n - 1)], out.robots[size_t(n - 1)]})
            if (Object* o = r.get()) applyStoredPaint(*o, n, g.store(), palette);
    return out;
}

}  // namespace gb::levels
