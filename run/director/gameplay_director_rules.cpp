// The director's rules: the player's moves, the contact rules and the daze pickup hold.
#include <algorithm>
#include <cmath>
#include <string_view>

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
#include "run/constants/minion_constants.hpp"
#include "run/definitions/abstract_actor_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/modules/gravity_module.hpp"
#include "run/sessions/abstract_actor_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/projectile_session.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

namespace {
// The answer comes from the projectile's session, not from the actor. Without a session, or with
// one of another class, the cast gives null and the projectile counts as harmless.
bool WillCauseDamage(const AbstractActor& projectile) {
    const auto* session = dynamic_cast<const ProjectileSession*>(projectile.Session().get());
    return session && session->WillCauseDamage();
}

// A jumper is told apart by the ID in its definition, not by its C++ class. A minion without a
// session or definition is treated as an ordinary one.
bool IsJumper(const AbstractActor& minion) {
    const std::shared_ptr<AbstractActorSession>& session = minion.Session();
    return session && session->Definition() && session->Definition()->ID == MinionConstants::ID_JUMPER;
}
}  // namespace

// Reads the registry on each call rather than keeping a pointer, so a rule works with whatever
// character is registered at that moment. Callers must test for null. Within this class the bare
// name means this method, which is why the rules spell the type as kvo::zeph::Character.
Character* GameplayDirector::Character() const {
    return m_GameDataManager ? m_GameDataManager->Character.get() : nullptr;
}

// Same lookup and same null rule as Character(), with the same clash between method and type name.
Boss* GameplayDirector::Boss() const {
    return m_GameDataManager ? m_GameDataManager->Boss.get() : nullptr;
}

// The moves and contact rules call this before their own checks, so listeners also hear of
// requests that then do nothing, such as a jump after death or a contact between the wrong
// classes.
void GameplayDirector::Dispatch(const char* operation, AbstractActor* first, AbstractActor* second) {
    OnRuleDispatched.raise(operation, first, second);
}

// ---- The player's moves ----

void GameplayDirector::CharacterJump() {
    Dispatch("CharacterJump");
    // The character object can still be registered after death, so the null test alone would let a
    // dead character move. The five moves share this guard.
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
    // dynamic_cast turns a null argument into null, so the single test of target covers both a
    // missing actor and one of another class. The other contact rules rely on this too.
    auto* target = dynamic_cast<Obstacle*>(obstacle);
    // Unlike the moves, this rule does not look at m_IsCharacterDead: the hit is passed on either
    // way.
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
    // A projectile that does no damage is ignored here without a word, whereas
    // ProjectileMinionCollision tells such a projectile about the contact.
    if (character && target && WillCauseDamage(*target)) character->TakeHitFromProjectile(target);
}

// Takes no argument because both sides come from the registry. If either is absent neither call is
// made, so the boss does not react to a hit that nobody took.
void GameplayDirector::CharacterTakeHitFromBoss() {
    Dispatch("CharacterTakeHitFromBoss");
    kvo::zeph::Character* character = Character();
    kvo::zeph::Boss* boss = Boss();
    if (!character || !boss) return;
    character->TakeHitFromBoss(boss);
    boss->ReactToCharacterTakeHit();
}

// Decides who gets hurt by how the character is moving: a stomp or a fall goes against the minion,
// anything else against the character. The invincibility check is tied to one minion, so while it
// lasts a different minion still reaches the branches below.
void GameplayDirector::CharacterMinionCollision(AbstractActor* minion) {
    Dispatch("CharacterMinionCollision", minion);
    kvo::zeph::Character* character = Character();
    auto* target = dynamic_cast<Minion*>(minion);
    if (!character || !target) return;
    // Still invincible after a hit by this very minion.
    if (character->IsInvincibleDueToHit() && character->InvincibleDueToHitCausee() == target) return;
    const GravityModule* gravity = character->GravityModule();
    // The stomp is tested before the fall: a character doing both at once takes this branch, and
    // the reverse order would count that stomp as a jump hit. The "recently" queries let a contact
    // reported just after the move has ended still go against the minion.
    if (character->IsStomping() || character->WasRecentlyStomping()) {
        target->TakeHitFromCharacterStomp(character);
        character->ReactToMinionTakeStompHit(target);
    } else if ((gravity && gravity->IsFallingDown()) || character->WasRecentlyFalling()) {
        target->TakeHitFromCharacterJump(character);
        character->ReactToMinionTakeJumpHit(target);
    } else {
        // Reached when the character neither stomps nor falls, now or recently. A missing gravity
        // module counts as not falling, though WasRecentlyFalling can still choose the branch
        // above.
        character->TakeHitFromMinion(target);
        target->ReactToCharacterTakeHitFromMinion();
    }
}

void GameplayDirector::CharacterPickup(AbstractActor* pickup) {
    Dispatch("CharacterPickup", pickup);
    // Collecting is left to the pickup, so this rule works without a registered character.
    if (auto* target = dynamic_cast<Pickup*>(pickup)) target->Collect();
}

// Weapons and bombs share this rule, and the causee's class picks the branch. A null causee or one
// of another class leaves the minion unharmed.
void GameplayDirector::MinionTakeHit(AbstractActor* minion, AbstractActor* causee) {
    Dispatch("MinionTakeHit", minion, causee);
    kvo::zeph::Character* character = Character();
    auto* target = dynamic_cast<Minion*>(minion);
    if (!character || !target) return;
    if (auto* weapon = dynamic_cast<Weapon*>(causee)) {
        // The character reacts before the minion takes the hit, the reverse of the stomp and jump
        // branches in CharacterMinionCollision. Keep each order as it is, since a hit can change
        // what a reaction finds.
        character->ReactToMinionTakeWeaponHit();
        target->TakeHitFromCharacterWeapon(weapon);
    } else if (auto* bomb = dynamic_cast<Bomb*>(causee)) {
        character->ReactToMinionTakeWeaponHit();
        target->TakeHitFromBomb(bomb);
    }
}

void GameplayDirector::MinionTakeHitFromBoss(AbstractActor* minion) {
    Dispatch("MinionTakeHitFromBoss", minion);
    auto* target = dynamic_cast<Minion*>(minion);
    if (kvo::zeph::Boss* boss = Boss(); boss && target) target->TakeHitFromBoss(boss);
}

// Used when a minion touches the boss itself and ends in DeathByBoss. A minion touched by the boss
// collision rig goes to MinionTakeHitFromBoss instead, which is an ordinary hit.
void GameplayDirector::BossMinionCollision(AbstractActor* minion) {
    Dispatch("BossMinionCollision", minion);
    auto* target = dynamic_cast<Minion*>(minion);
    if (kvo::zeph::Boss* boss = Boss(); boss && target) target->DeathByBoss(boss);
}

void GameplayDirector::DangerMinionCollision(AbstractActor* minion, AbstractActor* danger) {
    Dispatch("DangerMinionCollision", minion, danger);
    auto* target = dynamic_cast<Minion*>(minion);
    auto* hazard = dynamic_cast<Danger*>(danger);
    if (target && hazard) target->TakeHitFromDanger(hazard);
}

void GameplayDirector::ObstacleMinionCollision(AbstractActor* minion, AbstractActor* obstacle) {
    Dispatch("ObstacleMinionCollision", minion, obstacle);
    auto* target = dynamic_cast<Minion*>(minion);
    auto* block = dynamic_cast<Obstacle*>(obstacle);
    if (target && block) target->TakeHitFromObstacle(block);
}

// The minion comes first in the argument list even though the projectile is the one that reports
// the contact, so the caller has to swap the two.
void GameplayDirector::ProjectileMinionCollision(AbstractActor* minion, AbstractActor* projectile) {
    Dispatch("ProjectileMinionCollision", minion, projectile);
    auto* target = dynamic_cast<Minion*>(minion);
    auto* shot = dynamic_cast<Projectile*>(projectile);
    if (!target || !shot) return;
    if (WillCauseDamage(*shot))
        target->TakeHitFromProjectile(shot);
    else
        shot->NonDamagingCollisionDetected();
}

// The checks run from strongest to weakest: a jumper's hit, then walking around a dead minion,
// then matching speeds. Each of the first two returns, so one report has one outcome.
void GameplayDirector::MinionMinionCollision(AbstractActor* minion, AbstractActor* other) {
    Dispatch("MinionMinionCollision", minion, other);
    auto* a = dynamic_cast<Minion*>(minion);
    auto* b = dynamic_cast<Minion*>(other);
    if (!a || !b) return;
    // The jumper test comes before the death test, so a jumper's contact counts whatever state
    // either minion is in. If both are jumpers, this report hits only b, because a is tested
    // first.
    if (IsJumper(*a)) {
        b->TakeHitFromJumperMinion();
        return;
    }
    if (IsJumper(*b)) {
        a->TakeHitFromJumperMinion();
        return;
    }
    // The other minion is sent around the dead one. Without this return the pair would go on to
    // speed matching, and a minion could end up following a dead leader.
    if (a->MinionMoveState() == MinionMoveState::DEATH) {
        b->MoveAroundDeadMinion(a);
        return;
    }
    if (b->MinionMoveState() == MinionMoveState::DEATH) {
        a->MoveAroundDeadMinion(b);
        return;
    }
    // Both live: the attacking one leads, else the one being hit, else the reporter.
    Minion* leader = a;
    // Attacking outranks being hit, and within one state a outranks b. With a being hit and b
    // attacking, the second test makes b the leader and a the follower; with both attacking, a
    // leads.
    if (a->MinionMoveState() == MinionMoveState::ATTACKING)
        leader = a;
    else if (b->MinionMoveState() == MinionMoveState::ATTACKING)
        leader = b;
    else if (a->MinionMoveState() == MinionMoveState::BEING_HIT)
        leader = a;
    else if (b->MinionMoveState() == MinionMoveState::BEING_HIT)
        leader = b;
    Minion* follower = leader == a ? b : a;
    // The link is written on both sides: the follower knows whose speed it matches, and the leader
    // lists who follows it. Code that changes one side must change the other.
    follower->SetMatchSpeedToMinion(leader);
    leader->MinionsMatchingMySpeed().push_back(follower);
}

void GameplayDirector::BossTakeHit(AbstractActor* causee) {
    Dispatch("BossTakeHit", causee);
    kvo::zeph::Character* character = Character();
    kvo::zeph::Boss* boss = Boss();
    // The character is required although the boss is the one hit, because both branches start with
    // the character's reaction. Without a character the boss takes no damage from this rule.
    if (!character || !boss) return;
    if (auto* weapon = dynamic_cast<Weapon*>(causee)) {
        character->ReactToBossTakeHit();
        boss->TakeHit(weapon);
    } else if (auto* bomb = dynamic_cast<Bomb*>(causee)) {
        character->ReactToBossTakeHit();
        // A weapon is handed over whole, while a bomb's damage is read here, before the caller
        // makes the bomb explode.
        boss->TakeHitFromBomb(bomb, bomb->GetDamage());
    }
}

void GameplayDirector::BossKnockAwayPickup(AbstractActor* pickup) {
    Dispatch("BossKnockAwayPickup", pickup);
    kvo::zeph::Character* character = Character();
    kvo::zeph::Boss* boss = Boss();
    auto* target = dynamic_cast<Pickup*>(pickup);
    if (!character || !boss || !target) return;
    // Character() and Boss() both returned an actor, so the registry exists and needs no test of
    // its own. The camera rig is optional: without it the pickup is still knocked away, only
    // without a shake.
    if (CameraRig* rig = m_GameDataManager->CameraRig.get()) {
        const float distance = std::fabs(character->VirtualPositionZ() - boss->VirtualPositionZ());
        const float range = m_InitialSetup->BossMeleeRange;
        // Distance is counted in melee ranges, and the shake weakens as their number grows. With a
        // range of 10, a distance of 30 gives 3 ranges and a factor of 1/3; a distance of 5 gives
        // 0.5, which the max lifts to 1 for a full factor. A range of zero or less counts as one
        // range, which avoids the division.
        const float ranges = range > 0.0f ? distance / range : 1.0f;
        rig->ShakeOnce(CameraRig::ShakeIntensity::WEAK, 1.0f / std::max(1.0f, ranges));
    }
    target->KnockAway(boss);
}

void GameplayDirector::MinionKnockAwayPickup(AbstractActor* pickup, AbstractActor* minion) {
    Dispatch("MinionKnockAwayPickup", pickup, minion);
    auto* target = dynamic_cast<Pickup*>(pickup);
    // The minion is cast only to check its class; the pickup receives the original actor pointer.
    if (target && dynamic_cast<Minion*>(minion)) target->KnockAway(minion);
}

void GameplayDirector::ProjectileKnockAwayPickup(AbstractActor* pickup, AbstractActor* projectile) {
    Dispatch("ProjectileKnockAwayPickup", pickup, projectile);
    auto* target = dynamic_cast<Pickup*>(pickup);
    kvo::zeph::Character* character = Character();
    // The position test that follows is strict and has an upper bound only: a pickup exactly at
    // the threshold stays put, and one level with the character passes when the threshold is
    // positive.
    if (!target || !character || !dynamic_cast<Projectile*>(projectile)) return;
    // Only a pickup just ahead of the character is knocked away.
    if (target->VirtualPositionZ() < character->VirtualPositionZ() + PICKUP_KNOCKAWAY_OFFSET_THRESHOLD)
        target->KnockAway(projectile);
}

// ---- Daze pickup hold ----

void GameplayDirector::StartTrackingDazePickup(AbstractActor* actor) {
    // Ending any earlier hold first means that one pickup at most is tracked and neither handler
    // is subscribed twice. A null actor therefore simply ends the current hold.
    StopTrackingDazePickup();
    if (!actor) return;
    m_DazePickupActor = actor;
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) {
        timer->OnDeltaTime.add(this, &GameplayDirector::HandleDazePickupCheck);
        // Set only when the timer was there to subscribe to, so that StopTrackingDazePickup knows
        // whether there is anything to remove.
        m_IsDazeCheckSubscribed = true;
    }
    if (!m_GameSessionBindings && m_GameDataManager && m_GameDataManager->GameSession) {
        // The bindings are kept in a member so that the handler is later removed from the very
        // object it was added to, even if the registry has changed by then.
        m_GameSessionBindings = m_GameDataManager->GameSession->Bindings();
        if (m_GameSessionBindings)
            m_GameSessionBindings->OnPropertyChanged.add(this, &GameplayDirector::HandleGameSessionBinding);
    }
}

void GameplayDirector::StopTrackingDazePickup() {
    if (m_IsDazeCheckSubscribed) {
        if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
            timer->OnDeltaTime.remove(this, &GameplayDirector::HandleDazePickupCheck);
        // Cleared even when the timer has already gone, since the subscription went with it.
        m_IsDazeCheckSubscribed = false;
    }
    if (m_GameSessionBindings)
        m_GameSessionBindings->OnPropertyChanged.remove(this, &GameplayDirector::HandleGameSessionBinding);
    // Dropping the reference makes the next StartTrackingDazePickup fetch the bindings afresh and
    // subscribe again.
    m_GameSessionBindings.reset();
    m_DazePickupActor = nullptr;
}

void GameplayDirector::HandleDazePickupCheck(float) {
    AbstractActor* actor = m_DazePickupActor.get();
    kvo::zeph::Character* character = Character();
    // The hold ends once the pickup is more than one spline part behind the character, or when
    // either of them is gone. With a part length of 50 and the character at 120 the limit is 70: a
    // pickup at 69 ends the hold, one at exactly 70 does not.
    if (!actor || !character ||
        actor->VirtualPositionZ() <
            character->VirtualPositionZ() - m_InitialSetup->SplineVirtualZLengthPerPart)
        StopTrackingDazePickup();
}

void GameplayDirector::HandleGameSessionBinding(void*, const velmo::BindingEventArgs& args) {
    // Wrapping the name in a string_view compares the text and not the pointers. Changes to other
    // properties leave the hold running.
    if (std::string_view(args.PropertyName) == GameSession::BINDING_ABILITY_ACTIVATED)
        StopTrackingDazePickup();
}

}  // namespace kvo::zeph
