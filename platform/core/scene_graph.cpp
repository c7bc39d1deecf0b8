#include "platform/core/scene_graph.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/core/engine.hpp"
#include "platform/core/guard.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"

namespace platform {

SceneGraph::~SceneGraph() {
    // Whatever is left is freed without callbacks.
    for (Object* r : roots_) freeObject(r);
    roots_.clear();
}

void SceneGraph::reportHookFailure(Component& c, const char* hook, const std::exception* e) {
    logException("", e, std::string(" (in ") + hook + ")", &c.object());
}

bool SceneGraph::componentDead(const Component& c) {
    return c.destroyed_ || !c.created_;
}

Object* SceneGraph::create(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    if (parent && parent->isDestroyed()) throw std::logic_error("[Platform Core] - Parent is destroyed");
    Object* obj = new Object(*this, std::move(name), nextCreationId());
    ++liveObjects_;
    Transform* t = transform.get();
    obj->transform_ = t;
    t->object_ = obj;
    t->creationId_ = nextCreationId();
    t->created_ = true;
    obj->components_.push_back(std::move(transform));
    if (parent) {
        t->parent_ = parent;
        parent->children_.push_back(t);
        obj->activeInHierarchy_ = parent->object().activeInHierarchy();
    } else {
        roots_.push_back(obj);
        obj->activeInHierarchy_ = true;
    }
    return obj;
}

void SceneGraph::attach(Object& object, std::unique_ptr<Component> component) {
    if (object.destroyed_)
        throw std::logic_error("[Platform Core] - Cannot add a component to a destroyed object");
    Component* c = component.get();
    c->object_ = &object;
    c->creationId_ = nextCreationId();
    object.components_.push_back(std::move(component));
    all_.push_back(c);
    if (hasHook(c->hooks_, Hooks::Update)) update_.push_back(c);
    if (hasHook(c->hooks_, Hooks::Late)) late_.push_back(c);
    if (hasHook(c->hooks_, Hooks::Fixed)) fixed_.push_back(c);
    c->awaitsStart_ = true;
    if (suspended_ > 0) {
        suspendedComponents_.push_back(c);
        return;
    }
    refresh(*c);
}

void SceneGraph::refresh(Component& c) {
    if (c.destroyed_) return;
    Object& o = *c.object_;
    if (!c.created_ && o.activeInHierarchy_ && suspended_ == 0) {
        c.created_ = true;
        guarded(c, "onCreate", [&] { c.onCreate(); });
        if (c.destroyed_) return;
    }
    bool want = c.created_ && c.enabled_ && o.activeInHierarchy_ && !o.destroyed_;
    if (want != c.enabledCalled_) {
        c.enabledCalled_ = want;
        if (want) {
            if (c.awaitsStart_) startReady_.push_back(&c);
            guarded(c, "onEnable", [&] { c.onEnable(); });
        } else {
            guarded(c, "onDisable", [&] { c.onDisable(); });
        }
    }
}

namespace {

// Pushes the children so that the first child is visited next (pre-order from a stack).
template <typename Stack, typename Make>
void pushChildren(Stack& stack, const Object& object, Make make) {
    auto& kids = object.transform().children();
    for (size_t i = kids.size(); i-- > 0;) stack.push_back(make(kids[i]->object()));
}

// Calls fn for the components the object has now, by index: hooks may add components (the list may
// move), and those wait for the next walk. Nothing is removed before the end of frame.
template <typename F>
void forEachComponent(const Object& object, F&& fn) {
    auto& comps = object.components();
    const size_t n = comps.size();
    for (size_t i = 0; i < n; ++i) fn(comps[i].get());
}

}  // namespace

// Lends out an emptied walk stack from the pool and takes it back, so walks allocate nothing in
// steady state; a walk started by a hook inside another walk borrows a stack of its own.
template <typename T>
class SceneGraph::Scratch {
public:
    explicit Scratch(std::vector<std::vector<T>>& pool) : pool_(pool) {
        if (!pool_.empty()) {
            items = std::move(pool_.back());
            pool_.pop_back();
        }
    }
    ~Scratch() {
        items.clear();
        pool_.push_back(std::move(items));
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::vector<T> items;

private:
    std::vector<std::vector<T>>& pool_;
};

void SceneGraph::refreshSubtree(Object& root) {
    Scratch<Object*> scratch(objectStacks_);
    auto& stack = scratch.items;
    stack.push_back(&root);
    while (!stack.empty()) {
        Object& object = *stack.back();
        stack.pop_back();
        if (object.destroyed_) continue;
        forEachComponent(object, [&](Component* c) { refresh(*c); });
        pushChildren(stack, object, [](Object& o) { return &o; });
    }
}

void SceneGraph::resumeHooks(Object* builtRoot) {
    if (--suspended_ > 0) return;
    std::vector<Component*> held;
    held.swap(suspendedComponents_);
    if (builtRoot) refreshSubtree(*builtRoot);
    for (Component* c : held) {
        if (!c->destroyed_) refresh(*c);
    }
}

void SceneGraph::updateActiveInHierarchy(Object& root, bool rootParentActive) {
    // A step's state says whether its parent is active in the hierarchy.
    Scratch<WalkStep> scratch(walkStacks_);
    auto& stack = scratch.items;
    stack.push_back({&root, rootParentActive ? 1u : 0u});
    while (!stack.empty()) {
        auto [object, parentActive] = stack.back();
        stack.pop_back();
        bool now = parentActive != 0 && object->activeSelf_;
        if (now == object->activeInHierarchy_) continue;
        object->activeInHierarchy_ = now;
        if (!now) Engine::current().routines().stopHostedOn(*object);
        if (suspended_ == 0) forEachComponent(*object, [&](Component* c) { refresh(*c); });
        pushChildren(stack, *object, [now](Object& o) { return WalkStep{&o, now ? 1u : 0u}; });
    }
}

void SceneGraph::setActive(Object& object, bool active) {
    if (object.destroyed_ || object.activeSelf_ == active) {
        object.activeSelf_ = active;
        return;
    }
    object.activeSelf_ = active;
    Transform* p = object.transform_->parent_;
    bool parentActive = p ? p->object().activeInHierarchy_ : true;
    updateActiveInHierarchy(object, parentActive);
}

void SceneGraph::setEnabled(Component& c, bool enabled) {
    if (dynamic_cast<Transform*>(&c)) return;
    c.enabled_ = enabled;
    if (suspended_ == 0) refresh(c);
}

void SceneGraph::reparented(Object& object, Transform* oldParent) {
    Transform* p = object.transform_->parent_;
    if (!oldParent && p) std::erase(roots_, &object);
    if (oldParent && !p) roots_.push_back(&object);
    updateActiveInHierarchy(object, p ? p->object().activeInHierarchy_ : true);
    // A destroyed object moved out of its destroyed parent is no longer freed with it.
    if (object.destroyed_ && !object.queuedForFree_) {
        object.queuedForFree_ = true;
        pendingFreeObjects_.push_back(&object);
        listsDirty_ = true;
    }
}

void SceneGraph::markDestroyed(Object& root, bool withHooks) {
    Scratch<Object*> scratch(objectStacks_);
    auto& stack = scratch.items;
    stack.push_back(&root);
    while (!stack.empty()) {
        Object& object = *stack.back();
        stack.pop_back();
        if (object.destroyed_) continue;
        object.destroyed_ = true;
        object.markTrackableDestroyed();
        Engine::current().routines().stopHostedOn(object);
        forEachComponent(object, [&](Component* c) {
            if (c->destroyed_) return;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                if (withHooks) guarded(*c, "onDisable", [&] { c->onDisable(); });
            }
            c->destroyed_ = true;
            c->markTrackableDestroyed();
            if (withHooks && c->created_ && !dynamic_cast<Transform*>(c))
                guarded(*c, "onDestroy", [&] { c->onDestroy(); });
        });
        pushChildren(stack, object, [](Object& o) { return &o; });
    }
}

void SceneGraph::destroy(Object* object) {
    if (!object || object->destroyed_) return;
    markDestroyed(*object, true);
    queueFree(*object);
}

void SceneGraph::discard(Object* object) {
    if (!object || object->destroyed_) return;
    markDestroyed(*object, false);
    queueFree(*object);
}

void SceneGraph::queueFree(Object& object) {
    object.queuedForFree_ = true;
    pendingFreeObjects_.push_back(&object);
    listsDirty_ = true;
}

void SceneGraph::destroy(Component* c) {
    if (!c || c->destroyed_) return;
    if (dynamic_cast<Transform*>(c))
        throw std::logic_error("[Platform Core] - A Transform cannot be destroyed");
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        guarded(*c, "onDisable", [&] { c->onDisable(); });
    }
    c->destroyed_ = true;
    c->markTrackableDestroyed();
    if (c->created_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
    pendingFreeComponents_.push_back(c);
    listsDirty_ = true;
}

bool SceneGraph::attachedEarlier(const Component* a, const Component* b) {
    return a->creationId_ < b->creationId_;
}

// Starts, in attach order, every waiting component that is enabled when its turn comes. Only those
// enabled since the last sweep can be: the others were disabled at the last one and still are.
void SceneGraph::runStartSweep() {
    if (startReady_.empty()) return;
    Scratch<Component*> scratch(componentLists_);
    auto& batch = scratch.items;
    batch.swap(startReady_);
    std::sort(batch.begin(), batch.end(), attachedEarlier);
    batch.erase(std::unique(batch.begin(), batch.end()), batch.end());
    // Components attached during the sweep wait for the next one.
    const uint64_t attachedBefore = lastCreationId_;
    for (size_t i = 0; i < batch.size(); ++i) {
        Component* c = batch[i];
        if (c->destroyed_ || !c->awaitsStart_ || !c->enabledCalled_) continue;
        c->awaitsStart_ = false;
        c->started_ = true;
        guarded(*c, "onStart", [c] { c->onStart(); });
        if (!startReady_.empty()) takeReadyAhead(batch, i + 1, c->creationId_, attachedBefore);
    }
}

void SceneGraph::takeReadyAhead(std::vector<Component*>& batch, size_t next, uint64_t after, uint64_t upTo) {
    // Those behind (already passed while disabled) or attached during the sweep stay for the next one.
    auto ahead = [&](const Component* c) { return c->creationId_ > after && c->creationId_ <= upTo; };
    auto moved =
        std::partition(startReady_.begin(), startReady_.end(), [&](Component* c) { return !ahead(c); });
    for (auto it = moved; it != startReady_.end(); ++it) {
        Component* c = *it;
        auto at = std::lower_bound(batch.begin() + std::ptrdiff_t(next), batch.end(), c, attachedEarlier);
        if (at == batch.end() || *at != c) batch.insert(at, c);
    }
    startReady_.erase(moved, startReady_.end());
}

namespace {

// How far ahead the hook loops fetch the next components: each call touches its component
// first, and at tens of thousands of components those are no longer in cache.
constexpr size_t kPrefetchAhead = 16;

struct UpdateHook {
    static constexpr const char* name = "onUpdate";
    static void call(Component& c) { c.onUpdate(); }
};
struct LateHook {
    static constexpr const char* name = "onLateUpdate";
    static void call(Component& c) { c.onLateUpdate(); }
};
struct FixedHook {
    static constexpr const char* name = "onFixedUpdate";
    static void call(Component& c) { c.onFixedUpdate(); }
};

}  // namespace

template <typename Hook>
void SceneGraph::runList(const std::vector<Component*>& list) {
    // Components added by a hook join the list (which may move) and wait for the next pass.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kPrefetchAhead < n) __builtin_prefetch(list[i + kPrefetchAhead]);
        Component* c = list[i];
        // Destroyed components were disabled first, so these two flags say it all.
        if (!(c->started_ & c->enabledCalled_)) continue;
        guarded(*c, Hook::name, [c] { Hook::call(*c); });
    }
}

void SceneGraph::runUpdate() {
    runList<UpdateHook>(update_);
}
void SceneGraph::runLateUpdate() {
    runList<LateHook>(late_);
}
void SceneGraph::runFixedUpdate() {
    runList<FixedHook>(fixed_);
}

void SceneGraph::freeObject(Object* root) {
    // Post-order (children first, in order) without recursion; a step's state is the next child.
    Scratch<WalkStep> scratch(walkStacks_);
    auto& stack = scratch.items;
    stack.push_back({root, 0});
    while (!stack.empty()) {
        WalkStep& v = stack.back();
        auto& kids = v.object->transform_->children_;
        if (v.state < kids.size()) {
            Object* child = &kids[v.state++]->object();
            stack.push_back({child, 0});
            continue;
        }
        Object* done = v.object;
        stack.pop_back();
        done->transform_->children_.clear();
        --liveObjects_;
        delete done;
    }
}

void SceneGraph::freeDestroyed() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    auto dead = [](Component* c) { return c->destroyed_; };
    std::erase_if(all_, dead);
    std::erase_if(update_, dead);
    std::erase_if(late_, dead);
    std::erase_if(fixed_, dead);
    std::erase_if(startReady_, dead);

    std::vector<Component*> comps;
    comps.swap(pendingFreeComponents_);
    for (Component* c : comps) {
        if (c->object_->destroyed_) continue;  // freed with its object
        auto& list = c->object_->components_;
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::vector<Object*> objects;
    objects.swap(pendingFreeObjects_);
    // Objects under another freed object go with it; decide before anything is freed.
    for (Object* o : objects) o->freeing_ = true;
    std::vector<Object*> tops;
    std::vector<Transform*> parents;
    bool anyRoot = false;
    for (Object* o : objects) {
        bool nested = false;
        for (Transform* p = o->transform_->parent_; p && !nested; p = p->parent_)
            nested = p->object().freeing_;
        if (nested) continue;
        tops.push_back(o);
        if (Transform* parent = o->transform_->parent_) {
            if (!parent->childrenFreeing_) {
                parent->childrenFreeing_ = true;
                parents.push_back(parent);
            }
        } else {
            anyRoot = true;
        }
    }
    auto freeing = [](Transform* t) { return t->object().freeing_; };
    for (Transform* parent : parents) {
        std::erase_if(parent->children_, freeing);
        parent->childrenFreeing_ = false;
    }
    if (anyRoot) std::erase_if(roots_, [](Object* o) { return o->freeing_; });
    for (Object* o : tops) freeObject(o);
}

void SceneGraph::destroyRoots(bool keepSurvivors) {
    std::vector<Object*> roots = roots_;
    for (Object* r : roots) {
        if (keepSurvivors && r->survives_) continue;
        destroy(r);
    }
}

std::vector<PathStep> parseObjectPath(std::string_view path) {
    std::vector<PathStep> steps;
    std::string current;
    auto finish = [&] {
        PathStep step;
        // A trailing "[digits]" picks among same-named siblings.
        size_t open = current.rfind('[');
        if (!current.empty() && current.back() == ']' && open != std::string::npos &&
            open + 2 < current.size() + 1) {
            std::string digits = current.substr(open + 1, current.size() - open - 2);
            bool allDigits = !digits.empty() && std::all_of(digits.begin(), digits.end(), ::isdigit);
            if (allDigits && digits.size() < 9) {
                step.index = std::stoi(digits);
                current.resize(open);
            }
        }
        step.name = current;
        steps.push_back(std::move(step));
        current.clear();
    };
    for (size_t i = 0; i < path.size(); ++i) {
        char ch = path[i];
        if (ch == '\\' && i + 1 < path.size() && path[i + 1] == '/') {
            current.push_back('/');
            ++i;
        } else if (ch == '/') {
            finish();
        } else {
            current.push_back(ch);
        }
    }
    finish();
    return steps;
}

}  // namespace platform
