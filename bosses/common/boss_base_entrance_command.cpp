/*
 * Stages the boss's arrival as a chain in which each step schedules the next: a wait, a placement
 * high above the track, a drop, the landing with its anger animation, and a move back whose end
 * completes the command. One sequence member serves both the wait and the drop, so a step disposes
 * the sequence held before it builds another. The landing hands control to the animation relay,
 * and the chain goes on when the relay reports the end of the anger. A step that finds no boss
 * returns without scheduling anything further.
 */
#include "bosses/common/boss_base_entrance_command.hpp"

#include <stdexcept>

#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "bosses/common/boss_command_actions.hpp"
#include "bosses/common/boss_event_actions.hpp"
#include "platform/tween/tween.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

namespace {
using Anim = BossAnimationConstants;

platform::tween::Tween HeightTween(kvo::zeph::Boss* boss, float height, float duration,
                                   platform::tween::Ease ease) {
    // Both lambdas test the Ref on each call, so once it is null the tween reads a height of 0 and
    // writes nothing.
    platform::Ref<kvo::zeph::Boss> ref = boss;
    return platform::tween::to([ref] { return ref ? ref->VirtualPositionY() : 0.0f; },
                               [ref](float y) {
                                   if (kvo::zeph::Boss* b = ref.get()) b->SetVirtualPositionY(y);
                               },
                               height, duration)
        .ease(ease);
}
}  // namespace

BossBaseEntranceCommand::BossBaseEntranceCommand() = default;
BossBaseEntranceCommand::~BossBaseEntranceCommand() = default;

const char* BossBaseEntranceCommand::LandingCueFor(BossType type) {
    switch (type) {
        case BossType::TREASURE_CHEST:
            return "MorvathLand.asset";
        case BossType::TAXI_CAB:
            return "BrimbleLand.asset";
        case BossType::SOUP_CAN:
            return "WhirrikLand.asset";
        case BossType::INKWELL:
            return "FolianLand.asset";
    }
    throw std::invalid_argument("[BossBaseEntranceCommand] - No landing cue for the boss type " +
                                EnumMemberName(type) + ".");
}

// Plays the anger the boss has now: LIGHT gives the small animation, MEDIUM the medium one and
// HEAVY the large one. BossExitCommand::ExitTriggerFor is shifted by one step instead, so the two
// tables must not be merged.
std::string BossBaseEntranceCommand::EntranceTriggerFor(BossAngerState anger) {
    switch (anger) {
        case BossAngerState::LIGHT:
            return Anim::TRIGGER_ANGRY_SMALL;
        case BossAngerState::MEDIUM:
            return Anim::TRIGGER_ANGRY_MEDIUM;
        case BossAngerState::HEAVY:
            return Anim::TRIGGER_ANGRY_LARGE;
    }
    return {};
}

void BossBaseEntranceCommand::ExecuteActual() {
    // Drops a sequence still held, so that two waits cannot both reach HandleFallStart.
    DisposeFallSequence();
    m_BossFallSequence = platform::tween::sequence();
    m_BossFallSequence.target(this);
    m_BossFallSequence.appendInterval(WAIT_BEFORE_FALL);
    m_BossFallSequence.appendCallback([this] { HandleFallStart(); });
    DeltaTimeManager::RegisterSequence(m_BossFallSequence);
}

void BossBaseEntranceCommand::HandleFallStart() {
    // This runs inside the wait sequence's own callback; that sequence has done its work and the
    // member must be free for the drop.
    DisposeFallSequence();
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    // It was benched far above the track.
    boss->SetVirtualPositionY(FALL_START_HEIGHT);
    boss->SetVirtualZDistanceToCharacter(FALL_START_DISTANCE);
    // The id is kept so that DisposeSelf can cancel the pending call, and it goes back to 0 as
    // soon as the call fires, so a spent id is not cancelled later.
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
        m_TimerID = timer->CallLaterSeconds(FALL_DELAY, [this] {
            m_TimerID = 0;
            HandleFall();
        });
}

void BossBaseEntranceCommand::HandleFall() {
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    BossCommandActions::TransitionCamera(CameraMode::BOSS_FIGHT);
    DisposeFallSequence();
    BossCommandActions::SetFace(boss, Anim::TRIGGER_FACE_ANGRY_FACE);
    m_BossFallSequence = platform::tween::sequence();
    m_BossFallSequence.target(this);
    m_BossFallSequence.appendInterval(PAUSE_BEFORE_DROP);
    // Both legs are linear and share one speed, so the boss does not visibly change pace at the
    // shake: 35 to 9 is 26 units in 0.445714 s and 9 to 0 is 9 units in 0.154286 s, each about
    // 58.3 units per second. Changing a height means recomputing both durations.
    m_BossFallSequence.append(HeightTween(boss, SHAKE_HEIGHT, DROP_TO_SHAKE_DURATION, Ease::Linear));
    // Fires when the height reaches 9, about 1.05 s into the sequence (0.6 + 0.445714). The boss
    // is fetched again because HandleFall has long returned by then.
    m_BossFallSequence.appendCallback([this] {
        BossCommandActions::SetFace(Boss(), Anim::TRIGGER_FACE_FORCE_FACE);
        if (CameraRig* rig = BossCommandActions::RunCameraRig())
            rig->ShakeOnce(CameraRig::ShakeIntensity::STRONG, 1.0f);
    });
    m_BossFallSequence.append(HeightTween(boss, 0.0f, SHAKE_TO_GROUND_DURATION, Ease::Linear));
    m_BossFallSequence.onComplete([this] { HandleLanding(); });
    DeltaTimeManager::RegisterSequence(m_BossFallSequence);
}

void BossBaseEntranceCommand::HandleLanding() {
    kvo::zeph::Boss* boss = Boss();
    const BossSession* session = boss ? boss->BossSession() : nullptr;
    // The definition supplies the type that selects the landing cue, so without it neither the cue
    // nor the anger animation is played.
    if (!session || !session->Definition()) return;
    BossCommandActions::PlayOneShot(LandingCueFor(session->Definition()->Type), AudioGroup::Boss);
    BossCommandActions::SetFace(boss, Anim::TRIGGER_FACE_NORMAL_FACE);
    // Removing an earlier subscription first keeps the handler registered once. The listener is in
    // place before the trigger is set below, so the end of the anger animation cannot be missed.
    UnsubscribeAnger();
    m_AngerRelay = boss->AnimationEvents();
    if (BossEventActions* relay = m_AngerRelay.get())
        relay->OnBossGetAngryComplete.add(this, &BossBaseEntranceCommand::HandleOnBossGetAngryComplete);
    BossCommandActions::SetTrigger(boss, EntranceTriggerFor(boss->AngerState()));
}

void BossBaseEntranceCommand::HandleOnBossGetAngryComplete() {
    // Reacts to one event only: a later anger animation would otherwise start the move again and
    // complete the command a second time.
    UnsubscribeAnger();
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    Move(boss->VirtualZDistanceProjectileRange(), MOVE_BACK_SPEED, Ease::InOutQuad,
         [this] { CompleteCommand(); });
}

void BossBaseEntranceCommand::UnsubscribeAnger() {
    if (BossEventActions* relay = m_AngerRelay.get())
        relay->OnBossGetAngryComplete.remove(this, &BossBaseEntranceCommand::HandleOnBossGetAngryComplete);
    m_AngerRelay = nullptr;
}

void BossBaseEntranceCommand::DisposeFallSequence() {
    // The handle is copied and the member emptied first, so the command already holds no sequence
    // while the running one is being disposed. An inactive handle needs no disposal.
    platform::tween::Sequence running = m_BossFallSequence;
    m_BossFallSequence = {};
    if (running.isActive()) DeltaTimeManager::DisposeSequence(running);
}

void BossBaseEntranceCommand::DisposeSelf() {
    // The relay, the sequence and the timer can each still call into this command, so all three
    // are cut before the base disposes itself.
    UnsubscribeAnger();
    DisposeFallSequence();
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) timer->CancelCall(m_TimerID);
    m_TimerID = 0;
    BossBaseCommand::DisposeSelf();
}

}  // namespace kvo::zeph
