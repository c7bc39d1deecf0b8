#pragma once
// The engine's object registry: roots, hook lists, activation, destruction and freeing.
#include <cstdint>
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
    void broadcast(const std::function<void(Component&)>& fn);
    void freeDestroyed();
    // Destroys every root; with keepSurvivors, roots marked to survive scene switches stay.
    void destroyRoots(bool keepSurvivors);
    size_t liveObjectCount() const { return liveObjects_; }

    // Runs fn behind the loop guard: an exception is logged with the object's path.
    static void guarded(Component& c, const char* hook, const std::function<void()>& fn);

private:
    void refresh(Component& c);
    void refreshSubtree(Object& object);
    void updateActiveInHierarchy(Object& object, bool parentActive);
    void markDestroyed(Object& object);
    void runList(std::vector<Component*>& list, void (Component::*hook)(), const char* name);
    void freeObject(Object* object);

    std::vector<Object*> roots_;
    std::vector<Component*> all_;
    std::vector<Component*> update_;
    std::vector<Component*> late_;
    std::vector<Component*> fixed_;
    std::vector<Component*> pendingStart_;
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
