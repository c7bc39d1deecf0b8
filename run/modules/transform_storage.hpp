#pragma once
// One decorative slot of a bendable segment and its modelled local position.
#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"

namespace platform {
class Transform;
}

namespace kvo::zeph {

class EnvironmentSpline;
class GeometryBender;

class TransformStorage : public velmo::VAbstractDisposable {
public:
    TransformStorage(GeometryBender* geometryBender, platform::Transform* transform);

    // Moves and turns the slot onto the spline.
    void BendToSpline(const EnvironmentSpline& spline, platform::Vec3 worldPosition, float objectVirtualZ);

    platform::Vec3 OriginalLocalPosition() const { return m_OriginalLocalPosition; }
    platform::Transform* Transform() const { return m_Transform.get(); }

protected:
    void DisposeSelf() override;

private:
    platform::Ref<platform::Transform> m_Transform;
    platform::Vec3 m_OriginalLocalPosition{0.0f};
    GeometryBender* m_GeometryBender = nullptr;
};

}  // namespace kvo::zeph
