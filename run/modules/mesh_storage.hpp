#pragma once
// One mesh of a bendable segment: its vertices as modelled and the filter's own mesh instance
// that every bend rewrites.
#include <memory>
#include <vector>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"

namespace platform {
class Transform;
}
namespace platform::render {
class Mesh;
class MeshFilter;
}  // namespace platform::render

namespace kvo::zeph {

class EnvironmentSpline;
class GeometryBender;

class MeshStorage : public velmo::VAbstractDisposable {
public:
    MeshStorage(GeometryBender* geometryBender, platform::render::MeshFilter* meshFilter);

    // Rewrites the mesh from the modelled vertices onto the spline.
    void BendToSpline(const EnvironmentSpline& spline, platform::Vec3 worldPosition, float objectVirtualZ);

    const std::vector<platform::Vec3>& OriginalVertices() const { return m_OriginalVertices; }
    const std::shared_ptr<platform::render::Mesh>& Mesh() const { return m_Mesh; }

protected:
    void DisposeSelf() override;

private:
    std::vector<platform::Vec3> m_OriginalVertices;
    std::vector<platform::Vec3> m_ModifiedVertices;
    // The modelled vertices turned by the mesh's local rotation, kept while that rotation stays the
    // same bit for bit.
    std::vector<platform::Vec3> m_RotatedVertices;
    platform::Quat m_RotatedBy{};
    bool m_HasRotatedVertices = false;
    GeometryBender* m_GeometryBender = nullptr;
    platform::Ref<platform::render::MeshFilter> m_MeshFilter;
    std::shared_ptr<platform::render::Mesh> m_Mesh;
    platform::Ref<platform::Transform> m_Transform;
};

}  // namespace kvo::zeph
