#include "actors/camera_rig.hpp"

#include "actors/character.hpp"
#include "run/definitions/camera_rig_pivot_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/sessions/game_session.hpp"

namespace kvo::zeph {

void CameraRig::InitFromPool(std::shared_ptr<AbstractActorSession> session) {
    AbstractActor::InitFromPool(std::move(session));
    kvo::zeph::GameDataManager* registry = GameDataManager();
    if (!registry) return;
    m_TargetActor = registry->Character.get();
    if (registry->GameSession && registry->GameSession->Definition &&
        registry->GameSession->Definition->InitialSetup) {
        const auto& framing = registry->GameSession->Definition->InitialSetup->CameraRigBossFightDefinition;
        if (framing) m_VirtualZFromTargetActor = framing->Pivot.z;
    }
    UpdateVirtualPosition(0.0f);
}

void CameraRig::LookAtTarget(float deltaTime) {
    UpdateVirtualPosition(deltaTime);
}

void CameraRig::UpdateVirtualPosition(float) {
    const AbstractActor* target = m_TargetActor.get();
    if (!target) return;
    SetVirtualPositionZ(target->VirtualPositionZ() + m_VirtualZFromTargetActor);
}

}  // namespace kvo::zeph
