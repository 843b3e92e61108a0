/*
 * Builds a fixed set of scenery models out of simple solids. Each builder function fills a local
 * Prop with meshes and materials, and its finished description is moved into a PropModel together
 * with a file name. Prop gathers everything under one node and merges meshes that share a material
 * name, so the number of solids does not affect the number of primitives. buildProps runs the
 * builders and returns the results for the caller to write.
 */
#include "tools/modelgen/props.h"

#include <cmath>

namespace modelgen {

namespace {

// Within one prop the name decides which material is used, and the first description under a name
// wins. Calls that repeat a name in the same prop should therefore repeat its values too;
// different props may give "white" different roughness, as the barrier and the flag do.
MaterialDesc mat(const char* name, unsigned hex, float roughness = 0.8f, float metallic = 0) {
    MaterialDesc m;
    m.name = name;
    m.color = Color::hex(hex);
    m.roughness = roughness;
    m.metallic = metallic;
    return m;
}

// A prop under construction: meshes added by material into one node per material.
struct Prop {
    ModelDesc d;
    int node = -1;
    // Creates the node on the first call, so a builder can start adding at once and later meshes
    // join the same node.
    void add(Mesh m, const MaterialDesc& material) {
        if (node < 0) node = d.node("Prop");
        d.add(node, std::move(m), d.material(material));
    }
};

PropModel pine() {
    Prop p;
    p.add(cylinder({0, 0, 0}, {0, 1.6f, 0}, 0.18f, 8), mat("bark", 0x5a3d26));
    const float heights[] = {1.2f, 2.4f, 3.5f};
    const float radii[] = {1.6f, 1.25f, 0.85f};
    // Each cone starts below the tip of the one before: they span y 1.2 to 3.2, 2.4 to 4.1 and 3.5
    // to 4.9. The trunk ends at 1.6, inside the lowest cone, so no gap shows.
    for (int i = 0; i < 3; ++i)
        p.add(cone({0, heights[i], 0}, radii[i], 0.05f, 2.0f - 0.3f * float(i), 10), mat("leaves", 0x2f5d34));
    return {"tree_pine", std::move(p.d)};
}

PropModel broadleaf() {
    Prop p;
    p.add(cylinder({0, 0, 0}, {0, 2.2f, 0}, 0.22f, 8), mat("bark", 0x5e4430));
    p.add(sphere({0, 3.0f, 0}, {3.0f, 2.4f, 3.0f}, 7, 10, 0.12f, 3), mat("leaves", 0x4a7a34));
    p.add(sphere({0.7f, 3.8f, 0.3f}, {1.8f, 1.6f, 1.8f}, 6, 9, 0.12f, 5), mat("leaves", 0x4a7a34));
    return {"tree_round", std::move(p.d)};
}

// The centre sits at 0.35 of the height, 0.385 m for a height of 1.1, which leaves the lowest part
// below the ground and hides the underside on uneven terrain.
PropModel rock(const char* name, Vec3 size, unsigned seed) {
    Prop p;
    p.add(sphere({0, size.y * 0.35f, 0}, size, 7, 10, 0.22f, seed), mat("rock", 0x7d7a74, 0.95f));
    return {name, std::move(p.d)};
}

PropModel trafficCone() {
    Prop p;
    p.add(roundedBox({0, 0.025f, 0}, {0.42f, 0.05f, 0.42f}, 0.02f), mat("plastic", 0xf26a1b, 0.5f));
    p.add(cone({0, 0.05f, 0}, 0.16f, 0.03f, 0.62f, 14), mat("plastic", 0xf26a1b, 0.5f));
    p.add(cone({0, 0.3f, 0}, 0.105f, 0.08f, 0.12f, 14), mat("reflector", 0xf2f2f2, 0.3f));
    return {"cone", std::move(p.d)};
}

PropModel barrier() {
    Prop p;
    // A plastic road barrier 2 m long: red and white blocks on two feet.
    for (int i = 0; i < 4; ++i) {
        // Centres at -0.75, -0.25, 0.25 and 0.75 with blocks 0.5 wide make the row run without
        // gaps from -1 to 1, starting with red.
        const float x = -0.75f + 0.5f * float(i);
        p.add(roundedBox({x, 0.6f, 0}, {0.5f, 0.3f, 0.12f}, 0.04f),
              i % 2 ? mat("white", 0xf2f2f2, 0.4f) : mat("red", 0xd0312d, 0.4f));
    }
    for (float x : {-0.85f, 0.85f}) {
        p.add(roundedBox({x, 0.35f, 0}, {0.08f, 0.7f, 0.08f}, 0.02f), mat("metal", 0x8a9096, 0.4f, 0.8f));
        p.add(roundedBox({x, 0.03f, 0}, {0.12f, 0.06f, 0.6f}, 0.02f), mat("metal", 0x8a9096, 0.4f, 0.8f));
    }
    return {"barrier", std::move(p.d)};
}

PropModel flag() {
    Prop p;
    p.add(cylinder({0, 0, 0}, {0, 4.0f, 0}, 0.05f, 8), mat("metal", 0xc0c4c8, 0.3f, 0.8f));
    // A checkered cloth, slightly waved.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 4; ++j) {
            // The first column begins at x = 0.08, just clear of the pole's radius of 0.05, and
            // the cells touch because their pitch equals their size.
            const float x = 0.08f + 0.2f * float(i) + 0.1f;
            // The wave depends on the column alone, so the four cells of a column stay in one
            // plane and only neighbouring columns are offset: 0 for the first, about 0.053 for the
            // second.
            const float z = 0.06f * std::sin(float(i) * 1.1f);
            p.add(box({x, 3.85f - 0.2f * float(j) - 0.1f, z}, {0.2f, 0.2f, 0.02f}),
                  (i + j) % 2 ? mat("white", 0xf4f4f4, 0.7f) : mat("black", 0x161616, 0.7f));
        }
    return {"flag", std::move(p.d)};
}

PropModel gate() {
    Prop p;
    // An arch 14 m wide and 7 m high over the road, with a banner on its beam.
    for (float x : {-7.2f, 7.2f}) {
        p.add(roundedBox({x, 3.5f, 0}, {0.8f, 7.0f, 0.8f}, 0.12f), mat("frame", 0x2b2f36, 0.5f, 0.4f));
        p.add(roundedBox({x, 0.2f, 0}, {1.2f, 0.4f, 1.2f}, 0.08f), mat("concrete", 0x9a9a94, 0.9f));
    }
    // The beam spans y 6.9 to 7.7, overlapping the posts' tops at 7.0, and its ends at x = ±7.6
    // line up with the posts' outer faces.
    p.add(roundedBox({0, 7.3f, 0}, {15.2f, 0.8f, 0.8f}, 0.12f), mat("frame", 0x2b2f36, 0.5f, 0.4f));
    p.add(roundedBox({0, 6.5f, 0.1f}, {12.0f, 1.0f, 0.1f}, 0.03f), mat("banner", 0xe8e8e8, 0.6f));
    // The squares occupy z 0.16 to 0.18, just in front of the banner's face at 0.15. Placed flush
    // with it, the two surfaces would flicker. Their centres run from -5.5 to 5.5, inside the 12 m
    // banner.
    for (int i = 0; i < 12; ++i)
        p.add(box({-5.5f + float(i), 6.5f, 0.17f}, {0.5f, 0.5f, 0.02f}), mat("black", 0x161616, 0.7f));
    return {"gate", std::move(p.d)};
}

PropModel grandstand() {
    Prop p;
    // Five rows of seats, 16 m long, a back wall and a roof on posts.
    for (int r = 0; r < 5; ++r) {
        // Rows climb towards -Z: the first step is 0.5 high at z = 0, the fifth 2.7 high at z =
        // -3.6. Each concrete box is centred at half its height, so it reaches down to the ground
        // and the steps stay solid from the side.
        const float y = 0.5f + 0.55f * float(r), z = -0.9f * float(r);
        p.add(roundedBox({0, y / 2, z}, {16, y, 0.9f}, 0.04f), mat("concrete", 0x9c9a92, 0.9f));
        p.add(roundedBox({0, y + 0.2f, z + 0.1f}, {15.6f, 0.12f, 0.45f}, 0.04f),
              r % 2 ? mat("seat_a", 0x2a6fdb, 0.5f) : mat("seat_b", 0xe2e2e2, 0.5f));
    }
    p.add(roundedBox({0, 2.6f, -4.4f}, {16, 5.2f, 0.3f}, 0.05f), mat("concrete", 0x9c9a92, 0.9f));
    for (float x : {-7.6f, 0.f, 7.6f})
        p.add(cylinder({x, 0, 0.3f}, {x, 5.6f, 0.3f}, 0.1f, 8), mat("metal", 0xc0c4c8, 0.3f, 0.8f));
    p.add(roundedBox({0, 5.7f, -2.0f}, {16.6f, 0.15f, 5.6f}, 0.05f), mat("roof", 0xc23b22, 0.6f));
    return {"grandstand", std::move(p.d)};
}

}  // namespace

// The names become file names in the folder that also holds the vehicles and wheels, so a name
// used twice would overwrite the earlier file.
std::vector<PropModel> buildProps() {
    std::vector<PropModel> all;
    all.push_back(pine());
    all.push_back(broadleaf());
    all.push_back(rock("rock_a", {1.6f, 1.1f, 1.3f}, 7));
    all.push_back(rock("rock_b", {3.2f, 1.8f, 2.4f}, 11));
    all.push_back(trafficCone());
    all.push_back(barrier());
    all.push_back(flag());
    all.push_back(gate());
    all.push_back(grandstand());
    return all;
}

}  // namespace modelgen
