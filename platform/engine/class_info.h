// platform/engine/class_info.h — what a component class shows by name: its operations and its fields.
//
// Each class registers once, in `static void describe(ClassInfo& c)`:
//     c.op("Resume", &GamePlayScript::Resume);
//     c.field("Levelscash", &GamePlayScript::Levelscash);
//     c.shared("doublecashstatus", &GamePlayShared::doublecashstatus);
// Delayed calls, tween callbacks, button bindings and the scenario runner all resolve names here.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/names.h"
#include "platform/engine/value.h"

namespace gb {

class Component;
class Game;

struct OpInfo {
    Name name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;  // the argument is already of kind `arg`
};

struct FieldInfo {
    std::string name;
    std::function<Value(const Component&)> get;
};

struct SharedFieldInfo {
    std::string name;
    std::function<Value(Game&)> get;
};

// Readings of the field types components use; extend with an overload `Value toValue(const T&)`.
inline Value toValue(bool v) {
    return Value::of(v);
}
inline Value toValue(int v) {
    return Value::of(v);
}
inline Value toValue(long long v) {
    return Value::of(v);
}
inline Value toValue(float v) {
    return Value::of(v);
}
inline Value toValue(double v) {
    return Value::of(v);
}
inline Value toValue(const std::string& v) {
    return Value::of(v);
}
inline Value toValue(Color v) {
    return Value::of(v);
}
inline Value toValue(Vec3 v) {
    return Value::of(v);
}
template <class T>
Value toValue(const std::vector<T>& v) {
    Value x;
    x.kind = Value::Kind::List;
    for (const auto& e : v) x.list.push_back(toValue(e));
    return x;
}

template <class A>
constexpr ArgKind argKindFor() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_integral_v<D>)
        return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>)
        return ArgKind::Float;
    else
        return ArgKind::String;
}

// Converts `in` to `kind` the way a binding or the runner means it (3 → 3.0, 1 → true, "x" stays a string).
// Returns false when it cannot (a string for an int, a missing argument).
bool convertArg(const Arg& in, ArgKind kind, Arg& out);

class ClassInfo {
public:
    explicit ClassInfo(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // An operation without argument, or with one int / float / bool / string argument. Return values are
    // dropped (bool IsAdLoad() can be registered; calls by name ignore the answer).
    template <class T, class R>
    void op(std::string_view name, R (T::*fn)()) {
        add(name, ArgKind::None, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); });
    }
    template <class T, class R, class A>
    void op(std::string_view name, R (T::*fn)(A)) {
        using D = std::remove_cvref_t<A>;
        add(name, argKindFor<A>(), [fn](Component& c, const Arg& a) {
            if constexpr (std::is_same_v<D, bool>)
                (static_cast<T&>(c).*fn)(std::get<bool>(a));
            else if constexpr (std::is_integral_v<D>)
                (static_cast<T&>(c).*fn)(static_cast<D>(std::get<int>(a)));
            else if constexpr (std::is_floating_point_v<D>)
                (static_cast<T&>(c).*fn)(static_cast<D>(std::get<float>(a)));
            else
                (static_cast<T&>(c).*fn)(std::get<std::string>(a));
        });
    }
    // A public field shown to the runner's `value Class.field`.
    template <class T, class F>
    void field(std::string_view name, F T::*member) {
        fields_.push_back({std::string(name), [member](const Component& c) {
                               return toValue(static_cast<const T&>(c).*member);
                           }});
    }
    // A computed reading (for fields kept in another form).
    template <class T>
    void reading(std::string_view name, std::function<Value(const T&)> get) {
        fields_.push_back(
            {std::string(name), [get](const Component& c) { return get(static_cast<const T&>(c)); }});
    }
    // A shared (static) field of the class, kept in the game's struct S (see Game::shared).
    template <class S, class F>
    void shared(std::string_view name, F S::*member);
    // Adds every operation and field of a base class.
    void inherit(const ClassInfo& base);

    const OpInfo* findOp(Name name) const;
    const OpInfo* findOp(std::string_view name) const { return findOp(intern(name)); }
    const FieldInfo* findField(std::string_view name) const;
    const SharedFieldInfo* findShared(std::string_view name) const;
    const std::vector<OpInfo>& ops() const { return ops_; }

    // Every class that has registered, by name (for the runner's `call Class.Op`, `value Class.field`).
    static const ClassInfo* byName(std::string_view name);
    static void record(const ClassInfo& info);

private:
    void add(std::string_view name, ArgKind kind, std::function<void(Component&, const Arg&)> call);
    std::string name_;
    std::vector<OpInfo> ops_;
    std::vector<FieldInfo> fields_;
    std::vector<SharedFieldInfo> shared_;
};

// The class table of T, filled by T::describe on first use.
template <class T>
const ClassInfo& classInfo() {
    static ClassInfo info(T::kClassName);
    static const bool ready = [] {
        if constexpr (requires(ClassInfo & ci) { T::describe(ci); }) T::describe(info);
        ClassInfo::record(info);
        return true;
    }();
    (void)ready;
    return info;
}

}  // namespace gb
