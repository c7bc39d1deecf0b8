#pragma once
// An artillery beam falling from the sky onto one lane beside the character: a telegraph target
// announces it when it spawns; it arms the lane's air and ground volumes of the boss collision
// rig while it passes through them, stands where it first reached the ground while the run moves
// on (at the boss's speed on the run clock, so it stands still while the run is paused), and
// shakes the camera while it drains into the floor.
#include <cstdint>
#include <memory>

#include "bosses/common/artillery_beam_impact.hpp"
#include "bosses/common/base_artillery_beam_weapon_controller.hpp"
#include "bosses/common/outro_artillery_beam_weapon_vo.hpp"
#include "run/constants/lane.hpp"
#include "run/track/orientation_struct.hpp"

namespace kvo::zeph {

class OutroArtilleryBeamWeaponController : public BaseArtilleryBeamWeaponController {
public:
    static constexpr float TELEGRAPH_BLINK_THRESHOLD = 0.75f;
    static constexpr const char* SHAKE_NAME = "PirateArtillery";

    const OutroArtilleryBeamWeaponVO& OutroBeamWeaponVo() const { return m_OutroBeamWeaponVo; }
    const ArtilleryBeamImpact& Impact() const { return m_Impact; }
    Lane TargetLane() const { return m_TargetLane; }
    int32_t CameraShakeID() const { return m_CameraShakeID; }

protected:
    // `impactCue` plays when the beam first reaches the ground volume.
    OutroArtilleryBeamWeaponController(const char* impactCue, OutroArtilleryBeamWeaponVO outroBeamWeaponVo,
                                       std::shared_ptr<kvo::zeph::BeamWeaponSession> beamWeaponSession,
                                       kvo::zeph::Boss* boss, float spawnDelay);

    void DisposeSelf() override;
    platform::Vec3 GetSpawnPoint() override;
    platform::Vec3 GetTargetPoint() override;
    float GetVirtualZ() override;
    void UpdateTargeting() override;
    void HandleOnBeamProgress(platform::Vec3 worldHeadPosition, platform::Vec3 worldTailPosition) override;

    // After each report's collision step, and when the beam starts and stops touching the floor.
    virtual void HandleAfterProgress() {}
    virtual void HandleFloorEntered() {}
    virtual void HandleFloorLeft() {}

    void SpawnTelegraphTarget();

private:
    void HandleRunStep(float deltaTime);
    void StopShake();

    const char* m_ImpactCue;
    OutroArtilleryBeamWeaponVO m_OutroBeamWeaponVo;
    ArtilleryBeamImpact m_Impact;
    OrientationStruct m_SplineOrientation;
    Lane m_TargetLane = Lane::MIDDLE;
    int32_t m_CameraShakeID = -1;
    bool m_IsCountingRunSteps = false;
};

}  // namespace kvo::zeph
