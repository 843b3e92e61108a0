/*
 * Runs the game world: it keeps objects and components in slot tables, drives the frame and
 * switches scenes. A component passes through componentAttached(), activateComponent() and
 * runStarts() before walk() calls it. Destruction marks it and frees its slot at once, but memory
 * and list entries stay until compact(), so loops by index carry on while callbacks create or
 * destroy things. While building_ is above zero nothing is activated; copyTemplate() and
 * switchScene() do that in a pass afterwards. A scene change requested during a frame waits for
 * endOfFrame().
 */
#include "platform/engine/game.h"

#include <algorithm>

namespace gb {

namespace {
// Handles resolve against this game, since they are looked up by index and generation alone. The
// constructor, the destructor and frame() set it, so with two games alive the one last built or
// stepped is meant.
Game* gCurrent = nullptr;
constexpr double kAsyncLoadSeconds = 0.25;  // real time a background load takes before it can activate
}  // namespace

namespace detail {
Object* resolveObject(uint32_t index, uint32_t gen) {
    return gCurrent ? gCurrent->objectAt(index, gen) : nullptr;
}
Component* resolveComponent(uint32_t index, uint32_t gen) {
    return gCurrent ? gCurrent->componentAt(index, gen) : nullptr;
}
void logDeadHandle(std::string_view what) {
    if (gCurrent)
        gCurrent->log().f("%.*s: its instance is gone; call ignored", int(what.size()), what.data());
}
}  // namespace detail

Game* Game::current() {
    return gCurrent;
}

Game::Game(GameConfig config) : config_(std::move(config)), random_(config_.seed) {
    gCurrent = this;
    update_.reserve(1024);
    all_.reserve(1024);
}

Game::~Game() {
    // OnDisable and OnDestroy run below, and the handles they use must resolve in this game.
    gCurrent = this;
    building_ = 0;
    // Tear the world down with the same rules as a scene change, surviving objects included.
    for (Object* r : roots_) r->survives_ = false;
    unloadScene();
    compact();
    routines_.clear();
    if (persistent_) persistent_->commit();
    // Reverse order of creation, so a shared struct can still use one made before it while it is
    // being deleted.
    for (auto it = sharedOrder_.rbegin(); it != sharedOrder_.rend(); ++it) {
        SharedBox& b = shared_[*it];
        b.del(b.p);
    }
    shared_.clear();
    persistent_.reset();  // the save file outlives every service (its close commits once more)
    if (gCurrent == this) gCurrent = nullptr;
}

// --- tables ---------------------------------------------------------------------------------------------

Object* Game::objectAt(uint32_t index, uint32_t gen) const {
    // Index 0 stands for no object. The generation rejects stale handles: destroying the object in
    // slot 5 moves the slot from generation 2 to 3, so a handle {5, 2} gives null from then on.
    if (index == 0 || index >= objects_.size()) return nullptr;
    const Slot& s = objects_[index];
    return s.gen == gen && s.obj ? s.obj.get() : nullptr;
}

Component* Game::componentAt(uint32_t index, uint32_t gen) const {
    if (index == 0 || index >= comps_.size()) return nullptr;
    const CompSlot& s = comps_[index];
    return s.gen == gen ? s.c : nullptr;
}

void* Game::sharedSlot(std::type_index t) const {
    auto it = shared_.find(t);
    return it == shared_.end() ? nullptr : it->second.p;
}

// Takes ownership of p, which the destructor frees with del. Call it once per type, because the
// destructor calls del once for each entry in sharedOrder_.
void Game::setSharedSlot(std::type_index t, void* p, void (*del)(void*)) {
    shared_[t] = {p, del};
    sharedOrder_.push_back(t);
}

// --- objects --------------------------------------------------------------------------------------------

Object& Game::createObject(std::string name, Object* parent) {
    uint32_t i = objects_.take();
    Slot& s = objects_[i];
    // The slot holds a pointer, so the object's address stays the same when the table grows.
    s.obj.reset(new Object(*this, std::move(name)));
    Object& o = *s.obj;
    o.index_ = i;
    o.gen_ = s.gen;
    o.order_ = nextOrder_++;
    o.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&o);
    o.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    ++liveObjects_;
    return o;
}

// Files the component under the phases it overrides: a mask of 5 (fixed and late) puts it in
// fixed_ and late_ but not in update_. Outside a build, Awake and OnEnable can run before this
// returns, so the caller may get back a component that has already destroyed itself.
void Game::componentAttached(Component& c, uint8_t phases) {
    uint32_t i = comps_.take();
    comps_[i].c = &c;
    c.index_ = i;
    c.gen_ = comps_[i].gen;
    all_.push_back(&c);
    if (phases & kPhaseFixed) fixed_.push_back(&c);
    if (phases & kPhaseUpdate) update_.push_back(&c);
    if (phases & kPhaseLate) late_.push_back(&c);
    if (!building_ && c.object_->activeInHierarchy() && c.enabled_) activateComponent(c);
}

void Game::activateComponent(Component& c) {
    if (c.destroyed_ || c.enabledCalled_ || building_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have destroyed, disabled or deactivated the component. It may also have
        // switched it off and on again, in which case a nested call has already run OnEnable and
        // it must not run twice.
        if (c.destroyed_ || !c.object_->activeInHierarchy() || !c.enabled_ || c.enabledCalled_) return;
    }
    // Set before the call, so that a component disabling itself inside OnEnable still gets its
    // OnDisable.
    c.enabledCalled_ = true;
    c.OnEnable();
    if (!c.destroyed_ && !c.started_) queueStart(c);
}

void Game::deactivateComponent(Component& c) {
    if (!c.enabledCalled_ || c.destroyed_) return;
    // Cleared first, so a nested deactivation from inside OnDisable returns at once.
    c.enabledCalled_ = false;
    c.OnDisable();
}

void Game::queueStart(Component& c) {
    // One queue entry is enough however often the component is switched before the next frame;
    // runStarts() checks whether it is still enabled.
    if (c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

void Game::setActiveRecursive(Object& o, bool parentActive) {
    bool now = parentActive && o.active_;
    // A branch whose state does not change is left alone. When a parent turns on, a child with its
    // own active_ off stays inactive and its whole subtree is skipped.
    if (now == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = now;
    if (!building_) objectActivityChanged(o, now);
    // Children may change under the calls; walk by index.
    for (size_t i = 0; i < o.children_.size(); ++i) setActiveRecursive(*o.children_[i], o.activeInHierarchy_);
}

void Game::objectActivityChanged(Object& o, bool nowActive) {
    for (size_t i = 0; i < o.comps_.size(); ++i) {
        Component& c = *o.comps_[i];
        if (c.destroyed_) continue;
        if (nowActive) {
            // activeInHierarchy_ is read again for each component, because the Awake or OnEnable
            // of an earlier one may have deactivated the object.
            if (c.enabled_ && o.activeInHierarchy_) activateComponent(c);
        } else {
            deactivateComponent(c);
            // Routines end even for a component that was already disabled, for which
            // deactivateComponent() does nothing.
            routines_.stopAllOf(c);
        }
    }
}

// Copies parent before children and records each pair in map. The caller must have raised
// building_, so that no Awake runs on a half-built copy; references still point into the template
// until copyTemplate() calls remapRefs().
Object* Game::cloneTree(const Object& src, Object* parent, CloneMap& map) {
    Object& o = createObject(src.name_, parent);
    o.tag_ = src.tag_;
    o.layer_ = src.layer_;
    o.active_ = src.active_;
    // Set directly and not through setActiveRecursive(), since the children do not exist yet and
    // no callback may run.
    o.activeInHierarchy_ = (parent ? parent->activeInHierarchy_ : true) && o.active_;
    o.pos_ = src.pos_;
    o.rot_ = src.rot_;
    o.scale_ = src.scale_;
    map.add(&src, &o);
    for (const auto& c : src.comps_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> copy = c->clone();
        // A class that cannot be copied gives null; it is logged and left out, and the rest of the
        // tree is still copied.
        if (!copy) {
            log_.f("instantiate: %s on %s cannot be copied", c->classInfo().name().c_str(),
                   src.name_.c_str());
            continue;
        }
        // Component's copy constructor copies none of the base's state, so the switch has to be
        // carried over by hand.
        copy->enabled_ = c->enabled_;
        Component* raw = copy.get();
        o.attach(std::move(copy), raw->phases());
        map.addComponent(c.get(), raw);
    }
    for (Object* ch : src.children_) cloneTree(*ch, &o, map);
    return &o;
}

Object* Game::instantiate(const Object& original, Object* parent) {
    return copyTemplate(original, parent, nullptr);
}

Object* Game::instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
    std::pair<Vec3, Quat> pose{position, rotation};
    return copyTemplate(original, parent, &pose);
}

Object* Game::copyTemplate(const Object& original, Object* parent, const std::pair<Vec3, Quat>* pose) {
    if (original.destroyed_) return nullptr;
    CloneMap map;
    bool outer = building_ == 0;
    // Nothing is removed from all_ during the copy, so the new components are the entries from
    // here on: with 40 before and three copied, they are 40 to 42.
    size_t first = all_.size();
    ++building_;
    Object* copy = cloneTree(original, parent, map);
    if (pose) copy->setPose(pose->first, pose->second);
    --building_;
    // The pose and all references are in place before the first Awake, which may already use its
    // siblings or children.
    for (size_t i = first; i < all_.size(); ++i) all_[i]->remapRefs(map);
    if (outer) {  // inside a scene build, the build's own pass creates and enables them
        for (size_t i = first; i < all_.size(); ++i) {
            Component* c = all_[i];
            if (!c->destroyed_ && c->object_->activeInHierarchy() && c->enabled_) activateComponent(*c);
        }
    }
    // If an Awake destroyed the copy, the pointer still refers to valid memory until compact().
    return copy;
}

void Game::destroy(Component& c) {
    destroyComponentNow(c);
}

void Game::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    bool wasEnabled = c.enabledCalled_;
    c.destroyed_ = true;  // from here on, nothing reaches it but its own destruction steps
    if (wasEnabled) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    routines_.stopAllOf(c);
    // The slot is given up only after the callbacks, so handles to this component still resolve
    // inside OnDisable and OnDestroy; the new generation then turns them null. The reference is
    // taken this late because those callbacks may add components and grow the table.
    CompSlot& s = comps_[c.index_];
    s.c = nullptr;
    ++s.gen;
    comps_.give(c.index_);
    dirtyLists_ = true;
}

void Game::destroy(Object& o) {
    if (o.destroyed_) return;
    destroyNow(o);
}

// Destroys the object's own components first and then its children from the last to the first, so
// a parent's OnDestroy can still see its children.
void Game::destroyNow(Object& o) {
    if (o.destroyed_) return;
    o.destroyed_ = true;
    for (size_t i = 0; i < o.comps_.size(); ++i) destroyComponentNow(*o.comps_[i]);
    while (!o.children_.empty()) {
        Object* ch = o.children_.back();
        // destroyNow() takes the child out of this list, which is what ends the loop. A child
        // already marked is in the middle of its own destruction further up the stack and would
        // return without doing so, hence the pop.
        ch->destroyed_ ? o.children_.pop_back() : destroyNow(*ch);
    }
    auto& from = o.parent_ ? o.parent_->children_ : roots_;
    from.erase(std::remove(from.begin(), from.end(), &o), from.end());
    o.parent_ = nullptr;
    Slot& s = objects_[o.index_];
    // Callers up the stack may still hold references to the object, so it is parked here and freed
    // by compact().
    objectGraveyard_.push_back(std::move(s.obj));
    ++s.gen;
    objects_.give(o.index_);
    --liveObjects_;
    dirtyLists_ = true;
}

// Must not run while a loop is walking these lists, as it shifts their entries and frees memory.
// The order counts: the lists are purged first because the test reads destroyed_ from the
// component, then the components are freed, then the objects.
void Game::compact() {
    if (!dirtyLists_) return;
    auto dead = [](Component* c) { return c->destroyed_; };
    std::erase_if(all_, dead);
    std::erase_if(fixed_, dead);
    std::erase_if(update_, dead);
    std::erase_if(late_, dead);
    std::erase_if(startQueue_, dead);
    for (auto& s : objects_)
        if (s.obj)
            std::erase_if(s.obj->comps_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    objectGraveyard_.clear();
    dirtyLists_ = false;
}

// Searches depth first, a parent before its children. With activeOnly an inactive object hides its
// whole branch.
static Object* findIn(const std::vector<Object*>& list, std::string_view name, bool activeOnly) {
    for (Object* o : list) {
        if (o->destroyed() || (activeOnly && !o->activeInHierarchy())) continue;
        if (o->name() == name) return o;
        if (Object* f = findIn(o->children(), name, activeOnly)) return f;
    }
    return nullptr;
}

Object* Game::find(std::string_view name) const {
    size_t slash = name.find('/');
    if (slash == std::string_view::npos) return findIn(roots_, name, true);
    // For "Car/Wheel/Bolt" the first active "Car" anywhere in the tree is taken and "Wheel/Bolt"
    // is looked up below it; a second "Car" is not tried if that fails.
    Object* head = findIn(roots_, name.substr(0, slash), true);
    Object* o = head ? head->find(name.substr(slash + 1)) : nullptr;
    return o && o->activeInHierarchy() ? o : nullptr;
}

Object* Game::findAny(std::string_view name) const {
    size_t slash = name.find('/');
    if (slash == std::string_view::npos) return findIn(roots_, name, false);
    Object* head = findIn(roots_, name.substr(0, slash), false);
    return head ? head->find(name.substr(slash + 1)) : nullptr;
}

static Object* findTagIn(const std::vector<Object*>& list, std::string_view tag) {
    for (Object* o : list) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        if (o->tag() == tag) return o;
        if (Object* f = findTagIn(o->children(), tag)) return f;
    }
    return nullptr;
}

Object* Game::findWithTag(std::string_view tag) const {
    return findTagIn(roots_, tag);
}

// With `on`, only that object is searched and its activity does not matter. Without it, the first
// match in order of creation on an active object wins. The component's own enabled switch is not
// checked in either case.
Component* Game::findComponentByClass(std::string_view className, const Object* on) const {
    if (on) {
        for (auto& c : on->comps_)
            if (!c->destroyed_ && c->classInfo().name() == className) return c.get();
        return nullptr;
    }
    for (Component* c : all_)
        if (!c->destroyed_ && c->object_->activeInHierarchy() && c->classInfo().name() == className) return c;
    return nullptr;
}

// --- frame loop -----------------------------------------------------------------------------------------

void Game::setTimeScale(float s) {
    time_.timeScale = s < 0 ? 0 : s;
}

void Game::run(double seconds, double dt) {
    if (dt <= 0) dt = 1.0 / 60.0;
    // The tolerance keeps a tiny rounding error in the summed time from costing an extra frame.
    // frame() caps each step at kMaxFrame, so a larger dt leads to more frames, not to less time.
    const double end = time_.unscaledTime + seconds - Time::kWakeTolerance;
    while (time_.unscaledTime < end && !quit_) frame(dt);
}

void Game::frame(double realDt) {
    gCurrent = this;
    // While set, loadScene() only notes the name, because unloading at once would pull the scene
    // from under the loops below.
    inFrame_ = true;
    float dtReal = static_cast<float>(std::clamp(realDt, 0.0, double(Time::kMaxFrame)));
    ++time_.frameCount;
    time_.unscaledDeltaTime = dtReal;
    time_.unscaledTime += dtReal;
    input_.beginFrame();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beforeFrame(*this);
    // While modal, game time stands still and starts, updates, routines, delayed calls and tweens
    // are skipped. The systems' beforeFrame and endFrame, scene changes and the save commit go on.
    if (!modal()) {
        runStarts();
        float dt = dtReal * time_.timeScale;
        time_.deltaTime = dt;
        time_.time += dt;
        fixedSteps(dt);
        // fixedSteps() leaves deltaTime at the fixed step, so the frame's own value is put back
        // for Update.
        time_.deltaTime = dt;
        walk(update_, &Component::Update);
        routines_.resumeDue();
        runInvokes();
        tweens_.advance(dt);
        walk(late_, &Component::LateUpdate);
    } else {
        time_.deltaTime = 0;
    }
    endOfFrame();
    inFrame_ = false;
}

void Game::runStarts() {
    // Starts may enable further components; those start in this same pass.
    for (int pass = 0; pass < 16 && !startQueue_.empty(); ++pass) {
        // Components queued by a Start land in the emptied startQueue_ and not in the list being
        // walked. After 16 passes the rest waits for the next frame, so a chain that keeps
        // enabling new components cannot hold this one up.
        startWork_.swap(startQueue_);
        for (size_t i = 0; i < startWork_.size(); ++i) {
            Component* c = startWork_[i];
            // Cleared even when the component is skipped, so one that was disabled before its turn
            // can queue again when it is next enabled.
            c->startQueued_ = false;
            if (c->destroyed_ || c->started_ || !c->enabledCalled_) continue;
            c->started_ = true;
            c->Start();
        }
        startWork_.clear();
    }
}

// Goes by index because a callback may append to the list and move its storage. Destroyed
// components keep their entry until compact(), so no element shifts during the walk.
void Game::walk(std::vector<Component*>& list, void (Component::*fn)()) {
    const size_t n = list.size();  // components added during the walk wait for their Start
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->enabledCalled_ && c->started_ && !c->destroyed_) (c->*fn)();
    }
}

void Game::fixedSteps(float dt) {
    // Time left over is carried to the next frame: with a step of 0.02 and a dt of 0.05, two steps
    // run and 0.01 remains.
    accumulator_ += dt;
    const double step = time_.fixedDeltaTime;
    int n = 0;
    while (accumulator_ + Time::kWakeTolerance >= step && n < Time::kMaxFixedSteps) {
        accumulator_ -= step;
        ++n;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        time_.deltaTime = static_cast<float>(step);
        walk(fixed_, &Component::FixedUpdate);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(*this, static_cast<float>(step));
        time_.inFixedStep = false;
    }
    if (accumulator_ > step) accumulator_ = 0;  // more than a frame can take: the rest is dropped
    // The tolerance can let a step run slightly early, which leaves a tiny negative remainder.
    if (accumulator_ < 0) accumulator_ = 0;
}

// A negative delay counts as zero. The target is held as a handle, so the call lapses when the
// component is destroyed.
void Game::invoke(Component& c, Name op, float delay) {
    invokes_.push_back(
        {Handle<Component>(&c), op, time_.time + std::max(0.f, delay), time_.frameCount, false});
}

// Entries are only marked, since runInvokes() may be walking the list. An empty op matches every
// pending call of the component.
void Game::cancelInvoke(const Component& c, Name op) {
    for (auto& e : invokes_)
        if (!e.dead && e.target.get() == &c && (!op || e.op == op)) e.dead = true;
}

bool Game::isInvoking(const Component& c, Name op) const {
    for (auto& e : invokes_)
        if (!e.dead && e.target.get() == &c && (!op || e.op == op)) return true;
    return false;
}

// Calls that fall due in the same frame run in the order they were made, not by their due time.
void Game::runInvokes() {
    const size_t n = invokes_.size();
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        // A call made in this frame waits for a later one even without delay: invoke(op, 0) from
        // an Update in frame 10 runs in frame 11.
        if (invokes_[i].dead || invokes_[i].frame >= time_.frameCount) continue;
        if (time_.time + Time::kWakeTolerance < invokes_[i].due) continue;
        // Marked before the call, so an operation that invokes itself again adds a fresh entry and
        // isInvoking() no longer counts this one.
        invokes_[i].dead = true;
        any = true;
        // Copied out, because the call may grow invokes_ and move its entries.
        Handle<Component> target = invokes_[i].target;
        Name op = invokes_[i].op;
        if (Component* c = target.get()) c->callOp(op);  // the call may add delayed calls
    }
    if (any) std::erase_if(invokes_, [](const Invoke& e) { return e.dead; });
}

void Game::endOfFrame() {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->endFrame(*this);
    if (asyncLoad_) {
        SceneLoad& l = *asyncLoad_;
        l.elapsed += time_.unscaledDeltaTime;
        // Progress rises to 0.9 and waits there until the scene is switched: after 0.125 of the
        // 0.25 seconds it is 0.45. Real time is used, so a time scale of 0 does not stall the
        // load.
        l.progress = static_cast<float>(std::min(0.9, 0.9 * l.elapsed / kAsyncLoadSeconds));
        // A scene already requested by loadScene() goes first; the background load then tries
        // again next frame.
        if (l.elapsed + Time::kWakeTolerance >= kAsyncLoadSeconds && l.allowSceneActivation &&
            pendingScene_.empty())
            pendingScene_ = l.scene;
    }
    if (!pendingScene_.empty()) {
        // Taken out before the switch, so that a loadScene() made by the new scene's own Awake is
        // kept and carried out at the end of the next frame.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        switchScene(name);
    }
    compact();
    if (persistent_) persistent_->commit();
}

// --- scenes ---------------------------------------------------------------------------------------------

bool Game::loadScene(std::string_view name) {
    if (!SceneRegistry::find(name)) {
        log_.f("loadScene: no scene named \"%.*s\"", int(name.size()), name.data());
        return false;
    }
    if (inFrame_) {
        pendingScene_ = std::string(name);
    } else {
        switchScene(std::string(name));
        compact();
        if (persistent_) persistent_->commit();
    }
    return true;
}

// The result is not null even for an unknown name; check `failed`. A new load takes the place of
// one in progress, whose SceneLoad then stops advancing.
std::shared_ptr<SceneLoad> Game::loadSceneAsync(std::string_view name) {
    auto l = std::make_shared<SceneLoad>();
    l->scene = std::string(name);
    if (!SceneRegistry::find(name)) {
        log_.f("loadSceneAsync: no scene named \"%.*s\"", int(name.size()), name.data());
        l->failed = true;
        return l;
    }
    asyncLoad_ = l;
    return l;
}

void Game::onSceneLoaded(Component* owner, std::function<void(const std::string&)> cb) {
    // The flag tells a callback registered without an owner, which stays for the life of the game,
    // from one whose owner has since been destroyed and which must be dropped.
    sceneLoaded_.push_back({Handle<Component>(owner), owner != nullptr, std::move(cb)});
}

static bool survives(const Object* o) {
    while (o->parent()) o = o->parent();
    // Only the root's flag counts; a child moves or goes with its root.
    return o->survivesSceneChange();
}

void Game::unloadScene() {
    // Every active component of the leaving scene becomes inactive first, then they are destroyed.
    for (size_t i = 0; i < all_.size(); ++i) {
        Component* c = all_[i];
        if (c->destroyed_ || survives(c->object_)) continue;
        deactivateComponent(*c);
        routines_.stopAllOf(*c);
    }
    // Collected first, because destroyNow() removes each root from roots_. A root that another
    // one's OnDestroy has already destroyed is skipped there by its mark.
    std::vector<Object*> leaving;
    for (Object* r : roots_)
        if (!r->survives_) leaving.push_back(r);
    for (Object* r : leaving) destroyNow(*r);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneUnloaded(*this);
}

void Game::switchScene(const std::string& name) {
    const SceneBuilderFn* build = SceneRegistry::find(name);
    if (!build) return;
    SceneBuilderFn fn = *build;
    std::shared_ptr<SceneLoad> async = asyncLoad_ && asyncLoad_->scene == name ? asyncLoad_ : nullptr;
    // Released before any callback runs, so a background load started by the new scene is not
    // wiped out.
    if (async) asyncLoad_.reset();
    unloadScene();
    // Has to come before `first` is taken, as it shortens all_.
    compact();
    sceneName_ = name;
    size_t first = all_.size();
    ++building_;
    fn(*this);
    --building_;
    // All objects exist; now each active component is created and enabled, in creation order.
    for (size_t i = first; i < all_.size(); ++i) {
        Component* c = all_[i];
        if (!c->destroyed_ && c->object_->activeInHierarchy() && c->enabled_) activateComponent(*c);
    }
    if (async) {
        // The load counts as done after the new scene's Awake and OnEnable calls, but before the
        // callbacks below and before any Start.
        async->progress = 1;
        async->isDone = true;
    }
    for (size_t i = 0; i < sceneLoaded_.size(); ++i) {
        if (sceneLoaded_[i].owned && !sceneLoaded_[i].owner.get()) continue;
        auto cb = sceneLoaded_[i].fn;  // the callback may register more
        cb(name);
    }
    std::erase_if(sceneLoaded_, [](const SceneLoadedCb& s) { return s.owned && !s.owner.get(); });
}

// --- services -------------------------------------------------------------------------------------------

void Game::addSystem(System* s) {
    // Adding a system twice has no effect. The pointer is not owned, so a system must be removed
    // before it is destroyed if the game lives on.
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}

void Game::removeSystem(System* s) {
    std::erase(systems_, s);
}

void Game::setQualityLevel(int level) {
    quality_ = std::clamp(level, 0, 5);
}

void Game::quit() {
    // Only sets a flag: the current frame finishes, and run() then stops.
    quit_ = true;
    if (persistent_) persistent_->commit();
}

void Game::openUrl(const std::string& url) {
    for (char c : url) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and fall under the
        // 0x20 limit; the cast keeps it at 195.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) {
            log_.line("openUrl: refused a link holding a blank or a control character: \"" + url + "\"");
            return;
        }
    }
    // Exactly the kinds of link the game's settings hold: web pages over https, and store pages.
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!(starts("https://") || starts("market://"))) {
        log_.f("openUrl: refused a link of an unknown kind");
        return;
    }
    // Without a display or an opener the link is only logged.
    if (config_.headless || !urlOpener_) {
        log_.f("openUrl: %s", url.c_str());
        return;
    }
    urlOpener_(url);
}

void Game::setApplicationPaused(bool paused) {
    // Repeating the current state sends nothing, so components see true and false in turn.
    if (paused == paused_) return;
    paused_ = paused;
    for (size_t i = 0; i < all_.size(); ++i) {
        Component* c = all_[i];
        // Disabled components are told as well, as long as they have had Awake and their object is
        // active.
        if (!c->destroyed_ && c->awoken_ && c->object_->activeInHierarchy()) c->OnApplicationPause(paused);
    }
    if (persistent_) persistent_->commit();
}

void Game::setModal(bool on) {
    bool was = modal();
    // Requests nest: two calls with true need two with false. Going 0, 1, 2, 1, 0 pauses at the
    // first step and resumes at the last; a surplus false stays at 0.
    modal_ = std::max(0, modal_ + (on ? 1 : -1));
    if (was != modal()) setApplicationPaused(modal());
}

// --- contacts -------------------------------------------------------------------------------------------

void Game::sendContact(Object& self, Object& other, int kind, Vec3 point, Vec3 normal, float impulse) {
    if (self.destroyed_ || !self.activeInHierarchy()) return;
    ObjectRef otherRef = other.ref();
    for (size_t i = 0; i < self.comps_.size(); ++i) {
        Component& c = *self.comps_[i];
        if (c.destroyed_ || !c.started_ || !self.activeInHierarchy()) continue;
        // Resolved anew for each component, because the previous handler may have destroyed the
        // other object; the remaining components are then not told.
        Object* o = otherRef.get();
        if (!o) return;
        Contact ct{o, o->tag(), kind == 2 ? point : o->position(), normal, impulse};
        if (kind == 0)
            c.OnTriggerEnter(ct);
        else if (kind == 1)
            c.OnTriggerExit(ct);
        else
            c.OnCollisionEnter(ct);
    }
}

void Game::sendTriggerEnter(Object& self, Object& other) {
    sendContact(self, other, 0, {}, {}, 0);
}
void Game::sendTriggerExit(Object& self, Object& other) {
    sendContact(self, other, 1, {}, {}, 0);
}
void Game::sendCollisionEnter(Object& self, Object& other, Vec3 point, Vec3 normal, float impulse) {
    sendContact(self, other, 2, point, normal, impulse);
}

}  // namespace gb
