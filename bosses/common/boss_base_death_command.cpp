/*
 * Ties the boss's death animation to overridable hooks. The constructor subscribes four private
 * handlers to the boss's animation relay, each handler passes its event on to a virtual hook, and
 * disposal removes the same four. Execution itself sets nothing but the session's speed, so the
 * staging follows the animation's events rather than ExecuteActual.
 */
#include "bosses/common/boss_base_death_command.hpp"

#include "actors/boss.hpp"
#include "bosses/common/boss_command_actions.hpp"
#include "bosses/common/boss_event_actions.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

BossBaseDeathCommand::BossBaseDeathCommand() : m_GameDataManager(GameDataManager::Instance()) {
    // Listening from here on: a world may raise the first event before the command runs.
    m_Relay = Boss() ? Boss()->AnimationEvents() : nullptr;
    if (BossEventActions* relay = m_Relay.get()) {
        relay->OnBossDeathStart.add(this, &BossBaseDeathCommand::OnDeathStart);
        relay->OnBossDeathEyes.add(this, &BossBaseDeathCommand::OnDeathEyes);
        relay->OnBossDeathSlowDown.add(this, &BossBaseDeathCommand::OnDeathSlowDown);
        relay->OnBossDeathComplete.add(this, &BossBaseDeathCommand::OnDeathComplete);
    }
}

BossBaseDeathCommand::~BossBaseDeathCommand() = default;

void BossBaseDeathCommand::ExecuteActual() {
    // RunCharacterSpeed gives 0 when no run is set up, so a session that still exists then gets a
    // speed of 0.
    if (BossSession* session = Boss() ? Boss()->BossSession() : nullptr)
        session->Speed = BossCommandActions::RunCharacterSpeed();
}

// The hook may dispose the command; in that case the dead face is skipped.
void BossBaseDeathCommand::OnDeathEyes() {
    HandleOnDeathEyes();
    // Last, whatever face the hook set.
    if (!IsDisposed()) BossCommandActions::SetFace(Boss(), BossAnimationConstants::TRIGGER_FACE_DEAD_FACE);
}

void BossBaseDeathCommand::DisposeSelf() {
    // The removals mirror the constructor's adds and need m_Relay, so they come before it is
    // cleared; a handler left behind would be called on a disposed command.
    if (BossEventActions* relay = m_Relay.get()) {
        relay->OnBossDeathStart.remove(this, &BossBaseDeathCommand::OnDeathStart);
        relay->OnBossDeathEyes.remove(this, &BossBaseDeathCommand::OnDeathEyes);
        relay->OnBossDeathSlowDown.remove(this, &BossBaseDeathCommand::OnDeathSlowDown);
        relay->OnBossDeathComplete.remove(this, &BossBaseDeathCommand::OnDeathComplete);
    }
    m_Relay = nullptr;
    m_GameDataManager = nullptr;
    BossBaseCommand::DisposeSelf();
}

}  // namespace kvo::zeph
