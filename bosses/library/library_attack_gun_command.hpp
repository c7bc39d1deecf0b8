#pragma once
// The Library boss's gun: from projectile range it aims at the character's lane with a telegraph
// target until the aim locks, then fires three quill bullets a quarter of a second apart into it.
#include <cstdint>
#include <memory>

#include "bosses/common/aimed_boss_attack_command.hpp"
#include "bosses/library/library_attack_gun_intensity_vo.hpp"

namespace kvo::zeph {

class LibraryAttackGunCommand : public AimedBossAttackCommand {
public:
    static constexpr float PROJECTILE_OFFSET_FROM_GROUND = 1.0f;
    static constexpr float PROJECTILE_GENERATION_TIMING_THRESHOLD = 0.25f;
    static constexpr int32_t TOTAL_PROJECTILES_TO_GENERATE = 3;
    static constexpr const char* PROJECTILE_ID = "projectile_quill_bullet";
    static constexpr const char* SHOT_SFX = "FolianGunShot.asset";

    explicit LibraryAttackGunCommand(AttackIntensity intensity);

    const LibraryAttackGunIntensityVO& IntensityVO() const { return *m_IntensityVO; }
    bool HaveAllBulletsBeenGenerated() const { return m_GeneratedProjectilesCount > 2; }
    int32_t GeneratedProjectilesCount() const { return m_GeneratedProjectilesCount; }

protected:
    void DisposeSelf() override;
    void HandleOnBossAttackLoopStart() override;

private:
    explicit LibraryAttackGunCommand(std::shared_ptr<LibraryAttackGunIntensityVO> record);
    void HandleGenerateDeltaTime(float deltaTime);
    void StopGenerating();
    void GenerateProjectile();

    std::shared_ptr<LibraryAttackGunIntensityVO> m_IntensityVO;
    float m_GenerateProjectileDelta = 0.0f;
    int32_t m_GeneratedProjectilesCount = 0;
    bool m_IsGenerating = false;
};

}  // namespace kvo::zeph
