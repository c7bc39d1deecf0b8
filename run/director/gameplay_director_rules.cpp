// The director's rules: the player's moves, the contact rules and the daze pickup hold.
#include <algorithm>
#include <cmath>

#include "actors/bomb.hpp"
#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/danger.hpp"
#include "actors/minion.hpp"
#include "actors/obstacle.hpp"
#include "actors/pickup.hpp"
#include "actors/projectile.hpp"
#include "actors/weapon.hpp"
#include "framework/data/binding_event_args.hpp"
#include "framework/data/binding_helper.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/projectile_session.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

namespace {
bool WillCauseDamage(const AbstractActor& projectile) {
    const auto* session = dynamic_cast<const ProjectileSession*>(projectile.Session().get());
    return session && session->WillCauseDamage();
}
}  // namespace

Character* GameplayDirector::Character() const {
    return m_GameDataManager ? m_GameDataManager->Character.get() : nullptr;
}

Boss* GameplayDirector::Boss() const {
    return m_GameDataManager ? m_GameDataManager->Boss.get() : nullptr;
}

void GameplayDirector::Dispatch(const char* operation, AbstractActor* first, AbstractActor* second) {
    OnRuleDispatched.raise(operation, first, second);
}

// ---- The player's moves ----

void GameplayDirector::CharacterJump() {
    Dispatch("CharacterJump");
    if (kvo::zeph::Character* character = Character(); character && !m_IsCharacterDead) character->Jump();
}

void GameplayDirector::CharacterStomp() {
    Dispatch("CharacterStomp");
    if (kvo::zeph::Character* character = Character(); character && !m_IsCharacterDead) character->Stomp();
}

void GameplayDirector::CharacterChangeLaneLeft() {
    Dispatch("CharacterChangeLaneLeft");
    if (kvo::zeph::Character* character = Character(); character && !m_IsCharacterDead)
        character->ChangeLane(LaneChange::LEFT);
}

void GameplayDirector::CharacterChangeLaneRight() {
    Dispatch("CharacterChangeLaneRight");
    if (kvo::zeph::Character* character = Character(); character && !m_IsCharacterDead)
        character->ChangeLane(LaneChange::RIGHT);
}

void GameplayDirector::CharacterFireWeapon() {
    Dispatch("CharacterFireWeapon");
    if (kvo::zeph::Character* character = Character(); character && !m_IsCharacterDead)
        character->ThrowWeapon();
}

// ---- Contacts ----
// Each rule acts only on actors of the classes it names; a pair of other classes is dropped.

void GameplayDirector::CharacterCollisionWithObstacle(AbstractActor* obstacle) {
    Dispatch("CharacterCollisionWithObstacle", obstacle);
    auto* target = dynamic_cast<Obstacle*>(obstacle);
    if (kvo::zeph::Character* character = Character(); character && target)
        character->TakeHitFromObstacle(target);
}

void GameplayDirector::CharacterDangerCollision(AbstractActor* danger) {
    Dispatch("CharacterDangerCollision", danger);
    auto* target = dynamic_cast<Danger*>(danger);
    if (kvo::zeph::Character* character = Character(); character && target)
        character->TakeHitFromDanger(target);
}

void GameplayDirector::CharacterProjectileCollision(AbstractActor* projectile) {
    Dispatch("CharacterProjectileCollision", projectile);
    auto* target = dynamic_cast<Projectile*>(projectile);
    kvo::zeph::Character* character = Character();
    if (character && target && WillCauseDamage(*target)) character->TakeHitFromProjectile(target);
}

void GameplayDirector::CharacterTakeHitFromBoss() {
    Dispatch("CharacterTakeHitFromBoss");
    kvo::zeph::Character* character = Character();
    kvo::zeph::Boss* boss = Boss();
    if (!character || !boss) return;
    character->TakeHitFromBoss(boss);
}

void GameplayDirector::CharacterMinionCollision(AbstractActor* minion) {
    Dispatch("CharacterMinionCollision", minion);
    kvo::zeph::Character* character = Character();
    auto* target = dynamic_cast<Minion*>(minion);
    if (!character || !target) return;
    // Still invincible after a hit by this very minion.
    if (character->IsInvincibleDueToHit() && character->InvincibleDueToHitCausee() == target) return;
}

void GameplayDirector::CharacterPickup(AbstractActor* pickup) {
    Dispatch("CharacterPickup", pickup);
    if (auto* target = dynamic_cast<Pickup*>(pickup)) target->Collect();
}

void GameplayDirector::MinionTakeHit(AbstractActor* minion, AbstractActor* causee) {
    Dispatch("MinionTakeHit", minion, causee);
    kvo::zeph::Character* character = Character();
    auto* target = dynamic_cast<Minion*>(minion);
    if (!character || !target) return;
    if (!dynamic_cast<Weapon*>(causee) && !dynamic_cast<Bomb*>(causee)) return;
    character->ReactToMinionTakeWeaponHit();
}

void GameplayDirector::MinionTakeHitFromBoss(AbstractActor* minion) {
    Dispatch("MinionTakeHitFromBoss", minion);
}

void GameplayDirector::BossMinionCollision(AbstractActor* minion) {
    Dispatch("BossMinionCollision", minion);
}

void GameplayDirector::DangerMinionCollision(AbstractActor* minion, AbstractActor* danger) {
    Dispatch("DangerMinionCollision", minion, danger);
}

void GameplayDirector::ObstacleMinionCollision(AbstractActor* minion, AbstractActor* obstacle) {
    Dispatch("ObstacleMinionCollision", minion, obstacle);
}

void GameplayDirector::ProjectileMinionCollision(AbstractActor* minion, AbstractActor* projectile) {
    Dispatch("ProjectileMinionCollision", minion, projectile);
}

void GameplayDirector::MinionMinionCollision(AbstractActor* minion, AbstractActor* other) {
    Dispatch("MinionMinionCollision", minion, other);
}

void GameplayDirector::BossTakeHit(AbstractActor* causee) {
    Dispatch("BossTakeHit", causee);
    kvo::zeph::Character* character = Character();
    if (!character || !Boss()) return;
    if (!dynamic_cast<Weapon*>(causee) && !dynamic_cast<Bomb*>(causee)) return;
    character->ReactToBossTakeHit();
}

void GameplayDirector::BossKnockAwayPickup(AbstractActor* pickup) {
    Dispatch("BossKnockAwayPickup", pickup);
    kvo::zeph::Character* character = Character();
    kvo::zeph::Boss* boss = Boss();
    auto* target = dynamic_cast<Pickup*>(pickup);
    if (!character || !boss || !target) return;
    if (CameraRig* rig = m_GameDataManager->CameraRig.get()) {
        const float distance = std::fabs(character->VirtualPositionZ() - boss->VirtualPositionZ());
        const float range = m_InitialSetup->BossMeleeRange;
        const float ranges = range > 0.0f ? distance / range : 1.0f;
        rig->ShakeOnce(CameraRig::ShakeIntensity::WEAK, 1.0f / std::max(1.0f, ranges));
    }
    target->KnockAway(boss);
}

void GameplayDirector::MinionKnockAwayPickup(AbstractActor* pickup, AbstractActor* minion) {
    Dispatch("MinionKnockAwayPickup", pickup, minion);
    auto* target = dynamic_cast<Pickup*>(pickup);
    if (target && dynamic_cast<Minion*>(minion)) target->KnockAway(minion);
}

void GameplayDirector::ProjectileKnockAwayPickup(AbstractActor* pickup, AbstractActor* projectile) {
    Dispatch("ProjectileKnockAwayPickup", pickup, projectile);
    auto* target = dynamic_cast<Pickup*>(pickup);
    kvo::zeph::Character* character = Character();
    if (!target || !character || !dynamic_cast<Projectile*>(projectile)) return;
    // Only a pickup just ahead of the character is knocked away.
    if (target->VirtualPositionZ() < character->VirtualPositionZ() + PICKUP_KNOCKAWAY_OFFSET_THRESHOLD)
        target->KnockAway(projectile);
}

// ---- Daze pickup hold ----

void GameplayDirector::StartTrackingDazePickup(AbstractActor* actor) {
    StopTrackingDazePickup();
    if (!actor) return;
    m_DazePickupActor = actor;
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) {
        timer->OnDeltaTime.add(this, &GameplayDirector::HandleDazePickupCheck);
        m_IsDazeCheckSubscribed = true;
    }
    if (!m_GameSessionBindings && m_GameDataManager && m_GameDataManager->GameSession) {
        m_GameSessionBindings = m_GameDataManager->GameSession->Bindings();
        if (m_GameSessionBindings)
            m_GameSessionBindings->OnPropertyChanged.add(this, &GameplayDirector::HandleGameSessionBinding);
    }
}

void GameplayDirector::StopTrackingDazePickup() {
    if (m_IsDazeCheckSubscribed) {
        if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
            timer->OnDeltaTime.remove(this, &GameplayDirector::HandleDazePickupCheck);
        m_IsDazeCheckSubscribed = false;
    }
    if (m_GameSessionBindings)
        m_GameSessionBindings->OnPropertyChanged.remove(this, &GameplayDirector::HandleGameSessionBinding);
    m_GameSessionBindings.reset();
    m_DazePickupActor = nullptr;
}

void GameplayDirector::HandleDazePickupCheck(float) {
    AbstractActor* actor = m_DazePickupActor.get();
    kvo::zeph::Character* character = Character();
    if (!actor || !character ||
        actor->VirtualPositionZ() <
            character->VirtualPositionZ() - m_InitialSetup->SplineVirtualZLengthPerPart)
        StopTrackingDazePickup();
}

void GameplayDirector::HandleGameSessionBinding(void*, const velmo::BindingEventArgs& args) {
    if (args.PropertyName == GameSession::BINDING_ABILITY_ACTIVATED) StopTrackingDazePickup();
}

}  // namespace kvo::zeph
