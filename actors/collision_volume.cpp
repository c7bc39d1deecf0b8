/*
 * Counts enable and disable requests and switches the node only when the enabled state changes, so
 * several users can share one volume.
 */
#include "actors/collision_volume.hpp"

#include "platform/core/object.hpp"
#include "platform/physics/box_collider.hpp"

namespace kvo::zeph {

CollisionVolume::CollisionVolume(platform::Object* sceneObject) : m_SceneObject(sceneObject) {
    if (!sceneObject) return;
    m_BoxCollider = sceneObject->get<platform::physics::BoxCollider>();
    m_Transform = &sceneObject->transform();
    // Starts inactive to agree with the initial m_IsEnabled of false.
    sceneObject->setActive(false);
}

CollisionVolume::~CollisionVolume() = default;

void CollisionVolume::EnableCollision() {
    m_EnableCount += 1;
    if (m_IsEnabled) return;
    m_IsEnabled = true;
    SetNodeActive(true);
}

void CollisionVolume::DisableCollision() {
    m_EnableCount -= 1;
    // After two enables, the first disable leaves a count of 1 and the node stays active; the
    // second reaches 0 and switches it off.
    if (m_EnableCount > 0 || !m_IsEnabled) return;
    m_IsEnabled = false;
    SetNodeActive(false);
}

void CollisionVolume::ResetCollision() {
    m_EnableCount = 0;
    m_IsEnabled = false;
    // Applied without checking the flag, so a node activated elsewhere is switched off too.
    SetNodeActive(false);
}

void CollisionVolume::SetNodeActive(bool active) {
    if (platform::Object* node = m_SceneObject.get()) node->setActive(active);
}

void CollisionVolume::DisposeSelf() {
    m_SceneObject = nullptr;
    m_BoxCollider = nullptr;
    m_Transform = nullptr;
    VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
