#include "platform/physics/collider.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/physics_system.hpp"

namespace platform::physics {

namespace {

PhysicsSystem* findWorld() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findSystem<PhysicsSystem>() : nullptr;
}

}  // namespace

Collider::~Collider() {
    if (PhysicsSystem* w = findWorld()) w->forget(*this);
}

Body* Collider::attachedBody() const {
    for (Transform* t = &transform(); t; t = t->parent()) {
        for (Body* b : t->object().getAll<Body>()) {
            if (b->isActiveAndEnabled()) return b;
        }
    }
    return nullptr;
}

const WorldShape& Collider::currentShape() const {
    const Transform& t = transform();
    if (shapeKept_ && t.worldCurrent() && t.worldStamp() == shapeStamp_) return shape_;
    shape_ = worldShape();
    // Computing the shape brought the transform's world values up to date, where they can be kept.
    shapeKept_ = t.worldCurrent();
    shapeStamp_ = t.worldStamp();
    return shape_;
}

void Collider::onEnable() {
    if (PhysicsSystem* w = findWorld()) w->activate(*this);
}

void Collider::onDisable() {
    if (PhysicsSystem* w = findWorld()) w->deactivate(*this);
}

void Collider::onDestroy() {
    if (PhysicsSystem* w = findWorld()) w->destroyed(*this);
}

}  // namespace platform::physics
