#include "platform/vehicle/vehicle_builder.h"

#include "platform/engine/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/mesh.h"
#include "platform/vehicle/robot_character.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_effects.h"
#include "platform/vehicle/vehicle_part.h"
#include "platform/vehicle/vehicle_wheel.h"

namespace gb {

namespace {

bool isLight(const ModelPrimitive& p) {
    return p.role == "headlight" || p.role == "taillight" || p.role == "light";
}

// The tyre, the rim and its spokes of one wheel, under the wheel's "Model" object.
void addWheelPieces(Game& g, Object& model, const WheelModel& look, float radius, float width) {
    ModelPrimitive tyre;
    tyre.role = "tyre";
    tyre.shape = ModelPrimitive::Shape::Cylinder;
    tyre.size = {2 * radius, width, 2 * radius};
    tyre.rotation = {0, 0, 90};  // the cylinder's axis along the axle (X)
    tyre.color = look.tyre;
    addModelPart(g, model, tyre, true);
    ModelPrimitive rim = tyre;
    rim.role = "rim";
    rim.size = {2 * radius * look.rimShare, width * 1.04f, 2 * radius * look.rimShare};
    rim.color = look.rim;
    addModelPart(g, model, rim, true);
    for (int i = 0; i < look.spokes; ++i) {
        ModelPrimitive spoke;
        spoke.role = "spoke";
        spoke.shape = ModelPrimitive::Shape::Box;
        spoke.size = {width * 1.08f, 0.035f, 2 * radius * look.rimShare * 0.96f};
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
    for (const ModelPrimitive& p : d.parts) addModelPart(game, isLight(p) ? lights : model, p);
    if (d.parts.empty()) {
        ModelPrimitive body;
        body.position = d.colliderCenter;
        body.size = d.colliderSize;
        addModelPart(game, model, body);
    }

    const VehicleCatalog& catalog = VehicleCatalog::of(game);
    const WheelModel* look = catalog.findWheelModel(d.wheelModel);
    if (!look) look = &catalog.wheelModels().front();
    Object& wheels = game.createObject("Wheels", &car);
    struct Spot {
        const char* name;
        bool front, right;
    };
    for (Spot s : {Spot{"WheelFL", true, false}, Spot{"WheelFR", true, true}, Spot{"WheelRL", false, false},
                   Spot{"WheelRR", false, true}}) {
        Object& w = game.createObject(s.name, &wheels);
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
        Object& wm = game.createObject("Model", &w);
        addWheelPieces(game, wm, *look, d.wheelRadius, d.wheelWidth);
    }

    auto& vc = car.add<VehicleController>();
    vc.applyDefinition(d);
    vc.wheelModel = std::max(0, catalog.wheelModelIndex(look->id));
    addVehicleEffects(game, car, d);
    return car;
}

void applyWheelModel(VehicleController& v, int index) {
    Game& game = v.game();
    const auto& models = VehicleCatalog::of(game).wheelModels();
    if (index < 0 || size_t(index) >= models.size()) {
        game.log().f("VehicleController %s: no wheel model %d (there are %zu)", v.vehicleId.c_str(), index,
                     models.size());
        return;
    }
    v.wheelModel = index;
    std::vector<VehicleWheel*> all;
    v.object().getAllInChildren<VehicleWheel>(all, true);
    for (VehicleWheel* w : all) {
        Object* model = w->object().find("Model");
        if (!model) model = &game.createObject("Model", &w->object());
        while (model->childCount() > 0) game.destroy(*model->child(model->childCount() - 1));
        addWheelPieces(game, *model, models[size_t(index)], w->radius, w->width);
    }
}

Object& buildRobot(Game& game, std::string name, Object* parent) {
    Object& robot = game.createObject(std::move(name), parent);
    auto& cap = robot.add<CapsuleCollider>();
    cap.radius = 0.4f;
    cap.height = 1.8f;
    cap.center = {0, 0.9f, 0};
    auto& rb = robot.add<RigidBody>();
    rb.mass = 90;
    rb.friction = 0;  // the character's own step moves it; no sticking to walls
    rb.setFreezeRotation(true);
    robot.add<RobotCharacter>();
    return robot;
}

}  // namespace gb
