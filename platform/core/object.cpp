#include "platform/core/object.hpp"

#include <stdexcept>

#include "platform/core/engine.hpp"

namespace platform {

Object::Object(SceneGraph& graph, std::string name, uint64_t id)
    : graph_(graph), name_(std::move(name)), creationId_(id) {}

Object::~Object() = default;

void Object::setLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::invalid_argument("[Platform Core] - Layer out of range: " + std::to_string(layer));
    layer_ = layer;
}

void Object::setActive(bool active) { graph_.setActive(*this, active); }

void Object::attach(std::unique_ptr<Component> c) { graph_.attach(*this, std::move(c)); }

std::string Object::path() const {
    std::string p = name_;
    for (Transform* t = transform_->parent(); t; t = t->parent()) p = t->object().name() + "/" + p;
    return p;
}

Object& Object::root() const { return transform_->root().object(); }

bool Object::survivesSceneSwitch() const { return root().survives_; }

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }
void Component::setEnabled(bool enabled) { object_->graph_.setEnabled(*this, enabled); }

Object* createObject(std::string name, Transform* parent) {
    return sceneGraph().create(std::move(name), parent, std::make_unique<Transform>());
}

void destroy(Object* object) { sceneGraph().destroy(object); }
void destroy(Component* component) { sceneGraph().destroy(component); }

void markSurvivesSceneSwitch(Object* object) {
    if (object) object->root().survives_ = true;
}

namespace {
template <typename Pred>
Object* findFirst(Object& o, const Pred& pred) {
    if (o.isDestroyed() || !o.activeInHierarchy()) return nullptr;
    if (pred(o)) return &o;
    for (Transform* t : o.transform().children()) {
        if (Object* hit = findFirst(t->object(), pred)) return hit;
    }
    return nullptr;
}

template <typename Pred>
void findEvery(Object& o, const Pred& pred, std::vector<Object*>& out) {
    if (o.isDestroyed() || !o.activeInHierarchy()) return;
    if (pred(o)) out.push_back(&o);
    for (Transform* t : o.transform().children()) findEvery(t->object(), pred, out);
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
    for (Object* r : sceneGraph().roots()) findEvery(*r, [&](Object& o) { return o.tag() == tag; }, out);
    return out;
}

Object* findByPath(std::string_view path) {
    auto steps = parseObjectPath(path);
    if (steps.empty()) return nullptr;
    std::vector<Transform*> roots;
    for (Object* r : sceneGraph().roots()) roots.push_back(&r->transform());
    Object* current = stepInto(roots, steps[0]);
    for (size_t i = 1; current && i < steps.size(); ++i) current = stepInto(current->transform().children(), steps[i]);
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
