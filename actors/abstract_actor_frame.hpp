#pragma once
// The inline part of AbstractActor's frame update.
#include "actors/abstract_actor.hpp"
#include "actors/camera_rig.hpp"
#include "run/constants/material_constants.hpp"
#include "run/sessions/abstract_actor_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/track/environment_spline.hpp"

namespace kvo::zeph {

inline void AbstractActor::AdvanceAndFade(float deltaTime) {
    // SetVirtualPositionZ, here without a call.
    if (m_Session) {
        const float z = m_VPZ + m_Session->Speed * deltaTime;
        if (z != m_VPZ) {
            m_VPZ = z;
            m_IsVirtualPositionDirty = true;
        }
    }
    // Each does nothing unless the swap state changes; the checks stay here, off the call.
    CameraRig* rig = m_GameDataManager->CameraRig.get();
    if (rig && rig->VirtualPositionZ() - m_VPZ > MaterialConstants::MATERIAL_VIRTUALZ_SWAP_THRESHOLD) {
        if (!m_MaterialSwapped) SwapToDistanceFadeMaterials();
    } else if (m_MaterialSwapped && m_HasMaterialsToRestore) {
        RestoreOriginalMaterials();
    }
}

inline void AbstractActor::UpdateFrame(float deltaTime) {
    // An actor in play that neither moved nor has a module to update makes no call that returns
    // here; every other one takes the whole update out of line.
    const EnvironmentSpline* spline = m_GameDataManager ? m_GameDataManager->Spline.get() : nullptr;
    if (!spline || m_VPZ <= 0.0f || m_VPZ > spline->MaxVirtualZAllowed() || m_IsVirtualPositionDirty ||
        !m_FrameModules.empty()) {
        UpdateFrameInFull(deltaTime);
        return;
    }
    AdvanceAndFade(deltaTime);
}

}  // namespace kvo::zeph
