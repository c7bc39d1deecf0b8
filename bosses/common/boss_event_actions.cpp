/*
 * Turns the event names in animation clips into typed events. onAnimationEvent hands the name to
 * Invoke, which looks it up in a static table and raises the matching member of this relay. The
 * table holds pointers to members, not events, so one table serves every relay while each relay
 * keeps its own listeners. DisposeActions walks the same table, so an event without a row would be
 * neither raised by name nor cleared.
 */
#include "bosses/common/boss_event_actions.hpp"

#include <unordered_map>

#include "platform/anim/animation_event.hpp"

namespace kvo::zeph {

namespace {

using EventMember = platform::Event<> BossEventActions::*;

// Built on the first call and shared from then on. The keys leave out the "Boss" that the members
// carry: "OnDeathEyes" leads to OnBossDeathEyes. Lookup is exact and case-sensitive, so a renamed
// key stops matching the clips without any error.
const std::unordered_map<std::string, EventMember>& Table() {
    static const std::unordered_map<std::string, EventMember> table = {
        {"OnRangeChangeStart", &BossEventActions::OnBossRangeChangeStart},
        {"OnRangeChangeComplete", &BossEventActions::OnBossRangeChangeComplete},
        {"OnEnableAttackCollision", &BossEventActions::OnBossEnableAttackCollision},
        {"OnDisableAttackCollision", &BossEventActions::OnBossDisableAttackCollision},
        {"OnAttackComplete", &BossEventActions::OnBossAttackComplete},
        {"OnTelegraphLoopStart", &BossEventActions::OnBossTelegraphLoopStart},
        {"OnGetHitStart", &BossEventActions::OnBossGetHitStart},
        {"OnGetHitComplete", &BossEventActions::OnBossGetHitComplete},
        {"OnAttackLoopStart", &BossEventActions::OnBossAttackLoopStart},
        {"OnGetAngryStart", &BossEventActions::OnBossGetAngryStart},
        {"OnGetAngryComplete", &BossEventActions::OnBossGetAngryComplete},
        {"OnRunawaySlowDown", &BossEventActions::OnBossRunawaySlowDown},
        {"OnRunawayComplete", &BossEventActions::OnBossRunawayComplete},
        {"OnDeathStart", &BossEventActions::OnBossDeathStart},
        {"OnDeathEyes", &BossEventActions::OnBossDeathEyes},
        {"OnDeathSlowDown", &BossEventActions::OnBossDeathSlowDown},
        {"OnDeathComplete", &BossEventActions::OnBossDeathComplete},
        {"OnResurrectionStart", &BossEventActions::OnBossResurrectionStart},
        {"OnResurrectionTwitching", &BossEventActions::OnBossResurrectionTwitching},
        {"OnResurrectionAnticipate", &BossEventActions::OnBossResurrectionAnticipate},
        {"OnResurrectionFloating", &BossEventActions::OnBossResurrectionFloating},
        {"OnResurrectionReviving", &BossEventActions::OnBossResurrectionReviving},
        {"OnResurrectionComplete", &BossEventActions::OnBossResurrectionComplete},
        {"OnSpawnProjectile", &BossEventActions::OnBossSpawnProjectile},
        {"OnThrowProjectile", &BossEventActions::OnBossThrowProjectile},
        {"OnStopMoving", &BossEventActions::OnBossStopMoving},
    };
    return table;
}

}  // namespace

void BossEventActions::onAnimationEvent(const platform::anim::AnimationEvent& event) {
    Invoke(event.name);
}

// For example, "OnGetAngryComplete" raises OnBossGetAngryComplete, the event the entrance command
// waits for before it moves the boss back. True means that the name has a row, not that anyone was
// listening.
bool BossEventActions::Invoke(const std::string& method) {
    auto it = Table().find(method);
    if (it == Table().end()) return false;
    (this->*(it->second)).raise();
    return true;
}

void BossEventActions::DisposeActions() {
    for (const auto& [name, member] : Table()) (this->*member).clear();
}

void BossEventActions::DisposeSelf() {
    // Listeners go before the base disposal, so no command is still attached to a relay that is
    // being torn down.
    DisposeActions();
    VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
