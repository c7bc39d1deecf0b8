/*
 * Attaches its object to the environment root, on enable if asked or when Reparent is called.
 */
#include "effects/reparent_to_environment_root.hpp"

#include "platform/core/object.hpp"
#include "run/environment/environment.hpp"

namespace kvo::zeph {

void ReparentToEnvironmentRoot::onEnable() {
    if (reparentOnEnable) Reparent();
}

void ReparentToEnvironmentRoot::Reparent() {
    platform::Transform* root = Environment::Root();
    if (!root) return;
    transform().setParent(root, true);
    // This follows the parenting because the offset is relative to the new parent.
    if (resetPosition) transform().setLocalPosition(withLocalOffset);
}

}  // namespace kvo::zeph
