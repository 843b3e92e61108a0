#include "platform/scene/model_object.h"

#include <map>

#include "platform/engine/object.h"
#include "platform/scene/mesh.h"

namespace gb {

namespace {
// The scene materials of each loaded model, shared by all its copies (so the renderer draws copies of a
// prop in one batch). The models live as long as the game's library, so their addresses are stable keys.
struct ModelMaterials {
    std::map<std::pair<const Model*, int>, std::shared_ptr<Material>> byModel;
};
}  // namespace

std::shared_ptr<Material> makeMaterial(const ModelMaterial& m) {
    auto mat = Material::make(m.color);
    mat->name = m.name;
    mat->emission = m.emission;
    mat->metallic = m.metallic;
    mat->smoothness = m.smoothness;
    mat->transparent = m.transparent;
    return mat;
}

std::vector<Object*> instantiateModel(Game& game, const Model& model, Object& parent,
                                      const ModelMeshHook& hook) {
    std::vector<Object*> objects(model.nodes.size(), nullptr);
    auto& materials = game.shared<ModelMaterials>().byModel;
    std::vector<std::pair<int, Object*>> todo;
    for (auto it = model.roots.rbegin(); it != model.roots.rend(); ++it) todo.emplace_back(*it, &parent);
    while (!todo.empty()) {
        auto [i, under] = todo.back();
        todo.pop_back();
        if (i < 0 || size_t(i) >= model.nodes.size() || objects[size_t(i)]) continue;  // a loop or a repeat
        const ModelNode& n = model.nodes[size_t(i)];
        Object& o = game.createObject(n.name.empty() ? "Node" : n.name, under);
        o.setLocalPosition(n.position);
        o.setLocalRotation(n.rotation);
        o.setLocalScale(n.scale);
        objects[size_t(i)] = &o;
        for (int mi : n.meshes) {
            const auto& mesh = model.meshes[size_t(mi)];
            const ModelMaterial* mm =
                mesh->material >= 0 ? &model.materials[size_t(mesh->material)] : nullptr;
            Object& part = game.createObject(mm && !mm->name.empty() ? mm->name : "Mesh", &o);
            auto& r = part.add<MeshRenderer>();
            r.shape = Primitive::Model;
            r.model = mesh;
            if (mm) {
                auto& shared = materials[{&model, mesh->material}];
                if (!shared) shared = makeMaterial(*mm);
                r.setSharedMaterial(shared);
            }
            if (hook) hook(part, mm);
        }
        for (auto it = n.children.rbegin(); it != n.children.rend(); ++it) todo.emplace_back(*it, &o);
    }
    return objects;
}

}  // namespace gb
