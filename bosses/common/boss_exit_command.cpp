/*
 * Takes the boss out of play in three steps. ExecuteActual turns it, plays an anger and moves it
 * back; the end of the move switches the camera and triggers the range-change animation; that
 * animation's start event launches the upward tween whose end completes the command.
 * OnBossPlayOutComplete is raised after the second step, while the jump is still to come, so it
 * does not mean that the command has finished. m_ExitTrigger carries the anger trigger from the
 * first step to the second, which has to reset it.
 */
#include "bosses/common/boss_exit_command.hpp"

#include "actors/boss.hpp"
#include "bosses/common/boss_command_actions.hpp"
#include "bosses/common/boss_event_actions.hpp"
#include "platform/tween/tween.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/modules/animation_module.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

namespace {
using Anim = BossAnimationConstants;
}  // namespace

BossExitCommand::BossExitCommand() = default;
BossExitCommand::~BossExitCommand() = default;

// Gives the anger one step past the current one and wraps at the end: LIGHT plays medium, MEDIUM
// plays large and HEAVY plays small.
std::string BossExitCommand::ExitTriggerFor(BossAngerState anger) {
    switch (anger) {
        case BossAngerState::LIGHT:
            return Anim::TRIGGER_ANGRY_MEDIUM;
        case BossAngerState::MEDIUM:
            return Anim::TRIGGER_ANGRY_LARGE;
        case BossAngerState::HEAVY:
            return Anim::TRIGGER_ANGRY_SMALL;
    }
    return {};
}

void BossExitCommand::ExecuteActual() {
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    Orient(0.0f, 1.0f, Ease::InOutQuad);
    // Read before the boss raises its anger.
    m_ExitTrigger = ExitTriggerFor(boss->AngerState());
    BossCommandActions::SetTrigger(boss, m_ExitTrigger);
    // The rest of the exit hangs on the end of this move, which stops beyond the projectile range
    // by FALL_BACK_BEYOND_RANGE.
    Move(boss->VirtualZDistanceProjectileRange() + FALL_BACK_BEYOND_RANGE, FALL_BACK_SPEED, Ease::InOutQuad,
         [this] { HandleOnMoveComplete(); });
}

void BossExitCommand::HandleOnMoveComplete() {
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    BossCommandActions::TransitionCamera(CameraMode::OBSTACLE);
    // Clearing an earlier subscription keeps the handler registered once. The listener must be
    // added before the range-change trigger is set, or the event that starts the jump could pass
    // unheard.
    UnsubscribeRangeChange();
    m_RangeChangeRelay = boss->AnimationEvents();
    if (BossEventActions* relay = m_RangeChangeRelay.get())
        relay->OnBossRangeChangeStart.add(this, &BossExitCommand::HandleOnBossRangeChangeStart);
    // A fall-back of no length ends before the animator has taken the anger trigger, which would
    // then cut the range change short and the jump would never come.
    if (kvo::zeph::AnimationModule* animation = boss->AnimationModule())
        animation->ResetTrigger(m_ExitTrigger);
    BossCommandActions::SetTrigger(boss, Anim::TRIGGER_RANGE_CHANGE);
    // Raised last, when the subscription and the trigger are already in place, so a listener
    // cannot get in ahead of them.
    OnBossPlayOutComplete.raise();
}

void BossExitCommand::HandleOnBossRangeChangeStart() {
    // Unsubscribing first makes this a single reaction: a repeated range-change event would
    // otherwise restart the jump.
    UnsubscribeRangeChange();
    DisposeJumpSequence();
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    platform::Ref<kvo::zeph::Boss> ref = boss;
    m_BossJumpSequence = platform::tween::sequence();
    m_BossJumpSequence.target(this);
    // The tween starts from the height the boss has at that time and stops writing once the Ref is
    // null. InExpo barely moves at first and covers most of the climb near the end, which makes it
    // read as a leap.
    m_BossJumpSequence.append(platform::tween::to([ref] { return ref ? ref->VirtualPositionY() : 0.0f; },
                                                  [ref](float y) {
                                                      if (kvo::zeph::Boss* b = ref.get())
                                                          b->SetVirtualPositionY(y);
                                                  },
                                                  JUMP_HEIGHT, JUMP_DURATION)
                                  .ease(Ease::InExpo));
    // The finished sequence is let go before completion, so no handle to it is left when
    // CompleteCommand sets off whatever follows.
    m_BossJumpSequence.onComplete([this] {
        DisposeJumpSequence();
        CompleteCommand();
    });
    DeltaTimeManager::RegisterSequence(m_BossJumpSequence);
}

void BossExitCommand::UnsubscribeRangeChange() {
    if (BossEventActions* relay = m_RangeChangeRelay.get())
        relay->OnBossRangeChangeStart.remove(this, &BossExitCommand::HandleOnBossRangeChangeStart);
    m_RangeChangeRelay = nullptr;
}

void BossExitCommand::DisposeJumpSequence() {
    // Emptying the member before disposing the copy means that the command no longer holds the
    // sequence while it is taken down.
    platform::tween::Sequence running = m_BossJumpSequence;
    m_BossJumpSequence = {};
    if (running.isActive()) DeltaTimeManager::DisposeSequence(running);
}

void BossExitCommand::DisposeSelf() {
    // The jump and the relay both call back into this command, so they are cut first; then its own
    // listeners are dropped, and the base goes last.
    DisposeJumpSequence();
    UnsubscribeRangeChange();
    OnBossPlayOutComplete.clear();
    BossBaseCommand::DisposeSelf();
}

}  // namespace kvo::zeph
