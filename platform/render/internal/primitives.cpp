#include "platform/render/internal/primitives.h"

#include <algorithm>
#include <cmath>

namespace gb {

namespace {

struct Builder {
    MeshData d;
    uint32_t vertex(Vec3 p, Vec3 n, float u, float v) {
        d.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u, v});
        return static_cast<uint32_t>(d.vertices.size() - 1);
    }
    void tri(uint32_t a, uint32_t b, uint32_t c) { d.indices.insert(d.indices.end(), {a, b, c}); }
    // A flat quad a-b-c-d, wound so the normal faces outward.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 e) {
        Vec3 n = cross(b - a, c - a).normalized();
        uint32_t i0 = vertex(a, n, 0, 0), i1 = vertex(b, n, 1, 0), i2 = vertex(c, n, 1, 1),
                 i3 = vertex(e, n, 0, 1);
        tri(i0, i1, i2);
        tri(i0, i2, i3);
    }
    void triangle(Vec3 a, Vec3 b, Vec3 c) {
        Vec3 n = cross(b - a, c - a).normalized();
        tri(vertex(a, n, 0, 0), vertex(b, n, 1, 0), vertex(c, n, 0, 1));
    }
};

void box(Builder& b) {
    const float h = 0.5f;
    // Each face listed so that cross(b − a, c − a) points outward.
    b.quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // +X
    b.quad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});  // −X
    b.quad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // +Y
    b.quad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // −Y
    b.quad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // +Z
    b.quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // −Z
}

void wedge(Builder& b) {
    const float h = 0.5f;
    // Bottom, the high back face at +Z, the slope from the low edge at −Z up to the back, two side triangles.
    b.quad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});
    b.quad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});
    b.quad({-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h});
    b.triangle({h, -h, -h}, {h, h, h}, {h, -h, h});
    b.triangle({-h, -h, h}, {-h, h, h}, {-h, -h, -h});
}

void plane(Builder& b) {
    const float h = 0.5f;
    b.quad({-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h});
}

// A surface of revolution about Y: `ring(i)` gives (radius, y, normal radial part, normal y) for ring i.
template <class F>
void lathe(Builder& b, int rings, int segments, F ring) {
    uint32_t base = static_cast<uint32_t>(b.d.vertices.size());
    for (int i = 0; i <= rings; ++i) {
        float r, y, nr, ny;
        ring(i, r, y, nr, ny);
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * s / segments;
            float c = std::cos(a), sn = std::sin(a);
            b.vertex({r * c, y, r * sn}, Vec3{nr * c, ny, nr * sn}.normalized(), float(s) / segments,
                     float(i) / rings);
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int i = 0; i < rings; ++i)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = base + i * row + s, c = a + row;
            // Rings go upwards, segments turn from +X towards +Z: (a, a+1, c) winds outward.
            b.tri(a, c, a + 1);
            b.tri(a + 1, c, c + 1);
        }
}

void disc(Builder& b, float y, bool up, int segments) {
    Vec3 n{0, up ? 1.f : -1.f, 0};
    uint32_t centre = b.vertex({0, y, 0}, n, 0.5f, 0.5f);
    uint32_t first = static_cast<uint32_t>(b.d.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * s / segments;
        b.vertex({0.5f * std::cos(a), y, 0.5f * std::sin(a)}, n, 0.5f + 0.5f * std::cos(a),
                 0.5f + 0.5f * std::sin(a));
    }
    for (int s = 0; s < segments; ++s) {
        if (up)
            b.tri(centre, first + s + 1, first + s);
        else
            b.tri(centre, first + s, first + s + 1);
    }
}

}  // namespace

MeshData buildPrimitive(Primitive shape, float capsuleHeight) {
    Builder b;
    const int seg = 16;  // segments around: round enough at game sizes, light on the vertex stage
    switch (shape) {
        case Primitive::Box:
            box(b);
            break;
        case Primitive::Wedge:
            wedge(b);
            break;
        case Primitive::Plane:
            plane(b);
            break;
        case Primitive::Cylinder:
            lathe(b, 1, seg, [](int i, float& r, float& y, float& nr, float& ny) {
                r = 0.5f, y = i == 0 ? -0.5f : 0.5f, nr = 1, ny = 0;
            });
            disc(b, 0.5f, true, seg);
            disc(b, -0.5f, false, seg);
            break;
        case Primitive::Sphere:
            lathe(b, 8, seg, [](int i, float& r, float& y, float& nr, float& ny) {
                float phi = -kPi / 2 + kPi * i / 8;
                r = 0.5f * std::cos(phi), y = 0.5f * std::sin(phi), nr = std::cos(phi), ny = std::sin(phi);
            });
            break;
        case Primitive::Capsule: {
            float half = std::max(capsuleHeight, 1.f) * 0.5f - 0.5f;  // half the straight part
            const int cap = 4;
            lathe(b, 2 * cap + 1, seg, [&](int i, float& r, float& y, float& nr, float& ny) {
                // Rings 0 … cap: the lower half sphere; cap+1 … 2cap+1: the upper one.
                bool upper = i > cap;
                int k = upper ? i - 1 : i;
                float phi = -kPi / 2 + kPi * k / (2 * cap);
                r = 0.5f * std::cos(phi), nr = std::cos(phi), ny = std::sin(phi);
                y = 0.5f * std::sin(phi) + (upper ? half : -half);
            });
            break;
        }
        case Primitive::Model:  // a model's mesh is its own data
            break;
    }
    return std::move(b.d);
}

Vec3 primitiveScale(Primitive shape, Vec3 size) {
    switch (shape) {
        case Primitive::Box:
        case Primitive::Wedge:
            return size;
        case Primitive::Cylinder:
            return {size.x, size.y, size.x};
        case Primitive::Sphere:
        case Primitive::Capsule:
            return {size.x, size.x, size.x};
        case Primitive::Plane:
            return {size.x, 1, size.z};
        case Primitive::Model:
            return size;
    }
    return size;
}

float capsuleRatio(Vec3 size) {
    float r = size.x > 1e-6f ? size.y / size.x : 2.f;
    return std::clamp(std::round(r * 4) / 4, 1.f, 16.f);
}

}  // namespace gb
