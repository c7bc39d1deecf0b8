/*
 * Gives derived effects a camera reference, a per-frame call to Face and one play sequence at a
 * time. Starting either the facing or a sequence first ends the previous one, and disposal ends
 * both before the base class clears its listeners.
 */
#include "effects/camera_facing_effect.hpp"

#include "platform/core/object.hpp"

#include "framework/delayed/update_handle.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

void CameraFacingEffect::TakeCamera() {
    GameDataManager* registry = GameDataManager::Instance();
    m_GameCamera = registry ? registry->Camera : platform::Ref<platform::render::Camera>();
}

void CameraFacingEffect::StartFacing(const std::string& handleName) {
    // Without this a second start would overwrite the member and leave the old handle subscribed.
    StopFacing();
    m_UpdateHandle = velmo::UpdateHandle::Create(handleName);
    m_UpdateHandle->OnUpdate.add(this, &CameraFacingEffect::Face);
}

void CameraFacingEffect::StopFacing() {
    if (!m_UpdateHandle) return;
    // Moving the handle out empties the member first, so a nested call during disposal returns at
    // the check above.
    std::shared_ptr<velmo::UpdateHandle> handle = std::move(m_UpdateHandle);
    handle->OnUpdate.remove(this, &CameraFacingEffect::Face);
    handle->Dispose();
}

platform::tween::Sequence CameraFacingEffect::NewSequence() {
    KillSequence();
    m_PlaySequence = platform::tween::sequence();
    m_PlaySequence.target(this);
    return m_PlaySequence;
}

void CameraFacingEffect::KillSequence() {
    if (m_PlaySequence.isActive()) DeltaTimeManager::DisposeSequence(m_PlaySequence);
    m_PlaySequence = {};
}

void CameraFacingEffect::onDisable() {
    KillSequence();
}

void CameraFacingEffect::DisposeSelf() {
    KillSequence();
    StopFacing();
    AbstractEffect::DisposeSelf();
}

}  // namespace kvo::zeph
