// The renderer's geometry without a GPU: primitive meshes face outwards and fill their size, and the
// projection the renderer draws with puts points where Camera::worldToScreenPoint says they are (the
// off-screen indicator and the mini-map rely on that agreement).
#include <gtest/gtest.h>

#include "platform/engine/game.h"
#include "platform/render/internal/matrix.h"
#include "platform/render/internal/primitives.h"
#include "platform/scene/camera.h"
#include "platform/ui/widget.h"

using namespace gb;

namespace {
Vec3 pos(const MeshVertex& v) {
    return {v.px, v.py, v.pz};
}
}  // namespace

TEST(Primitives, EveryTriangleFacesOutwardAndTheShapeFillsItsUnitBox) {
    // All shapes are convex and centred on the origin, so an outward triangle's normal points away from it.
    // A wrongly wound face is culled and shows as a hole.
    struct Case {
        Primitive shape;
        Vec3 lo, hi;
    };
    for (const Case& c : {Case{Primitive::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                          Case{Primitive::Wedge, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                          Case{Primitive::Cylinder, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                          Case{Primitive::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                          Case{Primitive::Capsule, {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}}}) {
        MeshData m = buildPrimitive(c.shape, 2);
        ASSERT_EQ(m.indices.size() % 3, 0u);
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const MeshVertex& v : m.vertices) {
            lo = {std::min(lo.x, v.px), std::min(lo.y, v.py), std::min(lo.z, v.pz)};
            hi = {std::max(hi.x, v.px), std::max(hi.y, v.py), std::max(hi.z, v.pz)};
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR((&lo.x)[k], (&c.lo.x)[k], 1e-3f) << int(c.shape);
            EXPECT_NEAR((&hi.x)[k], (&c.hi.x)[k], 1e-3f) << int(c.shape);
        }
        // The wedge's centroid is not the origin: use the middle of its volume instead.
        Vec3 centre = c.shape == Primitive::Wedge ? Vec3{0, -1.f / 6, 1.f / 6} : Vec3{};
        int inward = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            Vec3 a = pos(m.vertices[m.indices[i]]), b = pos(m.vertices[m.indices[i + 1]]),
                 d = pos(m.vertices[m.indices[i + 2]]);
            Vec3 n = cross(b - a, d - a);
            if (n.lengthSq() < 1e-12f) continue;  // degenerate slivers at the poles
            if (dot(n, (a + b + d) / 3 - centre) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0) << "shape " << int(c.shape);
    }
    // The plane is one-sided and faces up.
    MeshData plane = buildPrimitive(Primitive::Plane);
    Vec3 a = pos(plane.vertices[plane.indices[0]]), b = pos(plane.vertices[plane.indices[1]]),
         d = pos(plane.vertices[plane.indices[2]]);
    EXPECT_GT(cross(b - a, d - a).y, 0);
}

TEST(Primitives, SizesMapToTheUnitShapes) {
    EXPECT_EQ(primitiveScale(Primitive::Box, {2, 3, 4}), (Vec3{2, 3, 4}));
    EXPECT_EQ(primitiveScale(Primitive::Cylinder, {2, 3, 9}), (Vec3{2, 3, 2}));  // diameter, height
    EXPECT_EQ(primitiveScale(Primitive::Sphere, {2, 7, 9}), (Vec3{2, 2, 2}));    // diameter
    EXPECT_EQ(primitiveScale(Primitive::Plane, {10, 5, 20}), (Vec3{10, 1, 20}));
    EXPECT_EQ(capsuleRatio({1, 3, 1}), 3.f);
    EXPECT_EQ(capsuleRatio({2, 1, 2}), 1.f);  // shorter than wide: a sphere
    EXPECT_EQ(capsuleRatio({0, 1, 0}), 2.f);  // no diameter: the default proportion, not a division by 0
}

TEST(Projection, TheRendererAndWorldToScreenPointAgree) {
    Game game;
    Object& o = game.createObject("Cam");
    o.setPosition({3, 5, -10});
    o.setEulerAngles({15, 30, 0});
    Camera& cam = o.add<Camera>();
    cam.fieldOfView = 50;
    for (Rect vp : {Rect{0, 0, 1, 1}, Rect{0.6f, 0.6f, 0.4f, 0.4f}}) {
        cam.viewport = vp;
        // The renderer: perspective × view over the viewport's pixels of the 2560 × 1440 screen.
        Mat4 vpm = Mat4::perspective(cam.fieldOfView, cam.aspect(), cam.nearClip, cam.farClip) *
                   Mat4::view(o.position(), o.rotation());
        for (Vec3 w : {Vec3{0, 0, 0}, Vec3{8, 1, 20}, Vec3{-4, 6, 3}}) {
            Vec3 ndc = vpm.transformPoint(w);
            float sx = (vp.x + vp.w * (ndc.x * 0.5f + 0.5f)) * kCanvasWidth;
            float sy = (vp.y + vp.h * (ndc.y * 0.5f + 0.5f)) * kCanvasHeight;
            Vec3 s = cam.worldToScreenPoint(w);
            EXPECT_NEAR(s.x, sx, 0.5f);
            EXPECT_NEAR(s.y, sy, 0.5f);
            EXPECT_GT(s.z, 0);       // in front
            EXPECT_GT(ndc.z, -1.f);  // and inside the depth range
            EXPECT_LT(ndc.z, 1.f);
        }
    }
    // +Z is forward and +X is right on screen: the left-handed scene is not mirrored.
    o.setPose({0, 0, 0}, Quat::identity());
    cam.viewport = {0, 0, 1, 1};
    EXPECT_GT(cam.worldToScreenPoint({1, 0, 5}).x, kCanvasWidth / 2);
    Vec3 ndc = (Mat4::perspective(60, 16.f / 9, 0.3f, 100) * Mat4::view({}, Quat::identity()))
                   .transformPoint({1, 0, 5});
    EXPECT_GT(ndc.x, 0);
}

TEST(Matrices, InverseUndoesTheTransform) {
    Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(10, 20, 30), {2, 0.5f, 3});
    Mat4 i = m.inverse() * m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(i.at(r, c), r == c ? 1.f : 0.f, 1e-5f);
    Vec3 p{4, -2, 7};
    Vec3 back =
        Mat4::view({1, 2, 3}, Quat::euler(10, 20, 30))
            .transformPoint(Mat4::trs({1, 2, 3}, Quat::euler(10, 20, 30), Vec3::one()).transformPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    EXPECT_NEAR(back.z, p.z, 1e-4f);
}
