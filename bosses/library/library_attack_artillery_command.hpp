#pragma once
// The Library boss's artillery: from artillery range it fires one ink beam upward out of its
// weapon slot; once that beam has finished, three beams fall from the sky, one on each lane in a
// random order, spaced by the intensity's delay. The logic ends with the third falling beam.
#include <array>
#include <cstdint>
#include <memory>

#include "actors/camera_rig.hpp"
#include "bosses/common/boss_base_attack_command.hpp"
#include "bosses/library/library_attack_artillery_intensity_vo.hpp"

namespace kvo::zeph {

class BaseArtilleryBeamWeaponController;

class LibraryAttackArtilleryCommand : public BossBaseAttackCommand {
public:
    static constexpr float BEAM_ROTATION_Z_SPEED = 360.0f;
    static constexpr float BEAM_LIFETIME_LENGTH = 8.0f;
    static constexpr float BEAM_INTRO_VISIBLE_LENGTH_TARGET = 20.0f;
    static constexpr float BEAM_INTRO_CULLING_LENGTH_TARGET = 20.0f;
    static constexpr float BEAM_OUTRO_INCOMING_BEAM_SFX_DELAY = 1.0f;
    static constexpr float BEAM_OUTRO_VISIBLE_LENGTH_TARGET = 60.0f;
    static constexpr float BEAM_OUTRO_CULLING_LENGTH_TARGET = 60.0f;
    static constexpr float RANGE_OFFSET = 6.0f;
    static constexpr float MOVE_SPEED = 5.0f;
    static constexpr const char* BEAM_ID = "beam_weapon_ink_artillery";
    static constexpr const char* WEAPON_SPAWN_ID = "spawn_ink_well_artillery";
    static constexpr const char* INK_FALLING_SFX = "FolianAttackArtilleryInkFalling.asset";
    static constexpr CameraRig::ShakeIntensity ImpactCameraShakeIntensity =
        CameraRig::ShakeIntensity::MODERATE;
    static constexpr std::array<Lane, 3> m_EligibleLanes = {Lane::LEFT, Lane::MIDDLE, Lane::RIGHT};

    explicit LibraryAttackArtilleryCommand(AttackIntensity intensity);

    const LibraryAttackArtilleryIntensityVO& IntensityVO() const { return *m_IntensityVO; }
    const std::array<LaneTarget, 3>& GroundLaneOrder() const { return m_GroundLaneOrder; }
    const std::array<LaneTarget, 3>& AirLaneOrder() const { return m_AirLaneOrder; }
    int32_t OutroShotCount() const { return m_OutroShotCount; }
    bool AreAllOutroShotsGenerated() const { return m_OutroShotCount >= int32_t(m_GroundLaneOrder.size()); }

protected:
    void ExecuteActual() override;
    void HandleOnBossAttackLoopStart() override;

private:
    void EstablishShotSequence();
    void HandleOnIntroBeamComplete(BaseArtilleryBeamWeaponController* controller);
    void ScheduleOutroArtilleryShot(float delay);
    void HandleOnOutroBeamComplete(BaseArtilleryBeamWeaponController* controller);

    std::shared_ptr<LibraryAttackArtilleryIntensityVO> m_IntensityVO;
    int32_t m_AttackIndex = 0;
    int32_t m_OutroShotCount = 0;
    std::array<LaneTarget, 3> m_GroundLaneOrder{};
    std::array<LaneTarget, 3> m_AirLaneOrder{};
};

}  // namespace kvo::zeph
