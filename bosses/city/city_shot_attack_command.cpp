/*
 * Carries an aimed lane shot from the approach to the release. ExecuteActual backs the boss off,
 * and the end of that move starts the attack intro. When the telegraph loop starts, the command
 * subscribes to lane changes and re-aims until the lock time; the loop's end drops the
 * subscription. The last lane accepted before the lock stays in m_TargetLane, which SpawnShot
 * reads, so the shot goes where the telegraph target was last sent.
 */
#include "bosses/city/city_shot_attack_command.hpp"

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/projectile.hpp"
#include "platform/core/transform.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/modules/lane_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/projectile_session.hpp"

namespace kvo::zeph {

const std::map<Lane, float>& CityShotAttackCommand::ORIENTATION_DEGREES_FOR_LANE() {
    // Built on the first call, so it doesn't depend on the initialization order of other statics.
    // Lookups use at(), which throws for a lane without an entry, so a new lane needs a row here.
    static const std::map<Lane, float> table = {
        {Lane::LEFT, -15.0f}, {Lane::MIDDLE, 0.0f}, {Lane::RIGHT, 15.0f}};
    return table;
}

CityShotAttackCommand::CityShotAttackCommand(AttackIntensity intensity,
                                             std::shared_ptr<CityShotIntensityVO> record)
    : BossBaseAttackCommand(intensity), m_IntensityVO(std::move(record)) {
    // Without a manager instance m_Character stays null, and then the aim isn't updated and
    // SpawnShot returns null.
    if (GameDataManager* registry = GameDataManager::Instance()) m_Character = registry->Character;
    // Reads the member because the record parameter has already been moved from. The record must
    // not be null.
    TelegraphLoopDuration = m_IntensityVO->TelegraphLoopDuration;
    AttackLoopDuration = m_IntensityVO->AttackLoopDuration;
}

void CityShotAttackCommand::ExecuteActual() {
    FallBackToArtilleryRange();
}

void CityShotAttackCommand::FallBackToArtilleryRange() {
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    // The intro hangs on the move's completion callback, so the telegraph can't begin while the
    // boss is still backing off. A projectile range of 10 would give a goal of 16.
    Move(boss->VirtualZDistanceProjectileRange() + ARTILLERY_RANGE_EXTRA, ARTILLERY_RANGE_SPEED,
         platform::tween::Ease::InOutQuad, [this] { BeginAttackIntro(); });
}

void CityShotAttackCommand::HandleOnBossTelegraphLoopStart() {
    // The flag keeps a repeated loop start from adding the handler twice.
    if (kvo::zeph::Character* character = Character(); character && !m_IsFollowingLane) {
        character->OnCharacterLaneChange.add(this, &CityShotAttackCommand::UpdateAimAtCharacterLane);
        m_IsFollowingLane = true;
    }
    // The event reports changes only, so a character who stays in one lane has to be aimed at
    // directly here.
    UpdateAimAtCharacterLane();
}

void CityShotAttackCommand::UpdateAimAtCharacterLane() {
    // The subscription outlives the lock, so late lane changes are dropped here. On easy the lock
    // is at 1.5 of a 2.0 loop: a change at 1.6 leaves the target, the yaw and m_TargetLane as they
    // were.
    if (ElapsedTelegraphTime() >= m_IntensityVO->TelegraphTargetLockTiming) return;
    kvo::zeph::Character* character = Character();
    if (!character || !character->LaneModule()) return;
    m_TargetLane = character->LaneModule()->CurrentLane();
    UpdateTelegraphTargetLane();
    Orient(ORIENTATION_DEGREES_FOR_LANE().at(m_TargetLane), 1.0f, platform::tween::Ease::InOutQuad);
}

void CityShotAttackCommand::UpdateTelegraphTargetLane() {
    // One target serves the whole attack: the first update spawns it and later ones move it by its
    // ID.
    if (!m_HasTelegraphTargetBeenSet) {
        m_HasTelegraphTargetBeenSet = true;
        m_ActiveTelegraphTargetID =
            SpawnTelegraphTarget(m_TargetLane, m_IntensityVO->TelegraphTargetLocationDuration,
                                 m_IntensityVO->TelegraphTargetBlinkThreshold);
        return;
    }
    // The timing passed is the stretch between the lock and the loop's end, 2.0 - 1.5 = 0.5 on
    // easy.
    MoveTelegraphTarget(m_ActiveTelegraphTargetID, m_TargetLane,
                        m_IntensityVO->TelegraphTargetAdjustTiming());
}

void CityShotAttackCommand::HandleTelegraphLoopComplete() {
    UnsubscribeLaneChange();
}

// Returns null when the boss, the character, the session data or the pools are missing, or when
// the pool yields no projectile, so callers must check the result.
Projectile* CityShotAttackCommand::SpawnShot(const char* projectileID, const char* spawnSlotID) {
    kvo::zeph::Boss* boss = Boss();
    kvo::zeph::Character* character = Character();
    GameDataManager* registry = GameDataManager::Instance();
    GameAssetManager* pools = GameAssetManager::Instance();
    if (!boss || !character || !registry || !registry->GameSession || !registry->GameSession->Definition ||
        !pools)
        return nullptr;
    const GameDefinition& content = *registry->GameSession->Definition;
    const std::shared_ptr<ProjectileDefinition>& definition =
        content.GetProjectileDefinitionByID(projectileID);
    const float height = boss->GetWeaponSpawnTransformByID(spawnSlotID)->position().y;
    Projectile* projectile = pools->GetProjectile(
        std::make_shared<ProjectileSession>(definition, m_IntensityVO->ProjectileModifierVO));
    if (!projectile) return nullptr;
    const InitialSetupDefinition& setup = *content.InitialSetup;
    // A lane without an offset falls back to x 0, and a projectile without a spawn range starts at
    // the character's own Z. With the character at Z 100 and a range of 30, the shot starts at 70.
    const float* offset = setup.LaneOffsets.find(m_TargetLane);
    const float* range = setup.SpawnRanges.find(projectileID);
    // The slot's world height stands for a virtual height: right on level track only.
    projectile->SetVirtualPosition(offset ? *offset : 0.0f, height,
                                   character->VirtualPositionZ() - (range ? *range : 0.0f));
    // The position doesn't tell the lane module its lane, so both are set from the same
    // m_TargetLane.
    if (LaneModule* lanes = projectile->LaneModule()) lanes->SetCurrentLane(m_TargetLane);
    return projectile;
}

void CityShotAttackCommand::OrientToMiddle(Callback onComplete) {
    Orient(ORIENTATION_DEGREES_FOR_LANE().at(Lane::MIDDLE), 1.0f, platform::tween::Ease::InOutQuad,
           std::move(onComplete));
}

void CityShotAttackCommand::UnsubscribeLaneChange() {
    // Both the loop's end and the disposal come through here; the flag turns the second call into
    // a no-op.
    if (!m_IsFollowingLane) return;
    m_IsFollowingLane = false;
    if (kvo::zeph::Character* character = Character())
        character->OnCharacterLaneChange.remove(this, &CityShotAttackCommand::UpdateAimAtCharacterLane);
}

void CityShotAttackCommand::DisposeSelf() {
    // Must precede clearing m_Character, because the handler is removed through that reference.
    UnsubscribeLaneChange();
    m_Character = nullptr;
    BossBaseAttackCommand::DisposeSelf();
}

}  // namespace kvo::zeph
