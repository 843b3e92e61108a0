#include "scenes/scene_common.h"

#include "ads/ad_managers.h"
#include "platform/scene/camera.h"
#include "platform/scene/effects.h"

namespace gb {

void addAdManagers(Game& game) {
    createAdManagers(game);
}

Object& addCamera(Game& game, Vec3 position, Vec3 target, Color background) {
    Object& cam = game.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setPose(position, Quat::lookRotation(target - position));
    Camera& c = cam.add<Camera>();
    c.background = background;
    c.fieldOfView = 40;
    return cam;
}

void addLamp(Game& game, std::string name, Vec3 at, float intensity) {
    Object& lamp = game.createObject(std::move(name));
    lamp.setLocalPosition(at);
    Light& l = lamp.add<Light>();
    l.kind = LightKind::Point;
    l.intensity = intensity;
    l.range = 30;
}

}  // namespace gb
