// platform/ads/ad_event.h — an SDK event: the components' handlers registered on it, in registration order.
//
//     interstitial->onAdLoaded.add(*this, &AdNetworkScript::HandleInterstitialLoaded);
//
// A handler is a component's member function, so it is called only while that component exists (a
// destroyed component's handlers are skipped, and `removeAll` drops them). Registering the same handler of
// the same component twice has no effect: one event never calls a handler twice.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <typeindex>
#include <vector>

#include "platform/engine/object.h"

namespace gb {

template <class... A>
class AdEvent {
public:
    // Registers `method` of `owner`; false (and nothing changes) when that pair is already registered.
    template <class T>
    bool add(T& owner, void (T::*method)(A...)) {
        Listener l = make(owner, method);
        for (const Listener& e : listeners_)
            if (same(e, l)) return false;
        l.call = [method](Component& c, A... args) { (static_cast<T&>(c).*method)(args...); };
        listeners_.push_back(std::move(l));
        return true;
    }
    // Removes one handler; false when it was not registered.
    template <class T>
    bool remove(T& owner, void (T::*method)(A...)) {
        Listener l = make(owner, method);
        for (size_t i = 0; i < listeners_.size(); ++i)
            if (same(listeners_[i], l)) {
                listeners_.erase(listeners_.begin() + static_cast<long>(i));
                return true;
            }
        return false;
    }
    // Removes every handler of `owner` (and those whose component is gone).
    void removeAll(const Component& owner) {
        Handle<Component> h(const_cast<Component*>(&owner));
        std::erase_if(listeners_, [&](const Listener& l) { return l.owner == h || !l.owner.get(); });
    }
    void clear() { listeners_.clear(); }
    // Handlers registered and still alive.
    size_t size() const {
        size_t n = 0;
        for (const Listener& l : listeners_) n += l.owner.get() ? 1 : 0;
        return n;
    }
    // Calls the handlers in registration order. The list is taken as it stands when the event begins;
    // a handler whose component is destroyed meanwhile is skipped.
    void raise(A... args) const {
        if (listeners_.empty()) return;
        std::vector<Listener> now = listeners_;
        for (const Listener& l : now)
            if (Component* c = l.owner.get()) l.call(*c, args...);
    }

private:
    static constexpr size_t kKeySize = 2 * sizeof(void*);
    struct Listener {
        Handle<Component> owner;
        std::type_index type = typeid(void);
        std::array<unsigned char, kKeySize> key{};
        std::function<void(Component&, A...)> call;
    };
    template <class T, class M>
    static Listener make(T& owner, M method) {
        static_assert(sizeof(M) <= kKeySize, "member function pointer larger than expected");
        Listener l;
        l.owner = Handle<Component>(static_cast<Component*>(&owner));
        l.type = typeid(M);
        std::memcpy(l.key.data(), &method, sizeof(M));
        return l;
    }
    static bool same(const Listener& a, const Listener& b) {
        return a.owner == b.owner && a.type == b.type && a.key == b.key;
    }
    std::vector<Listener> listeners_;
};

}  // namespace gb
