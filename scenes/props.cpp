#include "scenes/props.h"

namespace gb {

Object& PrimitiveProp::place(Game& game, Object& parent, Vec3 at, float yaw, float scale) const {
    Object& o = game.createObject(name_, &parent);
    o.setLocalPosition(at);
    o.setLocalRotation(Quat::euler(0, yaw, 0));
    o.setLocalScale(Vec3::one() * scale);
    for (const Part& p : parts_) {
        Object& c = game.createObject("Part", &o);
        c.setLocalPosition(p.offset);
        if (p.tilt != Vec3{}) c.setLocalRotation(Quat::euler(p.tilt.x, p.tilt.y, p.tilt.z));
        MeshRenderer& r = c.add<MeshRenderer>();
        r.shape = p.shape;
        r.size = p.size;
        r.setSharedMaterial(p.material);
    }
    return o;
}

PropLibrary PropLibrary::procedural(Color leaves, Color stone) {
    auto leaf = Material::make(leaves, TextureKind::Noise);
    leaf->color2 = Color{leaves.r * 0.62f, leaves.g * 0.7f, leaves.b * 0.6f, 1};
    leaf->tiling = 0.8f;
    leaf->smoothness = 0.1f;
    auto darkLeaf =
        Material::make(Color{leaves.r * 0.55f, leaves.g * 0.75f, leaves.b * 0.7f, 1}, TextureKind::Noise);
    darkLeaf->color2 = Color{leaves.r * 0.35f, leaves.g * 0.48f, leaves.b * 0.45f, 1};
    darkLeaf->tiling = 1.2f;
    darkLeaf->smoothness = 0.1f;
    auto bark = Material::make(Color::hex(0x5a4030));
    auto rock = Material::make(stone, TextureKind::Noise);
    rock->color2 = Color{stone.r * 0.6f, stone.g * 0.6f, stone.b * 0.62f, 1};
    rock->tiling = 0.7f;
    auto cactus = Material::make(Color::hex(0x4f7f3a), TextureKind::Stripes);
    cactus->color2 = Color::hex(0x3d6a2c);
    cactus->tiling = 3;
    using P = Primitive;
    PropLibrary lib;
    lib.replace("tree", std::make_unique<PrimitiveProp>(
                            "Tree", std::vector<PrimitiveProp::Part>{
                                        {P::Cylinder, {0.5f, 3.2f, 0.5f}, {0, 1.6f, 0}, bark},
                                        {P::Sphere, {4.2f, 3.6f, 4.2f}, {0, 4.4f, 0}, leaf},
                                        {P::Sphere, {2.8f, 2.6f, 2.8f}, {0.9f, 5.9f, 0.4f}, leaf},
                                    }));
    lib.replace("pine", std::make_unique<PrimitiveProp>(
                            "Pine", std::vector<PrimitiveProp::Part>{
                                        {P::Cylinder, {0.45f, 2.0f, 0.45f}, {0, 1.0f, 0}, bark},
                                        {P::Capsule, {3.4f, 4.6f, 3.4f}, {0, 3.6f, 0}, darkLeaf},
                                        {P::Capsule, {2.2f, 3.6f, 2.2f}, {0, 6.4f, 0}, darkLeaf},
                                    }));
    lib.replace("bush", std::make_unique<PrimitiveProp>(
                            "Bush", std::vector<PrimitiveProp::Part>{
                                        {P::Sphere, {2.2f, 1.4f, 2.0f}, {0, 0.5f, 0}, leaf},
                                    }));
    lib.replace("rock", std::make_unique<PrimitiveProp>(
                            "Rock", std::vector<PrimitiveProp::Part>{
                                        {P::Sphere, {3.0f, 1.8f, 2.4f}, {0, 0.4f, 0}, rock, {8, 0, 5}},
                                        {P::Box, {1.4f, 1.2f, 1.6f}, {1.1f, 0.3f, 0.6f}, rock, {20, 35, 12}},
                                    }));
    lib.replace("cactus",
                std::make_unique<PrimitiveProp>(
                    "Cactus", std::vector<PrimitiveProp::Part>{
                                  {P::Capsule, {0.7f, 4.2f, 0.7f}, {0, 2.1f, 0}, cactus},
                                  {P::Capsule, {0.45f, 1.8f, 0.45f}, {0.7f, 2.6f, 0}, cactus, {0, 0, -35}},
                              }));
    return lib;
}

const PropModel* PropLibrary::find(std::string_view kind) const {
    auto it = models_.find(kind);
    return it == models_.end() ? nullptr : it->second.get();
}

void PropLibrary::replace(std::string kind, std::unique_ptr<PropModel> model) {
    models_[std::move(kind)] = std::move(model);
}

}  // namespace gb
