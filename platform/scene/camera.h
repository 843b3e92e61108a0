// platform/scene/camera.h — cameras: the main camera, insets, projection onto the screen, image effects.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace gb {

class Game;

class Camera : public Component {
    GB_COMPONENT(Camera)
    static void describe(ClassInfo& c);

    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f, farClip = 1500;
    int depth = 0;              // higher draws later (on top)
    Rect viewport{0, 0, 1, 1};  // normalised screen rectangle; an inset camera uses a part of the screen
    Color background = Color::hex(0x87b5e6);
    bool orthographic = false;
    float orthographicSize = 50;  // half the view height, metres
    // Image effects by name ("ColorCurves" is the colour correction); the renderer applies those it knows.
    std::vector<std::string> effects;

    // The main camera: the first active, enabled camera tagged "MainCamera", else the first active camera.
    static Camera* main(Game& game);

    // A world point on the screen in canvas units (Game::canvasSize, origin bottom left): x, y in screen
    // units, z = distance in front of the camera (negative when behind).
    Vec3 worldToScreenPoint(Vec3 world) const;
    // A screen point (canvas units, z = distance) back into the world.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    bool hasEffect(std::string_view name) const;
    void removeEffect(std::string_view name);
    float aspect() const;  // of its viewport on the canvas (the window's shape)
};

}  // namespace gb
