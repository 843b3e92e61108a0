// platform/engine/object.h — scene objects: name, tag, layer, active flag, hierarchy, transform, components.
//
// An object is active in the scene when it and all its ancestors are active. Transforms are local to the
// parent: position, rotation (quaternion) and scale; world values are derived. Objects belong to the game
// (see Game::createObject) and live until destroyed or their scene is unloaded; refer to them across frames
// with ObjectRef.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace gb {

class Game;
using ObjectRef = Handle<Object>;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs the OnEnable / OnDisable steps of the subtree at once, in hierarchy order.
    void setActive(bool on);

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    Object* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    size_t childCount() const { return children_.size(); }
    // A direct child by name, or a path "A/B/#2" below this object (any activity).
    Object* find(std::string_view path) const;
    // Re-parents; with keepWorld the world pose stays where it is.
    void setParent(Object* parent, bool keepWorld = false);
    bool isDescendantOf(const Object* ancestor) const;
    // "Root/Child/Name" from the root.
    std::string path() const;

    // Transform, local to the parent.
    Vec3 localPosition() const { return pos_; }
    Quat localRotation() const { return rot_; }
    Vec3 localScale() const { return scale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return rot_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }
    // World space.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setPose(Vec3 p, Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    void translate(Vec3 d) { setLocalPosition(pos_ + d); }
    void rotate(Vec3 eulerDeg);  // about the object's own axes
    // Bumped by every pose change made outside the physics step, so physics sees teleports.
    uint64_t poseVersion() const { return poseVersion_; }
    // For the physics step only: writes the world pose without counting as a teleport.
    void setPoseFromPhysics(Vec3 p, Quat q);

    // Components.
    template <class T, class... A>
    T& add(A&&... args);
    Component& addCopy(const Component& original);  // a component copied from a template
    template <class T>
    T* get() const {
        for (auto& c : comps_)
            if (!c->destroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    template <class T>
    T* getInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->get<T>()) return t;
        return nullptr;
    }
    template <class T>
    void getAllInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return comps_; }

    // Kept when the scene changes.
    void dontDestroyOnLoad();
    bool survivesSceneChange() const { return survives_; }
    bool destroyed() const { return destroyed_; }

    Game& game() const { return *game_; }
    ObjectRef ref() const;
    uint32_t slotIndex() const { return index_; }
    uint32_t slotGeneration() const { return gen_; }
    uint64_t creationOrder() const { return order_; }

private:
    friend class Game;
    Object(Game& g, std::string name) : game_(&g), name_(std::move(name)) {}
    void attach(std::unique_ptr<Component> c, uint8_t phases);
    void touchPose();

    Game* game_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool activeInHierarchy_ = false;  // set when placed in the game
    bool survives_ = false;
    bool destroyed_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec3 pos_;
    Quat rot_;
    Vec3 scale_ = Vec3::one();
    uint64_t poseVersion_ = 0;
    std::vector<std::unique_ptr<Component>> comps_;
    uint32_t index_ = 0, gen_ = 0;
    uint64_t order_ = 0;
};

// Maps a template's objects to their copies (see Component::remapRefs).
class CloneMap {
public:
    Object* map(const Object* original) const;  // the copy, or the original when outside the template
    template <class T>
    Handle<T> map(Handle<T> original) const;
    void add(const Object* from, Object* to) { pairs_.push_back({from, to}); }
    void addComponent(const Component* from, Component* to) { comps_.push_back({from, to}); }

private:
    std::vector<std::pair<const Object*, Object*>> pairs_;
    std::vector<std::pair<const Component*, Component*>> comps_;
};

template <class T>
T* Object::getInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = get<T>()) return t;
    for (Object* c : children_)
        if (T* t = c->getInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void Object::getAllInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : comps_)
        if (!c->destroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Object* c : children_) c->getAllInChildren<T>(out, includeInactive);
}

template <class T, class... A>
T& Object::add(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    (void)classInfo<T>();  // registers the class's names
    attach(std::move(c), phasesOf<T>());
    return ref;
}

template <class T>
T* Component::get() const {
    return object_ ? object_->get<T>() : nullptr;
}

template <class T>
Handle<T>::Handle(T* p) {
    if (!p) return;
    index_ = p->slotIndex();
    gen_ = p->slotGeneration();
}

template <class T>
Handle<T> CloneMap::map(Handle<T> original) const {
    if constexpr (std::is_same_v<T, Object>) {
        return Handle<T>(map(original.get()));
    } else {
        T* o = original.get();
        for (auto& [from, to] : comps_)
            if (from == o) return Handle<T>(dynamic_cast<T*>(to));
        return original;
    }
}

}  // namespace gb
