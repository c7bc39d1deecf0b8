#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform and components in add order.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/inline_stack.hpp"
#include "platform/core/trackable.hpp"
#include "platform/core/transform.hpp"

namespace platform {

class SceneGraph;
class TemplateContext;
struct TemplateBuilderRef;

namespace detail {
// A component as T, or null. A final class has no subclasses, so its exact type is the whole test
// and the hierarchy search of a dynamic_cast is skipped.
template <typename T>
T* componentAs(Component* c) {
    if constexpr (std::is_final_v<T>) {
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}
}  // namespace detail

class Object final : public Trackable {
public:
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);  // 0..31, otherwise std::invalid_argument

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() const { return *transform_; }
    template <typename T>
    T& transformAs() const {
        return dynamic_cast<T&>(*transform_);
    }

    bool isDestroyed() const { return destroyed_; }
    uint64_t creationId() const { return creationId_; }
    // "Root/child/grandchild" from the scene root.
    std::string path() const;
    Object& root() const;
    bool survivesSceneSwitch() const;

    template <typename T, typename... A>
    T* add(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* p = c.get();
        attach(std::move(c));
        return p;
    }
    // First live match in add order.
    template <typename T>
    T* get() const {
        for (auto& c : components_) {
            if (c->isDestroyed()) continue;
            if (auto* p = detail::componentAs<T>(c.get())) return p;
        }
        return nullptr;
    }
    template <typename T>
    T* getOrAdd() {
        if (T* p = get<T>()) return p;
        return add<T>();
    }
    template <typename T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (c->isDestroyed()) continue;
            if (auto* p = detail::componentAs<T>(c.get())) out.push_back(p);
        }
        return out;
    }
    // Pre-order, self first.
    template <typename T>
    T* getInChildren(bool includeInactive = false) const {
        T* hit = nullptr;
        walkSubtree(includeInactive, [&](const Object& o) {
            hit = o.get<T>();
            return hit != nullptr;
        });
        return hit;
    }
    template <typename T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // The same into a caller's list (cleared first), whose storage is kept.
    template <typename T>
    void getAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        collectInChildren<T>(out, includeInactive);
    }
    // Self, then ancestors.
    template <typename T>
    T* getInParent() const {
        for (const Object* o = this; o;
             o = o->transform_->parent() ? &o->transform_->parent()->object() : nullptr) {
            if (T* p = o->get<T>()) return p;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The builder that made this object, for copying it (see Templates).
    const std::shared_ptr<const TemplateBuilderRef>& builder() const { return builder_; }

private:
    friend class SceneGraph;
    friend class Transform;
    friend class Component;
    friend class Templates;
    friend class TemplateContext;
    friend void markSurvivesSceneSwitch(Object* object);
    Object(SceneGraph& graph, std::string name, uint64_t id);
    void attach(std::unique_ptr<Component> c);
    template <typename T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        walkSubtree(includeInactive, [&](const Object& o) {
            for (auto& c : o.components_) {
                if (c->isDestroyed()) continue;
                if (auto* p = detail::componentAs<T>(c.get())) out.push_back(p);
            }
            return false;
        });
    }
    // Pre-order from this object without recursion, skipping destroyed (and, unless asked, inactive)
    // subtrees; stops when visit returns true.
    template <typename Visit>
    void walkSubtree(bool includeInactive, const Visit& visit) const {
        InlineStack<const Object*, 32> pending;  // on the stack unless the walk is wide
        pending.push(this);
        while (!pending.empty()) {
            const Object* o = pending.pop();
            if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy_)) continue;
            if (visit(*o)) return;
            auto& kids = o->transform_->children();
            for (size_t i = kids.size(); i-- > 0;) pending.push(&kids[i]->object());
        }
    }

    SceneGraph& graph_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool survives_ = false;
    bool freeing_ = false;        // in this frame's free batch
    bool queuedForFree_ = false;  // listed for freeing at the end of the frame
    uint64_t creationId_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const TemplateBuilderRef> builder_;
};

template <typename T>
T* Component::get() const {
    return object_->get<T>();
}

class DestroyedObjectError;

// Creates a scene object; without a parent it is a root of the active scene.
Object* createObject(std::string name, Transform* parent = nullptr);
// Same, with a Transform subclass (e.g. a rect transform).
template <typename TransformT>
Object* createObject(std::string name, Transform* parent = nullptr);

// Marks at once; frees at the end of the frame. Destroying a Transform throws std::logic_error.
void destroy(Object* object);
void destroy(Component* component);
void markSurvivesSceneSwitch(Object* object);

// Active objects only, pre-order over the roots in creation order.
Object* findObject(std::string_view name);
Object* findWithTag(std::string_view tag);
std::vector<Object*> findAllWithTag(std::string_view tag);
// From the scene roots, inactive included: "Root/a/b[1]" ([i] among same-named siblings, "\/" for a '/').
Object* findByPath(std::string_view path);

}  // namespace platform

#include "platform/core/scene_graph.hpp"

namespace platform {
template <typename TransformT>
Object* createObject(std::string name, Transform* parent) {
    return sceneGraph().create(std::move(name), parent, std::make_unique<TransformT>());
}
}  // namespace platform
