/*
 * Runs one pooled character through a run. InitFromPool dresses the model, derives the jump and
 * lane tuning, finds the model's helpers and subscribes to gravity, animation and session events,
 * so it has to come before any move. Each frame UpdateSelf measures the distance the base update
 * covered, credits it to the game session and asks for the next track segment. Jump, Stomp and
 * ChangeLane only set the gravity or lane state and start triggers or a tween; the gravity
 * module's two ground events then clear the jump count, end a stomp and replay a jump asked for in
 * the air. DisposeSelf undoes the subscriptions and pending tweens and calls.
 */
#include "actors/character.hpp"

#include <cassert>
#include <cmath>

#include "actors/character_event_actions.hpp"
#include "actors/character_face_animation.hpp"
#include "actors/character_weapon_holding_slot.hpp"
#include "actors/detail/setup_of.hpp"
#include "actors/effect.hpp"
#include "actors/run_host.hpp"
#include "effects/star_swirl.hpp"
#include "effects/status_effect_particles.hpp"
#include "framework/data/binding_helper.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/tween/ease.hpp"
#include "player/data/user_data.hpp"
#include "player/player_host.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/modules/animation_module.hpp"
#include "run/modules/gravity_module.hpp"
#include "run/modules/i_ground_height_source.hpp"
#include "run/modules/lane_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/effect_session.hpp"
#include "run/sessions/game_session.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"
#include "util/game_debug_util.hpp"

namespace kvo::zeph {

namespace {

constexpr const char* CHANGE_LANE_SFX = "CharacterChangeLane.asset";
constexpr const char* NORMAL_FACE = "Normal_Face";

// Searches the entries in turn and gives 0 for a lane that has none. CalculateLaneChange accepts
// such a zero distance and falls back to its shortest duration.
float LaneValue(const platform::base::OrderedMap<Lane, float>& map, Lane lane) {
    for (const auto& [key, value] : map)
        if (key == lane) return value;
    return 0.0f;
}

}  // namespace

Character::~Character() = default;

// The list is built on the first call and shared by all characters, so the returned reference
// stays valid.
const std::vector<std::string>& Character::AudioCueKeys() {
    static const std::vector<std::string> keys = {
        CHANGE_LANE_SFX,
        "CharacterTakeHit.asset",
        "AbilityShieldBlock.asset",
        "FlyerAttackImpact.asset",
        "CharacterThrowWeaponSmall.asset",
        "CharacterThrowWeaponMedium.asset",
        "CharacterThrowWeaponLarge.asset",
        "AbilityMagnetLoop.asset",
        "AbilityShieldLoop.asset",
        "AbilityDazeLoop.asset",
        "AbilityBombDrop.asset",
        CharacterEventActions::FOOTSTEP_SFX,
        CharacterEventActions::JUMP_SFX,
        CharacterEventActions::JUMP_LAND_SFX,
        CharacterEventActions::DEATH_OBSTACLE_SFX,
        CharacterEventActions::DEATH_FALL_OVER_SFX,
    };
    return keys;
}

// Null when there is no session or when it is of another kind, so callers have to test the result.
kvo::zeph::CharacterSession* Character::CharacterSession() const {
    return dynamic_cast<kvo::zeph::CharacterSession*>(Session().get());
}

// ---- Set-up ------------------------------------------------------------------------------------

void Character::InitFromPool(std::shared_ptr<AbstractActorSession> session) {
    // A pooled object may still carry handlers and session bindings from its previous use. They go
    // first, because the steps below add them again.
    UnsubscribeAll();
    // Taken before the session is moved into the base below. It is read again after that move, so
    // it depends on the base keeping the session alive.
    auto* characterSession = dynamic_cast<kvo::zeph::CharacterSession*>(session.get());
    // 1. Dress the model in the player's active skin; the hat and effect follow once it is in
    // place. Without a player record (a test world of pools only) the model stays as it is.
    PlayerHost* player = PlayerHost::Current();
    RunHost* host = RunHost::Current();
    if (host && player && player->UserDataIsInitialized() && characterSession &&
        characterSession->Definition()) {
        const CharacterType type = characterSession->Definition()->Type;
        const std::string skinID = player->UserData()->GetActiveCharacterSkin(type);
        // The callback holds a Ref rather than a bare pointer and looks up host and player afresh,
        // since any of them may be gone by the time the skin is in place.
        platform::Ref<Character> self = this;
        host->ApplySkin(ObjectVisual(), skinID, [self, type] {
            Character* character = self.get();
            RunHost* current = RunHost::Current();
            PlayerHost* owner = PlayerHost::Current();
            if (!character || !current || !owner || !owner->UserDataIsInitialized()) return;
            if (CharacterFaceAnimation* face = character->m_FaceAnimation.get())
                face->UpdateFaceMaterialReference();
            current->ApplyEquippedHat(character->ObjectVisual(), type, character->m_WearHat, {});
            current->ApplyEquippedEffect(character->ObjectVisual(), type, {});
        });
    }

    // 2. The base set-up.
    AbstractActor::InitFromPool(std::move(session));
    // State of the previous run is cleared here. The two invincibility countdowns need no reset,
    // because UpdateSelf reads them only while their flag is set.
    m_IsDying = false;
    m_IsStomping = false;
    m_ShouldJumpWhenGrounded = false;
    m_JumpCount = 0;
    m_IsInvincibleDueToHit = false;
    m_IsInvincibleDueToSecondChance = false;
    m_InvincibleDueToHitCausee = nullptr;
    m_WasRecentlyFalling = false;
    m_WasRecentlyStomping = false;
    m_WeaponState = WeaponState::NONE;

    // 3. The effects on the model.
    m_StarSwirl = object().getInChildren<kvo::zeph::StarSwirl>(true);
    m_StatusEffectParticles = object().getInChildren<kvo::zeph::StatusEffectParticles>(true);

    // 4. Body and face animators.
    platform::anim::Animator* body = nullptr;
    platform::anim::Animator* face = nullptr;
    // The first enabled animator with each tag wins; later ones with the same tag are ignored, and
    // the two tags are looked for independently in one pass.
    for (platform::anim::Animator* animator : object().getAllInChildren<platform::anim::Animator>()) {
        if (!animator->enabled()) continue;
        if (!body && animator->object().compareTag(BODY_TAG)) body = animator;
        if (!face && animator->object().compareTag(FACE_TAG)) face = animator;
    }
    if (body && AnimationModule()) AnimationModule()->InitAnimator(body);
    m_FaceAnimation = object().getInChildren<CharacterFaceAnimation>(true);
    if (CharacterFaceAnimation* faceAnimation = m_FaceAnimation.get(); faceAnimation && face) {
        faceAnimation->InitAnimations(face);
        faceAnimation->ChangeFace(NORMAL_FACE);
    }

    // 5, 6. Tuning from the content.
    const InitialSetupDefinition* setup = SetupOf(GameDataManager());
    // Zeroed before the type test, so a reused object keeps no penalty from an earlier set-up.
    m_TraitDamagePenalty = 0;
    if (setup && characterSession && characterSession->Definition() &&
        characterSession->Definition()->Type == CharacterType::GRUMO)
        m_TraitDamagePenalty = setup->TraitDamagePenalty;
    // The unmodified gravity. Stomp scales this value and landing puts it back, so it must be read
    // while no stomp is in effect.
    m_InitialJumpAcceleration = GravityModule() ? GravityModule()->AccelerationY() : 0.0f;
    m_VirtualZAccum = 0.0f;
    m_ChangeLaneSpeed = setup ? setup->CharacterChangeLaneSpeed : 0.0f;
    // Under constant acceleration a jump lasts twice its rise time, hence the half, and the minus
    // turns downward gravity into upward speed. With an acceleration of -40 and a duration of 0.5
    // the velocity is -40 * 0.5 * -0.5 = 10, which reaches zero after 0.25 s and is back at the
    // starting height after 0.5 s.
    m_InitialJumpVelocity = m_InitialJumpAcceleration * (setup ? setup->CharacterJumpDuration : 0.0f) * -0.5f;
    // Without a setup the threshold is 0, which switches the segment advance in UpdateSelf off.
    m_VirtualZAccumThreshold = setup ? setup->SplineVirtualZLengthPerPart : 0.0f;

    // 7. Weapon parents by name.
    m_EquippedWeaponParents.clear();
    for (CharacterWeaponHoldingSlot* slot : object().getAllInChildren<CharacterWeaponHoldingSlot>(true)) {
        const std::string& name = slot->object().name();
        // emplace leaves an existing entry alone, so with two slots of one name the first stays
        // the parent and the second is only logged.
        if (!m_EquippedWeaponParents.emplace(name, &slot->transform()).second)
            platform::log::error("[Character] - Duplicate weapon holding slot '" + name + "' on the model.");
    }

    // 8. The animation-event relay.
    m_AnimatorActions = object().getInChildren<CharacterEventActions>(true);
    if (CharacterEventActions* actions = m_AnimatorActions.get()) {
        actions->OnCharacterWeaponPickUp.add(this, &Character::HandleOnWeaponPickUp);
        actions->OnCharacterWeaponThrow.add(this, &Character::HandleOnWeaponThrow);
        actions->OnCharacterDeathByObstacleComplete.add(this, &Character::HandleOnDeathByObstacleComplete);
        actions->OnCharacterDeathByBossComplete.add(this, &Character::HandleOnDeathByBossComplete);
        actions->OnCharacterStopMoving.add(this, &Character::HandleOnStopMoving);
        actions->OnCharacterFaceChange.add(this, &Character::HandleOnFaceChange);
        actions->OnCharacterHideShadow.add(this, &Character::DisableDropShadow);
    }

    // 9. The own death listener.
    OnCharacterDeathTriggered.add(this, &Character::HandleOnCharacterDeathTriggered);

    // 10. Ground events.
    if (kvo::zeph::GravityModule* gravity = GravityModule()) {
        gravity->OnGrounded.add(this, &Character::HandleOnGrounded);
        gravity->OnSoftGrounded.add(this, &Character::HandleOnSoftGrounded);
    }

    // 11. The abilities of the run.
    if (GameDataManager() && GameDataManager()->GameSession) {
        // The bindings are kept in a member so that UnsubscribeAll removes the handler from the
        // same object it was added to, even if the registry holds another game session by then.
        m_GameSessionBindings = GameDataManager()->GameSession->Bindings();
        if (m_GameSessionBindings)
            m_GameSessionBindings->Subscribe(
                this, &Character::HandleGameSessionBinding,
                {GameSession::BINDING_ABILITY_ACTIVATED, GameSession::BINDING_ABILITY_ENDED});
    }
}

// Called both before set-up and at disposal, so it has to cope with a missing gravity module and
// with bindings that were never taken.
void Character::UnsubscribeAll() {
    if (kvo::zeph::GravityModule* gravity = GravityModule()) {
        gravity->OnGrounded.remove(this, &Character::HandleOnGrounded);
        gravity->OnSoftGrounded.remove(this, &Character::HandleOnSoftGrounded);
    }
    if (m_GameSessionBindings)
        m_GameSessionBindings->OnPropertyChanged.remove(this, &Character::HandleGameSessionBinding);
    m_GameSessionBindings.reset();
    OnCharacterDeathTriggered.remove(this, &Character::HandleOnCharacterDeathTriggered);
}

// ---- Per frame ---------------------------------------------------------------------------------

void Character::UpdateSelf(float deltaTime) {
    // A hit's protection ends in the frame its time reaches zero or below, before this frame's
    // movement. The causee is dropped together with the flag, so it never outlasts the protection.
    if (m_IsInvincibleDueToHit) {
        m_InvincibleDueToHitTimeLeft -= deltaTime;
        if (m_InvincibleDueToHitTimeLeft <= 0.0f) {
            m_IsInvincibleDueToHit = false;
            m_InvincibleDueToHitCausee = nullptr;
        }
    }
    if (m_IsInvincibleDueToSecondChance) {
        m_InvincibleDueToSecondChanceTimeLeft -= deltaTime;
        if (m_InvincibleDueToSecondChanceTimeLeft <= 0.0f) m_IsInvincibleDueToSecondChance = false;
    }

    // Distance is taken as the difference in Z around the base update, so it counts what the
    // update really moved rather than speed times time.
    const float startZ = VirtualPositionZ();
    AbstractActor::UpdateSelf(deltaTime);
    const float travelled = VirtualPositionZ() - startZ;
    kvo::zeph::GameDataManager* registry = GameDataManager();
    if (registry && registry->GameSession)
        registry->GameSession->SetMetersTravelled(registry->GameSession->MetersTravelled() +
                                                  double(travelled));
    m_VirtualZAccum += travelled;
    // One advance a frame: with the frame capped at 1/3 s the remainder stays within two parts.
    if (m_VirtualZAccumThreshold > 0.0f && m_VirtualZAccum >= m_VirtualZAccumThreshold) {
        // Subtracting instead of zeroing carries the overshoot into the next part: with a
        // threshold of 10 and 10.4 accumulated, 0.4 remains. Resetting to 0 would let the track
        // lag a little further behind at each part.
        m_VirtualZAccum -= m_VirtualZAccumThreshold;
        assert(m_VirtualZAccum <= 2.0f * m_VirtualZAccumThreshold &&
               "track advance fell more than two parts behind");
        OnTriggerNextSegment.raise();
    }
}

// ---- Moves -------------------------------------------------------------------------------------

void Character::SetTrigger(const char* trigger) {
    if (kvo::zeph::AnimationModule* animation = AnimationModule()) animation->SetTrigger(trigger);
}

// The first two calls jump at once. A third is refused while still rising, but once the character
// no longer rises it is remembered and carried out by HandleOnGrounded. Any call during a stomp is
// remembered too, unless the rising third-jump test refuses it first.
void Character::Jump() {
    kvo::zeph::GravityModule* gravity = GravityModule();
    const float velocityY = gravity ? gravity->VelocityY() : 0.0f;
    if (m_IsDying) {
        GameDebugUtil::LogInput("Jump failed, dying");
        return;
    }
    // Only one jump can wait for the landing; further requests are dropped while the flag is set.
    if ((m_JumpCount >= 2 && velocityY > 0.0f) || m_ShouldJumpWhenGrounded) {
        GameDebugUtil::LogInput(m_JumpCount >= 2 ? "Jump failed, already double jumped"
                                                 : "Jump failed, will already jump when grounded");
        return;
    }
    if (m_IsStomping || m_JumpCount >= 2) {
        m_ShouldJumpWhenGrounded = true;
        return;
    }
    // Counted only when a jump really starts, so a remembered one is tracked once, at landing.
    if (GameDataManager() && GameDataManager()->GameSession) GameDataManager()->GameSession->TrackJump();
    // The velocity is replaced, not added to, so a second jump starts with the same upward speed
    // however fast the character was falling.
    if (gravity) gravity->SetVelocityY(m_InitialJumpVelocity);
    SetTrigger("Jump");
    ++m_JumpCount;
}

// Works only in the air, and pulls the character down by stronger acceleration alone. The current
// velocity is left as it is, so a stomp begun while rising first has to use that speed up.
void Character::Stomp() {
    kvo::zeph::GravityModule* gravity = GravityModule();
    if (m_IsDying || m_IsStomping || (gravity && gravity->IsSoftGrounded())) {
        GameDebugUtil::LogInput(m_IsDying      ? "Stomp failed, dying"
                                : m_IsStomping ? "Stomp failed, already stomping"
                                               : "Stomp failed, soft grounded");
        return;
    }
    m_IsStomping = true;
    SetTrigger("Stomp_Start");
    SetTrigger("Stomp_EnterFall");
    const InitialSetupDefinition* setup = SetupOf(GameDataManager());
    // Scaled from the stored initial value, not the current one, so repeated stomps cannot
    // compound. An initial -40 with a multiplier of 3 gives -120 until HandleOnGrounded restores
    // -40.
    if (gravity)
        gravity->SetAccelerationY(m_InitialJumpAcceleration *
                                  (setup ? setup->CharacterStompSpeedMultiplier : 1.0f));
}

// Frees both jumps again. This has to happen before HandleOnGrounded replays a remembered jump:
// with the count still at 2, Jump would not start it.
void Character::HandleOnSoftGrounded() {
    m_JumpCount = 0;
}

// Tells a stomp landing from a plain fall, and ends the stomp and restores gravity before any
// remembered jump, which would otherwise be put off again.
void Character::HandleOnGrounded() {
    if (m_IsStomping) {
        m_WasRecentlyStomping = true;
        SetTrigger("Stomp_Finish");
        m_IsStomping = false;
        if (kvo::zeph::GravityModule* gravity = GravityModule())
            gravity->SetAccelerationY(m_InitialJumpAcceleration);
        SpawnEffect(GROUND_HIT_EFFECT_ID);
    } else {
        m_WasRecentlyFalling = true;
    }
    ScheduleResetDropTrackers();
    if (m_ShouldJumpWhenGrounded) {
        // Cleared before the call, because Jump refuses while the flag is set.
        m_ShouldJumpWhenGrounded = false;
        Jump();
    }
}

// Restarts the delay on every landing. Without the cancel, the call from an earlier landing could
// clear the flags of the newer one too soon.
void Character::ScheduleResetDropTrackers() {
    CancelResetDropTrackers();
    std::shared_ptr<GameTimer> timer = GameTimer::Instance();
    if (!timer) return;
    platform::Ref<Character> self = this;
    m_ResetDropTrackersDelayID = timer->CallLaterSeconds(RESET_DROP_TRACKERS_DELAY, [self] {
        Character* character = self.get();
        if (!character) return;
        // The call has now run, so its ID is forgotten and a later cancel does not use a spent
        // one.
        character->m_ResetDropTrackersDelayID = GameTimer::UNSET_CALL_ID;
        character->m_WasRecentlyFalling = false;
        character->m_WasRecentlyStomping = false;
    });
}

void Character::CancelResetDropTrackers() {
    if (m_ResetDropTrackersDelayID == GameTimer::UNSET_CALL_ID) return;
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
        timer->CancelCall(m_ResetDropTrackersDelayID);
    // Forgotten even when the timer itself is gone, so the ID never refers to a call of a timer
    // that no longer exists.
    m_ResetDropTrackersDelayID = GameTimer::UNSET_CALL_ID;
}

// Takes an effect from the pool, places it at the character and hands it to the listeners of
// OnShouldAddActor. It does nothing if the run's definition or the pools are missing, or if the
// pool yields no effect.
void Character::SpawnEffect(const std::string& effectID) {
    kvo::zeph::GameDataManager* registry = GameDataManager();
    kvo::zeph::GameAssetManager* pools = GameAssetManager();
    if (!registry || !registry->GameSession || !registry->GameSession->Definition || !pools) return;
    const std::shared_ptr<EffectDefinition>& definition =
        registry->GameSession->Definition->GetEffectDefinitionByID(effectID);
    auto session = std::make_shared<EffectSession>(definition);
    // A copy of the speed at this moment; later changes to the character's speed do not reach the
    // effect.
    session->Speed = Session() ? Session()->Speed : 0.0f;
    Effect* effect = pools->GetEffect(std::move(session));
    if (!effect) return;
    effect->SetVirtualPosition(VirtualPosition());
    OnShouldAddActor.raise(effect);
}

// Moves one lane at a time: from a side lane the only permitted step leads to the middle, and from
// the middle the direction decides. The lane state changes at once, while the sideways position
// follows through the tween.
void Character::ChangeLane(LaneChange direction) {
    if (m_IsDying) {
        GameDebugUtil::LogInput("ChangeLane failed, dying");
        return;
    }
    kvo::zeph::LaneModule* lanes = LaneModule();
    if (!lanes) return;
    const Lane current = lanes->CurrentLane();
    if ((direction == LaneChange::LEFT && current == Lane::LEFT) ||
        (direction == LaneChange::RIGHT && current == Lane::RIGHT)) {
        GameDebugUtil::LogInput("ChangeLane failed, out of bounds");
        return;
    }
    const InitialSetupDefinition* setup = SetupOf(GameDataManager());
    Lane target = Lane::MIDDLE;
    // Distances are looked up by the side lane of the step, whichever way it goes, so both RIGHT
    // to MIDDLE and MIDDLE to RIGHT use the entry for RIGHT.
    Lane distanceLane = Lane::LEFT;
    if (current == Lane::LEFT) {
        distanceLane = Lane::LEFT;
    } else if (current == Lane::RIGHT) {
        distanceLane = Lane::RIGHT;
    } else {
        target = direction == LaneChange::RIGHT ? Lane::RIGHT : Lane::LEFT;
        distanceLane = target;
    }
    const float distance = setup ? LaneValue(setup->LaneDistances, distanceLane) : 0.0f;
    // Compares heights at the current Z only. At Y 1 a target lane with ground at 2 blocks the
    // move, while equal heights let it through. With no height source the move is not blocked.
    if (const IGroundHeightSource* ground =
            GameDataManager() ? GameDataManager()->GroundHeightSource : nullptr;
        ground && VirtualPositionY() < ground->GetGroundHeightAtVirtualZ(VirtualPositionZ(), target)) {
        GameDebugUtil::LogInput("ChangeLane failed, blocked by platform");
        return;
    }
    // Set before the slide begins, so a second input during the slide counts from the new lane and
    // not from the one being left.
    lanes->SetCurrentLane(target);
    if (target != current) {
        if (GameDataManager() && GameDataManager()->GameSession)
            GameDataManager()->GameSession->TrackLaneChange(target);
        OnCharacterLaneChange.raise();
    }
    CalculateLaneChange(setup ? LaneValue(setup->LaneOffsets, target) : 0.0f, distance);
    if (GravityModule() && GravityModule()->IsSoftGrounded())
        SetTrigger(direction == LaneChange::RIGHT ? "ChangeLane_Left" : "ChangeLane_Right");
}

void Character::CalculateLaneChange(float targetOffset, float targetDistance) {
    // The old slide must end first, or two tweens would write X in the same frame.
    if (m_ChangeLaneTweener.isActive()) DeltaTimeManager::DisposeTweener(m_ChangeLaneTweener);
    m_ChangeLaneTweener = {};
    // The part of a full step still to cover, measured from the present X, so a slide interrupted
    // midway does not take the full time. The zero test avoids a division by zero.
    const float share =
        targetDistance != 0.0f ? std::fabs(targetOffset - VirtualPositionX()) / targetDistance : 0.0f;
    // The speed acts as the seconds for a full step, so a larger value is slower. With 0.4, a
    // distance of 2 and 1 left to go, the share is 0.5 and the duration 0.2 s, unless the minimum
    // is longer.
    const float duration = std::max(m_ChangeLaneSpeed * share, MIN_LANE_CHANGE_DURATION);
    platform::Ref<Character> self = this;
    platform::tween::Tween tween =
        platform::tween::to([self] { return self.get() ? self->VirtualPositionX() : 0.0f; },
                            [self](float x) {
                                if (Character* character = self.get()) character->SetVirtualPositionX(x);
                            },
                            targetOffset, duration)
            .ease(platform::tween::Ease::InOutCirc)
            .target(this)
            .onStart([] { RunHost::PlaySFX(CHANGE_LANE_SFX); });
    tween.onComplete([this] {
        DeltaTimeManager::DisposeTweener(m_ChangeLaneTweener);
        m_ChangeLaneTweener = {};
    });
    m_ChangeLaneTweener = tween;
    // Registered with the manager, which is why this tween is also ended through DisposeTweener
    // and not directly.
    DeltaTimeManager::RegisterTweener(tween);
}

// Zeroes the speed in the session, so an effect spawned after this also starts with speed 0.
void Character::HandleOnStopMoving() {
    if (Session()) Session()->Speed = 0.0f;
}

// ---- Presentation ------------------------------------------------------------------------------

void Character::HandleOnFaceChange(const std::string& faceID) {
    ChangeFace(faceID);
}

void Character::ChangeFace(const std::string& face) {
    if (CharacterFaceAnimation* animation = m_FaceAnimation.get()) animation->ChangeFace(face);
}

void Character::ChangeFaceHold(const std::string& face, float holdTime) {
    if (CharacterFaceAnimation* animation = m_FaceAnimation.get())
        animation->ChangeFaceHold(face, holdTime, NORMAL_FACE);
}

// ---- Disposal ----------------------------------------------------------------------------------

void Character::DisposeSelf() {
    // Comes before the base disposal, while the gravity module can still be reached to remove the
    // handlers. The tween and the delayed reset are likewise ended before the base goes, so
    // neither acts on a disposed character.
    UnsubscribeAll();
    if (CharacterEventActions* actions = m_AnimatorActions.get()) actions->DisposeActions();
    OnRevive.clear();
    OnTriggerNextSegment.clear();
    OnCharacterDeathTriggered.clear();
    OnDeathByObstacleComplete.clear();
    OnDeathByBossComplete.clear();
    OnCharacterLaneChange.clear();
    ReleaseAbilitySFX();
    if (m_ChangeLaneTweener.isActive()) DeltaTimeManager::DisposeTweener(m_ChangeLaneTweener);
    m_ChangeLaneTweener = {};
    DisposeHealSequence();
    CancelResetDropTrackers();
    AbstractActor::DisposeSelf();
}

}  // namespace kvo::zeph
