// The character's fighting side: weapons, damage, abilities, healing, deaths and the revive.
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "actors/bomb.hpp"
#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/character_face_animation.hpp"
#include "actors/danger.hpp"
#include "actors/detail/setup_of.hpp"
#include "actors/minion.hpp"
#include "actors/obstacle.hpp"
#include "actors/projectile.hpp"
#include "actors/run_host.hpp"
#include "actors/tertiary_visual.hpp"
#include "actors/weapon.hpp"
#include "effects/drop_shadow_distance_fade.hpp"
#include "effects/star_swirl.hpp"
#include "effects/status_effect_particles.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"
#include "platform/core/object.hpp"
#include "platform/render/projected_shadow.hpp"
#include "platform/tween/sequence.hpp"
#include "player/data/user_data.hpp"
#include "player/player_host.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/ability_definition.hpp"
#include "run/definitions/ability_definition_extensions.hpp"
#include "run/definitions/danger_definition.hpp"
#include "run/definitions/difficulty_scaling.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/definitions/minion_definition.hpp"
#include "run/definitions/obstacle_definition.hpp"
#include "run/modules/animation_module.hpp"
#include "run/modules/color_add_module.hpp"
#include "run/modules/gravity_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/bomb_session.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/projectile_session.hpp"
#include "run/sessions/weapon_session.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "util/game_debug_util.hpp"

namespace kvo::zeph {

namespace {

constexpr const char* NORMAL_FACE = "Normal_Face";
constexpr const char* HURT_FACE = "Hurt_Face";
constexpr const char* SMIRK_FACE = "Smirk_Face";
constexpr const char* BIG_SMILE_FACE = "Big_Smile_Face";
constexpr const char* SURPRISE_FACE = "Surprise_Face";
constexpr const platform::Color FLASH_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr int HIT_FLASH_COUNT = 6;
constexpr int REVIVE_FLASH_COUNT = 5;
constexpr float FLASH_FADE = 0.5f;

// Gives null when either the data manager or its game session is absent, so callers need one check
// before they touch the run's statistics.
GameSession* SessionOf(const GameDataManager* registry) {
    return registry ? registry->GameSession.get() : nullptr;
}

}  // namespace

// ---- Weapon sizes ------------------------------------------------------------------------------

ItemAnimationPickup Character::ItemTypeForWeaponSize(WeaponSize size) {
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added size. A value outside the three still reaches the throw below.
    switch (size) {
        case WeaponSize::SMALL:
            return ItemAnimationPickup::SMALL_ITEM;
        case WeaponSize::MEDIUM:
            return ItemAnimationPickup::MEDIUM_ITEM;
        case WeaponSize::LARGE:
            return ItemAnimationPickup::LARGE_ITEM;
    }
    throw std::domain_error(std::string("Failed to get item type for weapon size: ") + EnumMemberName(size));
}

// These strings must match the keys of m_EquippedWeaponParents; CreateWeaponHoldingVisual throws
// when it finds no parent under the ID.
const char* Character::WeaponSlotIDForWeaponSize(WeaponSize size) {
    switch (size) {
        case WeaponSize::SMALL:
            return "cws_small";
        case WeaponSize::MEDIUM:
            return "cws_medium";
        case WeaponSize::LARGE:
            return "cws_large";
    }
    throw std::domain_error(std::string("Failed to get weapon slot ID for weapon size: ") +
                            EnumMemberName(size));
}

const char* Character::ThrowAudioForWeaponSize(WeaponSize size) {
    switch (size) {
        case WeaponSize::SMALL:
            return "CharacterThrowWeaponSmall.asset";
        case WeaponSize::MEDIUM:
            return "CharacterThrowWeaponMedium.asset";
        case WeaponSize::LARGE:
            return "CharacterThrowWeaponLarge.asset";
    }
    throw std::domain_error(std::string("Failed to find throw audio clip for weapon size ") +
                            EnumMemberName(size));
}

// ---- Damage ------------------------------------------------------------------------------------

void Character::TakeHit(int32_t damage, AbstractActor* causee) {
    // The order of the checks decides the outcome: shield, then invincibility, then the loss of
    // hit points. A shielded hit therefore still makes its sound, flash and bounce during
    // invincibility, while an unshielded one is then ignored without any reaction.
    kvo::zeph::CharacterSession* session = CharacterSession();
    GameSession* game = SessionOf(GameDataManager());
    if (!session) return;
    // The additions are made before scaling, and the product is rounded down. Damage 1 with a
    // penalty of 1 and no nightmare modifier gives 2; a multiplier of 0.75 makes that 1.5, so 1
    // hit point is lost.
    const int32_t total = damage + m_TraitDamagePenalty + (game ? game->NightmareDamageModifier() : 0);
    const int32_t scaled = int32_t(std::floor(DifficultyScaling::DamageReceivedMultiplier() * float(total)));
    // Running into a minion or an obstacle makes the character hop. Dangers, projectiles and
    // bosses do not.
    const bool bounces =
        causee && (causee->Type() == ActorType::MINION || causee->Type() == ActorType::OBSTACLE);

    // The full scaled amount counts as blocked, whereas DamageReceived below is capped at what was
    // left. A hit of 3 with 2 hit points remaining adds 3 here but would add 2 there.
    if (session->StatusEffect() == StatusEffectType::SHIELD) {
        RunHost::PlaySFX("AbilityShieldBlock.asset");
        if (bounces) TakeHitJumpReaction();
        SpawnEffect(SHIELD_FLASH_EFFECT_ID);
        if (game) game->DamageBlocked += scaled;
        GameDebugUtil::LogMessage("Shield blocked " + std::to_string(scaled));
        return;
    }
    // Either flag alone stops the hit. They have separate timers, because one window starts with a
    // hit and the other with a revive.
    if (m_IsInvincibleDueToHit || m_IsInvincibleDueToSecondChance) return;

    RunHost::PlaySFX("CharacterTakeHit.asset");
    // Read before the change, since the statistic needs the hit points that were left to lose.
    const int32_t current = session->CurrentHitPoints();
    if (game) game->DamageReceived += std::min(scaled, current);
    session->SetCurrentHitPoints(current - scaled);

    // This branch only announces the death. It leaves m_IsDying alone, and the return skips the
    // hurt face, flash and new invincibility of a hit that is survived. The stars are stopped
    // because an earlier hit may have started them.
    if (session->CurrentHitPoints() == 0) {
        StopStarSwirl();
        OnCharacterDeathTriggered.raise(causee);
        return;
    }
    if (bounces) TakeHitJumpReaction();
    ChangeFace(HURT_FACE);
    PlayStarSwirl();
    const InitialSetupDefinition* setup = SetupOf(GameDataManager());
    // One duration feeds both the flash and the invincibility, so the flashing shows how long the
    // protection lasts. Without a setup it is 0.
    const float invincibleTime = setup ? setup->CharacterInvincibleTimeDueToHit : 0.0f;
    if (kvo::zeph::ColorAddModule* colour = ColorAddModule()) {
        // The callback runs later, so it keeps a Ref and looks the character up again instead of
        // using this. If the character is gone by then, nothing happens; otherwise the hurt face
        // and stars set above are undone.
        platform::Ref<Character> self = this;
        colour->FlashColor(FLASH_COLOR, invincibleTime, HIT_FLASH_COUNT, FLASH_FADE, [self] {
            if (Character* character = self.get()) {
                character->ChangeFace(NORMAL_FACE);
                character->StopStarSwirl();
            }
        });
    }
    // From here on the invincibility check above turns away unshielded hits until the flag is
    // cleared.
    m_IsInvincibleDueToHit = true;
    m_InvincibleDueToHitCausee = causee;
    m_InvincibleDueToHitTimeLeft = invincibleTime;
}

// The vertical speed is set, not added, so the hop is the same however fast the character was
// falling. A jump velocity of 10 gives 5, which under constant gravity reaches a quarter of the
// height.
void Character::TakeHitJumpReaction() {
    if (kvo::zeph::GravityModule* gravity = GravityModule())
        gravity->SetVelocityY(m_InitialJumpVelocity * 0.5f);
}

// The contact methods share this order: ignore an actor that is null or has no session, find the
// damage, apply it, then record it. The cast gives null for a missing definition or one of another
// type, and the hit then counts as 0. TrackDamage receives the base amount, before the penalty and
// multiplier that TakeHit adds.
void Character::TakeHitFromObstacle(Obstacle* obstacle) {
    if (!obstacle || !obstacle->Session()) return;
    auto definition = std::dynamic_pointer_cast<ObstacleDefinition>(obstacle->Session()->Definition());
    const int32_t damage = definition ? definition->Damage : 0;
    TakeHit(damage, obstacle);
    if (GameSession* game = SessionOf(GameDataManager())) game->TrackDamage(DamageType::OBSTACLE, damage);
    GameDebugUtil::LogPlayerHit(GameDebugUtil::DamageType::OBSTACLE);
}

// The danger itself is passed as the causee, and its type is not one that TakeHit bounces for.
void Character::TakeHitFromDanger(Danger* danger) {
    if (!danger || !danger->Session()) return;
    auto definition = std::dynamic_pointer_cast<DangerDefinition>(danger->Session()->Definition());
    const int32_t damage = definition ? definition->Damage : 0;
    TakeHit(damage, danger);
    if (GameSession* game = SessionOf(GameDataManager())) game->TrackDamage(DamageType::DANGER, damage);
    GameDebugUtil::LogPlayerHit(GameDebugUtil::DamageType::DANGER);
}

// Covers touching the minion's body. Shots fired by a minion come through TakeHitFromProjectile
// and are filed as flyer damage there.
void Character::TakeHitFromMinion(Minion* minion) {
    if (!minion || !minion->Session()) return;
    auto definition = std::dynamic_pointer_cast<MinionDefinition>(minion->Session()->Definition());
    const int32_t damage = definition ? definition->ContactDamage : 0;
    // Without a definition this is false, so the zero-damage hit is filed under JUMPER.
    const bool walker = definition && definition->ID == WALKER_MINION_ID;
    TakeHit(damage, minion);
    if (GameSession* game = SessionOf(GameDataManager()))
        game->TrackDamage(walker ? DamageType::WALKER : DamageType::JUMPER, damage);
    GameDebugUtil::LogPlayerHit(walker ? GameDebugUtil::DamageType::WALKER
                                       : GameDebugUtil::DamageType::JUMPER);
}

// The damage comes from the projectile's session rather than a definition, so a session of another
// type ends the call with no hit at all.
void Character::TakeHitFromProjectile(Projectile* projectile) {
    if (!projectile) return;
    auto* session = dynamic_cast<ProjectileSession*>(projectile->Session().get());
    if (!session) return;
    // The shooter's type is read from the session because the causee is the projectile. For the
    // same reason the hit gives no bounce, even when a minion fired it. A shooter that is not a
    // minion is filed as a boss.
    const bool fromMinion = session->OriginatingActorType() == ActorType::MINION;
    // Played before TakeHit, so the impact is heard even when the shield or invincibility stops
    // the damage.
    if (fromMinion) RunHost::PlaySFX("FlyerAttackImpact.asset");
    const int32_t damage = session->Damage();
    TakeHit(damage, projectile);
    if (GameSession* game = SessionOf(GameDataManager()))
        game->TrackDamage(fromMinion ? DamageType::FLYER : DamageType::BOSS_PROJECTILE, damage);
    GameDebugUtil::LogPlayerHit(fromMinion ? GameDebugUtil::DamageType::FLYER
                                           : GameDebugUtil::DamageType::BOSS_PROJECTILE);
}

void Character::TakeHitFromBoss(Boss* boss) {
    if (!boss || !boss->BossSession()) return;
    // Asked of the boss session at the moment of contact, not read from a definition as for
    // obstacles and minions.
    const int32_t damage = boss->BossSession()->CollisionRigBasedDamage();
    TakeHit(damage, boss);
    if (GameSession* game = SessionOf(GameDataManager())) game->TrackDamage(DamageType::BOSS, damage);
    GameDebugUtil::LogPlayerHit(GameDebugUtil::DamageType::BOSS);
}

// ---- Reactions to the character's own hits -----------------------------------------------------

void Character::ReactToBossTakeHit() {
    // Held longer than the 0.6 used for hits on minions.
    ChangeFaceHold(SMIRK_FACE, 0.8f);
}

void Character::ReactToMinionTakeWeaponHit() {
    ChangeFaceHold(SMIRK_FACE, 0.6f);
}

// Sends the character up with the full jump velocity, twice the hop after damage. The jump count
// is not changed here.
void Character::ReactToMinionTakeJumpHit(Minion*) {
    ChangeFaceHold(SMIRK_FACE, 0.6f);
    if (kvo::zeph::GravityModule* gravity = GravityModule()) gravity->SetVelocityY(m_InitialJumpVelocity);
}

// Only the face reacts. The vertical speed is left alone, so unlike a jump hit a stomp gives no
// bounce from here.
void Character::ReactToMinionTakeStompHit(Minion*) {
    ChangeFaceHold(SMIRK_FACE, 0.6f);
}

// ---- Weapons -----------------------------------------------------------------------------------

void Character::PickupWeapon(std::shared_ptr<WeaponSession> weaponSession) {
    if (!weaponSession) return;
    // A weapon is equipped only with empty hands and while not dying. During a throw it waits in
    // m_PendingWeaponSession, and during PICKING_UP or HOLDING it is ignored.
    if (!m_IsDying && m_WeaponState == WeaponState::NONE) {
        const auto definition = weaponSession->Definition();
        const ItemAnimationPickup item =
            ItemTypeForWeaponSize(definition ? definition->Size : WeaponSize::SMALL);
        if (CharacterFaceAnimation* face = m_FaceAnimation.get())
            face->ChangeFaceHold(BIG_SMILE_FACE, 0.8f, NORMAL_FACE);
        // The session owns the weapon from this point, but nothing is shown in the hand until
        // HandleOnWeaponPickUp, or until a throw that comes before it.
        m_WeaponState = WeaponState::PICKING_UP;
        if (kvo::zeph::CharacterSession* session = CharacterSession())
            session->SetEquippedWeaponSession(weaponSession);
        UpdateWeaponHoldingState(item);
    } else if (m_WeaponState == WeaponState::THROWING) {
        // A second pick-up during the same throw overwrites the first.
        m_PendingWeaponSession = std::move(weaponSession);
    }
}

// All three booleans are written on each call, so a change of size cannot leave two of them true.
// MEDIUM_ITEM gives false, true, false and fires Pickup_Item; NO_ITEM gives three times false and
// fires nothing.
void Character::UpdateWeaponHoldingState(ItemAnimationPickup itemType) {
    kvo::zeph::AnimationModule* animation = AnimationModule();
    if (!animation) return;
    animation->SetBool("Holding_Small", itemType == ItemAnimationPickup::SMALL_ITEM);
    animation->SetBool("Holding_Medium", itemType == ItemAnimationPickup::MEDIUM_ITEM);
    animation->SetBool("Holding_Large", itemType == ItemAnimationPickup::LARGE_ITEM);
    if (itemType != ItemAnimationPickup::NO_ITEM) animation->SetTrigger("Pickup_Item");
}

void Character::HandleOnWeaponPickUp() {
    kvo::zeph::CharacterSession* session = CharacterSession();
    // ThrowWeapon and DropWeapon both clear the equipped weapon, so a call that arrives after
    // either one stops here. Otherwise it would set HOLDING over THROWING or NONE.
    if (!session || !session->EquippedWeaponSession()) return;
    m_WeaponState = WeaponState::HOLDING;
    CreateWeaponHoldingVisual();
}

void Character::CreateWeaponHoldingVisual() {
    kvo::zeph::CharacterSession* session = CharacterSession();
    // Both the pick-up handler and an early throw come here, so an existing visual is kept rather
    // than fetching a second one.
    if (!session || !session->EquippedWeaponSession() || m_EquippedWeaponVisual.get()) return;
    const std::shared_ptr<WeaponSession>& weapon = session->EquippedWeaponSession();
    const auto definition = weapon->Definition();
    // A weapon without a definition counts as SMALL, as in PickupWeapon and HandleOnWeaponThrow,
    // so its pose, slot and throw sound agree.
    const std::string slotID = WeaponSlotIDForWeaponSize(definition ? definition->Size : WeaponSize::SMALL);
    // A model without the slot is treated as a set-up error and throws. A missing asset manager or
    // visual merely leaves the hand empty.
    auto parent = m_EquippedWeaponParents.find(slotID);
    if (parent == m_EquippedWeaponParents.end() || !parent->second.get())
        throw std::out_of_range("The character model has no weapon holding slot '" + slotID + "'.");
    kvo::zeph::GameAssetManager* pools = GameAssetManager();
    if (!pools) return;
    TertiaryVisual* visual = pools->GetWeaponVisualForHolding(weapon);
    if (!visual) return;
    platform::Transform& t = visual->transform();
    // The visual is attached first, because the position, rotation and scale that follow are
    // relative to the slot. Setting them also clears any pose left from earlier use.
    t.setParent(parent->second.get(), false);
    t.setLocalPositionAndRotation(platform::Vec3(0.0f), platform::identityQuat());
    t.setLocalScale(platform::Vec3(1.0f));
    m_EquippedWeaponVisual = visual;
}

// The weapon must be the one the visual was fetched for, since it is handed back together with the
// visual.
void Character::ReturnWeaponHoldingVisual(const std::shared_ptr<WeaponSession>& weapon) {
    TertiaryVisual* visual = m_EquippedWeaponVisual.get();
    // Cleared before the visual is handed back, so the member does not point at a returned visual.
    // With nothing held the call has no effect.
    m_EquippedWeaponVisual = nullptr;
    if (visual && GameAssetManager()) GameAssetManager()->ReturnWeaponVisualForHolding(weapon, visual);
}

void Character::ThrowWeapon() {
    if (m_IsDying || m_WeaponState == WeaponState::NONE || m_WeaponState == WeaponState::THROWING) {
        GameDebugUtil::LogInput(m_IsDying                            ? "Throw failed, dying"
                                : m_WeaponState == WeaponState::NONE ? "Throw failed, no weapon"
                                                                     : "Throw failed, already throwing");
        return;
    }
    // The throw came before the pick-up was completed, so the visual is made now. It has to happen
    // before the equipped weapon is cleared below, because CreateWeaponHoldingVisual reads it from
    // the session.
    if (m_WeaponState == WeaponState::PICKING_UP) CreateWeaponHoldingVisual();
    kvo::zeph::CharacterSession* session = CharacterSession();
    m_WeaponState = WeaponState::THROWING;
    if (session) {
        // The weapon is moved here before the session lets go of it, so HandleOnWeaponThrow can
        // still find it. The state is already THROWING, so new pick-ups wait.
        m_ThrowingWeaponSession = session->EquippedWeaponSession();
        if (m_ThrowingWeaponSession && m_ThrowingWeaponSession->Definition())
            m_LastWeaponID = m_ThrowingWeaponSession->Definition()->ID;
        session->SetEquippedWeaponSession(nullptr);
    }
    SetTrigger("Throw_Item");
}

void Character::HandleOnWeaponThrow() {
    // DropWeapon empties this member, so a throw that was cancelled by a drop or a death releases
    // nothing.
    if (!m_ThrowingWeaponSession) return;
    const std::shared_ptr<WeaponSession> throwing = m_ThrowingWeaponSession;
    const auto definition = throwing->Definition();
    const WeaponSize size = definition ? definition->Size : WeaponSize::SMALL;
    // The state and pose are cleared before the waiting weapon is taken up at the end. If the
    // state were still THROWING, PickupWeapon would only put that weapon back in the waiting slot;
    // clearing the pose later would wipe the new one.
    m_WeaponState = WeaponState::NONE;
    UpdateWeaponHoldingState(ItemAnimationPickup::NO_ITEM);
    if (GameSession* game = SessionOf(GameDataManager())) game->TrackWeaponThrow(size);

    if (kvo::zeph::GameAssetManager* pools = GameAssetManager()) {
        if (Weapon* weapon = pools->GetWeapon(throwing)) {
            // The weapon starts at the character's track position, and its child named Position
            // carries the local offset. An origin of (1, 0.5, 0) with a start height of 1 gives
            // (1, 1.5, 0). Both are set before the actor is announced, so it joins the run in the
            // right place.
            weapon->SetVirtualPosition(VirtualPosition());
            const InitialSetupDefinition* setup = SetupOf(GameDataManager());
            const platform::Vec3 origin = Position.get() ? Position->localPosition() : platform::Vec3(0.0f);
            if (platform::Transform* start = weapon->transform().find("Position"))
                start->setLocalPosition(
                    origin + platform::Vec3(0.0f, setup ? setup->WeaponThrowStartHeight : 0.0f, 0.0f));
            OnShouldAddActor.raise(weapon);
        }
    }
    RunHost::PlaySFX(ThrowAudioForWeaponSize(size));
    // The old visual must be gone before the waiting weapon is picked up, or
    // CreateWeaponHoldingVisual would see it and show nothing new.
    ReturnWeaponHoldingVisual(throwing);
    m_ThrowingWeaponSession.reset();
    if (m_PendingWeaponSession) {
        // Moved to a local and reset first, so the waiting slot is empty while PickupWeapon runs.
        std::shared_ptr<WeaponSession> pending = std::move(m_PendingWeaponSession);
        m_PendingWeaponSession.reset();
        PickupWeapon(std::move(pending));
    }
}

void Character::DropWeapon() {
    kvo::zeph::CharacterSession* session = CharacterSession();
    std::shared_ptr<WeaponSession> held = session ? session->EquippedWeaponSession() : nullptr;
    // In the middle of a throw the session has no equipped weapon but the visual is still in the
    // hand, so the throwing session is used to return it.
    ReturnWeaponHoldingVisual(held ? held : m_ThrowingWeaponSession);
    m_PendingWeaponSession.reset();
    m_ThrowingWeaponSession.reset();
    if (session) {
        // Becomes null when nothing was equipped, which includes a drop in the middle of a throw.
        session->DroppedWeapon = held;
        session->SetEquippedWeaponSession(nullptr);
    }
    m_WeaponState = WeaponState::NONE;
    UpdateWeaponHoldingState(ItemAnimationPickup::NO_ITEM);
    SetTrigger("Drop_Item");
}

void Character::Victory() {
    DropWeapon();
}

// ---- Abilities ---------------------------------------------------------------------------------

void Character::HandleGameSessionBinding(void*, const velmo::BindingEventArgs& args) {
    // Views compare the lengths first: most dispatches are for other properties.
    const std::string_view property = args.PropertyName;
    if (property == GameSession::BINDING_ABILITY_ACTIVATED)
        HandleAbilityActivated();
    else if (property == GameSession::BINDING_ABILITY_ENDED)
        HandleAbilityEnded();
}

void Character::HandleAbilityActivated() {
    GameSession* game = SessionOf(GameDataManager());
    if (!game || !game->ActiveAbilityDefinition()) return;
    // MAGNET, SHIELD and HEAL set a status effect, and TakeHit checks for the shield's. BOMB acts
    // once, DAZE only starts a sound loop here, and FORTUNE needs nothing from the character.
    switch (game->ActiveAbilityDefinition()->Type) {
        case AbilityType::MAGNET:
            EnableStatusEffect(StatusEffectType::MAGNET);
            PlayAbilityLoop("AbilityMagnetLoop.asset");
            break;
        case AbilityType::SHIELD:
            EnableStatusEffect(StatusEffectType::SHIELD);
            PlayAbilityLoop("AbilityShieldLoop.asset");
            break;
        case AbilityType::BOMB:
            DropBomb();
            break;
        case AbilityType::DAZE:
            PlayAbilityLoop("AbilityDazeLoop.asset");
            break;
        case AbilityType::FORTUNE:
            break;
        case AbilityType::HEAL:
            EnableStatusEffect(StatusEffectType::HEAL);
            Heal();
            PlayAbilityLoop("AbilityShieldLoop.asset");
            break;
    }
}

void Character::HandleAbilityEnded() {
    // Done before the checks below, so the loop stops even when the session no longer has an
    // active ability.
    ReleaseAbilitySFX();
    GameSession* game = SessionOf(GameDataManager());
    if (!game || !game->ActiveAbilityDefinition()) return;
    switch (game->ActiveAbilityDefinition()->Type) {
        case AbilityType::MAGNET:
        case AbilityType::SHIELD:
        case AbilityType::FORTUNE:
        case AbilityType::HEAL:
            DisableStatusEffect();
            break;
        case AbilityType::BOMB:
        case AbilityType::DAZE:
            break;
    }
}

// The session's value drives the rules, such as the shield test in TakeHit, while the particles
// only show it. Change both together, or the player sees an effect that is not in force.
void Character::EnableStatusEffect(StatusEffectType statusEffect) {
    if (kvo::zeph::CharacterSession* session = CharacterSession()) session->SetStatusEffect(statusEffect);
    if (kvo::zeph::StatusEffectParticles* particles = m_StatusEffectParticles.get())
        particles->Play(statusEffect);
}

void Character::DisableStatusEffect() {
    if (kvo::zeph::CharacterSession* session = CharacterSession())
        session->SetStatusEffect(StatusEffectType::NONE);
    if (kvo::zeph::StatusEffectParticles* particles = m_StatusEffectParticles.get()) particles->Stop();
}

void Character::PlayAbilityLoop(const std::string& cueKey) {
    // Only one adapter is remembered. Overwriting it without releasing it would leave the earlier
    // loop with nothing to stop it.
    ReleaseAbilitySFX();
    RunHost* host = RunHost::Current();
    if (!host) return;
    m_AbilitySFX = host->AcquireAudioAdapter(cueKey, AudioGroup::SFX);
    if (m_AbilitySFX) m_AbilitySFX->Play(-1, 0.0f);
}

void Character::ReleaseAbilitySFX() {
    if (!m_AbilitySFX) return;
    if (RunHost* host = RunHost::Current()) host->ReleaseAudioAdapter(m_AbilitySFX);
    // Cleared even when there is no host, so the pointer is not used after the host has gone.
    m_AbilitySFX = nullptr;
}

void Character::DropBomb() {
    RunHost::PlaySFX("AbilityBombDrop.asset");
    kvo::zeph::GameAssetManager* pools = GameAssetManager();
    GameSession* game = SessionOf(GameDataManager());
    if (!pools || !game || !game->Definition) return;
    Bomb* bomb = pools->GetBomb(std::make_shared<BombSession>(game->Definition->BombDefinition));
    if (!bomb) return;
    // Placed before it is announced, as with a thrown weapon, so that it joins the run where the
    // character is.
    bomb->SetVirtualPosition(VirtualPosition());
    OnShouldAddActor.raise(bomb);
}

void Character::Heal() {
    GameSession* game = SessionOf(GameDataManager());
    int32_t steps = 0;
    if (game && game->Definition) {
        const std::shared_ptr<AbilityDefinition>& heal =
            game->Definition->GetAbilityDefinitionByType(AbilityType::HEAL);
        PlayerHost* player = PlayerHost::Current();
        const int32_t level = player && player->UserDataIsInitialized()
                                  ? player->UserData()->GetAbilityLevel(AbilityType::HEAL)
                                  : 0;
        // Each step heals one hit point, so the stat for the level is rounded to a whole count. In
        // the default rounding mode a half goes to the even number: 2.5 gives 2 steps and 3.5
        // gives 4.
        if (heal) steps = int32_t(std::nearbyint(AbilityDefinitionExtensions::GetStatForLevel(*heal, level)));
    }
    // A heal that is still running is stopped first; otherwise both sequences would add hit
    // points.
    DisposeHealSequence();
    const InitialSetupDefinition* setup = SetupOf(GameDataManager());
    const float duration = setup ? setup->HealDuration : 0.0f;
    platform::tween::Sequence sequence = platform::tween::sequence();
    sequence.target(this);
    // Each wait comes before its step, so a duration of 3 with 3 steps heals at 1, 2 and 3. With
    // no steps the body is not entered, so the division by steps is never reached with zero.
    for (int32_t i = 0; i < steps; ++i) {
        sequence.appendInterval(duration / float(steps));
        // The callbacks use this directly, so the sequence must be disposed of before the
        // character is destroyed.
        sequence.appendCallback([this] { HealStep(); });
    }
    sequence.onComplete([this] { DisposeHealSequence(); });
    m_HealSequence = sequence;
    // DeltaTimeManager takes charge of the sequence here, so it must also be stopped through that
    // class, as DisposeHealSequence does.
    DeltaTimeManager::RegisterSequence(sequence);
}

void Character::HealStep() {
    kvo::zeph::CharacterSession* session = CharacterSession();
    // At full health the step is skipped but the sequence goes on. With 3 steps and a hit between
    // the first and second, the last two can still heal.
    if (!session || session->CurrentHitPoints() >= session->TotalHitPoints()) return;
    if (GameSession* game = SessionOf(GameDataManager())) game->DamageHealed += 1;
    session->SetCurrentHitPoints(session->CurrentHitPoints() + 1);
    GameDebugUtil::LogMessage("Heal ability +1");
}

void Character::DisposeHealSequence() {
    // The member is emptied before the sequence is disposed of, so a further call during disposal
    // finds nothing to stop.
    platform::tween::Sequence running = m_HealSequence;
    m_HealSequence = {};
    if (running.isActive()) DeltaTimeManager::DisposeSequence(running);
}

void Character::PickupHealth() {
    kvo::zeph::CharacterSession* session = CharacterSession();
    const InitialSetupDefinition* setup = SetupOf(GameDataManager());
    if (!session || !setup) return;
    // Limited to what is missing, so the statistic counts only real healing. A pick-up worth 2 at
    // 4 of 5 hit points adds 1, and at full health it adds 0.
    const int32_t amount =
        std::min(setup->HealthPickupHealAmount, session->TotalHitPoints() - session->CurrentHitPoints());
    if (GameSession* game = SessionOf(GameDataManager())) game->DamageHealed += amount;
    session->SetCurrentHitPoints(session->CurrentHitPoints() + amount);
    GameDebugUtil::LogMessage("Health pickup +" + std::to_string(amount));
}

// ---- Deaths and revive -------------------------------------------------------------------------

void Character::HandleOnCharacterDeathTriggered(AbstractActor*) {
    // A heal step that ran after the fatal hit would lift the hit points above zero again.
    DisposeHealSequence();
}

void Character::DeathByObstacle() {
    // A second call would drop the weapon again and restart the animation.
    if (m_IsDying) return;
    m_IsDying = true;
    DropWeapon();
    // Only this death stops the run from here; DeathByBoss leaves the speed alone. Revive sets a
    // new speed in either case.
    if (Session()) Session()->Speed = 0.0f;
    PlayStarSwirl();
    DisableStatusEffect();
    ChangeFace(SURPRISE_FACE);
    SetTrigger("Lose_Obstacle");
}

// The caller names the animation trigger, while an obstacle death has a fixed one. No stars are
// started here.
void Character::DeathByBoss(const std::string& characterDeathTrigger) {
    if (m_IsDying) return;
    m_IsDying = true;
    DropWeapon();
    DisableStatusEffect();
    ChangeFace(SURPRISE_FACE);
    if (kvo::zeph::AnimationModule* animation = AnimationModule())
        animation->SetTrigger(characterDeathTrigger);
}

void Character::HandleOnDeathByObstacleComplete() {
    OnDeathByObstacleComplete.raise();
}

void Character::HandleOnDeathByBossComplete() {
    OnDeathByBossComplete.raise();
}

void Character::Revive() {
    const InitialSetupDefinition* setup = SetupOf(GameDataManager());
    const float invincibleTime = setup ? setup->CharacterInvincibleTimeDueToSecondChance : 0.0f;
    if (kvo::zeph::ColorAddModule* colour = ColorAddModule())
        colour->FlashColor(FLASH_COLOR, invincibleTime, REVIVE_FLASH_COUNT, FLASH_FADE);
    // Kept apart from the hit invincibility, so the two windows can overlap without one shortening
    // the other.
    m_IsInvincibleDueToSecondChance = true;
    m_InvincibleDueToSecondChanceTimeLeft = invincibleTime;

    // These steps undo what the death methods set: the pose, face, stars and dying flag. The
    // weapon dropped at death is not equipped again here.
    if (kvo::zeph::AnimationModule* animation = AnimationModule()) animation->ResetAnimator();
    ChangeFace(NORMAL_FACE);
    StopStarSwirl();
    DisableStatusEffect();
    m_IsDying = false;

    // The speed is worked out afresh from the setup, not restored from before the death. An
    // initial speed of 10 with a multiplier of 1.2 gives 12.
    if (Session() && setup)
        Session()->Speed = setup->InitialCharacterSpeed * DifficultyScaling::CharacterSpeedMultiplier();
    if (kvo::zeph::CharacterSession* session = CharacterSession(); session && setup) {
        const int32_t total = session->TotalHitPoints();
        // The share is rounded, then kept between 1 and the total, so a revived character has at
        // least one hit point. With 0.1 of 3 the result 0.3 rounds to 0 and becomes 1. The inner
        // max keeps the upper bound from falling below 1, which std::clamp does not allow.
        const int32_t hitPoints =
            int32_t(std::nearbyint(setup->CharacterSecondChanceHealthPercent * float(total)));
        session->SetCurrentHitPoints(std::clamp(hitPoints, 1, std::max(1, total)));
    }
    EnableDropShadow();
    OnRevive.raise();
}

// ---- Stars and shadow --------------------------------------------------------------------------

void Character::PlayStarSwirl() {
    if (kvo::zeph::StarSwirl* swirl = m_StarSwirl.get()) swirl->Play();
}

void Character::StopStarSwirl() {
    if (kvo::zeph::StarSwirl* swirl = m_StarSwirl.get()) swirl->Stop();
}

// Three settings change together: discard, opacity and the distance fade. EnableDropShadow must
// reverse all of them, so keep the two methods in step.
void Character::DisableDropShadow() {
    if (platform::render::ProjectedShadow* shadow =
            object().getInChildren<platform::render::ProjectedShadow>(true)) {
        shadow->setDiscard(true);
        shadow->setOpacity(0.0f);
    }
    if (DropShadowDistanceFade* fade = object().getInChildren<DropShadowDistanceFade>(true))
        fade->setEnabled(false);
}

void Character::EnableDropShadow() {
    if (platform::render::ProjectedShadow* shadow =
            object().getInChildren<platform::render::ProjectedShadow>(true)) {
        // The shadow is made fully opaque before the fade is switched back on, so the fade starts
        // from a visible shadow.
        shadow->setDiscard(false);
        shadow->setOpacity(1.0f);
    }
    if (DropShadowDistanceFade* fade = object().getInChildren<DropShadowDistanceFade>(true))
        fade->setEnabled(true);
}

}  // namespace kvo::zeph
