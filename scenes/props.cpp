/*
 * Makes scenery props from shapes computed in code. A profile is turned into a mesh, meshes and
 * materials are combined into named kinds, and placing a prop creates one object with a child for
 * each part. The copies share their meshes and materials, so a new copy adds only objects and
 * transforms.
 */
#include "scenes/props.h"

namespace gb {

namespace {

constexpr float kPi = 3.14159265f;

// A surface of revolution about Y from the rings (radius, height) bottom to top, `sides` around; `wobble`
// moves each vertex in or out a little (rocks). Unit shapes: about 1 m across.
std::shared_ptr<const MeshData> lathe(const std::vector<Vec2>& rings, int sides, float wobble = 0) {
    auto m = std::make_shared<MeshData>();
    const int n = static_cast<int>(rings.size());
    // The seed is fixed, so a shape comes out the same on each run.
    uint32_t seed = 12345;
    auto jitter = [&] {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits give a value from 0 to just under 1; with a wobble of 0.25 the factor
        // runs from 0.875 to just under 1.125.
        return 1 + wobble * (static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) - 0.5f);
    };
    std::vector<float> j(static_cast<size_t>(n * sides));
    for (float& v : j) v = jitter();
    for (int i = 0; i < n; ++i)
        for (int k = 0; k <= sides; ++k) {
            const float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(sides);
            // The last column repeats the first one's position, so it must reuse its factor: with
            // 7 sides, k = 7 takes that of k = 0. Otherwise the seam would gape.
            const float r = rings[i].x * j[static_cast<size_t>(i * sides + k % sides)];
            // Normal from the neighbouring rings' slope.
            const Vec2 lo = rings[std::max(i - 1, 0)], hi = rings[std::min(i + 1, n - 1)];
            // Equal radii give a horizontal normal, and a profile that narrows upwards tilts it
            // up. At the first and last ring the ring itself stands in for the missing neighbour.
            // The wobble is not counted.
            Vec3 nrm =
                Vec3{std::cos(a) * (hi.y - lo.y), lo.x - hi.x, std::sin(a) * (hi.y - lo.y)}.normalized();
            m->vertices.push_back({r * std::cos(a), rings[i].y, r * std::sin(a), nrm.x, nrm.y, nrm.z, 0, 0});
        }
    const uint32_t row = static_cast<uint32_t>(sides + 1);
    for (int i = 0; i + 1 < n; ++i)
        for (int k = 0; k < sides; ++k) {
            uint32_t a = static_cast<uint32_t>(i) * row + static_cast<uint32_t>(k), c = a + row;
            // Two triangles fill each quad, ordered so that they face outwards; swapping two
            // indices would turn them inside out.
            m->indices.insert(m->indices.end(), {a, c, a + 1, a + 1, c, c + 1});
        }
    return m;
}

}  // namespace

Object& PrimitiveProp::place(Game& game, Object& parent, Vec3 at, float yaw, float scale) const {
    Object& o = game.createObject(name_, &parent);
    o.setLocalPosition(at);
    o.setLocalRotation(Quat::euler(0, yaw, 0));
    // Scaling the root also scales the parts' offsets, so the prop keeps its proportions.
    o.setLocalScale(Vec3::one() * scale);
    for (const Part& p : parts_) {
        Object& c = game.createObject("Part", &o);
        c.setLocalPosition(p.offset);
        if (p.tilt != Vec3{}) c.setLocalRotation(Quat::euler(p.tilt.x, p.tilt.y, p.tilt.z));
        // The meshes are about one unit across, so this scale is in effect the part's size.
        c.setLocalScale(p.size);
        MeshRenderer& r = c.add<MeshRenderer>();
        r.mesh = p.mesh;
        r.castShadows = p.shadows;
        r.setSharedMaterial(p.material);
    }
    return o;
}

PropLibrary PropLibrary::procedural(Color leaves, Color stone) {
    auto leaf = Material::make(leaves);
    leaf->smoothness = 0.1f;
    auto darkLeaf = Material::make(Color{leaves.r * 0.55f, leaves.g * 0.75f, leaves.b * 0.7f, 1});
    darkLeaf->smoothness = 0.1f;
    auto bark = Material::make(Color::hex(0x5a4030));
    auto rock = Material::make(stone);
    rock->smoothness = 0.15f;
    auto cactus = Material::make(Color::hex(0x4f7f3a));
    // Unit shapes, origin at the bottom.
    const auto trunk = lathe({{0.5f, 0}, {0.4f, 1}}, 5);
    const auto crown =
        lathe({{0.05f, 0}, {0.42f, 0.15f}, {0.5f, 0.45f}, {0.38f, 0.8f}, {0.05f, 1}}, 7, 0.25f);
    const auto cone = lathe({{0.5f, 0}, {0.28f, 0.45f}, {0.0f, 1}}, 7);
    const auto boulder = lathe({{0.3f, 0}, {0.5f, 0.25f}, {0.42f, 0.7f}, {0.08f, 1}}, 6, 0.45f);
    const auto column = lathe({{0.5f, 0}, {0.5f, 0.85f}, {0.3f, 1}}, 6);
    PropLibrary lib;
    auto add = [&](const char* kind, const char* name, std::vector<PrimitiveProp::Part> parts) {
        lib.replace(kind, std::make_unique<PrimitiveProp>(name, std::move(parts)));
    };
    // The trunk reaches 3.0 and the crown starts at 2.4, so they overlap without a gap.
    add("tree", "Tree",
        {{trunk, {0.5f, 3.0f, 0.5f}, {0, 0, 0}, bark},
         {crown, {4.4f, 4.6f, 4.4f}, {0, 2.4f, 0}, leaf, {}, true}});
    add("pine", "Pine",
        {{trunk, {0.45f, 1.6f, 0.45f}, {0, 0, 0}, bark},
         {cone, {3.8f, 4.2f, 3.8f}, {0, 1.2f, 0}, darkLeaf, {}, true},
         {cone, {2.7f, 3.6f, 2.7f}, {0, 3.6f, 0}, darkLeaf}});
    add("bush", "Bush", {{crown, {2.4f, 1.5f, 2.1f}, {0, -0.1f, 0}, leaf}});
    // Sunk by 0.3 and slightly tilted, so its lower edge stays hidden on uneven ground.
    add("rock", "Rock", {{boulder, {3.0f, 1.9f, 2.5f}, {0, -0.3f, 0}, rock, {6, 0, 4}}});
    // The second column is the arm: the turn of -40 about z leans it away from the stem, towards
    // +x.
    add("cactus", "Cactus",
        {{column, {0.7f, 4.2f, 0.7f}, {0, 0, 0}, cactus},
         {column, {0.45f, 1.6f, 0.45f}, {0.3f, 2.0f, 0}, cactus, {0, 0, -40}}});
    return lib;
}

// Gives null for an unknown kind. The library keeps ownership of the model.
const PropModel* PropLibrary::find(std::string_view kind) const {
    auto it = models_.find(kind);
    return it == models_.end() ? nullptr : it->second.get();
}

// Adds the kind or swaps its model. A swap destroys the old model, so pointers that find returned
// for it must no longer be used.
void PropLibrary::replace(std::string kind, std::unique_ptr<PropModel> model) {
    models_[std::move(kind)] = std::move(model);
}

}  // namespace gb
