/*
 * Assembles drivable objects from definitions: a car with its body, lamps and four wheels, or the
 * robot's capsule. The looks come from a model file through instantiateModel and partHook, or from
 * primitives through addModelPart; both ways leave a VehiclePart with a role on each mesh object.
 * buildVehicle creates the collider and body first, then the looks and wheels, and adds the
 * controller, effects and lamps once those exist. applyWheelModel later swaps the wheel looks in
 * place, using the same addWheelPieces and relying on the child name "Model" that buildVehicle
 * gives.
 */
#include "platform/vehicle/vehicle_builder.h"

#include "platform/engine/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/mesh.h"
#include "platform/scene/model_object.h"
#include "platform/vehicle/robot_character.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_effects.h"
#include "platform/vehicle/vehicle_lamps.h"
#include "platform/vehicle/vehicle_part.h"
#include "platform/vehicle/vehicle_wheel.h"

namespace gb {

namespace {

// Sorts a definition's own parts: these roles go under "Lights", all others under "Model".
bool isLight(const ModelPrimitive& p) {
    return p.role == "headlight" || p.role == "taillight" || p.role == "light";
}

// What a model's material is to the game: the part role that painting, lights and dents go by.
std::string roleOf(const ModelMaterial* m) {
    // A mesh without a material counts as bodywork, the same as "paint". Names other than "paint"
    // and "glass" become the role unchanged, so a material called "rim" yields the role "rim".
    if (!m) return "body";
    if (m->name == "paint") return "body";
    if (m->name == "glass") return "window";
    return m->name;
}

// A VehiclePart on each mesh object of a model, by its material's role.
ModelMeshHook partHook(bool wheelPart) {
    // wheelPart is captured by value because the hook runs after partHook has returned.
    return [wheelPart](Object& o, const ModelMaterial* m) {
        auto& part = o.add<VehiclePart>();
        part.primitive.role = roleOf(m);
        part.primitive.color = m ? m->color : Color::white();
        part.primitive.emissive = m && m->emission.a > 0;
        part.wheelPart = wheelPart;
    };
}

// Glowing copies of a lamp node's meshes under `under`, a little larger so they cover the lenses.
void addLampGlow(Game& g, const Model& m, int node, Object& under, Color glow, const char* role) {
    // A negative index stands for no such node, and then no glow is made.
    if (node < 0) return;
    const ModelNode& n = m.nodes[size_t(node)];
    const Vec3 at = m.nodePosition(node), size = m.nodeScale(node);
    const Quat turn = m.nodeRotation(node);
    constexpr float kGrow = 1.03f;
    for (int mi : n.meshes) {
        const ModelMesh& mesh = *m.meshes[size_t(mi)];
        const Vec3 c = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
        Object& o = g.createObject(role, &under);
        // Scaling works about the mesh's origin, so growing alone would push an off-centre lens
        // outwards. The offset takes that back: with the centre at x 2 and node scale 1, 2 × 1.03
        // = 2.06, and the offset of −0.06 returns it to 2. It is scaled and turned like the node,
        // since it is measured in the mesh's own axes.
        o.setLocalPosition(at + turn * scale(c * (1 - kGrow), size));
        o.setLocalRotation(turn);
        o.setLocalScale(size * kGrow);
        auto& r = o.add<MeshRenderer>();
        r.shape = Primitive::Model;
        r.model = m.meshes[size_t(mi)];
        r.castShadows = false;
        auto mat = Material::make(glow);
        mat->name = role;
        mat->emission = glow;
        r.setSharedMaterial(std::move(mat));
        auto& part = o.add<VehiclePart>();
        part.primitive.role = role;
        part.primitive.color = glow;
        part.primitive.emissive = true;
    }
}

// The tyre, the rim and its spokes of one wheel, under the wheel's "Model" object: the wheel look's model
// scaled to the wheel, or primitives when it has none (or it cannot be read).
void addWheelPieces(Game& g, Object& model, const WheelModel& look, float radius, float width) {
    if (!look.file.empty())
        if (auto m = ModelLibrary::of(g).load(look.file)) {
            Object& mesh = g.createObject("Mesh", &model);
            // X is the axle, so the width goes there and the diameter on Y and Z: radius 0.35 and
            // width 0.25 give {0.25, 0.7, 0.7}.
            mesh.setLocalScale({width, 2 * radius, 2 * radius});  // the model is a unit wheel
            instantiateModel(g, *m, mesh, partHook(true));
            return;
        }
    ModelPrimitive tyre;
    tyre.role = "tyre";
    tyre.shape = ModelPrimitive::Shape::Cylinder;
    // Given before the turn below: Y is the cylinder's length, here the tyre's width, and X and Z
    // are its diameter.
    tyre.size = {2 * radius, width, 2 * radius};
    tyre.rotation = {0, 0, 90};  // the cylinder's axis along the axle (X)
    tyre.color = look.tyre;
    addModelPart(g, model, tyre, true);
    // Copied once the shape and rotation are set, so the rim shares both and only its role, size
    // and colour differ.
    ModelPrimitive rim = tyre;
    rim.role = "rim";
    // Slightly wider than the tyre, so the rim shows at both sides: a width of 0.25 becomes 0.26,
    // or 0.005 beyond each face.
    rim.size = {2 * radius * look.rimShare, width * 1.04f, 2 * radius * look.rimShare};
    rim.color = look.rim;
    addModelPart(g, model, rim, true);
    for (int i = 0; i < look.spokes; ++i) {
        ModelPrimitive spoke;
        spoke.role = "spoke";
        spoke.shape = ModelPrimitive::Shape::Box;
        spoke.size = {width * 1.08f, 0.035f, 2 * radius * look.rimShare * 0.96f};
        // Each box spans the whole rim and so makes two arms, which is why half a turn is shared
        // out: 5 spokes stand at 0, 36, 72, 108 and 144 degrees and look like ten. With 0 spokes
        // the loop does not run, so nothing is divided by zero.
        spoke.rotation = {180.f * float(i) / float(look.spokes), 0, 0};
        spoke.color = look.rim;
        addModelPart(g, model, spoke, true);
    }
}

}  // namespace

Object& addModelPart(Game& game, Object& parent, const ModelPrimitive& piece, bool wheelPart) {
    Object& o = game.createObject(piece.role, &parent);
    o.setLocalPosition(piece.position);
    o.setLocalEulerAngles(piece.rotation);
    auto& mesh = o.add<MeshRenderer>();
    switch (piece.shape) {
        case ModelPrimitive::Shape::Box:
            mesh.shape = Primitive::Box;
            break;
        case ModelPrimitive::Shape::Cylinder:
            mesh.shape = Primitive::Cylinder;
            break;
        case ModelPrimitive::Shape::Sphere:
            mesh.shape = Primitive::Sphere;
            break;
        case ModelPrimitive::Shape::Wedge:
            mesh.shape = Primitive::Wedge;
            break;
    }
    mesh.size = piece.size;
    // Made anew for each piece, so the tweaks by role below touch no other piece.
    auto material = Material::make(piece.color);
    material->name = piece.role;
    if (piece.emissive) material->emission = piece.color;
    if (piece.role == "window") material->smoothness = 0.9f;
    if (piece.role == "body" || piece.role == "cabin") {
        material->smoothness = 0.6f;
        material->metallic = 0.3f;
    }
    mesh.setSharedMaterial(std::move(material));
    auto& part = o.add<VehiclePart>();
    // The whole description is kept on the part, so its role and original colour can still be read
    // after the material changes.
    part.primitive = piece;
    part.wheelPart = wheelPart;
    return o;
}

Object& buildVehicle(Game& game, const VehicleDefinition& d, std::string name, Object* parent) {
    Object& car = game.createObject(std::move(name), parent);
    auto& col = car.add<BoxCollider>();
    col.size = d.colliderSize;
    col.center = d.colliderCenter;
    auto& rb = car.add<RigidBody>();
    rb.mass = d.mass;
    rb.centerOfMass = d.centerOfMass;
    rb.drag = 0.01f;
    rb.angularDrag = 0.05f;
    rb.friction = 0.4f;

    Object& model = game.createObject("Model", &car);
    Object& lights = game.createObject("Lights", &car);
    Object& brakeLights = game.createObject("BrakeLights", &car);
    // Starts hidden; VehicleLamps is handed this object at the end.
    brakeLights.setActive(false);
    std::vector<Vec3> exhausts;
    std::shared_ptr<const Model> file;
    if (!d.modelFile.empty()) file = ModelLibrary::of(game).load(d.modelFile);
    // Three cases: a model that loaded, a list of parts when no file is named, or the plain box. A
    // file that is named but fails to load gets the box even if the definition also lists parts.
    if (file) {
        // The model's lenses stay in the body; their glow lights under "Lights" and "BrakeLights".
        instantiateModel(game, *file, model, partHook(false));
        addLampGlow(game, *file, file->findNode("Headlights"), lights, d.headlightColor, "headlight");
        addLampGlow(game, *file, file->findNode("TailLights"), lights, Color::hex(0xc41a1a), "taillight");
        // The tail lenses get a second, brighter copy here, under the object that starts inactive.
        addLampGlow(game, *file, file->findNode("TailLights"), brakeLights, Color::hex(0xff3030),
                    "brakelight");
        // Any node whose name begins with "Exhaust" counts, so a model can have several pipes.
        for (size_t i = 0; i < file->nodes.size(); ++i)
            if (file->nodes[i].name.starts_with("Exhaust")) exhausts.push_back(file->nodePosition(int(i)));
    } else if (d.modelFile.empty() && !d.parts.empty()) {
        for (const ModelPrimitive& p : d.parts) addModelPart(game, isLight(p) ? lights : model, p);
    } else {
        // No model to show (or its file is missing or bad, said in the log): a plain box the collider's size.
        ModelPrimitive body;
        body.position = d.colliderCenter;
        body.size = d.colliderSize;
        body.color = d.paintBody;
        addModelPart(game, model, body);
    }

    const VehicleCatalog& catalog = VehicleCatalog::of(game);
    const WheelModel* look = catalog.findWheelModel(d.wheelModel);
    // An unknown wheel id falls back to the first look, so the catalogue must hold at least one.
    if (!look) look = &catalog.wheelModels().front();
    Object& wheels = game.createObject("Wheels", &car);
    struct Spot {
        const char* name;
        bool front, right;
    };
    for (Spot s : {Spot{"WheelFL", true, false}, Spot{"WheelFR", true, true}, Spot{"WheelRL", false, false},
                   Spot{"WheelRR", false, true}}) {
        Object& w = game.createObject(s.name, &wheels);
        // Right is +X, half the track from the middle: a track of 1.6 puts the wheels at −0.8 and
        // 0.8.
        w.setLocalPosition(
            {(s.right ? 0.5f : -0.5f) * d.track, d.wheelY, s.front ? d.frontAxleZ : d.rearAxleZ});
        auto& wheel = w.add<VehicleWheel>();
        const AxleDefinition& a = s.front ? d.front : d.rear;
        wheel.axle = s.front ? VehicleWheel::Front : VehicleWheel::Rear;
        wheel.radius = d.wheelRadius;
        wheel.width = d.wheelWidth;
        wheel.mass = d.wheelMass;
        wheel.suspensionDistance = a.suspensionDistance;
        wheel.spring = a.spring;
        wheel.damper = a.damper;
        wheel.targetPosition = a.targetPosition;
        wheel.camber = a.camber;
        // applyWheelModel looks this child up by name, so the two names must stay the same.
        Object& wm = game.createObject("Model", &w);
        addWheelPieces(game, wm, *look, d.wheelRadius, d.wheelWidth);
    }

    auto& vc = car.add<VehicleController>();
    vc.applyDefinition(d);
    // Set after applyDefinition, so the index names the look really fitted, even when that is the
    // fallback.
    vc.wheelModel = std::max(0, catalog.wheelModelIndex(look->id));
    // Null says that no model was read; an empty list says that the model has no exhaust nodes.
    // The list is local, so the pointer holds only during this call.
    addVehicleEffects(game, car, d, file ? &exhausts : nullptr);
    car.add<VehicleLamps>().brakeLights = brakeLights.ref();
    return car;
}

void applyWheelModel(VehicleController& v, int index) {
    Game& game = v.game();
    const auto& models = VehicleCatalog::of(game).wheelModels();
    // A bad index is logged and leaves the present wheels and wheelModel as they were.
    if (index < 0 || size_t(index) >= models.size()) {
        game.log().f("VehicleController %s: no wheel model %d (there are %zu)", v.vehicleId.c_str(), index,
                     models.size());
        return;
    }
    v.wheelModel = index;
    std::vector<VehicleWheel*> all;
    v.object().getAllInChildren<VehicleWheel>(all, true);
    for (VehicleWheel* w : all) {
        // Only the children of "Model" are replaced. The old pieces are destroyed before the new
        // ones are added, so the two looks do not overlap, and the wheel object keeps its
        // settings.
        Object* model = w->object().find("Model");
        if (!model) model = &game.createObject("Model", &w->object());
        while (model->childCount() > 0) game.destroy(*model->child(model->childCount() - 1));
        // Built to the wheel's own radius and width, so a new look does not change its size.
        addWheelPieces(game, *model, models[size_t(index)], w->radius, w->width);
    }
}

Object& buildRobot(Game& game, std::string name, Object* parent) {
    Object& robot = game.createObject(std::move(name), parent);
    auto& cap = robot.add<CapsuleCollider>();
    cap.radius = 0.4f;
    cap.height = 1.8f;
    // Half the height, which puts the capsule's bottom at the object's origin, where
    // RobotCharacter expects the feet.
    cap.center = {0, 0.9f, 0};
    auto& rb = robot.add<RigidBody>();
    rb.mass = 90;
    rb.friction = 0;  // the character's own step moves it; no sticking to walls
    // Keeps contacts from tipping the capsule over.
    rb.setFreezeRotation(true);
    robot.add<RobotCharacter>();
    return robot;
}

}  // namespace gb
