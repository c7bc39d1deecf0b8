/*
 * Drives a boss attack as a chain in which animation events and run-clock ticks hand over to each
 * other. The intro trigger starts the animation, whose telegraph event starts a clock; when that
 * runs out the attack trigger is set, and the attack loop repeats the pattern up to the end
 * trigger. Subclass hooks run between these steps and may dispose the command, so a handler keeps
 * it alive and checks for disposal before going on. Telegraph targets are pooled actors, held in
 * one map by session UID, with their slides in a second map under the same key.
 */
#include "bosses/common/boss_base_attack_command.hpp"

#include <memory>
#include <utility>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/effect.hpp"
#include "bosses/common/boss_event_actions.hpp"
#include "bosses/common/boss_face_animation.hpp"
#include "effects/boss_telegraph_target_effect.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/modules/animation_module.hpp"
#include "run/modules/lane_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/effect_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/spawning/lane_target_enum_to_lane_target.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

namespace {

// Falls back to 0 when there is no run, no setup definition or no entry for the lane, so callers
// need no check of their own.
float LaneOffset(Lane lane) {
    const GameDataManager* registry = GameDataManager::Instance();
    const GameSession* game = registry ? registry->GameSession.get() : nullptr;
    if (!game || !game->Definition || !game->Definition->InitialSetup) return 0.0f;
    const float* offset = game->Definition->InitialSetup->LaneOffsets.find(lane);
    return offset ? *offset : 0.0f;
}

Character* RunCharacter() {
    const GameDataManager* registry = GameDataManager::Instance();
    return registry ? registry->Character.get() : nullptr;
}

}  // namespace

BossBaseAttackCommand::BossBaseAttackCommand() = default;

BossBaseAttackCommand::BossBaseAttackCommand(AttackIntensity intensity) : m_Intensity(intensity) {}

BossBaseAttackCommand::~BossBaseAttackCommand() = default;

// Completes straight from the wait and not through ApplyCompletionRule, so both completion flags
// stay false for a plain attack.
void BossBaseAttackCommand::ExecuteActual() {
    Wait(PLAIN_ATTACK_DURATION, [this] { CompleteCommand(); });
}

// ---- Phase machine -----------------------------------------------------------------------------

void BossBaseAttackCommand::BeginAttackIntro() {
    // Listening comes before the trigger, so that an event raised by the intro animation finds its
    // handler in place.
    SubscribeAnimationEvents();
    SetFace(FACE_ANGRY);
    SetTrigger(IntroStartAnimationTrigger);
}

void BossBaseAttackCommand::SubscribeAnimationEvents() {
    // Drops an earlier subscription first; otherwise a second intro would leave the handlers
    // registered twice.
    UnsubscribeAnimationEvents();
    // The class name is written in full because the inherited accessor Boss() hides it inside this
    // class.
    kvo::zeph::Boss* boss = Boss();
    BossEventActions* relay = boss ? boss->AnimationEvents() : nullptr;
    if (!relay) return;
    // Unsubscribing goes through this stored relay and does not ask the boss again, so the
    // handlers are taken off the same object they were added to.
    m_Relay = relay;
    relay->OnBossTelegraphLoopStart.add(this, &BossBaseAttackCommand::HandleBossTelegraphLoopStart);
    relay->OnBossAttackLoopStart.add(this, &BossBaseAttackCommand::HandleBossAttackLoopStart);
    relay->OnBossEnableAttackCollision.add(this, &BossBaseAttackCommand::HandleBossEnableAttackCollision);
    relay->OnBossDisableAttackCollision.add(this, &BossBaseAttackCommand::HandleBossDisableAttackCollision);
    relay->OnBossAttackComplete.add(this, &BossBaseAttackCommand::HandleBossAttackComplete);
    relay->OnBossSpawnProjectile.add(this, &BossBaseAttackCommand::HandleBossSpawnProjectile);
    relay->OnBossThrowProjectile.add(this, &BossBaseAttackCommand::HandleBossThrowProjectile);
}

void BossBaseAttackCommand::UnsubscribeAnimationEvents() {
    BossEventActions* relay = m_Relay.get();
    // Once this is cleared a second call returns early, which lets both the end of the animation
    // and disposal call this method.
    m_Relay = nullptr;
    if (!relay) return;
    relay->OnBossTelegraphLoopStart.remove(this, &BossBaseAttackCommand::HandleBossTelegraphLoopStart);
    relay->OnBossAttackLoopStart.remove(this, &BossBaseAttackCommand::HandleBossAttackLoopStart);
    relay->OnBossEnableAttackCollision.remove(this, &BossBaseAttackCommand::HandleBossEnableAttackCollision);
    relay->OnBossDisableAttackCollision.remove(this,
                                               &BossBaseAttackCommand::HandleBossDisableAttackCollision);
    relay->OnBossAttackComplete.remove(this, &BossBaseAttackCommand::HandleBossAttackComplete);
    relay->OnBossSpawnProjectile.remove(this, &BossBaseAttackCommand::HandleBossSpawnProjectile);
    relay->OnBossThrowProjectile.remove(this, &BossBaseAttackCommand::HandleBossThrowProjectile);
}

// A repeated loop event restarts the count from 0 but adds no second tick handler, which would
// count each tick twice.
void BossBaseAttackCommand::HandleBossTelegraphLoopStart() {
    // The hook called below may release the last owner of this command; self keeps the object
    // valid until the handler returns. The other animation event handlers rely on the same guard.
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    m_ElapsedTelegraphTime = 0.0f;
    if (!m_IsTelegraphTicking) {
        if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) {
            timer->OnDeltaTime.add(this, &BossBaseAttackCommand::HandleTelegraphTick);
            m_IsTelegraphTicking = true;
        }
    }
    HandleOnBossTelegraphLoopStart();
}

// Ends the loop on the first tick that reaches the length. With a TelegraphLoopDuration of 1.0 and
// ticks of 0.4 the sum runs 0.4, 0.8, 1.2, so the third tick ends it.
void BossBaseAttackCommand::HandleTelegraphTick(float deltaTime) {
    m_ElapsedTelegraphTime += deltaTime;
    if (m_ElapsedTelegraphTime < TelegraphLoopDuration) return;
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
        timer->OnDeltaTime.remove(this, &BossBaseAttackCommand::HandleTelegraphTick);
    // The clock is off and its flag cleared before the hook and the trigger run, so a loop event
    // raised by either can start a fresh count.
    m_IsTelegraphTicking = false;
    HandleTelegraphLoopComplete();
    // The hook may have disposed the command, and a disposed attack must not push the boss into
    // its next phase.
    if (IsDisposed()) return;
    SetTrigger(AttackStartAnimationTrigger);
}

// Works like the telegraph loop, with a clock and flag of its own. FACE_FORCE is set here and
// replaced by FACE_ANGRY when HandleAttackTick ends the loop.
void BossBaseAttackCommand::HandleBossAttackLoopStart() {
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    SetFace(FACE_FORCE);
    m_ElapsedAttackTime = 0.0f;
    if (!m_IsAttackTicking) {
        if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) {
            timer->OnDeltaTime.add(this, &BossBaseAttackCommand::HandleAttackTick);
            m_IsAttackTicking = true;
        }
    }
    HandleOnBossAttackLoopStart();
}

void BossBaseAttackCommand::HandleAttackTick(float deltaTime) {
    m_ElapsedAttackTime += deltaTime;
    if (m_ElapsedAttackTime < AttackLoopDuration) return;
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
        timer->OnDeltaTime.remove(this, &BossBaseAttackCommand::HandleAttackTick);
    m_IsAttackTicking = false;
    // The face changes before the hook runs, so a face chosen by HandleAttackLoopComplete is not
    // overwritten here.
    SetFace(FACE_ANGRY);
    HandleAttackLoopComplete();
    if (IsDisposed()) return;
    SetTrigger(EndStartAnimationTrigger);
}

void BossBaseAttackCommand::HandleBossAttackComplete() {
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    SetFace(FACE_NORMAL);
    // From here on no animation event reaches this attack, even if its logic still has work to do.
    UnsubscribeAnimationEvents();
    HandleAttackComplete();
    if (IsDisposed()) return;
    // Set only after the hook. If HandleAttackComplete itself calls OnBossAttackLogicComplete,
    // that call still finds this flag false and does not complete the command; the call below does
    // so once the hook has returned.
    m_IsAttackAnimationComplete = true;
    ApplyCompletionRule();
}

// The logic may finish before or after the animation. If it is first, only its flag is set and
// HandleBossAttackComplete completes the command later; if it is second, the command completes
// within this call. A report after disposal is ignored.
void BossBaseAttackCommand::OnBossAttackLogicComplete() {
    if (IsDisposed()) return;
    m_IsAttackLogicComplete = true;
    ApplyCompletionRule();
}

void BossBaseAttackCommand::ApplyCompletionRule() {
    // Only a running attack completes, so a second report after completion does nothing.
    if (!m_IsAttackLogicComplete || !m_IsAttackAnimationComplete) return;
    if (State() != velmo::CommandStateEnum::EXECUTING) return;
    CompleteCommand();
}

void BossBaseAttackCommand::HandleBossSpawnProjectile() {
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    HandleOnSpawnProjectile();
}

void BossBaseAttackCommand::HandleBossThrowProjectile() {
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    HandleOnThrowProjectile();
}

void BossBaseAttackCommand::HandleBossEnableAttackCollision() {
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    HandleOnEnableAttackCollision();
}

void BossBaseAttackCommand::HandleBossDisableAttackCollision() {
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    HandleOnDisableAttackCollision();
}

void BossBaseAttackCommand::SetTrigger(const std::string& trigger) {
    if (trigger.empty()) return;
    kvo::zeph::Boss* boss = Boss();
    if (kvo::zeph::AnimationModule* animation = boss ? boss->AnimationModule() : nullptr)
        animation->SetTrigger(trigger);
}

void BossBaseAttackCommand::SetFace(const char* face) {
    kvo::zeph::Boss* boss = Boss();
    if (BossFaceAnimation* driver = boss ? boss->FaceAnimation() : nullptr) driver->ChangeFace(face);
}

// Removes both handlers without looking at the flags, so it can be called in whichever phase the
// attack was stopped.
void BossBaseAttackCommand::StopLoopClocks() {
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) {
        timer->OnDeltaTime.remove(this, &BossBaseAttackCommand::HandleTelegraphTick);
        timer->OnDeltaTime.remove(this, &BossBaseAttackCommand::HandleAttackTick);
    }
    m_IsTelegraphTicking = false;
    m_IsAttackTicking = false;
}

// An id stays in the list after its call has run, so DisposeSelf also passes the ids of finished
// calls to CancelCall.
uint32_t BossBaseAttackCommand::RegisterGameTimerID(uint32_t id) {
    m_GameTimerIDs.push_back(id);
    return id;
}

// ---- Telegraph targets -------------------------------------------------------------------------

Effect* BossBaseAttackCommand::Live(const HeldTelegraphTarget& target) const {
    // Pooled actors are handed out again, so the pointer alone does not prove that this is still
    // the same target. If the entry was stored with session 7 and the actor now carries session 9,
    // the result is nullptr.
    Effect* effect = target.Actor.get();
    if (!effect || !effect->Session() || effect->Session()->UID() != target.SessionUID) return nullptr;
    return effect;
}

uint32_t BossBaseAttackCommand::SpawnTelegraphTarget(LaneTarget laneTarget, float duration,
                                                     float relativeBlinkTimingThreshold) {
    return SpawnTelegraphTarget(LaneTargetEnumToLaneTarget::Convert(laneTarget), duration,
                                relativeBlinkTimingThreshold);
}

uint32_t BossBaseAttackCommand::SpawnTelegraphTarget(Lane lane, float duration,
                                                     float relativeBlinkTimingThreshold) {
    const GameDataManager* registry = GameDataManager::Instance();
    const GameSession* game = registry ? registry->GameSession.get() : nullptr;
    kvo::zeph::Boss* boss = Boss();
    GameAssetManager* pools = boss ? boss->GameAssetManager() : nullptr;
    const Character* character = RunCharacter();
    // Returning here leaves nothing behind: no actor has been taken from the pool and no entry
    // stored.
    if (!game || !game->Definition || !pools || !character) return 0;
    auto session = std::make_shared<EffectSession>(
        game->Definition->GetEffectDefinitionByID(Effect::BOSS_TELEGRAPH_TARGET_ID));
    // The speed is taken over at spawn; without a character session the new session keeps the
    // speed it was made with.
    if (character->Session()) session->Speed = character->Session()->Speed;
    Effect* target = pools->GetEffect(std::move(session));
    if (!target || !target->Session()) return 0;
    if (LaneModule* lanes = target->LaneModule()) lanes->SetCurrentLane(lane);
    target->SetVirtualPosition(LaneOffset(lane), 0.0f, character->VirtualPositionZ());
    // An effect component of another type gets no timing, but the target is still placed and
    // tracked.
    if (auto* effect = dynamic_cast<BossTelegraphTargetEffect*>(target->EffectComponent()))
        effect->InitTelegraphTargetEffectParameters(duration, relativeBlinkTimingThreshold);
    target->OnShouldBeCulled.add(this, &BossBaseAttackCommand::HandleTelegraphTargetCulled);
    const uint32_t uid = target->Session()->UID();
    // The entry and the cull handler exist before the actor is announced, so a listener of
    // OnShouldAddActor can already look the target up or cull it.
    m_TelegraphEffects[uid] = HeldTelegraphTarget{target, uid};
    OnShouldAddActor.raise(target);
    return uid;
}

void BossBaseAttackCommand::MoveTelegraphTarget(uint32_t effectUID, Lane lane, float motionDuration) {
    auto found = m_TelegraphEffects.find(effectUID);
    if (found == m_TelegraphEffects.end()) return;
    Effect* target = Live(found->second);
    if (!target) {
        // The pool has handed the actor out again: it is no longer this attack's target.
        RemoveTelegraphTarget(effectUID);
        return;
    }
    // Placing at once also reads Z from the character, whereas a slide changes X only. Without a
    // character the target keeps its own Z.
    if (motionDuration <= 0.0f) {
        const Character* character = RunCharacter();
        target->SetVirtualPosition(LaneOffset(lane), 0.0f,
                                   character ? character->VirtualPositionZ() : target->VirtualPositionZ());
        return;
    }
    // A target has one slide at a time; two would both write X on the same actor.
    DisposeSlide(effectUID);
    // The closures below carry their own copy of the entry, so they do not depend on the map. They
    // go through Live at each access, so a slide no longer moves an actor that has passed to
    // another session.
    HeldTelegraphTarget held = found->second;
    platform::tween::Tween slide = platform::tween::to(
                                       [this, held] {
                                           Effect* effect = Live(held);
                                           return effect ? effect->VirtualPositionX() : 0.0f;
                                       },
                                       [this, held](float x) {
                                           if (Effect* effect = Live(held)) effect->SetVirtualPositionX(x);
                                       },
                                       LaneOffset(lane), motionDuration)
                                       .target(this);
    m_AnimatingTelegraphEffect[effectUID] = slide;
    DeltaTimeManager::RegisterTweener(slide);
}

void BossBaseAttackCommand::HandleTelegraphTargetCulled(AbstractActor* actor) {
    for (const auto& [uid, held] : m_TelegraphEffects) {
        if (held.Actor.get() == actor) {
            // Removal erases the element this loop stands on, so the loop has to end right after
            // it.
            RemoveTelegraphTarget(uid);
            return;
        }
    }
    // No entry holds this actor, so the handler is a leftover and takes itself off.
    actor->OnShouldBeCulled.remove(this, &BossBaseAttackCommand::HandleTelegraphTargetCulled);
}

// Works on the stored actor and not on Live: an actor that has passed to another session still
// carries this handler and would go on reporting its culls to this attack.
void BossBaseAttackCommand::RemoveTelegraphTarget(uint32_t effectUID) {
    auto found = m_TelegraphEffects.find(effectUID);
    if (found == m_TelegraphEffects.end()) return;
    if (Effect* effect = found->second.Actor.get())
        effect->OnShouldBeCulled.remove(this, &BossBaseAttackCommand::HandleTelegraphTargetCulled);
    m_TelegraphEffects.erase(found);
    DisposeSlide(effectUID);
}

void BossBaseAttackCommand::DisposeSlide(uint32_t effectUID) {
    auto found = m_AnimatingTelegraphEffect.find(effectUID);
    if (found == m_AnimatingTelegraphEffect.end()) return;
    // The handle is copied because erasing the entry destroys the one in the map; by the time the
    // tween is disposed, the target no longer counts as sliding.
    platform::tween::Tween slide = found->second;
    m_AnimatingTelegraphEffect.erase(found);
    DeltaTimeManager::DisposeTweener(slide);
}

// Entries whose actor has passed to another session stay in the map until removed, so the map can
// be larger than this count.
size_t BossBaseAttackCommand::TelegraphTargetCount() const {
    size_t count = 0;
    for (const auto& entry : m_TelegraphEffects)
        if (Live(entry.second)) ++count;
    return count;
}

Effect* BossBaseAttackCommand::TelegraphTarget(uint32_t effectUID) const {
    auto found = m_TelegraphEffects.find(effectUID);
    return found == m_TelegraphEffects.end() ? nullptr : Live(found->second);
}

bool BossBaseAttackCommand::IsTelegraphTargetSliding(uint32_t effectUID) const {
    auto found = m_AnimatingTelegraphEffect.find(effectUID);
    // A finished slide keeps its entry until it is replaced or its target is removed, so finding
    // an entry is not enough.
    return found != m_AnimatingTelegraphEffect.end() && found->second.isPlaying();
}

// ---- Disposal ----------------------------------------------------------------------------------

void BossBaseAttackCommand::DisposeSelf() {
    // The ids, slides and targets are each swapped into a local before being walked. A call back
    // into this command meanwhile finds the member empty and cannot change the container under
    // iteration.
    std::vector<uint32_t> ids;
    ids.swap(m_GameTimerIDs);
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
        for (uint32_t id : ids) timer->CancelCall(id);

    std::map<uint32_t, platform::tween::Tween> slides;
    slides.swap(m_AnimatingTelegraphEffect);
    for (auto& [uid, slide] : slides) DeltaTimeManager::DisposeTweener(slide);
    std::map<uint32_t, HeldTelegraphTarget> targets;
    targets.swap(m_TelegraphEffects);
    for (auto& [uid, held] : targets)
        if (Effect* effect = held.Actor.get())
            effect->OnShouldBeCulled.remove(this, &BossBaseAttackCommand::HandleTelegraphTargetCulled);

    UnsubscribeAnimationEvents();
    StopLoopClocks();
    // Has to come last, because the base releases the boss and clears OnShouldAddActor.
    BossBaseCommand::DisposeSelf();
}

}  // namespace kvo::zeph
