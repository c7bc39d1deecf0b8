/*
 * Undoes the rotation and scale that a visual's last use left behind.
 */
#include "actors/actor_visual.hpp"

#include "platform/core/transform.hpp"

namespace kvo::zeph {

void ActorVisual::ResetToPool() {
    transform().setLocalRotation(platform::identityQuat());
    transform().setLocalScale(platform::Vec3(1.0f));
}

}  // namespace kvo::zeph
