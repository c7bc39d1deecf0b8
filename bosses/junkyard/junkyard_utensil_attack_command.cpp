/*
 * Aims a boss attack at the lane the character stands in and builds the projectiles for derived
 * attacks. ExecuteActual moves the boss and, when that move ends, calls BeginAttackIntro; the
 * start of the telegraph loop then hooks Aim to the character's lane changes. Aim keeps
 * m_TargetLane, the telegraph target and the boss's yaw in step until the lock time, after which
 * the stored lane stands. DisposeSelf drops the hook.
 */
#include "bosses/junkyard/junkyard_utensil_attack_command.hpp"

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/projectile.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/modules/lane_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/projectile_session.hpp"

namespace kvo::zeph {

// Lookups go through at(), which throws std::out_of_range for a lane without an entry, so a new
// lane needs a row here.
const std::map<Lane, float>& JunkyardUtensilAttackCommand::ORIENTATION_DEGREES_FOR_LANE() {
    static const std::map<Lane, float> table = {
        {Lane::LEFT, -25.0f}, {Lane::MIDDLE, 0.0f}, {Lane::RIGHT, 25.0f}};
    return table;
}

JunkyardUtensilAttackCommand::JunkyardUtensilAttackCommand(AttackIntensity intensity,
                                                           std::shared_ptr<JunkyardUtensilIntensityVO> record)
    : BossBaseAttackCommand(intensity), m_IntensityVO(std::move(record)) {
    // Without a registry m_Character stays null, and the methods below then skip their work.
    if (GameDataManager* registry = GameDataManager::Instance()) m_Character = registry->Character;
    TelegraphLoopDuration = m_IntensityVO->TelegraphLoopDuration;
}

void JunkyardUtensilAttackCommand::ExecuteActual() {
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    Move(boss->VirtualZDistanceProjectileRange() + ARTILLERY_RANGE_EXTRA, ARTILLERY_RANGE_SPEED,
         platform::tween::Ease::InOutQuad, [this] { BeginAttackIntro(); });
}

void JunkyardUtensilAttackCommand::HandleOnBossTelegraphLoopStart() {
    // The flag keeps a repeated loop start from adding Aim to the event twice.
    if (kvo::zeph::Character* character = Character(); character && !m_IsFollowingLane) {
        character->OnCharacterLaneChange.add(this, &JunkyardUtensilAttackCommand::Aim);
        m_IsFollowingLane = true;
    }
    // The event reports only changes, so a character who stays in one lane would never be targeted
    // without this direct call.
    Aim();
}

void JunkyardUtensilAttackCommand::Aim() {
    // The hook stays in place after the lock, but this return ignores it: on Easy the lock is 1.5,
    // so a lane change at 1.6 leaves m_TargetLane as it was.
    if (ElapsedTelegraphTime() >= m_IntensityVO->TelegraphTargetLockTiming) return;
    kvo::zeph::Character* character = Character();
    if (!character || !character->LaneModule()) return;
    m_TargetLane = character->LaneModule()->CurrentLane();
    if (!m_HasTelegraphTargetBeenSet) {
        m_HasTelegraphTargetBeenSet = true;
        m_ActiveTelegraphTargetID =
            SpawnTelegraphTarget(m_TargetLane, m_IntensityVO->TelegraphTargetLocationDuration,
                                 m_IntensityVO->TelegraphTargetBlinkThreshold);
    } else {
        // The move is given loop time minus lock time, on Easy 2.0 - 1.5 = 0.5. That is what
        // remains of the loop at the latest moment a retarget can start.
        MoveTelegraphTarget(m_ActiveTelegraphTargetID, m_TargetLane,
                            m_IntensityVO->TelegraphTargetAdjustTiming());
    }
    Orient(ORIENTATION_DEGREES_FOR_LANE().at(m_TargetLane), 1.0f, platform::tween::Ease::InOutQuad);
}

void JunkyardUtensilAttackCommand::StopFollowingLane() {
    if (!m_IsFollowingLane) return;
    m_IsFollowingLane = false;
    if (kvo::zeph::Character* character = Character())
        character->OnCharacterLaneChange.remove(this, &JunkyardUtensilAttackCommand::Aim);
}

Projectile* JunkyardUtensilAttackCommand::SpawnProjectile(const std::string& projectileID,
                                                          std::shared_ptr<ProjectileModifierVO> modifier,
                                                          Lane lane, float y) const {
    const kvo::zeph::Character* character = Character();
    GameDataManager* registry = GameDataManager::Instance();
    GameAssetManager* pools = GameAssetManager::Instance();
    if (!character || !registry || !registry->GameSession || !registry->GameSession->Definition || !pools)
        return nullptr;
    const GameDefinition& content = *registry->GameSession->Definition;
    // A null modifier selects the constructor that takes the definition alone.
    std::shared_ptr<ProjectileSession> session =
        modifier ? std::make_shared<ProjectileSession>(content.GetProjectileDefinitionByID(projectileID),
                                                       std::move(modifier))
                 : std::make_shared<ProjectileSession>(content.GetProjectileDefinitionByID(projectileID));
    Projectile* projectile = pools->GetProjectile(session);
    if (!projectile) return nullptr;
    const InitialSetupDefinition& setup = *content.InitialSetup;
    const float* offset = setup.LaneOffsets.find(lane);
    const float* range = setup.SpawnRanges.find(projectileID);
    // A lane without an offset falls back to X 0, and an id without a spawn range puts the
    // projectile at the character's own Z.
    projectile->SetVirtualPosition(offset ? *offset : 0.0f, y,
                                   character->VirtualPositionZ() - (range ? *range : 0.0f));
    return projectile;
}

void JunkyardUtensilAttackCommand::OrientToMiddle(float speedMult, Callback onComplete) {
    Orient(ORIENTATION_DEGREES_FOR_LANE().at(Lane::MIDDLE), speedMult, platform::tween::Ease::InOutQuad,
           std::move(onComplete));
}

void JunkyardUtensilAttackCommand::DisposeSelf() {
    // Must come before m_Character is cleared, since the event to unhook from is reached through
    // it.
    StopFollowingLane();
    m_Character = nullptr;
    BossBaseAttackCommand::DisposeSelf();
}

}  // namespace kvo::zeph
