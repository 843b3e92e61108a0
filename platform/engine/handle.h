// platform/engine/handle.h — weak, generation-checked handles to objects and components.
//
// A handle is null at zero and goes null by itself once what it points at is destroyed, so a static
// instance field (`GamePlayScript.inst`) can outlive its scene safely: a call through a dead handle does
// nothing. No raw pointer to a component is kept across frames.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace gb {

class Object;
class Component;

namespace detail {
// Look-ups in the running game's tables (defined in game.cpp).
Object* resolveObject(uint32_t index, uint32_t gen);
Component* resolveComponent(uint32_t index, uint32_t gen);
void logDeadHandle(std::string_view what);
}  // namespace detail

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* p);  // NOLINT: implicit from a live pointer (null gives the null handle)

    // The live target, or nullptr once it is gone.
    T* get() const {
        if (gen_ == 0) return nullptr;
        if constexpr (std::is_same_v<T, Object>) {
            return detail::resolveObject(index_, gen_);
        } else {
            return dynamic_cast<T*>(detail::resolveComponent(index_, gen_));
        }
    }
    // As get(), but a dead (or never set) handle writes one log line naming `what` (a call that was dropped).
    T* live(std::string_view what) const {
        T* p = get();
        if (!p) detail::logDeadHandle(what);
        return p;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    bool isNull() const { return gen_ == 0; }
    void reset() { index_ = gen_ = 0; }
    bool operator==(const Handle& o) const { return index_ == o.index_ && gen_ == o.gen_; }
    uint32_t index() const { return index_; }
    uint32_t generation() const { return gen_; }

    template <class U>
    Handle<U> as() const {
        Handle<U> h;
        h.index_ = index_;
        h.gen_ = gen_;
        return h;
    }

private:
    template <class U>
    friend class Handle;
    uint32_t index_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace gb
