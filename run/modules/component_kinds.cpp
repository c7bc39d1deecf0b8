/*
 * Answers whether a component is a renderer, module, collider or actor, and returns it as that
 * type or null. KindOf looks the component's class up in a fixed table shared by the As methods,
 * and Classify runs four dynamic_casts the first time a class is met. ActorOn and
 * FirstColliderInChildren are searches built on those methods. The reset hook empties the table
 * through Clear.
 */
#include "run/modules/component_kinds.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "actors/abstract_actor.hpp"
#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"
#include "platform/core/transform.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/renderer.hpp"
#include "run/modules/abstract_module.hpp"

namespace kvo::zeph {

namespace {
struct Kind {
    // Null marks a free slot, so Classify must set it for an entry to be found again.
    const std::type_info* Type = nullptr;
    bool Renderer = false;
    bool Module = false;
    bool Collider = false;
    bool Actor = false;
};

// Open addressing on the address of the class's type_info; past the limit every lookup casts.
constexpr size_t KIND_SLOTS = 256;
// 256 * 3 / 4 = 192 classes at most, which leaves 64 slots free. A probe for an unknown class
// therefore meets a free slot and ends.
constexpr size_t KIND_LIMIT = KIND_SLOTS * 3 / 4;
std::array<Kind, KIND_SLOTS> s_Kinds{};
size_t s_KindCount = 0;

Kind Classify(platform::Component* component) {
    Kind kind;
    kind.Type = &typeid(*component);
    kind.Renderer = dynamic_cast<platform::render::Renderer*>(component) != nullptr;
    kind.Module = dynamic_cast<AbstractModule*>(component) != nullptr;
    kind.Collider = dynamic_cast<platform::physics::Collider*>(component) != nullptr;
    kind.Actor = dynamic_cast<AbstractActor*>(component) != nullptr;
    return kind;
}

Kind KindOf(platform::Component* component) {
    const std::type_info* type = &typeid(*component);
    const auto bits = reinterpret_cast<uintptr_t>(type);
    // The multiply mixes the address and the shift by 56 keeps the top 8 bits, 0 to 255. That fits
    // KIND_SLOTS only while it is 256, so the two change together. A slot taken by another class
    // moves the probe on by one, from 255 round to 0.
    for (size_t i = (bits >> 4) * 0x9E3779B97F4A7C15ull >> 56;; i = (i + 1) % KIND_SLOTS) {
        Kind& slot = s_Kinds[i];
        if (slot.Type == type) return slot;
        if (slot.Type) continue;
        // With the table full enough the answer is still right, but it is not kept, so this class
        // pays for the casts on each call.
        if (s_KindCount >= KIND_LIMIT) return Classify(component);
        slot = Classify(component);
        ++s_KindCount;
        return slot;
    }
}
}  // namespace

PLATFORM_RESET_HOOK(kvo_zeph_ComponentKinds) {
    ComponentKinds::Clear();
}

// Both bases are reached through single, non-virtual inheritance from Component, so the static
// cast gives dynamic_cast's pointer once the class is known to derive from them.
platform::render::Renderer* ComponentKinds::AsRenderer(platform::Component* component) {
    // Null has to be ruled out first: typeid on a dereferenced null pointer throws.
    return component && KindOf(component).Renderer ? static_cast<platform::render::Renderer*>(component)
                                                   : nullptr;
}

AbstractModule* ComponentKinds::AsModule(platform::Component* component) {
    return component && KindOf(component).Module ? static_cast<AbstractModule*>(component) : nullptr;
}

platform::physics::Collider* ComponentKinds::AsCollider(platform::Component* component) {
    return component && KindOf(component).Collider ? static_cast<platform::physics::Collider*>(component)
                                                   : nullptr;
}

AbstractActor* ComponentKinds::AsActor(platform::Component* component) {
    return component && KindOf(component).Actor ? static_cast<AbstractActor*>(component) : nullptr;
}

AbstractActor* ComponentKinds::ActorOn(const platform::Object& object) {
    for (const auto& component : object.components()) {
        if (component->isDestroyed()) continue;
        if (AbstractActor* actor = AsActor(component.get())) return actor;
    }
    return nullptr;
}

// Pre-order, self first, past destroyed and inactive objects: the walk of getInChildren.
platform::physics::Collider* ComponentKinds::FirstColliderInChildren(const platform::Object& object) {
    // An inactive object ends the walk for its whole subtree, not just for its own components.
    if (object.isDestroyed() || !object.activeInHierarchy()) return nullptr;
    for (const auto& component : object.components()) {
        if (component->isDestroyed()) continue;
        if (platform::physics::Collider* collider = AsCollider(component.get())) return collider;
    }
    for (const platform::Transform* child : object.transform().children()) {
        if (platform::physics::Collider* collider = FirstColliderInChildren(child->object())) return collider;
    }
    return nullptr;
}

void ComponentKinds::Clear() {
    s_Kinds = {};
    s_KindCount = 0;
}

}  // namespace kvo::zeph
