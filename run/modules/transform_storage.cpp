/*
 * Places one decorative slot on the spline as a rigid piece, setting its local position and
 * rotation instead of rewriting vertices. The constructor records the modelled position, and every
 * bend starts from that record.
 */
#include "run/modules/transform_storage.hpp"

#include "platform/core/transform.hpp"
#include "platform/math/rotation.hpp"
#include "run/track/environment_spline.hpp"

namespace kvo::zeph {

// Must run before the first bend: a position read afterwards would already be bent.
TransformStorage::TransformStorage(GeometryBender* geometryBender, platform::Transform* transform)
    : m_Transform(transform),
      m_OriginalLocalPosition(transform->localPosition()),
      m_GeometryBender(geometryBender) {}

void TransformStorage::BendToSpline(const EnvironmentSpline& spline, platform::Vec3 worldPosition,
                                    float objectVirtualZ) {
    if (!m_Transform) return;
    platform::Transform& t = *m_Transform;
    const platform::Transform* parent = t.parent();
    const platform::Vec3 PL = parent ? parent->localPosition() : platform::Vec3(0.0f);
    const platform::Vec3 PW = parent ? parent->position() : platform::Vec3(0.0f);
    const platform::Vec3 o = m_OriginalLocalPosition;
    OrientationStruct orientation;
    spline.GetOrientation(orientation, o.z + PL.z + objectVirtualZ);
    const platform::Vec3 P = orientation.Position - worldPosition - PW;
    // PL.z is left out of the last component because the sample's Z already contains it. A slot at
    // (2, 1, 10) with object Z 50 samples at 60; a straight pose there, seen from world position
    // (0, 0, 50), puts it at (-2, 1, 10).
    t.setLocalPosition({PL.x + P.x - o.x * orientation.Right.x + o.y * orientation.Up.x,
                        PL.y + P.y - o.x * orientation.Right.y + o.y * orientation.Up.y,
                        P.z - o.x * orientation.Right.z + o.y * orientation.Up.z});
    t.setLocalRotation(platform::lookRotation(orientation.Direction, orientation.Up));
}

void TransformStorage::DisposeSelf() {
    m_Transform.reset();
    m_GeometryBender = nullptr;
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
