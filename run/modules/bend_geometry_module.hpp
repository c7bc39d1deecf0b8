#pragma once
// The segment's link to its geometry bender; placing without a bender leaves the segment unbent.
#include "platform/math/vector.hpp"
#include "run/modules/abstract_module.hpp"

namespace kvo::zeph {

class EnvironmentSpline;
class GeometryBender;

class BendGeometryModule : public AbstractModule {
public:
    ModuleSlot Slot() const override { return ModuleSlot::BEND_GEOMETRY; }
    // Finds the first active bender in the actor's hierarchy.
    void Init(AbstractActor* actor) override;
    void BendToSpline(const EnvironmentSpline& spline, platform::Vec3 worldPosition, float objectVirtualZ);
    kvo::zeph::GeometryBender* GeometryBender() const { return m_GeometryBender; }

protected:
    void DisposeSelf() override;

private:
    kvo::zeph::GeometryBender* m_GeometryBender = nullptr;
};

}  // namespace kvo::zeph
