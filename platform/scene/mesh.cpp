/*
 * Chooses between a renderer's shared material and its own instance. The first material() call
 * copies the shared one, and from then on changes to the shared one no longer show on this
 * renderer.
 */
#include "platform/scene/mesh.h"

namespace gb {

void MeshRenderer::describe(ClassInfo& c) {
    c.reading<MeshRenderer>("color",
                            [](const MeshRenderer& m) { return Value::of(m.drawnMaterial().color); });
}

MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Component(o),
      shape(o.shape),
      size(o.size),
      castShadows(o.castShadows),
      receiveShadows(o.receiveShadows),
      model(o.model),
      mesh(o.mesh),
      shared_(o.shared_) {
    // A deep copy: recolouring the clone must not recolour the original.
    if (o.instance_) instance_ = std::make_shared<Material>(*o.instance_);
}

Material* MeshRenderer::own() {
    if (!shared_) shared_ = std::make_shared<Material>();
    return shared_.get();
}

Material& MeshRenderer::material() {
    if (!instance_) instance_ = std::make_shared<Material>(*own());
    return *instance_;
}

const Material& MeshRenderer::drawnMaterial() const {
    // Lets a renderer without materials be drawn without creating one.
    static const Material kDefault;
    if (instance_) return *instance_;
    return shared_ ? *shared_ : kDefault;
}

}  // namespace gb
