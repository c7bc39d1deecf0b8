#pragma once
// The engine's object registry: roots, hook lists, activation, destruction and freeing.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Object;
class Component;
class Transform;

class SceneGraph {
public:
    SceneGraph() = default;
    ~SceneGraph();
    SceneGraph(const SceneGraph&) = delete;
    SceneGraph& operator=(const SceneGraph&) = delete;

    Object* create(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    void attach(Object& object, std::unique_ptr<Component> component);
    void destroy(Object* object);
    void destroy(Component* component);
    // Marks the subtree destroyed without hooks (a copy whose builder failed) and frees it at the end of
    // frame.
    void discard(Object* object);
    void setActive(Object& object, bool active);
    void setEnabled(Component& component, bool enabled);
    // Called by Transform after its parent changed.
    void reparented(Object& object, Transform* oldParent);

    const std::vector<Object*>& roots() const { return roots_; }
    uint64_t nextCreationId() { return ++lastCreationId_; }

    // Hooks are held back while a template builder runs; the outermost resume delivers them.
    void suspendHooks() { ++suspended_; }
    void resumeHooks(Object* builtRoot);
    bool hooksSuspended() const { return suspended_ > 0; }

    // Frame phases.
    void runStartSweep();
    void runUpdate();
    void runLateUpdate();
    void runFixedUpdate();
    // Calls fn for every live component in creation order, each behind the guard.
    template <typename F>
    void broadcast(const F& fn) {
        size_t n = all_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = all_[i];
            if (componentDead(*c)) continue;
            guarded(*c, "broadcast", [&] { fn(*c); });
        }
    }
    void freeDestroyed();
    // Destroys every root; with keepSurvivors, roots marked to survive scene switches stay.
    void destroyRoots(bool keepSurvivors);
    size_t liveObjectCount() const { return liveObjects_; }

    // Runs fn behind the loop guard: an exception is logged with the object's path.
    template <typename F>
    static void guarded(Component& c, const char* hook, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            reportHookFailure(c, hook, &e);
        } catch (...) {
            reportHookFailure(c, hook, nullptr);
        }
    }
    // Logs the exception (null: a non-standard one) at Exception level with the component's object path.
    static void reportHookFailure(Component& c, const char* hook, const std::exception* e);

private:
    static bool componentDead(const Component& c);
    // Attach order: creation ids grow with each attach.
    static bool attachedEarlier(const Component* a, const Component* b);
    void refresh(Component& c);
    // Moves the components a start hook made ready that are still ahead in this sweep into its batch.
    void takeReadyAhead(std::vector<Component*>& batch, size_t next, uint64_t after, uint64_t upTo);
    void refreshSubtree(Object& object);
    void updateActiveInHierarchy(Object& object, bool parentActive);
    void markDestroyed(Object& object, bool withHooks);
    void queueFree(Object& object);
    template <typename Hook>
    void runList(const std::vector<Component*>& list);
    void freeObject(Object* object);

    template <typename T>
    class Scratch;
    struct WalkStep {
        Object* object;
        size_t state;
    };
    std::vector<std::vector<Object*>> objectStacks_;
    std::vector<std::vector<WalkStep>> walkStacks_;
    std::vector<std::vector<Component*>> componentLists_;

    std::vector<Object*> roots_;
    std::vector<Component*> all_;
    std::vector<Component*> update_;
    std::vector<Component*> late_;
    std::vector<Component*> fixed_;
    // Components enabled before their start since the last sweep (maybe twice, maybe disabled again).
    std::vector<Component*> startReady_;
    std::vector<Object*> pendingFreeObjects_;
    std::vector<Component*> pendingFreeComponents_;
    std::vector<Component*> suspendedComponents_;
    bool listsDirty_ = false;
    int suspended_ = 0;
    uint64_t lastCreationId_ = 0;
    size_t liveObjects_ = 0;
};

SceneGraph& sceneGraph();

// Splits "a/b[1]" into steps; "\/" stands for a '/' inside a name.
struct PathStep {
    std::string name;
    int index = 0;
};
std::vector<PathStep> parseObjectPath(std::string_view path);

}  // namespace platform
