#include "run/modules/component_kinds.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "platform/core/reset.hpp"
#include "platform/render/renderer.hpp"
#include "run/modules/abstract_module.hpp"

namespace kvo::zeph {

namespace {
struct Kind {
    const std::type_info* Type = nullptr;
    bool Renderer = false;
    bool Module = false;
};

// Open addressing on the address of the class's type_info; past the limit every lookup casts.
constexpr size_t KIND_SLOTS = 256;
constexpr size_t KIND_LIMIT = KIND_SLOTS * 3 / 4;
std::array<Kind, KIND_SLOTS> s_Kinds{};
size_t s_KindCount = 0;

Kind Classify(platform::Component* component) {
    Kind kind;
    kind.Type = &typeid(*component);
    kind.Renderer = dynamic_cast<platform::render::Renderer*>(component) != nullptr;
    kind.Module = dynamic_cast<AbstractModule*>(component) != nullptr;
    return kind;
}

Kind KindOf(platform::Component* component) {
    const std::type_info* type = &typeid(*component);
    const auto bits = reinterpret_cast<uintptr_t>(type);
    for (size_t i = (bits >> 4) * 0x9E3779B97F4A7C15ull >> 56;; i = (i + 1) % KIND_SLOTS) {
        Kind& slot = s_Kinds[i];
        if (slot.Type == type) return slot;
        if (slot.Type) continue;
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
    return component && KindOf(component).Renderer ? static_cast<platform::render::Renderer*>(component)
                                                   : nullptr;
}

AbstractModule* ComponentKinds::AsModule(platform::Component* component) {
    return component && KindOf(component).Module ? static_cast<AbstractModule*>(component) : nullptr;
}

void ComponentKinds::Clear() {
    s_Kinds = {};
    s_KindCount = 0;
}

}  // namespace kvo::zeph
