// platform/engine/game.h — the running game: objects, the frame loop, time, scenes and services.
//
// One frame, in this order:
//   input (applied at the start of the frame) → systems' beforeFrame (ad SDK events arrive here) →
//   pending Starts → fixed steps (0.02 s of game time each: fixed updates, then each system's fixedStep —
//   the physics step and its contact calls) → updates → due routines and delayed calls → tweens →
//   late updates → end of frame (the save file's commit, async loads, a pending scene switch).
// While a full-screen advert is modal the whole game step is skipped: no game time passes.
//
// Structural changes made while the tree is walked are made safe: new components wait for the next frame's
// Starts, destroyed ones are skipped at once and freed at the end of the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/slot_pool.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"

namespace gb {

class ProgressStore;
class GameSave;

// What the game keeps across runs (the store module's save file). The engine knows it only through this:
// it commits it at the end of every frame, after a scene switch made outside a frame, on pause, on quit and
// when the game is torn down.
class Persistent {
public:
    virtual ~Persistent() = default;
    virtual void commit() = 0;
};

// A platform layer that takes part in the frame (physics, the ad SDKs, audio, ...).
class System {
public:
    virtual ~System() = default;
    virtual void beforeFrame(Game&) {}       // after input, before Starts; runs even under a modal advert
    virtual void fixedStep(Game&, float) {}  // after each fixed update pass
    virtual void endFrame(Game&) {}          // before the store commit
    virtual void sceneUnloaded(Game&) {}     // after a scene's objects were destroyed
};

struct GameConfig {
    uint64_t seed = 1;                  // random source
    std::string savePath = ":memory:";  // progress store file; ":memory:" keeps nothing
    bool headless = true;               // no window: URLs are only logged
};

class Game {
public:
    explicit Game(GameConfig config = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The game handles resolve against (the last one constructed and still alive).
    static Game* current();

    // --- objects ---------------------------------------------------------------------------------
    // A new active object, as a root or under `parent`.
    Object& createObject(std::string name, Object* parent = nullptr);
    // Copies a template with its subtree and components; the copy keeps the template's local pose.
    Object* instantiate(const Object& original, Object* parent = nullptr);
    // Copies a template at a world position and rotation (Quat::identity() for "no rotation").
    Object* instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);
    void destroy(Object& object);
    void destroy(Component& component);
    // The first active object with this name (hierarchy order), or nullptr.
    Object* find(std::string_view name) const;
    // Any object, active or not, by name or by path "Parent/Child" / "Parent/#2"; surviving objects included.
    Object* findAny(std::string_view nameOrPath) const;
    // The first active object with this tag.
    Object* findWithTag(std::string_view tag) const;
    // The scene's single active component of type T (the first one, in creation order).
    template <class T>
    T* findObjectOfType() const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    // A component of any class by class name (the runner's `call Class.Op`).
    Component* findComponentByClass(std::string_view className, const Object* on = nullptr) const;
    const std::vector<Object*>& roots() const { return roots_; }
    size_t objectCount() const { return liveObjects_; }

    // --- the frame loop ------------------------------------------------------------------------------
    // One frame of `realDt` seconds of real time (capped at 1/3 s).
    void frame(double realDt);
    // Frames of `dt` until `seconds` of real time have passed (tests and the headless runner).
    void run(double seconds, double dt = 1.0 / 60.0);
    const Time& time() const { return time_; }
    void setTimeScale(float s);
    bool inFrame() const { return inFrame_; }

    // --- scenes --------------------------------------------------------------------------------------
    // Replaces the scene: outside a frame at once, inside one at the end of the frame. Unknown names are
    // a logged error and change nothing.
    bool loadScene(std::string_view name);
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
    const std::string& sceneName() const { return sceneName_; }
    // Called after each scene load, once the new scene's components are created and enabled, before Starts.
    // A callback owned by a component is dropped when that component is gone.
    void onSceneLoaded(Component* owner, std::function<void(const std::string&)> callback);

    // --- routines, delayed calls, tweens -------------------------------------------------------------
    RoutineScheduler& routines() { return routines_; }
    TweenSystem& tweens() { return tweens_; }
    void invoke(Component& c, Name op, float delay);
    void cancelInvoke(const Component& c, Name op);  // empty name: all of c
    bool isInvoking(const Component& c, Name op) const;

    // --- services ------------------------------------------------------------------------------------
    Log& log() { return log_; }
    Random& random() { return random_; }
    // The save file, opened from config().savePath on first use and closed after every service. It comes
    // from the store module (include "platform/store/progress_store.h" to use it); the engine holds it as
    // a Persistent and only commits it.
    template <class Save = GameSave>
    ProgressStore& store() {
        if (!persistent_) persistent_ = std::make_unique<Save>(*this);
        return static_cast<Save&>(*persistent_).store();
    }
    Input& input() { return input_; }
    const GameConfig& config() const { return config_; }

    // The process-wide (static) fields of one class: one struct per class, owned by the running game,
    // created on first use. A fresh Game means fresh statics.
    template <class T>
    T& shared();
    // A platform service kept by the game (physics world, ad SDKs, ...), created on first use.
    template <class T>
    T& service() {
        return shared<T>();
    }
    template <class T>
    T* findService() const;

    void addSystem(System* s);
    void removeSystem(System* s);

    // The UI canvas in canvas units: 2560 × 1440 for a 16:9 window (and headless). A window of another shape
    // widens or heightens it so that the 2560 × 1440 frame always fits and the canvas fills the window.
    Vec2 canvasSize() const { return canvasSize_; }
    void setCanvasSize(Vec2 size) { canvasSize_ = size; }

    // Graphics quality 0 … 5 (5 is the highest).
    int qualityLevel() const { return quality_; }
    void setQualityLevel(int level);
    void quit();
    bool quitRequested() const { return quit_; }
    // Opens a URL: https and market links only, through the backend's opener; headless it is only logged.
    // A link holding a blank or a control character is refused with one line.
    void openUrl(const std::string& url);
    void setUrlOpener(std::function<void(const std::string&)> opener) { urlOpener_ = std::move(opener); }
    // The pause notification, to every component (the window going to the background, an advert).
    void setApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    // A full-screen advert covers the game: it stands still and input goes to the advert.
    void setModal(bool modal);
    bool modal() const { return modal_ > 0; }

private:
    // Objects, components and handles reach these; nothing outside the engine does.
    friend class Object;
    friend class Component;
    friend struct Contacts;
    friend Object* detail::resolveObject(uint32_t index, uint32_t gen);
    friend Component* detail::resolveComponent(uint32_t index, uint32_t gen);
    Object* objectAt(uint32_t index, uint32_t gen) const;
    Component* componentAt(uint32_t index, uint32_t gen) const;
    void activateComponent(Component& c);    // becomes active and enabled
    void deactivateComponent(Component& c);  // stops being active and enabled
    void objectActivityChanged(Object& o, bool nowActive);
    void componentAttached(Component& c, uint8_t phases);
    void queueStart(Component& c);
    // Contacts go to every component of `self` (skipping destroyed ones); others deliver them through
    // Contacts (contacts.h).
    void sendTriggerEnter(Object& self, Object& other);
    void sendTriggerExit(Object& self, Object& other);
    void sendCollisionEnter(Object& self, Object& other, Vec3 point = {}, Vec3 normal = {},
                            float impulse = 0);
    bool building() const { return building_ > 0; }

    struct Slot {
        std::unique_ptr<Object> obj;
        uint32_t gen = 1;
    };
    struct CompSlot {
        Component* c = nullptr;
        uint32_t gen = 1;
    };
    struct Invoke {
        Handle<Component> target;
        Name op;
        double due = 0;
        uint64_t frame = 0;
        bool dead = false;
    };
    struct SceneLoadedCb {
        Handle<Component> owner;
        bool owned = false;
        std::function<void(const std::string&)> fn;
    };
    struct SharedBox {
        void* p = nullptr;
        void (*del)(void*) = nullptr;
    };

    void runStarts();
    void fixedSteps(float dt);
    void walk(std::vector<Component*>& list, void (Component::*fn)());
    void runInvokes();
    void endOfFrame();
    void switchScene(const std::string& name);
    void unloadScene();
    void buildScene(const std::string& name);
    void destroyNow(Object& o);
    void destroyComponentNow(Component& c);
    void compact();
    Object* cloneTree(const Object& original, Object* parent, CloneMap& map);
    Object* copyTemplate(const Object& original, Object* parent, const std::pair<Vec3, Quat>* pose);
    void setActiveRecursive(Object& o, bool parentActive);
    void sendContact(Object& self, Object& other, int kind, Vec3 point, Vec3 normal, float impulse);
    void* sharedSlot(std::type_index t) const;
    void setSharedSlot(std::type_index t, void* p, void (*del)(void*));

    GameConfig config_;
    Log log_;
    Random random_;
    std::unique_ptr<Persistent> persistent_;
    Input input_;
    Time time_;
    RoutineScheduler routines_{*this};
    TweenSystem tweens_{*this};

    SlotPool<Slot> objects_{1};  // slot 0 stays empty: handles are null at zero
    SlotPool<CompSlot> comps_{1};
    std::vector<Object*> roots_;
    size_t liveObjects_ = 0;
    uint64_t nextOrder_ = 1;

    std::vector<Component*> all_;  // creation order; nullptr where destroyed (compacted at frame end)
    std::vector<Component*> fixed_, update_, late_;
    std::vector<Component*> startQueue_, startWork_;
    std::vector<Invoke> invokes_;
    std::vector<std::unique_ptr<Component>> graveyard_;
    std::vector<std::unique_ptr<Object>> objectGraveyard_;
    bool dirtyLists_ = false;

    std::vector<System*> systems_;
    std::vector<SceneLoadedCb> sceneLoaded_;
    std::unordered_map<std::type_index, SharedBox> shared_;
    std::vector<std::type_index> sharedOrder_;

    std::string sceneName_;
    std::string pendingScene_;
    std::shared_ptr<SceneLoad> asyncLoad_;
    int building_ = 0;
    bool inFrame_ = false;
    double accumulator_ = 0;
    int quality_ = 5;
    Vec2 canvasSize_{2560, 1440};
    bool quit_ = false;
    bool paused_ = false;
    int modal_ = 0;
    std::function<void(const std::string&)> urlOpener_;
};

template <class T>
T& Game::shared() {
    if (void* p = sharedSlot(typeid(T))) return *static_cast<T*>(p);
    T* p;
    if constexpr (std::is_constructible_v<T, Game&>)
        p = new T(*this);
    else
        p = new T();
    setSharedSlot(typeid(T), p, [](void* q) { delete static_cast<T*>(q); });
    return *p;
}

template <class T>
T* Game::findService() const {
    return static_cast<T*>(sharedSlot(typeid(T)));
}

template <class T>
T* Game::findObjectOfType() const {
    for (Component* c : all_)
        if (c && !c->destroyed() && c->object().activeInHierarchy())
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Game::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : all_)
        if (c && !c->destroyed() && (includeInactive || c->object().activeInHierarchy()))
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

template <class S, class F>
void ClassInfo::shared(std::string_view name, F S::*member) {
    shared_.push_back({std::string(name), [member](Game& g) { return toValue(g.shared<S>().*member); }});
}

}  // namespace gb
