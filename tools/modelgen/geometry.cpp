/*
 * Builds triangle meshes with normals for simple solids, from lofted sections to bumpy spheres.
 * Curved surfaces go through SmoothGrid: points are added, triangles add their face normals to
 * them, and finish turns the sums into unit normals. Flat faces go through flatFan, which adds
 * points of its own, so their edges stay sharp. finish covers everything from the grid's base to
 * the end of the mesh, so it must run before flat caps are appended. Callers give an outward
 * direction and tri settles the winding from it.
 */
#include "tools/modelgen/geometry.h"

#include <cmath>

namespace modelgen {

namespace {

using gb::cross;
using gb::dot;
using gb::kPi;

// A grid of points whose normals are the average of the faces around them (smooth surfaces).
struct SmoothGrid {
    Mesh& mesh;
    // Number of vertices already in the mesh when the grid starts; finish leaves those earlier
    // ones alone.
    uint32_t base;
    explicit SmoothGrid(Mesh& m) : mesh(m), base(static_cast<uint32_t>(m.vertices.size())) {}
    uint32_t add(Vec3 p) {
        // The normal starts at zero because tri adds to it.
        mesh.vertices.push_back({p, {}});
        return static_cast<uint32_t>(mesh.vertices.size() - 1);
    }
    // One triangle, wound so that its face points along `outward`.
    void tri(uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
        Vec3 pa = mesh.vertices[a].p, pb = mesh.vertices[b].p, pc = mesh.vertices[c].p;
        Vec3 n = cross(pb - pa, pc - pa);
        if (dot(n, outward) < 0) {
            std::swap(b, c);
            n = -n;
        }
        // Returning before the insert keeps the sliver out of both the indices and the normals.
        // Shapes rely on this where a ring shrinks to a point and one triangle of each quad has no
        // area.
        if (n.lengthSq() < 1e-14f) return;  // a degenerate sliver at a pointed end
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
        Vec3 u = n.normalized();
        // Unit normals are added, so a large triangle counts no more than a small one.
        for (uint32_t v : {a, b, c}) mesh.vertices[v].n += u;
    }
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 outward) {  // a b c d around
        tri(a, b, c, outward);
        tri(a, c, d, outward);
    }
    void finish() {
        for (size_t i = base; i < mesh.vertices.size(); ++i) {
            Vec3& n = mesh.vertices[i].n;
            // A point that no triangle touched has a zero sum and no direction to normalise, so it
            // gets up instead.
            n = n.lengthSq() > 0 ? n.normalized() : Vec3::up();
        }
    }
};

// A flat polygon (convex), fanned from its centroid, facing `normal`.
void flatFan(Mesh& m, const std::vector<Vec3>& ring, Vec3 normal) {
    if (ring.size() < 3) return;
    Vec3 c;
    for (Vec3 p : ring) c += p;
    c = c / static_cast<float>(ring.size());
    SmoothGrid g(m);
    uint32_t ci = g.add(c);
    std::vector<uint32_t> ids;
    for (Vec3 p : ring) ids.push_back(g.add(p));
    // The modulo joins the last point back to the first. A ring of four gives five vertices and
    // four triangles.
    for (size_t i = 0; i < ids.size(); ++i) g.tri(ci, ids[i], ids[(i + 1) % ids.size()], normal);
    // Replaces the sums that tri gathered, which is why finish is not called here.
    for (size_t i = g.base; i < m.vertices.size(); ++i) m.vertices[i].n = normal.normalized();
}

// The outline of one section, counter-clockwise in (x, y) from the bottom centre; halves keep one side.
std::vector<Vec3> ring(const Section& s, Side side, int steps) {
    // The small floors keep a section with no height or width from collapsing completely.
    const float hy = std::max((s.top - s.bottom) * 0.5f, 1e-4f), cy = (s.top + s.bottom) * 0.5f;
    const float hx = std::max(s.halfWidth, 1e-4f);
    // Roundness is a share of the smaller half extent: half width 1, height 1 and round 0.5 give
    // min(1, 0.5) * 0.5 = 0.25.
    const float r = std::clamp(s.round, 0.f, 1.f) * std::min(hx, hy);
    std::vector<Vec3> full;
    // Corner centres, counter-clockwise from bottom right.
    const float cx[4] = {hx - r, hx - r, -(hx - r), -(hx - r)};
    const float cyy[4] = {cy - (hy - r), cy + (hy - r), cy + (hy - r), cy - (hy - r)};
    full.push_back({0, s.bottom, s.z});
    // Each corner is a quarter turn of steps + 1 points, starting at -90 degrees for the bottom
    // right. With a zero radius the points coincide but are still added, so the count depends on
    // steps alone and loft can pair rings point by point. steps must be at least 1, as the angle
    // is divided by it.
    for (int k = 0; k < 4; ++k) {
        const float a0 = -kPi / 2 + k * kPi / 2;
        for (int i = 0; i <= steps; ++i) {
            const float a = a0 + (kPi / 2) * static_cast<float>(i) / static_cast<float>(steps);
            full.push_back({cx[k] + r * std::cos(a), cyy[k] + r * std::sin(a), s.z});
        }
        if (k == 1) full.push_back({0, s.top, s.z});  // the top centre, between the top corners
    }
    // Tumblehome: narrower towards the top.
    for (Vec3& p : full) {
        // t runs from 0 at the bottom to 1 at the top, so with topShare 0.8 a point halfway up
        // keeps about 0.9 of its x. Centre points have x = 0 and do not move.
        const float t = std::clamp((p.y - s.bottom) / (s.top - s.bottom + 1e-6f), 0.f, 1.f);
        p.x *= gb::lerp(1.f, s.topShare, t);
    }
    if (side == Side::Both) return full;
    std::vector<Vec3> half;
    // full: [0] bottom centre, right side…, top centre, left side… (closing back to the bottom centre).
    size_t top = 0;
    // The exact comparison finds the top centre because it was stored as 0 and s.top, and the
    // narrowing leaves both unchanged.
    for (size_t i = 0; i < full.size(); ++i)
        if (full[i].x == 0 && full[i].y == s.top) top = i;
    if (side == Side::Right) {
        for (size_t i = 0; i <= top; ++i) half.push_back(full[i]);
    } else {
        // The left half runs from the top centre down and needs the bottom centre added to end on
        // the centre line. With steps = 2 each half has 8 points out of the full 14.
        for (size_t i = top; i < full.size(); ++i) half.push_back(full[i]);
        half.push_back(full[0]);
    }
    return half;
}

}  // namespace

void Mesh::append(const Mesh& o) {
    // Taken before the insert, since the appended indices shift by the old vertex count: onto 4
    // vertices, index 0 becomes 4.
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), o.vertices.begin(), o.vertices.end());
    for (uint32_t i : o.indices) indices.push_back(base + i);
}

void Mesh::transform(const Quat& r, Vec3 t, float s) {
    for (Vertex& v : vertices) {
        // Scales, then rotates, then moves. The scale is the same on all axes, so normals need
        // only the rotation.
        v.p = r * (v.p * s) + t;
        v.n = (r * v.n).normalized();
    }
}

// The middle of the bounding box, not the mean of the vertices, so finely divided areas do not
// pull it. An empty mesh gives a default vector.
Vec3 Mesh::centre() const {
    if (vertices.empty()) return {};
    Vec3 lo = vertices[0].p, hi = lo;
    for (const Vertex& v : vertices) {
        lo = {std::min(lo.x, v.p.x), std::min(lo.y, v.p.y), std::min(lo.z, v.p.z)};
        hi = {std::max(hi.x, v.p.x), std::max(hi.y, v.p.y), std::max(hi.z, v.p.z)};
    }
    return (lo + hi) * 0.5f;
}

// Joins neighbouring sections with quads and closes both ends. Sections must run from low z to
// high z, because the first cap faces -z and the last +z. Fewer than two sections give an empty
// mesh.
Mesh loft(const std::vector<Section>& sections, Side side, int steps) {
    Mesh m;
    if (sections.size() < 2) return m;
    std::vector<std::vector<Vec3>> rings;
    for (const Section& s : sections) rings.push_back(ring(s, side, steps));
    const size_t n = rings[0].size();
    const bool closed = side == Side::Both;
    auto axis = [&](size_t i) {
        const Section& s = sections[i];
        // A half is measured from a point inside itself, 0.4 of the half width off the centre
        // line, so that the direction to its faces points outwards.
        const float x = side == Side::Both ? 0.f : (side == Side::Left ? -0.4f : 0.4f) * s.halfWidth;
        return Vec3{x, (s.top + s.bottom) * 0.5f, s.z};
    };
    {
        SmoothGrid g(m);
        std::vector<std::vector<uint32_t>> ids(rings.size());
        for (size_t i = 0; i < rings.size(); ++i)
            for (Vec3 p : rings[i]) ids[i].push_back(g.add(p));
        // A half is an open strip: its last point is not joined to its first here, as the flat
        // centre face covers that gap.
        const size_t segs = closed ? n : n - 1;
        for (size_t i = 0; i + 1 < rings.size(); ++i)
            for (size_t j = 0; j < segs; ++j) {
                const size_t k = (j + 1) % n;
                Vec3 mid = (rings[i][j] + rings[i][k] + rings[i + 1][j] + rings[i + 1][k]) * 0.25f;
                Vec3 out = mid - (axis(i) + axis(i + 1)) * 0.5f;
                g.quad(ids[i][j], ids[i][k], ids[i + 1][k], ids[i + 1][j], out);
            }
        g.finish();
    }
    if (!closed)  // the flat face on the centre line
        for (size_t i = 0; i + 1 < rings.size(); ++i) {
            Vec3 a = rings[i][n - 1], b = rings[i][0], c = rings[i + 1][0], d = rings[i + 1][n - 1];
            flatFan(m, {a, b, c, d}, {side == Side::Left ? 1.f : -1.f, 0, 0});
        }
    flatFan(m, rings.front(), {0, 0, -1});
    flatFan(m, rings.back(), {0, 0, 1});
    return m;
}

Mesh box(Vec3 c, Vec3 size) {
    Mesh m;
    const Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
    for (int a = 0; a < 3; ++a)
        for (float sgn : {-1.f, 1.f}) {
            // u and v are the other two axes, so the four corners go round the face. On the
            // negative side the order turns the wrong way, which tri corrects.
            const Vec3 n = axes[a] * sgn, u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            const Vec3 hu = gb::scale(u, h), hv = gb::scale(v, h), hn = gb::scale(n, h);
            flatFan(m, {c + hn - hu - hv, c + hn + hu - hv, c + hn + hu + hv, c + hn - hu + hv}, n);
        }
    return m;
}

Mesh roundedBox(Vec3 c, Vec3 size, float radius) {
    const float hx = size.x / 2, hy = size.y / 2, hz = size.z / 2;
    // Staying just under the smallest half extent leaves the end sections, which shrink by r, with
    // some width and height.
    const float r = std::clamp(radius, 0.f, std::min({hx, hy, hz}) * 0.999f);
    if (r < 0.005f) return box(c, size);
    std::vector<Section> secs;
    const int steps = 2;
    auto add = [&](float z, float shrink) {
        Section s;
        s.z = c.z + z;
        s.bottom = c.y - hy + shrink;
        s.top = c.y + hy - shrink;
        s.halfWidth = hx - shrink;
        const float cr = r - shrink;
        // ring multiplies round by the smaller half extent, so dividing by it here yields a corner
        // radius of exactly r - shrink. At the end faces shrink equals r and the corners become
        // square.
        s.round = cr / std::max(std::min(s.halfWidth, (s.top - s.bottom) / 2), 1e-5f);
        secs.push_back(s);
    };
    // The end edges follow a quarter circle. A cube of size 2 with radius 0.25 gets sections at z
    // = -1, -0.927 and -0.75, shrunk by 0.25, 0.073 and 0, then the mirror image at the far end.
    for (int i = steps; i >= 1; --i) {
        const float a = (kPi / 2) * static_cast<float>(i) / static_cast<float>(steps);
        add(-(hz - r) - r * std::sin(a), r * (1 - std::cos(a)));
    }
    add(-(hz - r), 0);
    add(hz - r, 0);
    for (int i = 1; i <= steps; ++i) {
        const float a = (kPi / 2) * static_cast<float>(i) / static_cast<float>(steps);
        add((hz - r) + r * std::sin(a), r * (1 - std::cos(a)));
    }
    Mesh m = loft(secs, Side::Both, 2);
    // Sections have no x position, so loft builds around x = 0 and the shift comes afterwards.
    for (Vertex& v : m.vertices) v.p.x += c.x;
    return m;
}

Mesh cylinder(Vec3 a, Vec3 b, float radius, int segments) {
    Mesh m;
    Vec3 axis = (b - a).normalized();
    // An axis close to vertical would make the cross product with up nearly zero, so right is used
    // instead. The ends a and b must differ for there to be an axis at all.
    Vec3 u = std::fabs(axis.y) < 0.9f ? cross(axis, Vec3::up()).normalized()
                                      : cross(axis, Vec3::right()).normalized();
    Vec3 v = cross(axis, u);
    std::vector<Vec3> ra, rb;
    for (int i = 0; i < segments; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 d = u * std::cos(t) + v * std::sin(t);
        ra.push_back(a + d * radius);
        rb.push_back(b + d * radius);
    }
    SmoothGrid g(m);
    std::vector<uint32_t> ia, ib;
    for (int i = 0; i < segments; ++i) ia.push_back(g.add(ra[size_t(i)]));
    for (int i = 0; i < segments; ++i) ib.push_back(g.add(rb[size_t(i)]));
    for (size_t i = 0; i < size_t(segments); ++i) {
        size_t k = (i + 1) % size_t(segments);
        Vec3 out = (ra[i] + ra[k]) * 0.5f - a;
        g.quad(ia[i], ia[k], ib[k], ib[i], out);
    }
    g.finish();
    flatFan(m, ra, -axis);
    flatFan(m, rb, axis);
    return m;
}

// Turns a profile of (x, radius) pairs around the x axis. The ends are not capped; a profile
// closes itself by ending at radius 0. Neighbouring bands share points and so shade smoothly,
// while listing a point twice gives each band its own row and keeps that edge sharp.
Mesh lathe(const std::vector<std::pair<float, float>>& profile, int segments) {
    Mesh m;
    SmoothGrid g(m);
    std::vector<std::vector<uint32_t>> ids(profile.size());
    auto at = [&](size_t k, int j) {
        float t = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
        return Vec3{profile[k].first, profile[k].second * std::cos(t), profile[k].second * std::sin(t)};
    };
    for (size_t k = 0; k < profile.size(); ++k)
        for (int j = 0; j < segments; ++j) ids[k].push_back(g.add(at(k, j)));
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        // Outside on the left of the walk, with x to the right and the radius up.
        const float dx = profile[k + 1].first - profile[k].first,
                    dr = profile[k + 1].second - profile[k].second;
        for (int j = 0; j < segments; ++j) {
            int jn = (j + 1) % segments;
            float t = 2 * kPi * (static_cast<float>(j) + 0.5f) / static_cast<float>(segments);
            Vec3 radial{0, std::cos(t), std::sin(t)};
            // From (0, 1) to (2, 1) dx is 2 and dr is 0, so out is purely radial; walking the
            // other way would turn the faces towards the axis.
            Vec3 out = Vec3{-dr, 0, 0} + radial * dx;
            g.quad(ids[k][size_t(j)], ids[k][size_t(jn)], ids[k + 1][size_t(jn)], ids[k + 1][size_t(j)], out);
        }
    }
    g.finish();
    return m;
}

Mesh cone(Vec3 base, float r0, float r1, float h, int segments) {
    Mesh m;
    SmoothGrid g(m);
    std::vector<Vec3> bottom, top;
    std::vector<uint32_t> ib, it;
    for (int i = 0; i < segments; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 d{std::cos(t), 0, std::sin(t)};
        bottom.push_back(base + d * r0);
        top.push_back(base + Vec3{0, h, 0} + d * r1);
        ib.push_back(g.add(bottom.back()));
        it.push_back(g.add(top.back()));
    }
    for (size_t i = 0; i < size_t(segments); ++i) {
        size_t k = (i + 1) % size_t(segments);
        Vec3 out = (bottom[i] + bottom[k]) * 0.5f - base;
        // Leans the direction up when the cone narrows upwards and down when it widens. Only its
        // side of the face matters to tri, not its length.
        out.y = (r0 - r1) / std::max(h, 1e-4f) * std::max(out.length(), 1e-4f) * 0.5f;
        g.quad(ib[i], ib[k], it[k], it[i], out);
    }
    g.finish();
    flatFan(m, bottom, {0, -1, 0});
    // With r1 = 0 the top points coincide, so there is no face to cap.
    if (r1 > 0) flatFan(m, top, {0, 1, 0});
    return m;
}

Mesh sphere(Vec3 c, Vec3 scale, int rings, int segments, float roughness, unsigned seed) {
    Mesh m;
    SmoothGrid g(m);
    // Hashes seed and grid position into a radius factor, so the same arguments repeat the same
    // shape. A roughness of 0.2 gives 0.8 up to just under 1.2.
    auto bump = [&](int i, int j) {
        unsigned h = seed * 2654435761u ^ static_cast<unsigned>(i) * 40503u ^ static_cast<unsigned>(j) * 97u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return 1 + roughness * ((static_cast<float>(h % 1000) / 1000.f) - 0.5f) * 2;
    };
    std::vector<std::vector<uint32_t>> ids(size_t(rings) + 1);
    for (int i = 0; i <= rings; ++i) {
        float phi = kPi * static_cast<float>(i) / static_cast<float>(rings);
        for (int j = 0; j < segments; ++j) {
            float th = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
            // All points of a pole share one bump so that they coincide; separate bumps would
            // spread them along the axis and open the tip.
            float k = (i == 0 || i == rings) ? bump(i, 0) : bump(i, j);
            Vec3 d{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
            // The 0.5 makes scale the full size along each axis, not the radius.
            ids[size_t(i)].push_back(g.add(c + gb::scale(d * (0.5f * k), scale)));
        }
    }
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            int jn = (j + 1) % segments;
            uint32_t a = ids[size_t(i)][size_t(j)], b = ids[size_t(i)][size_t(jn)];
            uint32_t cc = ids[size_t(i) + 1][size_t(jn)], d = ids[size_t(i) + 1][size_t(j)];
            Vec3 mid = (m.vertices[a].p + m.vertices[cc].p) * 0.5f - c;
            g.quad(a, b, cc, d, mid);
        }
    g.finish();
    return m;
}

// Eases between points that must be sorted by their first value, and holds the end values outside
// them. Where two points share a position, t exactly there takes the earlier value, and beyond it
// the curve starts from the later one.
float curve(const std::vector<std::pair<float, float>>& pts, float t) {
    if (pts.empty()) return 0;
    if (t <= pts.front().first) return pts.front().second;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        if (t <= pts[i + 1].first) {
            float span = pts[i + 1].first - pts[i].first;
            float u = span > 0 ? (t - pts[i].first) / span : 1;
            // The cosine flattens the slope at each point. Between (0, 10) and (2, 20), t = 0.5
            // gives u = 0.25, eased to about 0.146, so the result is about 11.46.
            u = 0.5f - 0.5f * std::cos(u * kPi);
            return gb::lerp(pts[i].second, pts[i + 1].second, u);
        }
    return pts.back().second;
}

}  // namespace modelgen
