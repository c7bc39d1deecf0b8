/*
 * Runs the obstacle phase from the run clock: a tick drops the minions that are gone, completes
 * the command when no wave is left to start and no minion is tracked, and otherwise advances a
 * barrel timer and a wave timer. A wave is a tween sequence whose callbacks spawn minions into the
 * tracked set that the completion test reads. A barrel begins as a target on the character's lane
 * and drops when the target's rotation ends. Construction subscribes and adopts minions, execution
 * makes the portal and then attaches the clock, and disposal takes back the command's own
 * subscriptions.
 */
#include "bosses/common/boss_obstacle_mode_command.hpp"

#include <algorithm>
#include <stdexcept>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/effect.hpp"
#include "actors/game_actor.hpp"
#include "actors/minion.hpp"
#include "actors/projectile.hpp"
#include "bosses/common/boss_barrel_table.hpp"
#include "bosses/common/dropping_obstacle_controller.hpp"
#include "bosses/common/obstacle_mode_minion_portal_spawn_controller.hpp"
#include "bosses/minion_modifier_vo.hpp"
#include "effects/boss_telegraph_target_effect.hpp"
#include "effects/minion_spawner_effect.hpp"
#include "platform/math/color.hpp"
#include "platform/tween/tween.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/definitions/minion_spawn_definition.hpp"
#include "run/definitions/obstacle_mode_vo.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/modules/color_add_module.hpp"
#include "run/modules/lane_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/effect_session.hpp"
#include "run/sessions/game_actor_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/projectile_session.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

namespace {

// Null without a registry or a game session; the callers test for it.
const GameDefinition* RunContent() {
    GameDataManager* registry = GameDataManager::Instance();
    return registry && registry->GameSession ? registry->GameSession->Definition.get() : nullptr;
}

// Gives 0 for an actor without a session, so a tracked minion that has lost its session is
// compared as 0 in DropGoneMinions.
uint32_t SessionUIDOf(const AbstractActor* actor) {
    return actor && actor->Session() ? actor->Session()->UID() : 0;
}

const char* AngerName(BossAngerState anger) {
    switch (anger) {
        case BossAngerState::LIGHT:
            return "LIGHT";
        case BossAngerState::MEDIUM:
            return "MEDIUM";
        case BossAngerState::HEAVY:
            return "HEAVY";
    }
    // Reached by a value that matches no case, so the exception text still gets a name.
    return "UNKNOWN";
}

void SetLane(AbstractActor& actor, Lane lane) {
    if (LaneModule* module = actor.LaneModule()) module->SetCurrentLane(lane);
}

}  // namespace

BossObstacleModeCommand::BossObstacleModeCommand() {
    // The barrel mode first: an unknown boss is refused before anything is subscribed.
    kvo::zeph::Boss* boss = Boss();
    const std::optional<ObstacleModeType> mode = boss ? boss->ActiveObstacleMode() : std::nullopt;
    // The barrel modes are the enum values up to and including FLYERS_SIMPLE. The order of
    // ObstacleModeType matters here: a mode inserted before that value would get barrels as well.
    if (mode && int32_t(*mode) <= int32_t(ObstacleModeType::FLYERS_SIMPLE)) {
        const BossSession* session = boss->BossSession();
        m_ProjectileID = BossBarrelTable::ProjectileIDFor(
            session && session->Definition() ? session->Definition()->ID : std::string());
        m_isProjectileMode = true;
    }
    if (const GameDefinition* content = RunContent(); content && content->InitialSetup) {
        m_ObstacleModeExploitDeterrentThreshold =
            content->InitialSetup->ObstacleModeExploitDeterrentThreshold;
        m_ObstacleModeExploitDeterrentInterval = content->InitialSetup->ObstacleModeExploitDeterrentInterval;
    }
    // The first barrel waits for the threshold; HandleOnDeltaTime changes to the interval once a
    // barrel has come due.
    m_SpawnProjectileInterval = m_ObstacleModeExploitDeterrentThreshold;
    GameDataManager* registry = GameDataManager::Instance();
    m_Character = registry ? registry->Character.get() : nullptr;
    if (kvo::zeph::Character* character = m_Character.get())
        character->OnCharacterLaneChange.add(this, &BossObstacleModeCommand::OnCharacterLaneChangeDetected);
    // The minions left from the fight are waited for like the mode's own.
    if (registry && registry->GameplayDirector)
        for (Minion* minion : registry->GameplayDirector->ActiveMinions()) TrackMinion(minion);
}

BossObstacleModeCommand::~BossObstacleModeCommand() = default;

Effect* BossObstacleModeCommand::MinionSpawnerEffectActor() const {
    return m_MinionSpawnerEffect.get();
}

// Null when the portal is gone or its component is of another type, so each use tests the result.
kvo::zeph::MinionSpawnerEffect* BossObstacleModeCommand::MinionSpawnerEffect() const {
    Effect* portal = m_MinionSpawnerEffect.get();
    return portal ? dynamic_cast<kvo::zeph::MinionSpawnerEffect*>(portal->EffectComponent()) : nullptr;
}

float BossObstacleModeCommand::CharacterSpeed() const {
    const kvo::zeph::Character* character = m_Character.get();
    return character && character->Session() ? character->Session()->Speed : 0.0f;
}

float BossObstacleModeCommand::LaneOffset(Lane lane) const {
    const GameDefinition* content = RunContent();
    return content && content->InitialSetup ? content->InitialSetup->LaneOffsets.at(lane) : 0.0f;
}

// ---- Running ----------------------------------------------------------------------------------

void BossObstacleModeCommand::ExecuteActual() {
    kvo::zeph::Boss* boss = Boss();
    // A missing boss counts as LIGHT, which the next check refuses, so the boss pointer is not
    // null after it.
    const BossAngerState anger = boss ? boss->AngerState() : BossAngerState::LIGHT;
    if (anger != BossAngerState::MEDIUM && anger != BossAngerState::HEAVY)
        throw std::invalid_argument(std::string("No valid obstacle mode for boss anger state: ") +
                                    AngerName(anger));
    const BossSession* session = boss->BossSession();
    const std::shared_ptr<ObstacleModeVO>* data = nullptr;
    if (session)
        data = anger == BossAngerState::MEDIUM ? &session->FirstObstacleModeData()
                                               : &session->SecondObstacleModeData();
    m_IsExecuting = true;
    m_HasStarted = true;
    // Without mode data both numbers are 0: no wave starts, and the phase just waits for the
    // minions already tracked.
    m_MinionWaveSize = data && *data ? (*data)->WaveSize : 0;
    m_MinionWaveCount = data && *data ? (*data)->WaveCount : 0;
    CreatePortal();
    // A pause asked for before the start still holds: the clock then stays detached until
    // ToggleObstacleModeExecution resumes the phase.
    if (!m_IsPaused) SubscribeToTimer(true);
}

void BossObstacleModeCommand::CreatePortal() {
    const GameDefinition* content = RunContent();
    kvo::zeph::GameAssetManager* pools = kvo::zeph::GameAssetManager::Instance();
    kvo::zeph::Boss* boss = Boss();
    // When something is missing the phase goes on without a portal, since neither the wave timer
    // nor the completion test depends on one.
    if (!content || !pools || !boss) return;
    auto session =
        std::make_shared<EffectSession>(content->GetEffectDefinitionByID(MINION_SPAWNER_EFFECT_ID));
    // The speed is taken once, as it is now; a resume after a pause reads it again.
    session->Speed = CharacterSpeed();
    Effect* portal = pools->GetEffect(std::move(session));
    if (!portal) return;
    portal->SetVirtualPosition(LaneOffset(Lane::MIDDLE), PORTAL_HEIGHT, boss->VirtualPositionZ());
    SetLane(*portal, Lane::MIDDLE);
    m_MinionSpawnerEffect = portal;
    if (kvo::zeph::MinionSpawnerEffect* spawner = MinionSpawnerEffect()) spawner->Scale = PORTAL_SCALE;
    // Raised last, so that a listener receives the portal with its position, lane and scale
    // already set.
    OnShouldAddActor.raise(portal);
}

void BossObstacleModeCommand::SubscribeToTimer(bool subscribe) {
    // Asking for the current state does nothing, which keeps the handler from being attached
    // twice. When there is no timer the flag stays false, so a later subscribe tries again.
    if (subscribe == m_IsSubscribedToTimer) return;
    std::shared_ptr<GameTimer> timer = GameTimer::Instance();
    m_IsSubscribedToTimer = subscribe && timer;
    if (!timer) return;
    if (subscribe)
        timer->OnDeltaTime.add(this, &BossObstacleModeCommand::HandleOnDeltaTime);
    else
        timer->OnDeltaTime.remove(this, &BossObstacleModeCommand::HandleOnDeltaTime);
}

void BossObstacleModeCommand::HandleOnDeltaTime(float deltaTime) {
    // Completing disposes the command, here inside the clock's dispatch.
    std::shared_ptr<velmo::AbstractCommand> self = KeepAlive();
    // Comes before the completion test, which would otherwise go on waiting for a minion that
    // vanished without a death event.
    DropGoneMinions();
    // A mode that begins with no waves and no minions completes on its first tick.
    if (m_MinionWaveCount <= 0 && m_ActiveMinions.empty()) {
        CompleteCommand();
        return;
    }
    if (m_isProjectileMode) {
        m_DeltaTimeProjectileAccumulator += deltaTime;
        if (m_DeltaTimeProjectileAccumulator >= m_SpawnProjectileInterval) {
            // The subtraction needs the interval just reached, so it is saved before the member
            // changes. With a threshold of 5 and an interval of 2, a tick that brings the
            // accumulator to 5.1 spawns a target and leaves 0.1; the next target is due 1.9 later.
            const float interval = m_SpawnProjectileInterval;
            m_SpawnProjectileInterval = m_ObstacleModeExploitDeterrentInterval;
            m_DeltaTimeProjectileAccumulator -= interval;
            SpawnTelegraphTarget();
        }
    }
    m_DeltaTimeMinionAccumulator += deltaTime;
    if (m_DeltaTimeMinionAccumulator >= MINION_WAVE_CHECK_INTERVAL) {
        // The remainder is carried over instead of being lost. With ticks of 0.1 the fourth brings
        // the accumulator to 0.4, the check runs and 0.0875 stays for the next one.
        m_DeltaTimeMinionAccumulator -= MINION_WAVE_CHECK_INTERVAL;
        if (m_ActiveMinions.empty() && m_MinionWaveCount > 0) SpawnMinions();
    }
}

// A lane change starts the wait again from zero with the full threshold, also when barrels were
// already coming at the interval. Targets and barrels already out are left alone.
void BossObstacleModeCommand::OnCharacterLaneChangeDetected() {
    m_DeltaTimeProjectileAccumulator = 0.0f;
    m_SpawnProjectileInterval = m_ObstacleModeExploitDeterrentThreshold;
}

void BossObstacleModeCommand::ToggleObstacleModeExecution(bool isExecuting) {
    // Returns when the request matches the current state, such as a resume while the phase is not
    // paused.
    if (isExecuting == !m_IsPaused) return;
    m_IsPaused = !isExecuting;
    // A mode that has not started yet starts in the state asked for.
    if (!m_HasStarted || IsDisposed()) return;
    m_IsExecuting = isExecuting;
    // The portal stands still during a pause and takes the character's speed of that moment on a
    // resume.
    if (Effect* portal = m_MinionSpawnerEffect.get(); portal && portal->Session())
        portal->Session()->Speed = isExecuting ? CharacterSpeed() : 0.0f;
    // Detaching leaves both accumulators as they are, so the waits go on from where they stopped,
    // unless a lane change or a minion's death has reset one meanwhile.
    SubscribeToTimer(isExecuting);
}

void BossObstacleModeCommand::CompleteCommand() {
    std::shared_ptr<velmo::AbstractCommand> self = KeepAlive();
    // The clock is detached and the portal dismissed before the base call, because that call
    // disposes the command.
    SubscribeToTimer(false);
    if (kvo::zeph::MinionSpawnerEffect* spawner = MinionSpawnerEffect()) spawner->Dismiss();
    BossBaseCommand::CompleteCommand();
}

// ---- Waves ------------------------------------------------------------------------------------

void BossObstacleModeCommand::SpawnMinions() {
    DisposeMinionSpawnSequence();
    kvo::zeph::Boss* boss = Boss();
    platform::tween::Sequence sequence = platform::tween::sequence();
    sequence.target(this);
    // Callbacks and pauses alternate, with no pause after the last minion: a wave of 3 spawns at
    // 0, 1 and 2 and ends with the third spawn.
    for (int32_t i = 0; i < m_MinionWaveSize; ++i) {
        // The kind is chosen now, when the wave is scheduled.
        const std::optional<MinionType> type = boss ? boss->SelectMinionToSpawn() : std::nullopt;
        // An empty kind is scheduled too and skipped in SpawnMinion, so the spacing of the other
        // minions does not change.
        sequence.appendCallback([this, type] { SpawnMinion(type); });
        if (i + 1 < m_MinionWaveSize) sequence.appendInterval(MINION_SPAWN_INTERVAL);
    }
    // The handle is released at the end, so a later disposal finds no finished sequence in it.
    sequence.onComplete([this] { m_MinionSpawnSequence = {}; });
    DeltaTimeManager::RegisterSequence(sequence);
    m_MinionSpawnSequence = sequence;
    // The wave is counted when it is scheduled, however many minions come out of it. A wave of
    // size 0 uses up one count as well, so the phase can still end.
    --m_MinionWaveCount;
}

void BossObstacleModeCommand::SpawnMinion(std::optional<MinionType> type) {
    GameDataManager* registry = GameDataManager::Instance();
    // This runs from a sequence callback, some time after the wave was scheduled, so the state is
    // tested again here.
    if (!type || IsDisposed() || !registry || !registry->GameplayDirector) return;
    const MinionSpawnDefinition definition(*type, std::make_shared<MinionModifierVO>(), 0.0f);
    Minion* minion = registry->GameplayDirector->SpawnMinion(definition);
    if (!minion) return;
    // Tracked before the portal animation begins, so the minion already keeps the phase open while
    // it is coming out.
    TrackMinion(minion);
    auto controller =
        std::make_shared<ObstacleModeMinionPortalSpawnController>(minion, m_MinionSpawnerEffect.get());
    // A controller that is complete right after construction is not stored, because the completion
    // handler is what takes the stored ones out of the list.
    if (controller->IsComplete()) {
        controller->Dispose();
    } else {
        controller->OnAnimateInFromPortalComplete.add(
            this, &BossObstacleModeCommand::HandleOnAnimateInFromPortalComplete);
        m_ActiveSpawnControllers.push_back(controller);
    }
    if (kvo::zeph::MinionSpawnerEffect* spawner = MinionSpawnerEffect())
        spawner->SpawningPulse(SPAWNING_PULSE_DURATION);
}

void BossObstacleModeCommand::HandleOnAnimateInFromPortalComplete(
    ObstacleModeMinionPortalSpawnController* controller) {
    auto it = std::find_if(m_ActiveSpawnControllers.begin(), m_ActiveSpawnControllers.end(),
                           [controller](const auto& held) { return held.get() == controller; });
    if (it == m_ActiveSpawnControllers.end()) return;
    // Keeps the controller alive through the erase: it is raising its event at this moment, and
    // the list may hold the last other reference.
    std::shared_ptr<ObstacleModeMinionPortalSpawnController> held = *it;
    m_ActiveSpawnControllers.erase(it);
    held->OnAnimateInFromPortalComplete.remove(this,
                                               &BossObstacleModeCommand::HandleOnAnimateInFromPortalComplete);
    held->Dispose();
}

void BossObstacleModeCommand::TrackMinion(Minion* minion) {
    // A session is required because its UID later tells this minion from another one played by the
    // same pooled actor.
    if (!minion || !minion->Session()) return;
    if (std::any_of(m_ActiveMinions.begin(), m_ActiveMinions.end(),
                    [minion](const TrackedMinion& tracked) { return tracked.Key == minion; }))
        return;
    minion->OnMinionDeath.add(this, &BossObstacleModeCommand::HandleOnMinionDeath);
    // The raw pointer serves as a key for comparison and is not dereferenced; calls go through the
    // reference beside it.
    m_ActiveMinions.push_back({minion, minion, SessionUIDOf(minion)});
}

void BossObstacleModeCommand::UntrackMinion(Minion* minion) {
    auto it = std::find_if(m_ActiveMinions.begin(), m_ActiveMinions.end(),
                           [minion](const TrackedMinion& tracked) { return tracked.Key == minion; });
    if (it == m_ActiveMinions.end()) return;
    // The entry is found by its key even when the actor no longer exists; there is then nothing to
    // detach from.
    if (Minion* live = it->Actor.get())
        live->OnMinionDeath.remove(this, &BossObstacleModeCommand::HandleOnMinionDeath);
    m_ActiveMinions.erase(it);
}

void BossObstacleModeCommand::DropGoneMinions() {
    // A minion destroyed, or whose pooled actor now plays another minion, has gone.
    for (size_t i = m_ActiveMinions.size(); i-- > 0;) {
        // Walking down from the end keeps the remaining indexes valid: erasing entry 2 of 4 moves
        // only entry 3, which has been visited.
        const TrackedMinion& tracked = m_ActiveMinions[i];
        Minion* live = tracked.Actor.get();
        if (live && SessionUIDOf(live) == tracked.SessionUID) continue;
        // The actor is still in use, by another minion or without a session, and its next death
        // must not reach this command through the old subscription.
        if (live) live->OnMinionDeath.remove(this, &BossObstacleModeCommand::HandleOnMinionDeath);
        m_ActiveMinions.erase(m_ActiveMinions.begin() + std::ptrdiff_t(i));
    }
}

void BossObstacleModeCommand::HandleOnMinionDeath(Minion* minion) {
    if (IsDisposed()) return;
    // The minion leaves the set whether or not the portal is still there to show it.
    if (Effect* portal = m_MinionSpawnerEffect.get()) {
        if (kvo::zeph::ColorAddModule* colour = portal->ColorAddModule())
            colour->PulseColor(platform::Color(1.0f, 1.0f, 1.0f, 1.0f), DAMAGED_PULSE_DURATION);
        if (kvo::zeph::MinionSpawnerEffect* spawner = MinionSpawnerEffect())
            spawner->DamagedPulse(DAMAGED_PULSE_DURATION);
    }
    // A death restarts the wave check, so the next wave starts no sooner than 0.3125 of run time
    // after it.
    m_DeltaTimeMinionAccumulator = 0.0f;
    // Completion is not decided here; the next tick finds the smaller set and tests it.
    UntrackMinion(minion);
}

void BossObstacleModeCommand::DisposeMinionSpawnSequence() {
    // Copied and cleared first, so that code run by the disposal finds no sequence in the member.
    platform::tween::Sequence running = m_MinionSpawnSequence;
    m_MinionSpawnSequence = {};
    if (running.isActive()) DeltaTimeManager::DisposeSequence(running);
}

// ---- Barrels ----------------------------------------------------------------------------------

void BossObstacleModeCommand::SpawnTelegraphTarget() {
    const GameDefinition* content = RunContent();
    kvo::zeph::GameAssetManager* pools = kvo::zeph::GameAssetManager::Instance();
    kvo::zeph::Character* character = m_Character.get();
    if (!content || !pools || !character) return;
    // The lane is read when the target appears and GenerateProjectile uses the stored value, so
    // stepping aside does not by itself redirect the barrel. Without a lane module the middle lane
    // is taken.
    m_TargetedLane = character->LaneModule() ? character->LaneModule()->CurrentLane() : Lane::MIDDLE;
    auto session =
        std::make_shared<EffectSession>(content->GetEffectDefinitionByID(Effect::BOSS_TELEGRAPH_TARGET_ID));
    session->Speed = CharacterSpeed();
    Effect* effect = pools->GetEffect(std::move(session));
    if (!effect) return;
    effect->SetVirtualPosition(LaneOffset(m_TargetedLane), 0.0f, character->VirtualPositionZ());
    SetLane(*effect, m_TargetedLane);
    auto* target = dynamic_cast<BossTelegraphTargetEffect*>(effect->EffectComponent());
    // An effect without this component is still shown and tracked, but no barrel follows it, since
    // the barrel is started by the component's event.
    if (target) {
        target->InitTelegraphTargetEffectParameters(TELEGRAPH_DURATION, TELEGRAPH_BLINK_THRESHOLD);
        target->OnRotationComplete.add(this, &BossObstacleModeCommand::HandleOnRotationComplete);
    }
    effect->OnShouldBeCulled.add(this, &BossObstacleModeCommand::HandleOnTelegraphCulled);
    // DisposeSelf culls through the first reference; the handlers are detached through the other
    // two.
    m_TelegraphEffects.push_back({effect, effect, target});
    OnShouldAddActor.raise(effect);
}

void BossObstacleModeCommand::HandleOnRotationComplete(BossTelegraphTargetEffect* target) {
    if (target) target->OnRotationComplete.remove(this, &BossObstacleModeCommand::HandleOnRotationComplete);
    // The entry stays in the list because the effect itself is still out; clearing its target
    // tells ForgetTarget that the rotation handler is already detached.
    for (TrackedTarget& tracked : m_TelegraphEffects)
        if (tracked.Target.get() == target) tracked.Target = nullptr;
    GenerateProjectile();
}

void BossObstacleModeCommand::HandleOnTelegraphCulled(AbstractActor* actor) {
    for (size_t i = 0; i < m_TelegraphEffects.size(); ++i) {
        if (m_TelegraphEffects[i].Subscribed.get() != actor) continue;
        // The erase inside shifts the later entries, so the loop ends right after it.
        ForgetTarget(i);
        return;
    }
}

void BossObstacleModeCommand::ForgetTarget(size_t index) {
    // Copied because the erase destroys the entry while its references are still needed. The
    // effect is not culled here: it is either being culled already or DisposeSelf does it next.
    TrackedTarget tracked = m_TelegraphEffects[index];
    m_TelegraphEffects.erase(m_TelegraphEffects.begin() + std::ptrdiff_t(index));
    if (BossTelegraphTargetEffect* target = tracked.Target.get())
        target->OnRotationComplete.remove(this, &BossObstacleModeCommand::HandleOnRotationComplete);
    if (Effect* effect = tracked.Subscribed.get())
        effect->OnShouldBeCulled.remove(this, &BossObstacleModeCommand::HandleOnTelegraphCulled);
}

void BossObstacleModeCommand::GenerateProjectile() {
    const GameDefinition* content = RunContent();
    kvo::zeph::GameAssetManager* pools = kvo::zeph::GameAssetManager::Instance();
    kvo::zeph::Character* character = m_Character.get();
    if (!content || !pools || !character || m_ProjectileID.empty()) return;
    // Both definitions before either actor leaves its pool.
    std::shared_ptr<ProjectileDefinition> barrel = content->GetProjectileDefinitionByID(m_ProjectileID);
    BossBarrelTable::BounceAudioClipNameFor(m_ProjectileID);
    std::shared_ptr<GameActorDefinition> pacing = content->GetGameActorDefinition();
    const float speed = CharacterSpeed();
    // Both actors share this start. With the character at z 100 and a speed of 8 they begin at z
    // 90 and height 12.5, the barrel with speed 24 and the pacing actor with 8.
    const platform::Vec3 start(LaneOffset(m_TargetedLane), BARREL_HEIGHT,
                               character->VirtualPositionZ() - BARREL_DISTANCE_BEHIND_CHARACTER);

    Projectile* projectile = pools->GetProjectile(std::make_shared<ProjectileSession>(barrel));
    if (!projectile) return;
    projectile->SetVirtualPosition(start);
    SetLane(*projectile, m_TargetedLane);
    projectile->Session()->Speed = speed * BARREL_SPEED_FACTOR;

    auto pacingSession = std::make_shared<GameActorSession>(pacing);
    pacingSession->Speed = speed;
    GameActor* gameActor = pools->GetGameActor(std::move(pacingSession));
    if (!gameActor) {
        // The barrel has already been taken from its pool, so it is culled instead of staying
        // behind without its pacing actor.
        projectile->Cull();
        return;
    }
    gameActor->SetVirtualPosition(start);
    SetLane(*gameActor, m_TargetedLane);

    std::shared_ptr<DroppingObstacleController> controller =
        ProjectileController::Start<DroppingObstacleController>(projectile, gameActor, character);
    // The pacing actor goes with its barrel, also after this mode has ended.
    PooledActorRef<GameActor> pacer(gameActor);
    // The lambda captures the actor reference and not this, so it does not depend on the command
    // still existing.
    controller->OnProjectileHandlingComplete.add([pacer](ProjectileController*) {
        if (GameActor* actor = pacer.get()) actor->Cull();
    });
    // Both actors are announced together at the end, so a failed attempt above announces neither.
    OnShouldAddActor.raise(gameActor);
    OnShouldAddActor.raise(projectile);
}

// ---- Teardown ---------------------------------------------------------------------------------

void BossObstacleModeCommand::DisposeSelf() {
    if (kvo::zeph::Character* character = m_Character.get())
        character->OnCharacterLaneChange.remove(this,
                                                &BossObstacleModeCommand::OnCharacterLaneChangeDetected);
    m_Character = nullptr;
    while (!m_TelegraphEffects.empty()) {
        // The reference is copied before ForgetTarget erases its entry. The cull comes after the
        // handlers are detached, so it does not call back into HandleOnTelegraphCulled while the
        // list is being emptied.
        PooledActorRef<Effect> live = m_TelegraphEffects.back().Actor;
        ForgetTarget(m_TelegraphEffects.size() - 1);
        if (Effect* effect = live.get()) effect->Cull();
    }
    // The minions stay in play; the command just stops listening to them.
    for (const TrackedMinion& tracked : m_ActiveMinions)
        if (Minion* minion = tracked.Actor.get())
            minion->OnMinionDeath.remove(this, &BossObstacleModeCommand::HandleOnMinionDeath);
    m_ActiveMinions.clear();
    // Moved into a local first, so that nothing set off by a controller's disposal can change the
    // list being walked.
    std::vector<std::shared_ptr<ObstacleModeMinionPortalSpawnController>> controllers =
        std::move(m_ActiveSpawnControllers);
    m_ActiveSpawnControllers.clear();
    for (const auto& controller : controllers) {
        controller->OnAnimateInFromPortalComplete.remove(
            this, &BossObstacleModeCommand::HandleOnAnimateInFromPortalComplete);
        controller->Dispose();
    }
    // No pending minion of a wave comes out after the mode has ended.
    DisposeMinionSpawnSequence();
    // Does nothing after a normal completion, where CompleteCommand has already detached the
    // clock; it matters when the command is disposed while running.
    SubscribeToTimer(false);
    BossBaseCommand::DisposeSelf();
}

}  // namespace kvo::zeph
