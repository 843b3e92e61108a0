/*
 * Picks the main camera and maps points between the world and the canvas. Both projections pass
 * through the camera's local axes (z forward) and its viewport rectangle, so each undoes the other
 * for points in front of the camera.
 */
#include "platform/scene/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game.h"
#include "platform/ui/widget.h"

namespace gb {

void Camera::describe(ClassInfo& c) {
    c.field("fieldOfView", &Camera::fieldOfView);
    c.field("effects", &Camera::effects);
}

Camera* Camera::main(Game& game) {
    Camera* first = nullptr;
    for (Camera* c : game.findObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        // A tagged camera wins at once, wherever it stands in the list; null comes back when no
        // camera is enabled.
        if (c->object().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const {
    const Vec2 canvas = game().canvasSize();
    float w = viewport.w * canvas.x, h = viewport.h * canvas.y;
    // A viewport or canvas without height falls back to 16:9 instead of dividing by zero.
    return h > 0 ? w / h : 16.f / 9.f;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 local = object().rotation().inverse() * (world - object().position());
    float z = local.z;
    float sx, sy;
    if (orthographic) {
        sx = local.x / (orthographicSize * aspect());
        sy = local.y / orthographicSize;
    } else {
        float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
        // Keeps the divisor off zero at the camera's own plane. Points behind keep a negative z
        // and come out mirrored, so callers must test z before using x and y.
        float d = std::fabs(z) > 1e-6f ? z : 1e-6f;
        sx = local.x / (d * t * aspect());
        sy = local.y / (d * t);
    }
    // sx, sy in −1 … 1 across the viewport.
    const Vec2 canvas = game().canvasSize();
    // For an inset with x = 0.75 and w = 0.25 on a canvas 1600 wide, the centre (sx = 0) lands at
    // 0.875 × 1600 = 1400.
    float vx = (viewport.x + viewport.w * (sx * 0.5f + 0.5f)) * canvas.x;
    float vy = (viewport.y + viewport.h * (sy * 0.5f + 0.5f)) * canvas.y;
    return {vx, vy, z};
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
    const Vec2 canvas = game().canvasSize();
    float sx = ((s.x / canvas.x) - viewport.x) / std::max(viewport.w, 1e-6f) * 2 - 1;
    float sy = ((s.y / canvas.y) - viewport.y) / std::max(viewport.h, 1e-6f) * 2 - 1;
    Vec3 local;
    if (orthographic) {
        local = {sx * orthographicSize * aspect(), sy * orthographicSize, s.z};
    } else {
        float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
        local = {sx * s.z * t * aspect(), sy * s.z * t, s.z};
    }
    return object().position() + object().rotation() * local;
}

bool Camera::hasEffect(std::string_view name) const {
    return std::find(effects.begin(), effects.end(), name) != effects.end();
}

void Camera::removeEffect(std::string_view name) {
    // Takes out each equal entry, so a name listed twice is gone after one call.
    std::erase(effects, std::string(name));
}

}  // namespace gb
