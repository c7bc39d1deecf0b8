#include "framework/util/scene_object_util.hpp"

#include "platform/physics/collider.hpp"

namespace velmo::util {

bool SceneObjectUtil::GetColliderBoundsOfChildren(const platform::Object& target, platform::Bounds& bounds,
                                                  bool includeInactive) {
    return Enclose(target.getAllInChildren<platform::physics::Collider>(includeInactive), bounds);
}

bool SceneObjectUtil::GetTransformPositionBoundsOfChildren(const platform::Object& target,
                                                           platform::Bounds& bounds, bool includeInactive) {
    const std::vector<platform::Transform*> transforms =
        target.getAllInChildren<platform::Transform>(includeInactive);
    bounds = platform::Bounds();
    if (transforms.empty()) return false;
    bounds = platform::Bounds(transforms.front()->position(), platform::Vec3(0.0f));
    for (size_t i = 1; i < transforms.size(); ++i) bounds.encapsulate(transforms[i]->position());
    return true;
}

}  // namespace velmo::util
