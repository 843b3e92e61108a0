#include "scenes/vehicle_model.h"

#include "platform/render/mesh.h"

namespace gb {

static MeshRenderer& mesh(Game& g, Object& parent, std::string name, Primitive shape, Vec3 size, Vec3 pos,
                          Vec3 rot, Color color) {
    Object& o = g.createObject(std::move(name), &parent);
    o.setLocalPosition(pos);
    o.setLocalEulerAngles(rot);
    MeshRenderer& m = o.add<MeshRenderer>();
    m.shape = shape;
    m.size = size;
    m.setSharedMaterial(Material::make(color));
    return m;
}

static Color paintOf(const GarageVehicle& v, const std::string& paint) {
    if (paint == "body") return v.body;
    if (paint == "accent") return v.accent;
    if (paint == "glass") return Color::hex(0x22364d);
    if (paint == "light") return Color::hex(0xfff3b0);
    return Color::hex(0x202020);  // dark
}

Object& buildVehicleModel(Game& g, const GarageVehicle& v, std::string name, Object* parent) {
    Object& root = g.createObject(std::move(name), parent);
    Object& body = g.createObject("Body", &root);
    Object& trim = g.createObject("Trim", &root);
    Object& tyres = g.createObject("Tyres", &root);
    Object& wheels = g.createObject("Wheels", &root);

    int n = 0;
    for (const VehiclePart& p : v.parts) {
        Object& group = p.paint == "body" ? body : trim;
        MeshRenderer& m = mesh(g, group, "Part" + std::to_string(n++), p.shape, p.size, p.position,
                               p.rotation, paintOf(v, p.paint));
        if (p.paint == "glass") {
            m.sharedMaterial().smoothness = 0.9f;
            m.sharedMaterial().metallic = 0.2f;
        } else if (p.paint == "light") {
            m.sharedMaterial().emission = Color::hex(0xfff3b0, 0.8f);
        } else if (p.paint == "body") {
            m.sharedMaterial().smoothness = 0.6f;
            m.sharedMaterial().metallic = 0.3f;
        }
    }

    const VehicleWheels& w = v.wheelSet;
    int k = 0;
    for (float z : w.z) {
        for (float side : {1.f, -1.f}) {
            const Vec3 at{side * w.x, w.y, z};
            const std::string id = std::to_string(k++);
            mesh(g, tyres, "Tyre" + id, Primitive::Cylinder, {w.diameter, w.width, w.diameter}, at,
                 {0, 0, 90}, Color::hex(0x161616));
            mesh(g, wheels, "Rim" + id, Primitive::Cylinder,
                 {w.diameter * 0.6f, w.width + 0.04f, w.diameter * 0.6f}, at, {0, 0, 90}, v.wheels)
                .sharedMaterial()
                .metallic = 0.8f;
        }
    }
    return root;
}

}  // namespace gb
