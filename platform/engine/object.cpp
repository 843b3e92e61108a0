/*
 * Implements the object tree: path lookup, re-parenting, activation, poses and attaching
 * components. Only the local pose is stored; world values come from walking up the parents, and
 * world setters convert into the parent's space first. Pose edits end in touchPose(), which marks
 * the whole subtree as moved, except in setPoseFromPhysics(). Changes that can affect activity are
 * handed to the game, which updates the subtree.
 */
#include "platform/engine/object.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/game.h"

namespace gb {

void Object::setActive(bool on) {
    if (active_ == on || destroyed_) return;
    active_ = on;
    // A root has no parent to hold it back, so it counts as under an active one.
    game_->setActiveRecursive(*this, parent_ ? parent_->activeInHierarchy_ : true);
}

Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Object* next = nullptr;
        if (seg.size() > 1 && seg[0] == '#') {
            // "#2" picks the third child. The digits must fill the segment, so "#2a" finds
            // nothing.
            size_t i = 0;
            auto [p, ec] = std::from_chars(seg.data() + 1, seg.data() + seg.size(), i);
            if (ec == std::errc{} && p == seg.data() + seg.size()) next = at->child(i);
        } else {
            for (Object* c : at->children_)
                if (c->name_ == seg) {
                    next = c;
                    break;
                }
        }
        at = next;
    }
    // An empty path never leaves this object and returns null.
    return const_cast<Object*>(at == this ? nullptr : at);
}

void Object::setParent(Object* parent, bool keepWorld) {
    // Taking itself or a descendant as parent would close a loop in the tree.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(this))) return;
    // Read before relinking, because world values depend on the current parent chain. Scale is not
    // saved, so world scale may change even with keepWorld.
    Vec3 wp = position();
    Quat wr = rotation();
    auto& from = parent_ ? parent_->children_ : game_->roots_;
    from.erase(std::remove(from.begin(), from.end(), this), from.end());
    parent_ = parent;
    (parent ? parent->children_ : game_->roots_).push_back(this);
    if (keepWorld)
        setPose(wp, wr);
    else
        touchPose();
    game_->setActiveRecursive(*this, parent ? parent->activeInHierarchy_ : true);
}

bool Object::isDescendantOf(const Object* ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void Object::touchPose() {
    ++poseVersion_;
    for (Object* c : children_) c->touchPose();
}

void Object::setLocalPosition(Vec3 p) {
    pos_ = p;
    touchPose();
}
void Object::setLocalRotation(Quat q) {
    rot_ = q.normalized();
    touchPose();
}
void Object::setLocalScale(Vec3 s) {
    scale_ = s;
    touchPose();
}

Vec3 Object::transformPoint(Vec3 p) const {
    // Scale, then rotate, then translate: with position x 1, scale 2 and no rotation, x 3 becomes
    // 7.
    Vec3 q = pos_ + rot_ * scale(scale_, p);
    return parent_ ? parent_->transformPoint(q) : q;
}

Vec3 Object::inverseTransformPoint(Vec3 w) const {
    // Undoes the outermost ancestor first, then this object's own steps in reverse.
    Vec3 local = parent_ ? parent_->inverseTransformPoint(w) : w;
    Vec3 p = rot_.inverse() * (local - pos_);
    // An axis scaled to zero cannot be inverted, so its coordinate becomes 0 instead of infinity
    // or NaN.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.f; };
    return {div(p.x, scale_.x), div(p.y, scale_.y), div(p.z, scale_.z)};
}

Vec3 Object::position() const {
    return parent_ ? parent_->transformPoint(pos_) : pos_;
}
Quat Object::rotation() const {
    return parent_ ? (parent_->rotation() * rot_).normalized() : rot_;
}
Vec3 Object::lossyScale() const {
    // Multiplies per axis and ignores rotation, so it is only approximate under a rotated child of
    // an unevenly scaled parent.
    return parent_ ? scale(parent_->lossyScale(), scale_) : scale_;
}

void Object::setPosition(Vec3 p) {
    pos_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    touchPose();
}

void Object::setRotation(Quat q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    rot_ = (parent_ ? parent_->rotation().inverse() * q : q).normalized();
    touchPose();
}

void Object::setPose(Vec3 p, Quat q) {
    pos_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    rot_ = (parent_ ? parent_->rotation().inverse() * q : q).normalized();
    touchPose();
}

void Object::setPoseFromPhysics(Vec3 p, Quat q) {
    pos_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    rot_ = (parent_ ? parent_->rotation().inverse() * q : q).normalized();
}

void Object::rotate(Vec3 eulerDeg) {
    setLocalRotation(rot_ * Quat::euler(eulerDeg));
}

void Object::attach(std::unique_ptr<Component> c, uint8_t phases) {
    Component& ref = *c;
    ref.object_ = this;
    ref.game_ = game_;
    comps_.push_back(std::move(c));
    game_->componentAttached(ref, phases);
}

Component& Object::addCopy(const Component& original) {
    std::unique_ptr<Component> c = original.clone();
    // Bound before the move below, as c may already be empty when the phases argument is
    // evaluated.
    Component& ref = *c;
    attach(std::move(c), ref.phases());
    return ref;
}

void Object::dontDestroyOnLoad() {
    if (parent_) {
        game_->log().f("dontDestroyOnLoad: %s is not a root object; it becomes one", name_.c_str());
        setParent(nullptr, true);
    }
    survives_ = true;
}

ObjectRef Object::ref() const {
    return ObjectRef(const_cast<Object*>(this));
}

Object* CloneMap::map(const Object* original) const {
    for (auto& [from, to] : pairs_)
        if (from == original) return to;
    return const_cast<Object*>(original);
}

}  // namespace gb
