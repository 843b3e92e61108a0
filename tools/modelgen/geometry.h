// tools/modelgen/geometry.h — the shapes the model generator builds models from.
//
// Everything is in scene space (+X right, +Y up, +Z forward, metres); the glb writer turns it into glTF's
// frame. Triangles wind so that cross(b − a, c − a) points out of the shape, as the game's renderer wants.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace modelgen {

using gb::Quat;
using gb::Vec3;

struct Vertex {
    Vec3 p, n;
};

// Triangles of one material.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    void append(const Mesh& o);
    void transform(const Quat& r, Vec3 t, float s = 1);  // p → r·(s·p) + t
    Vec3 centre() const;                                 // of the bounding box
    bool empty() const { return indices.empty(); }
};

// One cross-section of a loft along Z: a rounded rectangle from `bottom` to `top`, `halfWidth` wide at its
// widest, narrowing to `topShare` of that at the top (tumblehome); `round` is the corner radius as a share
// of the smaller half extent.
struct Section {
    float z = 0;
    float bottom = 0, top = 1;
    float halfWidth = 1;
    float topShare = 1;
    float round = 0.35f;
};

enum class Side { Both, Left, Right };

// The skin through the sections (in Z order) with both ends capped. Left / Right keep only that half
// (x ≤ 0 / x ≥ 0), closed by a flat face on the centre line. Normals are smooth around the ring.
Mesh loft(const std::vector<Section>& sections, Side side = Side::Both, int cornerSteps = 4);

// A plain box (flat faces).
Mesh box(Vec3 centre, Vec3 size);
// A box with every edge rounded by `radius` (clamped to half the smallest extent).
Mesh roundedBox(Vec3 centre, Vec3 size, float radius);
// A closed cylinder from `a` to `b`.
Mesh cylinder(Vec3 a, Vec3 b, float radius, int segments = 12);
// A surface of revolution around the X axis: `profile` holds (x, radius) points, walked from one side to
// the other; open ends at radius 0 close by themselves.
Mesh lathe(const std::vector<std::pair<float, float>>& profile, int segments = 24);
// A cone (or a cut cone) standing on `base`, `height` tall.
Mesh cone(Vec3 base, float radiusBottom, float radiusTop, float height, int segments = 12);
// A sphere of `radius` at `centre`, squashed by `scale`; `roughness` pushes points in and out (rocks).
Mesh sphere(Vec3 centre, Vec3 scale, int rings, int segments, float roughness = 0, unsigned seed = 1);

// The samples of a piecewise-linear curve through (t, value) points at t, smoothed by a cosine ease
// between points.
float curve(const std::vector<std::pair<float, float>>& points, float t);

}  // namespace modelgen
