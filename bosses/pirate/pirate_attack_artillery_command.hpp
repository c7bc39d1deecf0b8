#pragma once
// The Pirate boss's gold pillar artillery: from artillery range it fires three gold pillars
// straight up over its one-second attack loop; once all three have finished, three pillars fall
// from the sky, one on each lane in a random order, spaced by the intensity's delay. The logic
// ends with the last falling pillar.
#include <array>
#include <cstdint>
#include <memory>

#include "actors/camera_rig.hpp"
#include "bosses/common/boss_base_attack_command.hpp"
#include "bosses/pirate/pirate_attack_artillery_intensity_vo.hpp"

namespace kvo::zeph {

class BaseArtilleryBeamWeaponController;

class PirateAttackArtilleryCommand : public BossBaseAttackCommand {
public:
    static constexpr float BEAM_ROTATION_Z_SPEED = 360.0f;
    static constexpr float BEAM_LIFETIME_LENGTH_TARGET = 6.0f;
    static constexpr float BEAM_VISIBLE_LENGTH_TARGET = 20.0f;
    static constexpr float BEAM_CULLING_LENGTH_TARGET = 20.0f;
    static constexpr float BEAM_OUTRO_VISIBLE_LENGTH_TARGET = 60.0f;
    static constexpr float BEAM_OUTRO_CULLING_LENGTH_TARGET = 60.0f;
    static constexpr float RANGE_OFFSET = 6.0f;
    static constexpr float MOVE_SPEED = 5.0f;
    static constexpr const char* BEAM_ID = "beam_weapon_gold_pillar_artillery";
    static constexpr const char* WEAPON_SPAWN_ID = "spawn_artillery_pillar";
    static constexpr const char* FIRE_SFX = "MorvathAttackArtilleryFire.asset";
    static constexpr CameraRig::ShakeIntensity ImpactCameraShakeIntensity =
        CameraRig::ShakeIntensity::MODERATE;
    static constexpr std::array<Lane, 3> m_EligibleLanes = {Lane::LEFT, Lane::MIDDLE, Lane::RIGHT};

    explicit PirateAttackArtilleryCommand(AttackIntensity intensity);

    const PirateAttackArtilleryIntensityVO& IntensityVO() const { return *m_IntensityVO; }
    const std::array<LaneTarget, 3>& GroundLaneOrder() const { return m_GroundLaneOrder; }
    const std::array<LaneTarget, 3>& AirLaneOrder() const { return m_AirLaneOrder; }
    int32_t IntroShotCount() const { return m_IntroShotCount; }
    int32_t OutroShotCount() const { return m_OutroShotCount; }
    bool IsReadyToFireOutroShots() const {
        return m_IntroShotCount >= int32_t(m_EligibleLanes.size()) && !IsDisposed();
    }
    bool AreAllOutroShotsGenerated() const { return m_OutroShotCount >= int32_t(m_EligibleLanes.size()); }

protected:
    void ExecuteActual() override;
    void HandleOnBossAttackLoopStart() override;

private:
    void FireIntroArtilleryShot();
    void InternalHandleOnBeamIntroComplete(BaseArtilleryBeamWeaponController* controller);
    void ScheduleOutroArtilleryShot(float delay);
    void HandleOnOutroBeamComplete(BaseArtilleryBeamWeaponController* controller);

    std::shared_ptr<PirateAttackArtilleryIntensityVO> m_IntensityVO;
    int32_t m_AttackIndex = 0;
    int32_t m_IntroShotCount = 0;
    int32_t m_OutroShotCount = 0;
    std::array<LaneTarget, 3> m_GroundLaneOrder{};
    std::array<LaneTarget, 3> m_AirLaneOrder{};
};

}  // namespace kvo::zeph
