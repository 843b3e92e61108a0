/*
 * Creates a camera that looks straight down and draws into a small part of the screen, then gives
 * it and a plane object at ground height to a MiniMap component.
 */
#include "scenes/mini_map_inset.h"

#include "extras/mini_map.h"
#include "platform/scene/camera.h"
#include "platform/ui/widget.h"

namespace gb {

Object& addMiniMap(Game& g, float groundY) {
    Object& plane = g.createObject("mapPlane");
    plane.setPosition({0, groundY, 0});
    Object& camObject = g.createObject("miniMapCamera");
    camObject.setPosition({0, groundY + MiniMap::kHeight, 0});
    camObject.setEulerAngles({90, 0, 0});
    Camera& cam = camObject.add<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = kMiniMapHalfHeight;
    cam.depth = 1;  // over the main view, under the UI
    cam.nearClip = 0.3f;
    cam.farClip = 200;
    // The viewport is in fractions of the screen, so the inset's canvas units are divided by the
    // canvas size.
    cam.viewport = {kMiniMapInset.x / kCanvasWidth, kMiniMapInset.y / kCanvasHeight,
                    kMiniMapInset.w / kCanvasWidth, kMiniMapInset.h / kCanvasHeight};
    MiniMap& map = g.createObject("MiniMap").add<MiniMap>();
    map.mapPlane = &plane;
    map.miniMapCamera = &camObject;
    return camObject;
}

}  // namespace gb
