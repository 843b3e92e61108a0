// scenes/props.h — scenery props by kind ("tree", "pine", "rock", "bush", "cactus", "post", …).
//
// A PropModel puts one copy of its prop under a parent object. The procedural ones are a few primitives
// with shared materials, so the renderer draws every copy of a kind in one instanced run per part. A model
// loaded from a file takes a kind's place through PropLibrary::replace; the scenery that scatters props
// asks only for kinds and never sees how a prop is made.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game.h"
#include "platform/scene/mesh.h"
#include "platform/scene/mesh_data.h"

namespace gb {

class PropModel {
public:
    virtual ~PropModel() = default;
    // One copy standing at `at` (its foot), turned `yaw` degrees, `scale` times its own size.
    virtual Object& place(Game& game, Object& parent, Vec3 at, float yaw, float scale) const = 0;
};

// A prop made of low shapes of our own (a few dozen triangles each: the software rasteriser draws hundreds
// of props a frame): each part a child object of the prop's own.
class PrimitiveProp : public PropModel {
public:
    struct Part {
        std::shared_ptr<const MeshData> mesh;  // a unit shape (about 1 m across), scaled to `size`
        Vec3 size;
        Vec3 offset;  // the shape's origin above the foot
        std::shared_ptr<Material> material;
        Vec3 tilt{};           // degrees
        bool shadows = false;  // casts into the sun's shadow map (the props are many: only where it shows)
    };
    PrimitiveProp(std::string name, std::vector<Part> parts)
        : name_(std::move(name)), parts_(std::move(parts)) {}
    Object& place(Game& game, Object& parent, Vec3 at, float yaw, float scale) const override;

private:
    std::string name_;
    std::vector<Part> parts_;
};

class PropLibrary {
public:
    // The procedural props, tinted for a world whose foliage is `leaves` (bark, stone and the rest fixed).
    static PropLibrary procedural(Color leaves, Color stone);

    const PropModel* find(std::string_view kind) const;
    void replace(std::string kind, std::unique_ptr<PropModel> model);

private:
    std::map<std::string, std::unique_ptr<PropModel>, std::less<>> models_;
};

}  // namespace gb
