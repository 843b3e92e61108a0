/*
 * Builds, takes apart and blends rotations held as quaternions, and parses hex colours. euler()
 * multiplies angleAxis() turns in a fixed order and eulerAngles() undoes that same order, so the
 * two must change together. The blending and angle functions take dot products as cosines, so they
 * expect unit quaternions.
 */
#include "platform/engine/math.h"

namespace gb {

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // Applied Z first, then X, then Y: q = qy * qx * qz.
    return (angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) * angleAxis(zDeg, Vec3::forward()))
        .normalized();
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    // A zero-length direction normalizes to zero and yields the identity rotation.
    if (f.lengthSq() < 1e-12f) return {};
    Vec3 r = cross(up, f);
    if (r.lengthSq() < 1e-12f) r = cross(Vec3::forward(), f);  // looking straight up or down
    r = r.normalized();
    Vec3 u = cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quat q;
    // Each branch extracts one component as a quarter of s and divides by s for the others, so the
    // case is chosen to keep s well above zero. For the identity matrix tr is 3, s is 4 and w is
    // 1.
    if (tr > 0) {
        float s = std::sqrt(tr + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

static float wrap360(float d) {
    d = std::fmod(d, 360.f);
    if (d < 0) d += 360.f;
    // A tiny negative angle such as -0.0001 has just become 359.9999; report it as 0.
    if (d >= 359.9995f) d = 0;
    return d;
}

Vec3 Quat::eulerAngles() const {
    // Inverse of qy * qx * qz: pitch from the forward vector's height, yaw from its heading, roll from right.
    Quat q = normalized();
    Vec3 f = q * Vec3::forward();
    Vec3 r = q * Vec3::right();
    Vec3 u = q * Vec3::up();
    // Positive pitch turns forward downwards, hence the minus. The clamp stops rounding past 1
    // from making asin return NaN.
    float pitch = std::asin(std::clamp(-f.y, -1.f, 1.f));
    float yaw, roll;
    if (std::fabs(f.y) < 0.9999f) {
        yaw = std::atan2(f.x, f.z);
        roll = std::atan2(r.y, u.y);
    } else {  // gimbal lock: fold roll into yaw
        yaw = std::atan2(-r.z, r.x);
        roll = 0;
    }
    return {wrap360(pitch * kRad2Deg), wrap360(yaw * kRad2Deg), wrap360(roll * kRad2Deg)};
}

Quat slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one takes the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(th) nears zero, so blend linearly and renormalize instead of
    // dividing by it.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

bool parseHexColor(std::string_view text, Color& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    unsigned rgb = 0;
    for (char c : text.substr(1)) {
        unsigned d;
        if (c >= '0' && c <= '9')
            d = unsigned(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            d = unsigned(c - 'A' + 10);
        else
            return false;
        rgb = rgb * 16 + d;
    }
    out = Color::hex(rgb);
    return true;
}

float angleBetween(Quat a, Quat b) {
    // fabs makes q and -q count as equal. A dot product of 0.7071 gives 2 * 45 = 90 degrees.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.f * std::acos(std::min(d, 1.f)) * kRad2Deg;
}

}  // namespace gb
