#pragma once
// Enclosing boxes of the renderers, colliders or transform positions of a scene object and all
// its descendants.
#include <concepts>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/math/bounds.hpp"
#include "platform/render/renderer.hpp"

namespace velmo::util {

// A component with world bounds: the engine's renderers, or any other kind with bounds().
template <typename C>
concept BoundedComponent = std::derived_from<C, platform::Component> && requires(const C& component) {
    { component.bounds() } -> std::convertible_to<platform::Bounds>;
};

class SceneObjectUtil {
public:
    SceneObjectUtil() = delete;

    // Each returns true when at least one item was found; otherwise bounds is all zero. Items come
    // in the engine's order (the object's own, then its descendants depth first); inactive objects
    // count only with includeInactive.
    template <BoundedComponent TRenderer = platform::render::Renderer>
    static bool GetRendererBoundsOfChildren(const platform::Object& target, platform::Bounds& bounds,
                                            bool includeInactive = false) {
        return Enclose(target.getAllInChildren<TRenderer>(includeInactive), bounds);
    }
    static bool GetColliderBoundsOfChildren(const platform::Object& target, platform::Bounds& bounds,
                                            bool includeInactive = false);
    static bool GetTransformPositionBoundsOfChildren(const platform::Object& target, platform::Bounds& bounds,
                                                     bool includeInactive = false);

private:
    template <typename C>
    static bool Enclose(const std::vector<C*>& components, platform::Bounds& bounds) {
        bounds = platform::Bounds();
        if (components.empty()) return false;
        bounds = components.front()->bounds();
        for (size_t i = 1; i < components.size(); ++i) bounds.encapsulate(components[i]->bounds());
        return true;
    }
};

}  // namespace velmo::util
