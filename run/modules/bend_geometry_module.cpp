/*
 * Finds the actor's geometry bender on Init and hands spline placements on to it. The bender is
 * disposed together with this module.
 */
#include "run/modules/bend_geometry_module.hpp"

#include "actors/abstract_actor.hpp"
#include "platform/core/object.hpp"
#include "run/modules/geometry_bender.hpp"

namespace kvo::zeph {

void BendGeometryModule::Init(AbstractActor* actor) {
    AbstractModule::Init(actor);
    m_GeometryBender = actor->sceneObject().getInChildren<kvo::zeph::GeometryBender>();
}

void BendGeometryModule::BendToSpline(const EnvironmentSpline& spline, platform::Vec3 worldPosition,
                                      float objectVirtualZ) {
    if (m_GeometryBender) m_GeometryBender->BendToSpline(spline, worldPosition, objectVirtualZ);
}

void BendGeometryModule::DisposeSelf() {
    // A bender that has already been destroyed is skipped; clearing the pointer afterwards turns
    // later BendToSpline calls into no-ops.
    if (m_GeometryBender && !m_GeometryBender->isDestroyed()) m_GeometryBender->Dispose();
    m_GeometryBender = nullptr;
    AbstractModule::DisposeSelf();
}

}  // namespace kvo::zeph
