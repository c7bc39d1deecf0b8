#pragma once
// The thrown-obstacle attack's numbers: the telegraph time, the barrel's modifier, and the lane
// the barrel goes down, chosen when the record is built among the lane targets the fewest minions
// hold (ground lanes only at EASY). An air lane makes the barrel bounce, a ground lane roll.
#include <memory>
#include <vector>

#include "bosses/common/attack_intensity_vo.hpp"
#include "run/constants/lane.hpp"
#include "run/sessions/lane_target.hpp"

namespace kvo::zeph {

class Boss;
class ProjectileController;
class ProjectileModifierVO;
class Projectile;

class BossAttackThrownObstacleIntensityVO : public AttackIntensityVO {
public:
    static constexpr float ROLLING_HEIGHT = 0.9f;
    static constexpr float BOUNCING_HEIGHT = 0.75f;

    explicit BossAttackThrownObstacleIntensityVO(AttackIntensity intensity);
    ~BossAttackThrownObstacleIntensityVO() override;

    float TelegraphLoopDuration = 0.0f;
    std::shared_ptr<kvo::zeph::ProjectileModifierVO> ProjectileModifierVO;
    kvo::zeph::Lane Lane = kvo::zeph::Lane::MIDDLE;

    LaneTarget SelectedLane() const { return m_SelectedLane; }

    // Sets the barrel's height for its lane and starts its controller: bouncing on an air lane,
    // rolling otherwise.
    std::shared_ptr<ProjectileController> GenerateProjectileController(Projectile* projectile,
                                                                       Boss* boss) const;

protected:
    void SetEasyIntensityValues() override;
    void SetMediumIntensityValues() override;
    void SetHardIntensityValues() override;
    void SetNightmareIntensityValues() override;

private:
    void SetValues(float telegraphLoopDuration, float speedModifier, bool groundLanesOnly);
    void SelectOptimalLane(const std::vector<LaneTarget>& options);

    LaneTarget m_SelectedLane = LaneTarget::MIDDLE_GROUND;
};

}  // namespace kvo::zeph
