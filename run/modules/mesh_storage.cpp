/*
 * Bends one mesh by rebuilding its vertices from the modelled ones, so repeated bends do not add
 * up. BendToSpline turns the modelled vertices by the local rotation, samples the spline at each
 * one's virtual Z through the bender's cache, and writes the result back to the mesh in its own
 * rotated space.
 */
#include "run/modules/mesh_storage.hpp"

#include "platform/core/transform.hpp"
#include "platform/math/math_util.hpp"
#include "platform/math/rotation.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_filter.hpp"
#include "run/modules/geometry_bender.hpp"
#include "run/track/environment_spline.hpp"

namespace kvo::zeph {

MeshStorage::MeshStorage(GeometryBender* geometryBender, platform::render::MeshFilter* meshFilter)
    : m_GeometryBender(geometryBender), m_MeshFilter(meshFilter), m_Transform(&meshFilter->transform()) {
    // The filter's own instance, so bending this segment leaves the shared model alone.
    m_Mesh = meshFilter->mesh();
    m_Mesh->markDynamic();
    m_OriginalVertices = m_Mesh->vertices();
    m_ModifiedVertices.resize(m_OriginalVertices.size());
}

void MeshStorage::BendToSpline(const EnvironmentSpline& spline, platform::Vec3 worldPosition,
                               float objectVirtualZ) {
    // Also guards m_GeometryBender, which DisposeSelf nulls together with these two.
    if (!m_Mesh || !m_Transform) return;
    const platform::Transform& t = *m_Transform;
    const platform::Vec3 L = t.localPosition();
    const platform::Quat Q = t.localRotation();
    const platform::Quat inverseQ = platform::inverse(Q);
    const platform::Transform* parent = t.parent();
    const platform::Vec3 PL = parent ? parent->localPosition() : platform::Vec3(0.0f);
    const platform::Vec3 PW = parent ? parent->position() : platform::Vec3(0.0f);
    const platform::Vec3 base(PL.x, PL.y, 0.0f);
    // The flag is needed beside the comparison, because before the first bend m_RotatedBy holds no
    // rotation that was really applied.
    if (!m_HasRotatedVertices || !platform::sameBits(Q, m_RotatedBy)) {
        m_RotatedVertices.resize(m_OriginalVertices.size());
        for (size_t i = 0; i < m_OriginalVertices.size(); ++i)
            m_RotatedVertices[i] = Q * m_OriginalVertices[i];
        m_RotatedBy = Q;
        m_HasRotatedVertices = true;
    }
    for (size_t i = 0; i < m_RotatedVertices.size(); ++i) {
        const platform::Vec3 r = m_RotatedVertices[i];
        const float z = L.z + PL.z + r.z + objectVirtualZ;
        const OrientationStruct& o = m_GeometryBender->GetCachedOrientation(spline, z);
        // Depth comes from the sampled pose, so r.z is not added again. With r = (1, 2, 5), zero
        // offsets and object Z 100, z is 105; a straight pose at (0, 0, 105) and world position
        // (0, 0, 100) give (0, 0, 5) - (1, 0, 0) + (0, 2, 0) = (-1, 2, 5).
        const platform::Vec3 p = base + (o.Position - worldPosition - PW) - r.x * o.Right + r.y * o.Up;
        // Undoes the local rotation, which the transform applies again to the stored vertices.
        m_ModifiedVertices[i] = inverseQ * p;
    }
    GeometryBender::AddBentVertices(m_ModifiedVertices.size());
    m_Mesh->setVertices(m_ModifiedVertices);
    m_Mesh->recalculateBounds();
}

void MeshStorage::DisposeSelf() {
    m_OriginalVertices.clear();
    m_ModifiedVertices.clear();
    m_RotatedVertices.clear();
    m_HasRotatedVertices = false;
    m_GeometryBender = nullptr;
    m_MeshFilter.reset();
    m_Mesh.reset();
    m_Transform.reset();
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
