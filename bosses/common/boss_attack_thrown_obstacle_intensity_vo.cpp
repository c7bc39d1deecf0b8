/*
 * Chooses the numbers and the lane of one barrel throw, then later starts the controller that fits
 * that lane. Each intensity setter passes its values to SetValues, which asks the director for the
 * best lane targets and picks one at random. The selected target is kept because it, unlike the
 * plain lane, tells air from ground when the controller is made.
 */
#include "bosses/common/boss_attack_thrown_obstacle_intensity_vo.hpp"

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/projectile.hpp"
#include "bosses/common/bouncing_obstacle_controller.hpp"
#include "bosses/common/rolling_obstacle_controller.hpp"
#include "bosses/projectile_modifier_vo.hpp"
#include "platform/core/random.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/spawning/lane_target_enum_sets.hpp"
#include "run/spawning/lane_target_enum_to_lane_target.hpp"

namespace kvo::zeph {

BossAttackThrownObstacleIntensityVO::BossAttackThrownObstacleIntensityVO(AttackIntensity intensity)
    : AttackIntensityVO(intensity),
      ProjectileModifierVO(std::make_shared<kvo::zeph::ProjectileModifierVO>()) {
    // Run from this constructor's body, when the field initialisers are done and the virtual
    // setters resolve to this class.
    SetValuesPerIntensity();
}

BossAttackThrownObstacleIntensityVO::~BossAttackThrownObstacleIntensityVO() = default;

void BossAttackThrownObstacleIntensityVO::SetEasyIntensityValues() {
    SetValues(0.25f, 1.0f, true);
}

void BossAttackThrownObstacleIntensityVO::SetMediumIntensityValues() {
    SetValues(0.175f, 1.075f, false);
}

void BossAttackThrownObstacleIntensityVO::SetHardIntensityValues() {
    SetValues(0.1f, 1.15f, false);
}

void BossAttackThrownObstacleIntensityVO::SetNightmareIntensityValues() {
    // Across the intensities the telegraph shrinks from 0.25 to 0.0625 while the speed factor
    // rises from 1.0 to 1.25.
    SetValues(0.0625f, 1.25f, false);
}

void BossAttackThrownObstacleIntensityVO::SetValues(float telegraphLoopDuration, float speedModifier,
                                                    bool groundLanesOnly) {
    TelegraphLoopDuration = telegraphLoopDuration;
    // The type is written with its namespace because the member of the same name hides it inside
    // this class.
    ProjectileModifierVO = std::make_shared<kvo::zeph::ProjectileModifierVO>(1.0f, speedModifier);
    GameDataManager* registry = GameDataManager::Instance();
    const GameplayDirector* director = registry ? registry->GameplayDirector.get() : nullptr;
    // Without a director the lane keeps its default, the middle ground lane.
    if (!director) return;
    SelectOptimalLane(groundLanesOnly ? director->ObtainOptimalGroundLaneTargetOptions()
                                      : director->ObtainAllOptimalLaneTargetOptions());
}

void BossAttackThrownObstacleIntensityVO::SelectOptimalLane(const std::vector<LaneTarget>& options) {
    // An empty list keeps the default too, and avoids drawing from an empty range.
    if (options.empty()) return;
    // The bound is the option count, so four options give an index from 0 to 3.
    m_SelectedLane = options[size_t(platform::random().range(0, int32_t(options.size())))];
    // Derived from the selected target so that placement and controller choice agree.
    Lane = LaneTargetEnumToLaneTarget::Convert(m_SelectedLane);
}

std::shared_ptr<ProjectileController> BossAttackThrownObstacleIntensityVO::GenerateProjectileController(
    Projectile* projectile, Boss* boss) const {
    GameDataManager* registry = GameDataManager::Instance();
    Character* character = registry ? registry->Character.get() : nullptr;
    if (!projectile) return nullptr;
    // The height is set before the controller starts, in both branches.
    if (LaneTargetEnumSets::AirLanesSet().count(m_SelectedLane) != 0) {
        projectile->SetVirtualPositionY(BOUNCING_HEIGHT);
        return ProjectileController::Start<BouncingObstacleController>(projectile, boss, character);
    }
    projectile->SetVirtualPositionY(ROLLING_HEIGHT);
    return ProjectileController::Start<RollingObstacleController>(projectile, boss, character);
}

}  // namespace kvo::zeph
