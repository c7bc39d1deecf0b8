/*
 * Queues one minion spawn when the command executes, moves the boss back, and then waits for the
 * telegraph loop to start the clock that releases it. The pending list and the elapsed time link
 * the two stages. The timer subscription lasts from the telegraph loop until the list is empty or
 * the command is disposed, whichever comes first.
 */
#include "bosses/common/boss_attack_spawn_minions_command.hpp"

#include "actors/boss.hpp"
#include "bosses/common/boss_attack_spawn_minions_intensity_vo.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/definitions/minion_spawn_definition.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

BossAttackSpawnMinionsCommand::BossAttackSpawnMinionsCommand(AttackIntensity intensity)
    : BossBaseAttackCommand(intensity),
      m_IntensityVO(std::make_shared<BossAttackSpawnMinionsIntensityVO>(intensity)) {
    IntroStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_SUMMON_START;
    AttackStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_FINISH;
}

BossAttackSpawnMinionsCommand::~BossAttackSpawnMinionsCommand() = default;

void BossAttackSpawnMinionsCommand::ExecuteActual() {
    // Completing here disposes the command inside its own execution.
    std::shared_ptr<velmo::AbstractCommand> self = KeepAlive();
    kvo::zeph::Boss* boss = Boss();
    const std::optional<MinionType> type = boss ? boss->SelectMinionToSpawn() : std::nullopt;
    if (!type) {
        CompleteCommand();
        return;
    }
    m_MinionSpawns.push_back(std::make_shared<MinionSpawnDefinition>(
        *type, m_IntensityVO->ObtainMinionModifierFor(*type), MINION_TRIGGER_TIME));
    Move(boss->VirtualZDistanceProjectileRange() + FALL_BACK_BEYOND_RANGE, FALL_BACK_SPEED, Ease::InOutQuad,
         [this] { BeginAttackIntro(); });
}

void BossAttackSpawnMinionsCommand::HandleOnBossTelegraphLoopStart() {
    // A repeated loop event leaves the running subscription alone, so time keeps counting from the
    // first one.
    if (m_IsSubscribed) return;
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) {
        timer->OnDeltaTime.add(this, &BossAttackSpawnMinionsCommand::HandleOnDeltaTime);
        m_IsSubscribed = true;
    }
}

void BossAttackSpawnMinionsCommand::HandleOnDeltaTime(float deltaTime) {
    // Spawning or completing below can dispose the command while this handler is still running.
    std::shared_ptr<velmo::AbstractCommand> self = KeepAlive();
    m_ElapsedTime += deltaTime;
    GameDataManager* registry = GameDataManager::Instance();
    GameplayDirector* director = registry ? registry->GameplayDirector.get() : nullptr;
    // Walking backwards keeps the lower indexes valid after an erase.
    for (size_t i = m_MinionSpawns.size(); i-- > 0;) {
        // With a trigger time of 0.3 and deltas of 0.2, the first tick (0.2) waits and the second
        // (0.4) releases.
        if (m_MinionSpawns[i]->TriggerTime > m_ElapsedTime) continue;
        std::shared_ptr<MinionSpawnDefinition> spawn = m_MinionSpawns[i];
        m_MinionSpawns.erase(m_MinionSpawns.begin() + std::ptrdiff_t(i));
        // A minion that cannot be placed now is dropped; the attack goes on.
        if (director) director->SpawnMinion(*spawn);
        // Disposal clears the list, so the loop index would no longer be valid.
        if (IsDisposed()) return;
    }
    if (!m_MinionSpawns.empty()) return;
    // The timer is released before completion is reported, so no later tick can report it again.
    Unsubscribe();
    OnBossAttackLogicComplete();
}

void BossAttackSpawnMinionsCommand::Unsubscribe() {
    if (!m_IsSubscribed) return;
    m_IsSubscribed = false;
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
        timer->OnDeltaTime.remove(this, &BossAttackSpawnMinionsCommand::HandleOnDeltaTime);
}

void BossAttackSpawnMinionsCommand::DisposeSelf() {
    m_MinionSpawns.clear();
    Unsubscribe();
    BossBaseAttackCommand::DisposeSelf();
}

}  // namespace kvo::zeph
