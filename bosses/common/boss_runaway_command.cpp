/*
 * Plays a beaten boss's escape in two moves joined by animation events. ExecuteActual starts the
 * turn and the back-off; the end of that move sets the runaway trigger, and the animation's
 * slow-down event then brings both actors' speeds to zero through a tween sequence. The
 * animation's completion event starts the run-off, whose end completes the command. The speed
 * sequence is registered with DeltaTimeManager and must be disposed of through it, which
 * DisposeSpeedSequence does for each path.
 */
#include "bosses/common/boss_runaway_command.hpp"

#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "bosses/common/boss_command_actions.hpp"
#include "bosses/common/boss_event_actions.hpp"
#include "platform/tween/tween.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

namespace {
using Anim = BossAnimationConstants;
}  // namespace

BossRunawayCommand::BossRunawayCommand() {
    m_Relay = Boss() ? Boss()->AnimationEvents() : nullptr;
    if (BossEventActions* relay = m_Relay.get()) {
        relay->OnBossRunawaySlowDown.add(this, &BossRunawayCommand::HandleOnBossRunawaySlowDown);
        relay->OnBossRunawayComplete.add(this, &BossRunawayCommand::HandleOnBossRunawayComplete);
    }
}

BossRunawayCommand::~BossRunawayCommand() = default;

void BossRunawayCommand::ExecuteActual() {
    m_GameDataManager = GameDataManager::Instance();
    m_CameraRig = m_GameDataManager ? m_GameDataManager->CameraRig.get() : nullptr;
    m_Character = m_GameDataManager ? m_GameDataManager->Character.get() : nullptr;
    // The character's victory does not depend on the boss and comes before the boss check, so it
    // plays even when there is no boss.
    if (kvo::zeph::Character* character = m_Character.get()) character->Victory();
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    boss->PreDeathByCharacter();
    const BossSession* session = boss->BossSession();
    // The session and its definition are both checked, so a boss lacking either goes without the
    // sound, as does one of another type.
    if (session && session->Definition() && session->Definition()->Type == BossType::TAXI_CAB)
        BossCommandActions::PlayOneShot(CITY_RUNAWAY_SFX, AudioGroup::SFX);
    Orient(0.0f, Ease::InOutQuad);
    // The turn and the move start together, but just the move carries a callback, so its end alone
    // decides when the runaway animation begins.
    Move(BACK_OFF_DISTANCE, BACK_OFF_SPEED, Ease::InOutQuad, [this] { HandleOnMoveComplete(); });
}

void BossRunawayCommand::HandleOnMoveComplete() {
    kvo::zeph::Boss* boss = Boss();
    BossCommandActions::SetFace(boss, Anim::TRIGGER_FACE_ANGRY_FACE);
    BossCommandActions::SetTrigger(boss, Anim::TRIGGER_RUN_AWAY);
    if (CameraRig* rig = m_CameraRig.get()) rig->TransitionToMode(CameraMode::BOSS_PRE_RUNAWAY, boss, false);
}

void BossRunawayCommand::HandleOnBossRunawaySlowDown() {
    if (State() != velmo::CommandStateEnum::EXECUTING) return;
    // A repeated slow-down event replaces the running sequence, so two tweens never write the
    // boss's speed at once.
    DisposeSpeedSequence();
    kvo::zeph::Boss* boss = Boss();
    if (!boss || !boss->Session()) return;
    // The tween holds the session weakly, so it does not prolong its life. Once the session is
    // gone the getter yields 0 and the setter does nothing.
    std::weak_ptr<AbstractActorSession> bossSession = boss->Session();
    platform::Ref<kvo::zeph::Character> character = m_Character;
    m_SpeedSequence = platform::tween::sequence();
    m_SpeedSequence.target(this);
    m_SpeedSequence.append(platform::tween::to(
        [bossSession] {
            std::shared_ptr<AbstractActorSession> s = bossSession.lock();
            return s ? s->Speed : 0.0f;
        },
        [bossSession](float speed) {
            if (std::shared_ptr<AbstractActorSession> s = bossSession.lock()) s->Speed = speed;
        },
        0.0f, SLOW_DOWN_DURATION));
    // Placed at 0.5 s, the very end of the boss's tween: the boss eases down from 0 to 0.5 s while
    // the character keeps its speed, which then drops to 0 in one step.
    m_SpeedSequence.insertCallback(SLOW_DOWN_DURATION, [character] {
        if (kvo::zeph::Character* c = character.get(); c && c->Session()) c->Session()->Speed = 0.0f;
    });
    m_SpeedSequence.onComplete([this] { DisposeSpeedSequence(); });
    DeltaTimeManager::RegisterSequence(m_SpeedSequence);
}

void BossRunawayCommand::HandleOnBossRunawayComplete() {
    if (State() != velmo::CommandStateEnum::EXECUTING) return;
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    if (CameraRig* rig = m_CameraRig.get()) rig->TransitionToMode(CameraMode::BOSS_RUNAWAY, boss, false);
    OrientImmediate(180.0f);
    BossCommandActions::SetTrigger(boss, Anim::TRIGGER_RUNNING);
    // InQuad starts slowly and speeds up: after 2.5 of the 5 s the boss has covered a quarter of
    // the way, (2.5 / 5)² = 0.25, and the rest follows in the second half.
    MoveOverTime(RUN_OFF_DISTANCE, RUN_OFF_DURATION, Ease::InQuad, [this] { CompleteCommand(); });
}

// The member is emptied before the sequence is disposed of, so a nested call made during the
// disposal finds nothing left to do. The local copy keeps the handle usable until then.
void BossRunawayCommand::DisposeSpeedSequence() {
    platform::tween::Sequence running = m_SpeedSequence;
    m_SpeedSequence = {};
    if (running.isActive()) DeltaTimeManager::DisposeSequence(running);
}

void BossRunawayCommand::DisposeSelf() {
    if (BossEventActions* relay = m_Relay.get()) {
        relay->OnBossRunawaySlowDown.remove(this, &BossRunawayCommand::HandleOnBossRunawaySlowDown);
        relay->OnBossRunawayComplete.remove(this, &BossRunawayCommand::HandleOnBossRunawayComplete);
    }
    m_Relay = nullptr;
    // The sequence's completion callback captures this command, so it must not outlive the
    // disposal.
    DisposeSpeedSequence();
    m_CameraRig = nullptr;
    m_Character = nullptr;
    m_GameDataManager = nullptr;
    BossBaseCommand::DisposeSelf();
}

}  // namespace kvo::zeph
