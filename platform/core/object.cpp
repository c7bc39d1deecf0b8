#include "platform/core/object.hpp"

#include <stdexcept>

#include "platform/core/component_slab.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/layer_changes.hpp"
#include "platform/core/reset.hpp"

namespace platform {

namespace {
uint64_t gLayerChanges = 0;
}  // namespace

PLATFORM_RESET_HOOK(core_object_layer_changes) {
    gLayerChanges = 0;
}

uint64_t layerChanges() {
    return gLayerChanges;
}

Object::Object(SceneGraph& graph, std::string name, uint64_t id)
    : graph_(graph), name_(std::move(name)), creationId_(id) {}

Object::~Object() = default;

void Object::setLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::invalid_argument("[Platform Core] - Layer out of range: " + std::to_string(layer));
    if (layer == layer_) return;
    layer_ = layer;
    ++gLayerChanges;
}

void Object::setActive(bool active) {
    graph_.setActive(*this, active);
}

void Object::attach(std::unique_ptr<Component> c) {
    graph_.attach(*this, std::move(c));
}

std::string Object::path() const {
    // Sized first, then filled from the leaf backwards: one allocation, none for a short path.
    size_t length = 0;
    for (const Transform* t = transform_; t; t = t->parent()) length += t->object().name().size() + 1;
    if (length == 0) return std::string();
    std::string p(length - 1, '/');
    size_t end = p.size();
    for (const Transform* t = transform_; t; t = t->parent()) {
        const std::string& name = t->object().name();
        end -= name.size();
        name.copy(p.data() + end, name.size());
        if (end > 0) --end;
    }
    return p;
}

Object& Object::root() const {
    return transform_->root().object();
}

bool Object::survivesSceneSwitch() const {
    return root().survives_;
}

Transform& Component::transform() const {
    return object_->transform();
}
const std::string& Component::name() const {
    return object_->name();
}
#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_COMPONENTS_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_COMPONENTS_ON_HEAP 1
#endif
#endif

void* Component::operator new(std::size_t size) {
#ifdef PLATFORM_COMPONENTS_ON_HEAP
    return ::operator new(size);
#else
    return ComponentSlab::shared().allocate(size);
#endif
}

void Component::operator delete(void* p, std::size_t size) noexcept {
#ifdef PLATFORM_COMPONENTS_ON_HEAP
    ::operator delete(p, size);
#else
    ComponentSlab::shared().deallocate(p, size);
#endif
}

void Component::setEnabled(bool enabled) {
    object_->graph_.setEnabled(*this, enabled);
}

Object* createObject(std::string name, Transform* parent) {
    return sceneGraph().create(std::move(name), parent, std::make_unique<Transform>());
}

void destroy(Object* object) {
    sceneGraph().destroy(object);
}
void destroy(Component* component) {
    sceneGraph().destroy(component);
}

void markSurvivesSceneSwitch(Object* object) {
    if (object) object->root().survives_ = true;
}

namespace {
// Pre-order over live, active objects; stops when visit returns true.
template <typename Visit>
bool walkActive(Object& root, const Visit& visit) {
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object& o = *stack.back();
        stack.pop_back();
        if (o.isDestroyed() || !o.activeInHierarchy()) continue;
        if (visit(o)) return true;
        auto& kids = o.transform().children();
        for (size_t i = kids.size(); i-- > 0;) stack.push_back(&kids[i]->object());
    }
    return false;
}

template <typename Pred>
Object* findFirst(Object& root, const Pred& pred) {
    Object* hit = nullptr;
    walkActive(root, [&](Object& o) {
        if (pred(o)) hit = &o;
        return hit != nullptr;
    });
    return hit;
}

template <typename Pred>
void findEvery(Object& root, const Pred& pred, std::vector<Object*>& out) {
    walkActive(root, [&](Object& o) {
        if (pred(o)) out.push_back(&o);
        return false;
    });
}

Object* stepInto(const std::vector<Transform*>& candidates, const PathStep& step) {
    int seen = 0;
    for (Transform* t : candidates) {
        Object& o = t->object();
        if (o.isDestroyed() || o.name() != step.name) continue;
        if (seen++ == step.index) return &o;
    }
    return nullptr;
}
}  // namespace

Object* findObject(std::string_view name) {
    for (Object* r : sceneGraph().roots()) {
        if (Object* hit = findFirst(*r, [&](Object& o) { return o.name() == name; })) return hit;
    }
    return nullptr;
}

Object* findWithTag(std::string_view tag) {
    for (Object* r : sceneGraph().roots()) {
        if (Object* hit = findFirst(*r, [&](Object& o) { return o.tag() == tag; })) return hit;
    }
    return nullptr;
}

std::vector<Object*> findAllWithTag(std::string_view tag) {
    std::vector<Object*> out;
    for (Object* r : sceneGraph().roots())
        findEvery(
            *r, [&](Object& o) { return o.tag() == tag; }, out);
    return out;
}

Object* findByPath(std::string_view path) {
    auto steps = parseObjectPath(path);
    if (steps.empty()) return nullptr;
    std::vector<Transform*> roots;
    for (Object* r : sceneGraph().roots()) roots.push_back(&r->transform());
    Object* current = stepInto(roots, steps[0]);
    for (size_t i = 1; current && i < steps.size(); ++i)
        current = stepInto(current->transform().children(), steps[i]);
    return current;
}

Transform* Transform::find(std::string_view path) const {
    auto steps = parseObjectPath(path);
    const Transform* current = this;
    for (auto& step : steps) {
        Object* next = stepInto(current->children_, step);
        if (!next) return nullptr;
        current = &next->transform();
    }
    return const_cast<Transform*>(current);
}

}  // namespace platform
