/*
 * Runs a boss's wait, move and turn side by side, with one slot for each. The wait adds up timer
 * ticks, while the move and the turn are tweens registered with DeltaTimeManager. Each slot pairs
 * its running operation with a stored callback, and starting an operation again replaces both. A
 * callback is taken out of its slot before it is called, so it can start the next operation of the
 * same kind or dispose the command.
 */
#include "bosses/common/boss_base_command.hpp"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "actors/boss.hpp"
#include "platform/core/transform.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/modules/animation_module.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

namespace {

// Maps 350 to -10 and leaves 180 and anything below unchanged. It takes off one full turn at most,
// so 730 becomes 370.
float MapAbove180(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

void RequirePositive(const char* operation, const char* name, float value) {
    // NaN fails the comparison and infinity fails isfinite, so both throw just as zero and
    // negative values do. The speeds checked here are used as divisors.
    if (value > 0.0f && std::isfinite(value)) return;
    throw std::invalid_argument(std::string("[BossBaseCommand] - ") + operation + " needs a positive " +
                                name + ", got " + std::to_string(value));
}

}  // namespace

BossBaseCommand::BossBaseCommand() {
    // The boss is bound once, at construction. Without a run it stays empty, and the move and turn
    // methods return without starting a tween.
    if (GameDataManager* registry = GameDataManager::Instance()) m_Boss = registry->Boss;
}

BossBaseCommand::~BossBaseCommand() = default;

void BossBaseCommand::ExecuteActual() {
    throw std::logic_error("[BossBaseCommand] - ExecuteActual is not implemented by this command");
}

// ---- Wait --------------------------------------------------------------------------------------

void BossBaseCommand::Wait(float duration, Callback onComplete) {
    // Ends the earlier wait and drops its callback. Without a game timer no new wait starts and
    // onComplete is not called.
    StopWait();
    std::shared_ptr<GameTimer> timer = GameTimer::Instance();
    if (!timer) return;
    m_WaitDuration = duration;
    m_ElapsedWaitTime = 0.0f;
    m_OnWaitComplete = std::move(onComplete);
    timer->OnDeltaTime.add(this, &BossBaseCommand::HandleWaitDeltaTime);
    m_IsWaiting = true;
}

void BossBaseCommand::HandleWaitDeltaTime(float deltaTime) {
    m_ElapsedWaitTime += deltaTime;
    if (m_ElapsedWaitTime < m_WaitDuration) return;
    // The callback may complete and dispose this command.
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    // The callback is moved out first because StopWait clears the slot. StopWait in turn comes
    // before the call, or it would cancel a new wait started by the callback.
    Callback callback = std::move(m_OnWaitComplete);
    StopWait();
    if (callback) callback();
}

void BossBaseCommand::StopWait() {
    if (!m_IsWaiting) return;
    m_IsWaiting = false;
    m_OnWaitComplete = nullptr;
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
        timer->OnDeltaTime.remove(this, &BossBaseCommand::HandleWaitDeltaTime);
}

// ---- Move and turn -----------------------------------------------------------------------------

void BossBaseCommand::RaiseTweenCallback(Callback BossBaseCommand::*slot) {
    // The slot argument picks the move or the turn callback. The slot is emptied before the call,
    // so a callback that starts another move can store its successor there without it being wiped
    // afterwards.
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    Callback callback = std::move(this->*slot);
    this->*slot = nullptr;
    if (callback) callback();
}

void BossBaseCommand::Move(float targetVirtualZ, float virtualZSpeed, Ease ease, Callback onComplete) {
    // Checked before anything is stopped, so a rejected speed leaves a running move as it was.
    RequirePositive("Move", "virtualZSpeed", virtualZSpeed);
    DisposeMove();
    const kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    // Time is distance over speed: from 12 to a target of 4 at speed 2 takes |12 - 4| / 2 = 4
    // seconds.
    MoveOverTime(targetVirtualZ,
                 std::fabs(boss->VirtualZDistanceToCharacter() - targetVirtualZ) / virtualZSpeed, ease,
                 std::move(onComplete));
}

void BossBaseCommand::MoveOverTime(float targetVirtualZ, float duration, Ease ease, Callback onComplete) {
    m_OnMoveComplete = std::move(onComplete);
    DisposeMove();
    if (!m_Boss) return;
    // The tween's closures hold their own reference to the boss, so they do not read m_Boss, which
    // disposal clears.
    platform::Ref<kvo::zeph::Boss> boss = m_Boss;
    // A weak pointer lets the completion handler notice that the command is gone; a strong one
    // would make the tween keep its own command alive.
    std::weak_ptr<AbstractCommand> weak = weak_from_this();
    m_VirtualZMoveTweener =
        platform::tween::to([boss] { return boss ? boss->VirtualZDistanceToCharacter() : 0.0f; },
                            [boss](float z) {
                                if (kvo::zeph::Boss* b = boss.get()) b->SetVirtualZDistanceToCharacter(z);
                            },
                            targetVirtualZ, duration)
            .ease(ease)
            .target(this);
    m_VirtualZMoveTweener.onComplete([this, weak] {
        if (weak.expired()) return;
        RaiseTweenCallback(&BossBaseCommand::m_OnMoveComplete);
    });
    DeltaTimeManager::RegisterTweener(m_VirtualZMoveTweener);
}

void BossBaseCommand::Orient(float yawAngle, Ease ease, Callback onComplete) {
    Orient(yawAngle, 1.0f, ease, std::move(onComplete));
}

void BossBaseCommand::Orient(float yawAngle, float speedMult, Ease ease, Callback onComplete) {
    RequirePositive("Orient", "speedMult", speedMult);
    const kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    const kvo::zeph::BossSession* session = boss->BossSession();
    const float speed = session ? session->OrientationSpeedDegreesPerSecond() : 0.0f;
    RequirePositive("Orient", "turning speed", speed);
    const float current = boss->Orientation ? boss->Orientation->localEulerAngles().y : 0.0f;
    // Turning from 350 to 20 degrees measures 30, since 350 counts as -10. At 60 degrees per
    // second and a speedMult of 2 that takes 30 / 60 / 2 = 0.25 seconds.
    const float duration = DetermineOrientDegreeDifference(current, yawAngle) / speed / speedMult;
    OrientOverTime(yawAngle, duration, ease, std::move(onComplete));
}

float BossBaseCommand::DetermineOrientDegreeDifference(float currentDegrees, float targetDegrees) {
    return std::fabs(MapAbove180(currentDegrees) - MapAbove180(targetDegrees));
}

void BossBaseCommand::OrientOverTime(float yawAngle, float duration, Ease ease, Callback onComplete) {
    // Overwriting the slot is what discards the callback of a turn still running; DisposeOrient
    // stops only its tween.
    m_OnOrientComplete = std::move(onComplete);
    DisposeOrient();
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    std::weak_ptr<AbstractCommand> weak = weak_from_this();
    if (platform::Transform* orientation = boss->Orientation.get()) {
        m_OrientTweener = platform::tween::localRotate(orientation, platform::Vec3(0.0f, yawAngle, 0.0f),
                                                       duration, platform::tween::RotateMode::Shortest);
    } else {
        // Nothing to turn: the turn still takes its time and completes.
        m_OrientTweener = platform::tween::to([] { return 0.0f; }, [](float) {}, 0.0f, duration).target(this);
    }
    m_OrientTweener.ease(ease).onComplete([this, weak] {
        if (weak.expired()) return;
        RaiseTweenCallback(&BossBaseCommand::m_OnOrientComplete);
    });
    DeltaTimeManager::RegisterTweener(m_OrientTweener);
}

// Relative to the present orientation, unlike Orient, whose yaw is a target: two calls with 90
// turn the boss by 180 degrees.
void BossBaseCommand::OrientImmediate(float yawAngle) {
    const kvo::zeph::Boss* boss = Boss();
    if (platform::Transform* orientation = boss ? boss->Orientation.get() : nullptr)
        orientation->rotate(platform::Vec3(0.0f, yawAngle, 0.0f), platform::Space::Self);
}

// Leaves m_OnMoveComplete alone, because MoveOverTime has already stored the new callback there
// when it calls this.
void BossBaseCommand::DisposeMove() {
    if (!m_VirtualZMoveTweener.isActive()) return;
    DeltaTimeManager::DisposeTweener(m_VirtualZMoveTweener);
    m_VirtualZMoveTweener = {};
}

void BossBaseCommand::DisposeOrient() {
    if (!m_OrientTweener.isActive()) return;
    DeltaTimeManager::DisposeTweener(m_OrientTweener);
    m_OrientTweener = {};
}

// ---- Animator and disposal ---------------------------------------------------------------------

void BossBaseCommand::ResetStateSpecificTriggers() {
    kvo::zeph::Boss* boss = Boss();
    kvo::zeph::AnimationModule* animation = boss ? boss->AnimationModule() : nullptr;
    if (!animation) return;
    for (const char* trigger : BossAnimationConstants::STATE_SPECIFIC_TRIGGERS)
        animation->ResetTrigger(trigger);
}

// The order matters for the triggers: ResetStateSpecificTriggers reaches the animator through the
// boss, so it must run before m_Boss is cleared. The callbacks are cleared separately, since
// stopping the tweens leaves theirs in place.
void BossBaseCommand::DisposeSelf() {
    StopWait();
    DisposeMove();
    DisposeOrient();
    ResetStateSpecificTriggers();
    m_OnMoveComplete = nullptr;
    m_OnWaitComplete = nullptr;
    m_OnOrientComplete = nullptr;
    OnShouldAddActor.clear();
    m_Boss = nullptr;
    AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph
