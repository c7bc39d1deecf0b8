#pragma once
// One hit volume of the boss collision rig: a node with a box collider, active while more enables
// than disables have reached it. The count is not clamped and may go below 0.
#include <cstdint>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/ref.hpp"

namespace platform {
class Object;
class Transform;
}  // namespace platform
namespace platform::physics {
class BoxCollider;
}

namespace kvo::zeph {

class CollisionVolume : public velmo::VAbstractDisposable {
public:
    // Keeps the node, its box collider and its transform, and deactivates the node.
    explicit CollisionVolume(platform::Object* sceneObject);
    ~CollisionVolume() override;

    void EnableCollision();
    void DisableCollision();
    // Count 0 and the node inactive, whatever came before.
    void ResetCollision();

    int32_t EnableCount() const { return m_EnableCount; }
    bool IsEnabled() const { return m_IsEnabled; }
    platform::physics::BoxCollider* Collider() const { return m_BoxCollider.get(); }
    platform::Transform* Transform() const { return m_Transform.get(); }

protected:
    void DisposeSelf() override;

private:
    void SetNodeActive(bool active);

    int32_t m_EnableCount = 0;
    bool m_IsEnabled = false;
    platform::Ref<platform::Object> m_SceneObject;
    platform::Ref<platform::physics::BoxCollider> m_BoxCollider;
    platform::Ref<platform::Transform> m_Transform;
};

}  // namespace kvo::zeph
