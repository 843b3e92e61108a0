// platform/scene/model_object.h — a loaded model shown in the scene: one object per node, one renderer per
// mesh.
//
// Each node becomes an object named as the node, posed as it, under its parent node's object (the model's
// roots under `parent`). Each mesh of a node goes on a child object named after its material, with a
// MeshRenderer that refers to the model's mesh (GPU buffers are shared) and the shared material made from
// the model's (one per model material per game, shared by every copy: a renderer that wants its own, to
// repaint it, asks for its material() instance).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/game.h"
#include "platform/scene/material.h"
#include "platform/scene/model.h"

namespace gb {

// Told of every mesh object made, with the model's material it uses (nullptr: none).
using ModelMeshHook = std::function<void(Object& meshObject, const ModelMaterial* material)>;

// The objects of `model`'s nodes under `parent`, by node index (nullptr for nodes no root reaches).
std::vector<Object*> instantiateModel(Game& game, const Model& model, Object& parent,
                                      const ModelMeshHook& hook = {});

// The scene material for a model's material.
std::shared_ptr<Material> makeMaterial(const ModelMaterial& m);

}  // namespace gb
