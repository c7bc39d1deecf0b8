/*
 * Runs what a minion does besides being placed: matching a leader's speed, its idle sound, hits,
 * daze and deaths. The TakeHitFrom methods end in TakeHit, which lowers the session's hit points
 * and, once they are used up, starts a death that slows the minion down, waits, places a poof and
 * culls it. A death by a boss takes its own way and throws the minion aside. Tweens and audio
 * handlers point back to this object, so DisposeSelf stops them before it lets go of the minion.
 */
#include "actors/base_minion_behaviour.hpp"

#include <algorithm>
#include <cmath>

#include "actors/bomb.hpp"
#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/character_face_animation.hpp"
#include "actors/danger.hpp"
#include "actors/detail/setup_of.hpp"
#include "actors/effect.hpp"
#include "actors/minion.hpp"
#include "actors/obstacle.hpp"
#include "actors/projectile.hpp"
#include "actors/run_host.hpp"
#include "actors/weapon.hpp"
#include "effects/minion_reward_effect.hpp"
#include "effects/poof_effect.hpp"
#include "effects/status_effect_particles.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/random.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/tween.hpp"
#include "run/constants/vfx_constants.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/danger_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/definitions/obstacle_definition.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "run/modules/animation_module.hpp"
#include "run/modules/collision_module.hpp"
#include "run/modules/color_add_module.hpp"
#include "run/modules/gravity_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/danger_session.hpp"
#include "run/sessions/effect_session.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/minion_session.hpp"
#include "run/sessions/obstacle_session.hpp"
#include "run/sessions/weapon_session.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "util/math_util.hpp"

namespace kvo::zeph {

namespace {

// Pi / 180, for std::sin and std::cos, which take radians.
constexpr float DEG_TO_RAD = 0.017453292f;

}  // namespace

BaseMinionBehaviour::BaseMinionBehaviour(kvo::zeph::Minion* minion) : m_Minion(minion) {}

BaseMinionBehaviour::~BaseMinionBehaviour() = default;

// Looked up on each call and null once DisposeSelf has dropped the minion, so the callers test the
// result.
MinionSession* BaseMinionBehaviour::Session() const {
    return m_Minion ? m_Minion->MinionSession() : nullptr;
}

Character* BaseMinionBehaviour::RunCharacter() const {
    const GameDataManager* registry = m_Minion ? m_Minion->GameDataManager() : nullptr;
    return registry ? registry->Character.get() : nullptr;
}

float BaseMinionBehaviour::CharacterSpeed() const {
    const Character* character = RunCharacter();
    return character && character->Session() ? character->Session()->Speed : 0.0f;
}

// The actor's frame update advances the virtual Z by the session's speed, so a tween that writes
// here moves the minion.
void BaseMinionBehaviour::SetSpeed(float speed) {
    if (MinionSession* session = Session()) session->Speed = speed;
}

float BaseMinionBehaviour::Speed() const {
    const MinionSession* session = Session();
    return session ? session->Speed : 0.0f;
}

// ---- Life ----------------------------------------------------------------------------------

void BaseMinionBehaviour::Init() {
    PlayNextIdleSound();
    m_HasBeenKnockedAway = false;
    m_MinionMoveState = MinionMoveState::NORMAL;
    m_MinionsMatchingMySpeed.clear();
    // The speed to return to when a leader is lost or a knockback ends; the session must already
    // hold its starting speed here.
    m_OriginalSpeed = Speed();
}

void BaseMinionBehaviour::Update(float deltaTime) {
    (void)deltaTime;
    if (!m_Minion) return;
    const GameDataManager* registry = m_Minion->GameDataManager();
    const InitialSetupDefinition* setup = SetupOf(registry);
    const CameraRig* rig = registry ? registry->CameraRig.get() : nullptr;
    // Culls a minion that has run too far ahead of the camera: with the rig at 100 and a range of
    // 80, one at 181 goes and one at 180 stays.
    if (setup && rig && m_Minion->VirtualPositionZ() > rig->VirtualPositionZ() + setup->MinionCullRange) {
        m_Minion->Cull();
        return;
    }

    if (kvo::zeph::Minion* leader = m_MatchSpeedToMinion.get()) {
        const float buffer = setup ? setup->MinionVirtualZBuffer : 0.0f;
        const float own = m_Minion->VirtualPositionZ();
        const float gap = leader->VirtualPositionZ() - own;
        // Keeps the buffer free on both sides of the leader. With the leader at 50 and a buffer of
        // 3, a minion at 51 is put at 53 and one at 49 at 47; at exactly 50 it goes behind, to 47.
        // Without a setup the buffer is 0 and nothing is moved.
        if (std::fabs(gap) < buffer)
            m_Minion->SetVirtualPositionZ(own > leader->VirtualPositionZ()
                                              ? leader->VirtualPositionZ() + buffer
                                              : leader->VirtualPositionZ() - buffer);
        // Copied in each update, because the leader's own speed can change while it is followed.
        if (leader->Session()) SetSpeed(leader->Session()->Speed);
    } else if (m_MatchSpeedToMinion.SessionUID() != 0) {
        // The leader left play or went back to its pool: run on at the own speed.
        SetMatchSpeedToMinion(nullptr);
    }

    if (CollisionModule* collision = m_Minion->CollisionModule(); collision && !collision->IsCollidable())
        collision->SetIsCollidable(true);

    // Set again in each update, because both the minion and the character move.
    if (velmo::engine_audio::EngineAudioSourceAdapter* idle = m_IdleAudio.get()) {
        if (Character* character = RunCharacter())
            idle->AudioTransform().SetLocalVolume(MathUtil::GetVolumeRelativeToActors(
                *m_Minion, *character, IDLE_VOLUME_MAX_DISTANCE, IDLE_VOLUME_MIN, IDLE_VOLUME_ATTENUATION));
    }
}

// ---- Speed matching ------------------------------------------------------------------------

void BaseMinionBehaviour::SetMatchSpeedToMinion(kvo::zeph::Minion* leader) {
    m_MatchSpeedToMinion = leader;
    // Null restores the original speed even when there was no leader, so it also overwrites a
    // speed that a tween has reached.
    if (!leader) SetSpeed(m_OriginalSpeed);
}

void BaseMinionBehaviour::ClearMinionsMatchingMySpeed() {
    std::vector<PooledActorRef<kvo::zeph::Minion>> followers;
    // Leaves the member empty before a follower is called, so that a change to the list during
    // these calls cannot disturb the loop.
    followers.swap(m_MinionsMatchingMySpeed);
    for (const PooledActorRef<kvo::zeph::Minion>& held : followers) {
        kvo::zeph::Minion* follower = held.get();
        if (follower && !follower->IsDisposed()) follower->SetMatchSpeedToMinion(nullptr);
    }
}

// ---- Sound ---------------------------------------------------------------------------------

void BaseMinionBehaviour::PlayNextIdleSound() {
    // Gives the previous adapter back first, so one idle adapter at most is held. The completion
    // handler calls this method again, which keeps the idle sound going until DisposeIdleAudio
    // removes the handler.
    DisposeIdleAudio();
    RunHost* host = RunHost::Current();
    const MinionSession* session = Session();
    // Stopping here or at a missing adapter ends the chain: no handler is registered that would
    // call again.
    if (!host || !session || !session->Definition()) return;
    const char* cue = session->Definition()->ID == kvo::zeph::Minion::FLYER_ID ? FLYER_IDLE_SFX : IDLE_SFX;
    velmo::engine_audio::EngineAudioSourceAdapter* adapter = host->AcquireAudioAdapter(cue, AudioGroup::SFX);
    if (!adapter) return;
    m_IdleAudio = adapter;
    // Added before Play, so that the end of the playback cannot be missed.
    adapter->OnPlaybackComplete.add(this, &BaseMinionBehaviour::HandleIdleAudioComplete);
    adapter->Play(1, 0.0f);
}

void BaseMinionBehaviour::HandleIdleAudioComplete() {
    PlayNextIdleSound();
}

void BaseMinionBehaviour::DisposeIdleAudio() {
    velmo::engine_audio::EngineAudioSourceAdapter* adapter = m_IdleAudio.get();
    m_IdleAudio.reset();
    if (!adapter) return;
    // Removed before the adapter goes back to the host; otherwise the end of its next playback,
    // for another user, would start an idle sound here.
    adapter->OnPlaybackComplete.remove(this, &BaseMinionBehaviour::HandleIdleAudioComplete);
    if (RunHost* host = RunHost::Current()) host->ReleaseAudioAdapter(adapter);
}

// ---- Hits ----------------------------------------------------------------------------------

void BaseMinionBehaviour::ReactToCharacterTakeHitFromMinion() {
    m_MinionMoveState = MinionMoveState::ATTACKING;
}

// A missing boss or session counts as 0 damage: a living minion still flashes and enters the hit
// state but loses no points. The false says that the player is not the source, so the hit adds
// nothing to the damage dealt and a death by it brings no reward.
void BaseMinionBehaviour::TakeHitFromBoss(Boss* boss) {
    const BossSession* session = boss ? boss->BossSession() : nullptr;
    TakeHit(session ? session->CollisionRigBasedDamage() : 0, false);
}

void BaseMinionBehaviour::TakeHitFromDanger(Danger* danger) {
    // The actor holds its session by the base type; the cast gives null for another kind, which
    // again means 0 damage.
    auto session = danger ? std::dynamic_pointer_cast<DangerSession>(danger->Session()) : nullptr;
    TakeHit(session && session->Definition() ? session->Definition()->Damage : 0, false);
}

void BaseMinionBehaviour::TakeHitFromProjectile(Projectile* projectile) {
    (void)projectile;
    // Kills outright: the projectile's own damage is not read.
    TakeKillingBlowHit();
}

void BaseMinionBehaviour::TakeHitFromObstacle(Obstacle* obstacle) {
    auto session = obstacle ? std::dynamic_pointer_cast<ObstacleSession>(obstacle->Session()) : nullptr;
    TakeHit(session && session->Definition() ? session->Definition()->Damage : 0, false);
}

void BaseMinionBehaviour::TakeHitFromCharacterStomp(Character* character) {
    const CharacterSession* session = character ? character->CharacterSession() : nullptr;
    TakeHit(session && session->Definition() ? session->Definition()->StompDamage : 0, true);
}

void BaseMinionBehaviour::TakeHitFromCharacterJump(Character* character) {
    const CharacterSession* session = character ? character->CharacterSession() : nullptr;
    TakeHit(session && session->Definition() ? session->Definition()->JumpDamage : 0, true);
}

void BaseMinionBehaviour::TakeHitFromCharacterWeapon(Weapon* weapon) {
    auto session = weapon ? std::dynamic_pointer_cast<WeaponSession>(weapon->Session()) : nullptr;
    TakeHit(session && session->Definition() ? session->Definition()->GetDamage() : 0, true);
    // Comes after the damage has been read from the weapon's session, and also when the minion was
    // dead already and the hit did nothing.
    if (weapon) weapon->Cull();
}

void BaseMinionBehaviour::TakeHitFromBomb(Bomb* bomb) {
    TakeHit(bomb ? bomb->GetDamage() : 0, true);
}

void BaseMinionBehaviour::TakeHitFromBombSplash(int32_t damage) {
    TakeHit(damage, true);
}

void BaseMinionBehaviour::TakeHitFromJumperMinion() {
    TakeKillingBlowHit();
}

// A missing session counts as dead.
bool BaseMinionBehaviour::CheckForDeath() const {
    const MinionSession* session = Session();
    return !session || session->CurrentHitPoints() <= 0;
}

void BaseMinionBehaviour::TakeHit(int32_t damage, bool isSourcePlayer) {
    MinionSession* session = Session();
    // A dead minion ignores further hits, so its death starts once and no damage is counted after
    // it.
    if (!session || CheckForDeath()) return;
    m_MinionMoveState = MinionMoveState::BEING_HIT;
    if (isSourcePlayer) {
        const GameDataManager* registry = m_Minion->GameDataManager();
        // Counts no more than the points that are left: a hit of 5 on a minion with 3 adds 3. It
        // therefore has to run before the points are lowered.
        if (registry && registry->GameSession)
            registry->GameSession->DamageDealt += std::min(damage, session->CurrentHitPoints());
    }
    session->SetCurrentHitPoints(session->CurrentHitPoints() - damage);
    if (ColorAddModule* color = m_Minion->ColorAddModule())
        color->FlashColor(VFXConstants::HIT_FLASH_COLOR, HIT_FLASH_DURATION, HIT_FLASH_COUNT, HIT_FLASH_FADE);
    if (!CheckForDeath()) {
        PlaySFX(TAKE_HIT_SFX);
        return;
    }
    // Set before the death starts, because HandleOnDeathSpeedComplete reads it after the slow-down
    // to decide on the reward.
    m_WasKilledByPlayer = isSourcePlayer;
    HandleDeathByDamage();
}

// Deals exactly the hit points that are left, so TakeHit goes on to the death. The source is not
// the player, so there is no reward.
void BaseMinionBehaviour::TakeKillingBlowHit() {
    const MinionSession* session = Session();
    TakeHit(session ? session->CurrentHitPoints() : 0, false);
}

// ---- Deaths --------------------------------------------------------------------------------

void BaseMinionBehaviour::HandleGeneralDeath() {
    DisposeIdleAudio();
    PlaySFX(DEATH_SFX);
    m_MinionMoveState = MinionMoveState::DEATH;
    // Raised while the followers are still listed and tied to this minion.
    OnMinionDeath.raise();
    ClearMinionsMatchingMySpeed();
    // Also puts the speed back to the original, so the code that follows a general death starts
    // from there.
    SetMatchSpeedToMinion(nullptr);
}

void BaseMinionBehaviour::HandleDeathByDamage() {
    HandleGeneralDeath();
    // Ends an earlier slow-down, so that two sequences do not write the speed at once.
    DisposeDeathSpeed();
    // On engine time: a pause right after the death does not hold the poof back.
    platform::tween::Sequence sequence = platform::tween::sequence();
    sequence.target(this);
    // Eases the speed to 0, then waits, so the completion comes DEATH_SPEED_TIME plus
    // DEATH_WAIT_TIME after the blow. The lambdas hold this object, which is why the sequence has
    // to be disposed before it goes.
    sequence.append(platform::tween::to([this] { return Speed(); }, [this](float speed) { SetSpeed(speed); },
                                        0.0f, DEATH_SPEED_TIME)
                        .ease(platform::tween::Ease::InOutQuad));
    sequence.appendInterval(DEATH_WAIT_TIME);
    sequence.onComplete([this] { HandleOnDeathSpeedComplete(); });
    m_DeathSpeed = sequence;
}

void BaseMinionBehaviour::HandleOnDeathSpeedComplete() {
    // The sequence is over; without the handle, a dispose that follows from the cull below has
    // nothing to stop.
    m_DeathSpeed = {};
    if (!m_Minion) return;
    PlayPoof();
    if (m_WasKilledByPlayer) {
        if (Effect* reward = PlaceEffect(REWARD_EFFECT_ID)) {
            const MinionSession* session = Session();
            if (auto* indicator = dynamic_cast<MinionRewardEffect*>(reward->EffectComponent());
                indicator && session && session->Definition())
                indicator->SetRewardAmounts(session->Definition()->RewardedVuzezEdir,
                                            session->Definition()->RewardedExperiencePoints);
            // PlaceEffect does not add the effect itself, so its amounts are filled in before the
            // listeners receive it.
            m_Minion->OnShouldAddActor.raise(reward);
        }
    }
    // Comes last, because the cull can send the minion back to its pool while the effects above
    // still need its position, speed and event.
    m_Minion->Cull();
}

// Does not go through TakeHit: hit points and damage dealt stay as they are, and neither poof nor
// reward is placed. The minion flies off in an arc and is culled when the flight ends.
void BaseMinionBehaviour::HandleDeathByBoss(Boss* boss) {
    HandleGeneralDeath();
    m_HasBeenKnockedAway = true;
    // Switched off so that gravity does not add to the arc that the tween draws.
    if (GravityModule* gravity = m_Minion->GravityModule()) gravity->SetIsEnabled(false);
    DisposeDeathSpeed();

    const BossSession* bossSession = boss ? boss->BossSession() : nullptr;
    const float bossSpeed = bossSession ? bossSession->Speed : 0.0f;
    // Has to follow HandleGeneralDeath, which writes the original speed. The random factor spreads
    // out minions hit by the same boss.
    SetSpeed(bossSpeed * platform::random().range(KNOCK_AWAY_MIN_SPEED_MULT, KNOCK_AWAY_MAX_SPEED_MULT));

    float volume = MAX_SFX_VOLUME;
    const GameDataManager* registry = m_Minion->GameDataManager();
    platform::Transform* position = m_Minion->Position.get();
    const platform::render::Camera* camera = registry ? registry->Camera.get() : nullptr;
    if (position && camera) {
        const platform::Vec3 delta = position->position() - camera->transform().position();
        const float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
        // Falls in a straight line from MAX_SFX_VOLUME at the near distance to 1 less at the far
        // one, so halfway between them it is lower by 0.5. Without a position or a camera the full
        // volume stays.
        volume = MAX_SFX_VOLUME -
                 std::clamp((distance - MIN_DISTANCE_FOR_SFX) / (MAX_DISTANCE_FOR_SFX - MIN_DISTANCE_FOR_SFX),
                            0.0f, 1.0f);
    }

    // The side the minion stands on sets the lean, and a random offset varies it.
    float angle = m_Minion->VirtualPositionX() * KNOCK_AWAY_ROLL_PER_UNIT +
                  platform::random().range(-KNOCK_AWAY_MAX_ROLL_OFFSET, KNOCK_AWAY_MAX_ROLL_OFFSET);
    // Keeps the throw away from the vertical: with a minimum of 20, an angle of 5 becomes 20, -5
    // becomes -20 and 30 stays. An angle of exactly 0 goes to the negative side.
    angle =
        angle > 0.0f ? std::max(angle, KNOCK_AWAY_FLY_MIN_ANGLE) : std::min(angle, -KNOCK_AWAY_FLY_MIN_ANGLE);
    // The angle is measured from straight up, and a positive one leans towards negative X: 30
    // degrees gives about (-0.5, 0.87, 0).
    const platform::Vec3 direction(-std::sin(angle * DEG_TO_RAD), std::cos(angle * DEG_TO_RAD), 0.0f);

    DisposeKnockAway();
    const float half = KNOCK_AWAY_FLY_TIME * 0.5f;
    platform::tween::Sequence sequence = platform::tween::sequence();
    sequence.target(this);
    sequence.appendCallback([volume] {
        if (RunHost* host = RunHost::Current())
            host->PlayAudioCueOneShot(KNOCK_AWAY_SFX, AudioGroup::SFX, volume);
    });
    if (position) {
        // X moves during the whole flight while Y rises in the first half and falls by the same
        // amount in the second. With the direction (-0.5, 0.87) and a distance of 10, X ends 5
        // lower and Y climbs 8.7 and comes back. The easing slows the rise and speeds up the fall,
        // like a thrown body.
        sequence.append(
            platform::tween::localMoveX(position, direction.x * KNOCK_AWAY_FLY_DISTANCE, KNOCK_AWAY_FLY_TIME)
                .relative());
        sequence.join(platform::tween::localMoveY(position, direction.y * KNOCK_AWAY_FLY_DISTANCE, half)
                          .relative()
                          .ease(platform::tween::Ease::OutQuad));
        sequence.insert(half,
                        platform::tween::localMoveY(position, -direction.y * KNOCK_AWAY_FLY_DISTANCE, half)
                            .relative()
                            .ease(platform::tween::Ease::InQuad));
    } else {
        // Lets the same time pass without a transform to move, so the cull comes at the same
        // moment.
        sequence.appendInterval(KNOCK_AWAY_FLY_TIME);
    }
    sequence.onComplete([this] {
        m_KnockAwaySequence = {};
        if (m_Minion) m_Minion->Cull();
    });
    m_KnockAwaySequence = sequence;
    // Put under the delta time manager, unlike the slow-down in HandleDeathByDamage, which stays
    // on engine time.
    DeltaTimeManager::RegisterSequence(sequence);
    if (CollisionModule* collision = m_Minion->CollisionModule()) collision->SetIsCollidable(false);
}

void BaseMinionBehaviour::MoveAroundDeadMinion(kvo::zeph::Minion* deadMinion) {
    (void)deadMinion;
    // Gives the same vertical velocity whichever minion died; without a gravity module nothing
    // happens.
    if (GravityModule* gravity = m_Minion ? m_Minion->GravityModule() : nullptr)
        gravity->SetVelocityY(MOVE_AROUND_DEAD_MINION_VELOCITY);
}

void BaseMinionBehaviour::HandleOnGameOver() {
    if (!m_Minion) return;
    if (CollisionModule* collision = m_Minion->CollisionModule()) collision->SetIsCollidable(false);
    // A slow-down still under way would otherwise end in a second poof and another cull.
    DisposeTweens();
    PlayPoof();
    m_Minion->Cull();
}

void BaseMinionBehaviour::HandleOnSpeedTweenComplete() {
    m_MinionMoveState = MinionMoveState::NORMAL;
    // Releases the followers, and each goes back to its own original speed.
    ClearMinionsMatchingMySpeed();
}

// ---- Daze ----------------------------------------------------------------------------------

void BaseMinionBehaviour::EnterDazedState() {
    if (!m_Minion) return;
    if (StatusEffectParticles* particles = m_Minion->StatusEffectParticles())
        particles->Play(StatusEffectType::DAZE);
    if (AnimationModule* animation = m_Minion->AnimationModule())
        animation->SetAnimationSpeed(DAZED_ANIMATION_SPEED);
    // Runs after the shared particles and animation speed are set, so what it changes on them
    // stands.
    InternalHandleEnterDazedState();
}

void BaseMinionBehaviour::ExitDazedState() {
    if (!m_Minion) return;
    if (StatusEffectParticles* particles = m_Minion->StatusEffectParticles()) particles->Stop();
    if (AnimationModule* animation = m_Minion->AnimationModule()) animation->ResetAnimationSpeed();
    InternalHandleExitDazedState();
}

// ---- Effects and clean-up ------------------------------------------------------------------

Effect* BaseMinionBehaviour::PlaceEffect(const char* effectID) const {
    // Draws the effect from the pools and places it at the minion, but leaves the add event to the
    // caller, who can finish setting it up first. The result is null outside a run or when the
    // pools give none.
    const GameDataManager* registry = m_Minion ? m_Minion->GameDataManager() : nullptr;
    GameAssetManager* pools = m_Minion ? m_Minion->GameAssetManager() : nullptr;
    if (!registry || !registry->GameSession || !registry->GameSession->Definition || !pools) return nullptr;
    auto session =
        std::make_shared<EffectSession>(registry->GameSession->Definition->GetEffectDefinitionByID(effectID));
    // The effect takes over the minion's speed of this moment; after the death slow-down that is
    // the speed the tween ended on.
    session->Speed = Speed();
    Effect* effect = pools->GetEffect(std::move(session));
    if (effect) effect->SetVirtualPosition(m_Minion->VirtualPosition());
    return effect;
}

void BaseMinionBehaviour::PlayPoof() const {
    Effect* poof = PlaceEffect(POOF_EFFECT_ID);
    if (!poof) return;
    // Set before the event, so the listeners get the poof in its final size.
    if (auto* effect = dynamic_cast<PoofEffect*>(poof->EffectComponent())) effect->Size = PoofSize::MEDIUM;
    m_Minion->OnShouldAddActor.raise(poof);
}

void BaseMinionBehaviour::PlaySFX(const char* cueKey) {
    if (RunHost* host = RunHost::Current()) host->PlayAudioCueOneShot(cueKey, AudioGroup::SFX, 1.0f);
}

// Like the face helpers below, does nothing when the minion lacks the part it needs, so callers
// need not check.
void BaseMinionBehaviour::SetTrigger(const char* trigger) const {
    if (AnimationModule* animation = m_Minion ? m_Minion->AnimationModule() : nullptr)
        animation->SetTrigger(trigger);
}

void BaseMinionBehaviour::ChangeFace(const char* face) const {
    if (CharacterFaceAnimation* animation = m_Minion ? m_Minion->FaceAnimation() : nullptr)
        animation->ChangeFace(face);
}

void BaseMinionBehaviour::ChangeFaceHold(const char* face, float holdTime, const char* afterHoldFace) const {
    if (CharacterFaceAnimation* animation = m_Minion ? m_Minion->FaceAnimation() : nullptr)
        animation->ChangeFaceHold(face, holdTime, afterHoldFace);
}

void BaseMinionBehaviour::SetFaceBool(const char* name, bool value) const {
    CharacterFaceAnimation* animation = m_Minion ? m_Minion->FaceAnimation() : nullptr;
    if (platform::anim::Animator* animator = animation ? animation->Animator() : nullptr)
        animator->setBool(name, value);
}

// Eases to the temporary speed, holds it for the given time and eases back to the original speed.
// The caller has to keep the returned handle and stop it when needed, because DisposeTweens knows
// just the death slow-down and the knock-away.
platform::tween::Sequence BaseMinionBehaviour::StartSpeedKnockback(float tempSpeed, float tempSpeedDuration,
                                                                   std::function<void()> onComplete) {
    auto speedTo = [this](float end, float duration) {
        return platform::tween::to([this] { return Speed(); }, [this](float speed) { SetSpeed(speed); }, end,
                                   duration)
            .ease(platform::tween::Ease::InQuad);
    };
    platform::tween::Sequence sequence = platform::tween::sequence();
    sequence.target(this);
    sequence.append(speedTo(tempSpeed, KNOCKBACK_SLOW_TIME));
    sequence.appendInterval(tempSpeedDuration);
    // The target is fixed when the sequence is built, so a later change of m_OriginalSpeed does
    // not reach it.
    sequence.append(speedTo(m_OriginalSpeed, KNOCKBACK_RECOVER_TIME));
    sequence.onComplete(std::move(onComplete));
    DeltaTimeManager::RegisterSequence(sequence);
    return sequence;
}

void BaseMinionBehaviour::DisposeDeathSpeed() {
    platform::tween::Sequence running = m_DeathSpeed;
    // Emptied before the sequence is disposed, so that a call that comes back here finds nothing
    // left to stop. DisposeKnockAway keeps the same order.
    m_DeathSpeed = {};
    if (running.isActive()) DeltaTimeManager::DisposeSequence(running);
}

void BaseMinionBehaviour::DisposeKnockAway() {
    platform::tween::Sequence running = m_KnockAwaySequence;
    m_KnockAwaySequence = {};
    if (running.isActive()) DeltaTimeManager::DisposeSequence(running);
}

void BaseMinionBehaviour::DisposeTweens() {
    DisposeDeathSpeed();
    DisposeKnockAway();
}

void BaseMinionBehaviour::DisposeSelf() {
    DisposeIdleAudio();
    DisposeTweens();
    ClearMinionsMatchingMySpeed();
    SetMatchSpeedToMinion(nullptr);
    // Cleared after the steps above, since dropping the leader still writes the speed through the
    // minion's session. From here on Session and RunCharacter return null.
    m_Minion = nullptr;
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
