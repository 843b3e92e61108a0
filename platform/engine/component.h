// platform/engine/component.h — the base of every component, and its lifecycle.
//
// Lifecycle, as the frame loop calls it (see game.h for the frame order):
//   Awake      once, when the component is created on an active object (or when its object first becomes
//              active). In a scene load every component of the scene is created before any starts.
//   OnEnable   each time it becomes active and enabled (after Awake).
//   Start      once, at the beginning of the next frame, before its first fixed update or update.
//   FixedUpdate / Update / LateUpdate   while active, enabled and started.
//   OnDisable  each time it stops being active and enabled, and before OnDestroy.
//   OnDestroy  once, when it or its object is destroyed (only if Awake ran).
// A destroyed component gets no further call of any kind, even when destroyed inside its own Awake.
// Contact calls (OnTriggerEnter/Exit, OnCollisionEnter) come from the physics step, after the fixed updates.
//
// Declare a component with GB_COMPONENT(Name) in its body and register its operations in
// `static void describe(ClassInfo&)`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/class_info.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"

namespace gb {

class Object;
class Game;
class CloneMap;

// What a contact call is told: the other collider's object and its tag.
struct Contact {
    Object* other = nullptr;
    std::string_view tag;
    Vec3 point;         // world contact point (collisions), or the other object's position (triggers)
    Vec3 normal;        // collisions: from the other object towards this one
    float impulse = 0;  // collisions: impulse of the hit, N·s
};

// Which per-step phases a class overrides (so the loop only walks those that do something).
enum Phase : uint8_t { kPhaseFixed = 1, kPhaseUpdate = 2, kPhaseLate = 4 };

class Component {
public:
    Component() = default;
    Component(const Component&) {}  // a copy (template instantiation) starts fresh: no ids, no state
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual const ClassInfo& classInfo() const = 0;
    virtual std::unique_ptr<Component> clone() const = 0;
    virtual uint8_t phases() const = 0;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(const Contact&) {}
    virtual void OnTriggerExit(const Contact&) {}
    virtual void OnCollisionEnter(const Contact&) {}
    // The pause notification: true when the game goes to the background (or a full-screen advert covers it).
    virtual void OnApplicationPause(bool) {}
    // After a template copy: point references into the template at the copy's objects.
    virtual void remapRefs(const CloneMap&) {}

    Object& object() const { return *object_; }
    Game& game() const { return *game_; }
    const std::string& name() const;  // the object's name
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return enabledCalled_; }
    bool destroyed() const { return destroyed_; }
    bool started() const { return started_; }

    // Timed routines: run at once up to their first wait; ended when the object is deactivated or destroyed.
    RoutineId start(Routine routine);
    void stop(RoutineId id);
    void stopAllRoutines();

    // Delayed call by name: runs operation `op` of this component after `delay` seconds of game time.
    // Deactivation does not stop it; destruction does. An unknown name is a logged error.
    void invoke(std::string_view op, float delay);
    void cancelInvoke();  // every pending delayed call of this component
    void cancelInvoke(std::string_view op);
    bool isInvoking(std::string_view op) const;

    // Runs a registered operation of this component by name (one log line when unknown or mistyped).
    bool callOp(std::string_view op, const Arg& arg = {});
    bool callOp(Name op, const Arg& arg = {});

    // Sibling components on the same object.
    template <class T>
    T* get() const;

    uint32_t slotIndex() const { return index_; }
    uint32_t slotGeneration() const { return gen_; }

private:
    friend class Game;
    friend class Object;
    friend class RoutineScheduler;
    Object* object_ = nullptr;
    Game* game_ = nullptr;
    uint32_t index_ = 0, gen_ = 0;  // slot in the game's component table
    uint32_t routines_ = 0;         // running routines owned by this component
    bool enabled_ = true;           // the component's own switch
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
};

template <class T>
constexpr uint8_t phasesOf() {
    uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kPhaseFixed;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kPhaseUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kPhaseLate;
    return m;
}

}  // namespace gb

// In a component's body: GB_COMPONENT(GamePlayScript). Leaves the access at public.
#define GB_COMPONENT(T)                                       \
public:                                                       \
    static constexpr const char* kClassName = #T;             \
    const ::gb::ClassInfo& classInfo() const override {       \
        return ::gb::classInfo<T>();                          \
    }                                                         \
    std::unique_ptr<::gb::Component> clone() const override { \
        if constexpr (std::is_copy_constructible_v<T>)        \
            return std::make_unique<T>(*this);                \
        else                                                  \
            return nullptr;                                   \
    }                                                         \
    uint8_t phases() const override {                         \
        return ::gb::phasesOf<T>();                           \
    }
