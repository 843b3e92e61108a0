// platform/render/internal/matrix.h — 4 × 4 matrices for the renderer (column-major, as OpenGL takes them).
//
// Matrices act on scene-space points (+Y up, +Z forward, left-handed). The only place that turns scene space
// into OpenGL's right-handed clip space is `perspective` / `orthographic` below: they look along +Z.
#pragma once

#include "platform/engine/math.h"

namespace gb {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;  // with the perspective divide
    Vec3 transformDirection(Vec3 d) const;

    static Mat4 translation(Vec3 t);
    static Mat4 rotation(Quat q);
    static Mat4 scaling(Vec3 s);
    // Translation × rotation × scale: an object's local transform.
    static Mat4 trs(Vec3 t, Quat q, Vec3 s);
    // The view of a camera at `eye` turned by `q` (its forward is q × +Z): scene space into camera space.
    static Mat4 view(Vec3 eye, Quat q);
    // Camera space (looking along +Z) into OpenGL clip space. fovY in degrees.
    static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    // Camera space (looking along +Z) into clip space: a box of half extents hw × hh, depth nearZ … farZ.
    static Mat4 orthographic(float hw, float hh, float nearZ, float farZ);
    Mat4 inverse() const;  // general 4 × 4 inverse (identity when singular)
};

}  // namespace gb
