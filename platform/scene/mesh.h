// platform/scene/mesh.h — what an object looks like: a primitive shape, or one mesh of a loaded model
// (platform/scene/model.h), with a material.
//
// Composite models (a car, a robot, a ramp with rails) are trees of objects, each with one MeshRenderer.
// Sizes are in metres along the object's local axes, before its scale; a model's mesh keeps its own size
// (`size` scales it).
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/scene/material.h"
#include "platform/scene/model.h"

namespace gb {

struct MeshData;

enum class Primitive : uint8_t {
    Box,       // size = full extents
    Wedge,     // a ramp: full height at +Z, zero at −Z; size = extents
    Cylinder,  // axis along local Y; size.x = diameter, size.y = height
    Sphere,    // size.x = diameter
    Plane,     // in XZ, facing +Y; size.x × size.z
    Capsule,   // axis along Y; size.x = diameter, size.y = total height
    Model,     // `model`'s triangles, scaled by size (nothing is drawn while it is empty)
};

class MeshRenderer : public Component {
    GB_COMPONENT(MeshRenderer)
    static void describe(ClassInfo& c);

    Primitive shape = Primitive::Box;
    Vec3 size = Vec3::one();
    bool castShadows = true;  // planes never cast (they only receive): see the renderer
    bool receiveShadows = true;
    std::shared_ptr<const ModelMesh> model;  // the mesh drawn when shape is Model (shared with its model)
    // A shape of its own (terrain, a kerb ribbon) in the object's local metres, drawn instead of `shape`
    // (`size` is then not used). Renderers that share the data share one upload.
    std::shared_ptr<const MeshData> mesh;

    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& o);  // a copy shares the original's shared material, not its instance

    // The renderer's own material: copied from the shared one on first use (changes affect only this one).
    Material& material();
    // The material every renderer made with it shares.
    Material& sharedMaterial() { return shared_ ? *shared_ : *own(); }
    void setSharedMaterial(std::shared_ptr<Material> m) {
        shared_ = std::move(m);
        instance_.reset();
    }
    // What the renderer draws with.
    const Material& drawnMaterial() const;

private:
    Material* own();
    std::shared_ptr<Material> shared_;
    std::shared_ptr<Material> instance_;
};

}  // namespace gb
