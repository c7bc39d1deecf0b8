/*
 * Runs the boss as a state machine whose longer steps are commands: entrance, attack, exit and
 * obstacle mode. Starting a step stores its command, subscribes to it and executes it; the
 * completion handler takes the command out of its member, detaches from it and moves the boss on.
 * The first two exits each raise the anger, which picks the attacks and minions of the next leg
 * and the hit points at which it leaves again. Daze and death cut across this by disposing running
 * commands, and a record of what was cleared decides how a revive resumes.
 */
#include "actors/boss.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "actors/actor_effect_spawner.hpp"
#include "actors/bomb.hpp"
#include "actors/boss_collision_rig.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/detail/setup_of.hpp"
#include "actors/run_host.hpp"
#include "actors/weapon.hpp"
#include "bosses/common/abstract_boss_behaviour_store.hpp"
#include "bosses/common/basic_boss_behaviour_store.hpp"
#include "bosses/common/boss_base_attack_command.hpp"
#include "bosses/common/boss_base_death_command.hpp"
#include "bosses/common/boss_base_victory_from_kill_command.hpp"
#include "bosses/common/boss_event_actions.hpp"
#include "bosses/common/boss_event_sfx.hpp"
#include "bosses/common/boss_exit_command.hpp"
#include "bosses/common/boss_face_animation.hpp"
#include "bosses/common/boss_obstacle_mode_command.hpp"
#include "bosses/library/library_boss_behaviour_store.hpp"
#include "bosses/pirate/pirate_boss_behaviour_store.hpp"
#include "effects/status_effect_particles.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"
#include "platform/core/random.hpp"
#include "platform/tween/tween.hpp"
#include "run/constants/ability_type.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/constants/boss_constants.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/constants/obstacle_mode_minions.hpp"
#include "run/constants/vfx_constants.hpp"
#include "run/definitions/difficulty_scaling.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/modules/animation_module.hpp"
#include "run/modules/color_add_module.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/status_effect_type.hpp"
#include "run/sessions/weapon_session.hpp"
#include "run/spawning/spawn_minion_manager.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "util/game_debug_util.hpp"

namespace kvo::zeph {

namespace {

using Anim = BossAnimationConstants;

// Takes the boss's handlers off a command it ran.
template <typename Command, typename Handler>
void Detach(Command& command, Boss* boss, void (Boss::*forwarder)(AbstractActor*), Handler complete) {
    // Removal has to name the same object and methods that were added. After it, neither a
    // disposal nor a late completion of the command reaches the boss through these handlers.
    command.OnShouldAddActor.remove(boss, forwarder);
    command.OnComplete.remove(boss, complete);
}

// LARGE breaks out to the final return, so a value outside the enum also gets the large reaction.
const char* HurtTrigger(WeaponSize size) {
    switch (size) {
        case WeaponSize::SMALL:
            return Anim::TRIGGER_HURT_SMALL;
        case WeaponSize::MEDIUM:
            return Anim::TRIGGER_HURT_MEDIUM;
        case WeaponSize::LARGE:
            break;
    }
    return Anim::TRIGGER_HURT_LARGE;
}

// A single static list lets the attack accessors return a reference even before a leg has been
// chosen.
const BossDefinition::PatternList& EmptyPatterns() {
    static const BossDefinition::PatternList empty;
    return empty;
}

}  // namespace

// The hit points at or below which the boss should leave play. The product is rounded half to even
// in the default rounding mode, so 66.5 becomes 66. HEAVY gives the lowest int, which hit points
// above 0 cannot fall to, so damage requests no exit in that state.
int32_t Boss::ExitPlayHitPointThreshold(BossAngerState anger, int32_t totalHitPoints) {
    switch (anger) {
        case BossAngerState::LIGHT:
            return static_cast<int32_t>(
                std::nearbyint(float(totalHitPoints) * FIRST_EXIT_HIT_POINT_FRACTION));
        case BossAngerState::MEDIUM:
            return static_cast<int32_t>(
                std::nearbyint(float(totalHitPoints) * SECOND_EXIT_HIT_POINT_FRACTION));
        case BossAngerState::HEAVY:
            break;
    }
    return std::numeric_limits<int32_t>::min();
}

// Throws for a value outside the enum rather than returning null, because EnterDazedState hands
// the result straight to the audio host.
const char* Boss::DazedLoopCue(BossType type) {
    switch (type) {
        case BossType::TREASURE_CHEST:
            return "MorvathDazedLoop.asset";
        case BossType::TAXI_CAB:
            return "BrimbleDazedLoop.asset";
        case BossType::SOUP_CAN:
            return "WhirrikDazedLoop.asset";
        case BossType::INKWELL:
            return "FolianDazedLoop.asset";
    }
    throw std::invalid_argument("Failed to get dazed clip name for boss " + EnumMemberName(type));
}

const std::vector<std::string>& Boss::AudioCueKeys() {
    // Built on the first call and shared afterwards. The bomb and dazed cues go in first; cues
    // from the three other lists follow only if not yet present, so one used by several sources
    // appears once.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all = {BOMB_EXPLOSION_SFX};
        for (BossType type :
             {BossType::TREASURE_CHEST, BossType::TAXI_CAB, BossType::SOUP_CAN, BossType::INKWELL})
            all.emplace_back(DazedLoopCue(type));
        for (const auto* cues : {&BossEventSFX::AudioCueKeys(), &LibraryBossBehaviourStore::AudioCueKeys(),
                                 &PirateBossBehaviourStore::AudioCueKeys()})
            for (const std::string& cue : *cues)
                if (std::find(all.begin(), all.end(), cue) == all.end()) all.push_back(cue);
        return all;
    }();
    return keys;
}

// ---- Set-up -----------------------------------------------------------------------------------

Boss::Boss() = default;
Boss::~Boss() = default;

// ---- Per frame --------------------------------------------------------------------------------

void Boss::UpdateSelf(float deltaTime) {
    // The run's one boss is not culled for falling behind the track's start (a death begun far
    // behind the character, carried back by the track's resets): it waits at the start instead.
    if (VirtualPositionZ() <= 0.0f) SetVirtualPositionZ(MIN_VIRTUAL_Z);
    AbstractActor::UpdateSelf(deltaTime);
    kvo::zeph::BossSession* session = BossSession();
    kvo::zeph::GameDataManager* registry = GameDataManager();
    const Character* character = registry ? registry->Character.get() : nullptr;
    if (!session || !character) return;
    const float characterZ = character->VirtualPositionZ();
    switch (session->State()) {
        case BossState::RESSURECT_BACK_INTO_PLAY: {
            // The end of the slide is noticed before any move, so this frame leaves the position
            // alone and the next one takes the default case at the full distance. The speed is set
            // again because HandleOnStopMoving may have left it at 0.
            if (m_RessurectionDeltaCounter > RESSURECTION_DURATION) {
                const InitialSetupDefinition* setup = SetupOf(registry);
                session->Speed = (setup ? setup->InitialCharacterSpeed : 0.0f) *
                                 DifficultyScaling::CharacterSpeedMultiplier();
                SetState(BossState::IN_PLAY);
                return;
            }
            // Blends the gap to the character rather than a world position, so the boss keeps pace
            // while the character runs. A gap of 4 that should become 10 is 7 halfway through. The
            // counter advances after use, so the first frame starts from the recorded gap.
            const float t = std::clamp(m_RessurectionDeltaCounter / RESSURECTION_DURATION, 0.0f, 1.0f);
            const float distance =
                m_RessurectionStartingDistanceToCharacter +
                t * (m_VirtualZDistanceToCharacter - m_RessurectionStartingDistanceToCharacter);
            SetVirtualPositionZ(characterZ - distance);
            m_RessurectionDeltaCounter += deltaTime;
            break;
        }
        // In these two states the boss is no longer tied to the character and keeps its own z.
        // PRE_DYING is not among them and still follows through the default case.
        case BossState::DYING:
        case BossState::DEAD:
            break;
        default:
            SetVirtualPositionZ(characterZ - m_VirtualZDistanceToCharacter);
            break;
    }
}

// ---- Entering and leaving play ----------------------------------------------------------------

void Boss::EnterIntoPlay() {
    GameDebugUtil::LogMessage("TRANSITION TO BOSS FIGHT");
    m_BehaviourState = BossBehaviourState::ENTERING;
    // Has to come before the entrance executes: an entrance can finish inside Execute and put the
    // boss in play, where attacks read these lists.
    UpdateAttackAndMinionOptions();
    const std::string& id = BossSession()->Entrance()->ID;
    std::shared_ptr<BossBaseCommand> command = m_BehaviourDataStore->GetEntranceByID(id);
    if (!command) throw std::logic_error("[Boss] - The entrance '" + id + "' made no command.");
    // Stored and subscribed before Execute, because the completion handler finds the command
    // through this member and may run during that call. The local pointer keeps the command alive
    // for the comparison afterwards.
    m_EntrancePattern = command;
    command->WillDisposeOnComplete = true;
    command->OnShouldAddActor.add(this, &Boss::HandleOnShouldAddActor);
    command->OnComplete.add(this, &Boss::HandleOnEntranceComplete);
    command->Execute();
    m_ShouldEnterPlay = false;
    // An entrance that completed inside its Execute has already put the boss in play.
    if (m_EntrancePattern == command) SetState(BossState::TRANSITION_INTO_PLAY);
}

// Moving the command out empties the member, so a repeated completion returns early and
// EnterIntoPlay can tell that the entrance is already over. The local owner keeps the command
// alive while its handlers come off.
void Boss::HandleOnEntranceComplete(void*, const velmo::EventArgs&) {
    std::shared_ptr<BossBaseCommand> command = std::move(m_EntrancePattern);
    if (!command) return;
    Detach(*command, this, &Boss::HandleOnShouldAddActor, &Boss::HandleOnEntranceComplete);
    m_BehaviourState = BossBehaviourState::NONE;
    SetState(BossState::IN_PLAY);
    // CanBeDazed requires IN_PLAY, so a daze activated during the entrance was refused then. It
    // takes hold here, after the state change, if the ability is still active.
    AttemptDazeFromActiveAbility();
}

// The exit reports twice: OnBossPlayOutComplete benches the boss, and OnComplete later starts the
// obstacle mode. Anger, obstacle mode and minions for the coming stretch are settled here, once
// the command has been executed.
void Boss::ExitFromPlay() {
    m_BehaviourState = BossBehaviourState::EXITING;
    const std::string& id = BossSession()->Exit()->ID;
    std::shared_ptr<BossExitCommand> command = m_BehaviourDataStore->GetExitByID(id);
    if (!command) throw std::logic_error("[Boss] - The exit '" + id + "' made no command.");
    m_ExitPattern = command;
    command->WillDisposeOnComplete = true;
    command->OnShouldAddActor.add(this, &Boss::HandleOnShouldAddActor);
    command->OnBossPlayOutComplete.add(this, &Boss::HandleOnBossPlayOutComplete);
    command->OnComplete.add(this, &Boss::HandleOnExitComplete);
    command->Execute();
    m_ShouldExitPlay = false;
    // An exit that got out of sight inside its Execute has already benched the boss.
    const bool stillLeaving = m_ExitPattern == command;
    // HEAVY is the last anger state, so this exit changes neither the anger nor the minion options
    // and does not advance the game phase.
    if (m_AngerState == BossAngerState::HEAVY) {
        ExitDazedState();
        if (stillLeaving) SetState(BossState::TRANSITION_OUT_OF_PLAY);
        return;
    }
    const bool first = m_AngerState == BossAngerState::LIGHT;
    // LIGHT becomes MEDIUM and takes the first obstacle mode; MEDIUM becomes HEAVY and takes the
    // second. The old state is read into a local beforehand because this call overwrites it, and
    // it also recalculates the threshold for the next exit.
    SetAngerState(first ? BossAngerState::MEDIUM : BossAngerState::HEAVY);
    const ObstacleModeType mode = first ? m_FirstTransitionObstacleMode : m_SecondTransitionObstacleMode;
    m_ActiveObstacleMode = mode;
    // These replace the leg's minions for the obstacle stretch, until EnterIntoPlay chooses by
    // anger again.
    m_MinionOptions = ObstacleModeMinions::ValidMinionOptionsFor(mode);
    GameDebugUtil::LogMessage(first ? "TRANSITION TO 1ST OBSTACLE MODE" : "TRANSITION TO 2ND OBSTACLE MODE");
    ExitDazedState();
    if (stillLeaving) SetState(BossState::TRANSITION_OUT_OF_PLAY);
    if (GameDataManager() && GameDataManager()->GameSession)
        GameDataManager()->GameSession->AdvanceGamePhase();
}

// Unsubscribes first, so one exit benches the boss once. The exit command itself keeps running
// until its OnComplete.
void Boss::HandleOnBossPlayOutComplete() {
    if (m_ExitPattern) m_ExitPattern->OnBossPlayOutComplete.remove(this, &Boss::HandleOnBossPlayOutComplete);
    SetState(BossState::BENCHED);
}

void Boss::HandleOnExitComplete(void*, const velmo::EventArgs&) {
    std::shared_ptr<BossExitCommand> command = std::move(m_ExitPattern);
    if (!command) return;
    Detach(*command, this, &Boss::HandleOnShouldAddActor, &Boss::HandleOnExitComplete);
    // Taken off here too, for an exit that completes without having raised the play-out event.
    command->OnBossPlayOutComplete.remove(this, &Boss::HandleOnBossPlayOutComplete);
    m_BehaviourState = BossBehaviourState::NONE;
    StartObstacleMode();
}

void Boss::StartObstacleMode() {
    // Removing before adding leaves a single registration however often the mode is started, so
    // one death by obstacle asks for one pause.
    OnCharacterDeathByObstacleComplete.remove(this, &Boss::AttemptPauseObstacleMode);
    OnCharacterDeathByObstacleComplete.add(this, &Boss::AttemptPauseObstacleMode);
    std::shared_ptr<BossObstacleModeCommand> command = m_BehaviourDataStore->GetObstacleMode();
    if (!command) throw std::logic_error("[Boss] - The obstacle mode made no command.");
    m_ObstacleModeCommand = command;
    command->WillDisposeOnComplete = true;
    command->OnShouldAddActor.add(this, &Boss::HandleOnShouldAddActor);
    command->OnComplete.add(this, &Boss::HandleOnObstacleModeComplete);
    command->Execute();
}

// The boss does not enter from here: the flag asks for it, and EnterIntoPlay clears the flag once
// the entrance has been executed. The game phase advances here as well as at the exit, so the
// obstacle stretch counts as a phase of its own.
void Boss::HandleOnObstacleModeComplete(void*, const velmo::EventArgs&) {
    std::shared_ptr<BossObstacleModeCommand> command = std::move(m_ObstacleModeCommand);
    if (!command) return;
    OnCharacterDeathByObstacleComplete.remove(this, &Boss::AttemptPauseObstacleMode);
    Detach(*command, this, &Boss::HandleOnShouldAddActor, &Boss::HandleOnObstacleModeComplete);
    m_ShouldEnterPlay = true;
    if (GameDataManager() && GameDataManager()->GameSession)
        GameDataManager()->GameSession->AdvanceGamePhase();
}

// The paused command stays in its member, which is what lets ResumeObstacleMode continue it after
// a revive.
void Boss::AttemptPauseObstacleMode() {
    if (m_ObstacleModeCommand) m_ObstacleModeCommand->ToggleObstacleModeExecution(false);
}

// A paused mode continues where it stopped. If there is none, as when the character died during
// the exit and ClearPatterns disposed that command, the mode starts from its beginning.
void Boss::ResumeObstacleMode() {
    if (m_ObstacleModeCommand) {
        m_ObstacleModeCommand->ToggleObstacleModeExecution(true);
        return;
    }
    StartObstacleMode();
}

// The attack members are pointers to the session's own lists, so they are valid only as long as
// that session keeps them. Changing the anger alone does not switch lists; that waits for this
// call at the next entrance.
void Boss::UpdateAttackAndMinionOptions() {
    const kvo::zeph::BossSession& session = *BossSession();
    switch (m_AngerState) {
        case BossAngerState::LIGHT:
            m_PrimaryBossAttacks = &session.PrimaryAttacksFirstLeg();
            m_SecondaryBossAttacks = &session.SecondaryAttacksFirstLeg();
            m_MinionOptions = session.MinionOptionsFirstLeg();
            break;
        case BossAngerState::MEDIUM:
            m_PrimaryBossAttacks = &session.PrimaryAttacksSecondLeg();
            m_SecondaryBossAttacks = &session.SecondaryAttacksSecondLeg();
            m_MinionOptions = session.MinionOptionsSecondLeg();
            break;
        case BossAngerState::HEAVY:
            m_PrimaryBossAttacks = &session.PrimaryAttacksThirdLeg();
            m_SecondaryBossAttacks = &session.SecondaryAttacksThirdLeg();
            m_MinionOptions = session.MinionOptionsThirdLeg();
            break;
    }
    m_ActiveObstacleMode.reset();
}

const BossDefinition::PatternList& Boss::PrimaryBossAttacks() const {
    return m_PrimaryBossAttacks ? *m_PrimaryBossAttacks : EmptyPatterns();
}

const BossDefinition::PatternList& Boss::SecondaryBossAttacks() const {
    return m_SecondaryBossAttacks ? *m_SecondaryBossAttacks : EmptyPatterns();
}

// ---- Attacks ----------------------------------------------------------------------------------

void Boss::Attack() {
    // Set before the attack is built, so a hurt or angry animation that starts meanwhile does not
    // mark the boss as idle.
    m_BehaviourState = BossBehaviourState::ATTACKING;
    try {
        if (ShouldGenerateSecondaryAttack())
            GenerateSecondaryAttack();
        else
            GeneratePrimaryAttack();
    } catch (...) {
        // An attack that could not be built leaves the boss idle, so the next turn comes.
        if (!m_AttackPattern) m_BehaviourState = BossBehaviourState::NONE;
        throw;
    }
}

// Drops null entries, and also the minion-spawning attack while there is no spawner, it is at its
// maximum or it is not ready. The returned pointers still belong to the list passed in.
std::vector<const BossBehaviourPatternDefinition*> Boss::ValidAttacks(
    const BossDefinition::PatternList& list) const {
    const SpawnMinionManager* spawner = SpawnMinionManager::Instance();
    const bool canSpawnMinion =
        spawner && !spawner->HasSpawnedMaximumMinions() && spawner->IsReadyToSpawnMinion();
    std::vector<const BossBehaviourPatternDefinition*> valid;
    for (const auto& pattern : list) {
        if (!pattern || (!canSpawnMinion && pattern->ID == SPAWN_MINIONS_ATTACK_ID)) continue;
        valid.push_back(pattern.get());
    }
    return valid;
}

bool Boss::ShouldGenerateSecondaryAttack() const {
    if (ValidAttacks(SecondaryBossAttacks()).empty()) return false;
    const kvo::zeph::BossSession* session = BossSession();
    const float frequency = session ? session->SecondaryAttackFrequency() : 0.0f;
    return platform::random().value() < frequency * DifficultyScaling::BossSecondaryAttackFrequency();
}

void Boss::GenerateSecondaryAttack() {
    const std::vector<const BossBehaviourPatternDefinition*> valid = ValidAttacks(SecondaryBossAttacks());
    // The upper bound has to be exclusive for the index to stay in the list. An empty list has no
    // valid index, so ShouldGenerateSecondaryAttack must have agreed first.
    const int32_t index = platform::random().range(0, static_cast<int32_t>(valid.size()));
    GenerateAttack(*valid[size_t(index)], &Boss::HandleOnSecondaryAttackComplete);
}

void Boss::GeneratePrimaryAttack() {
    const BossDefinition::PatternList& attacks = PrimaryBossAttacks();
    if (attacks.empty()) throw std::logic_error("[Boss] - The leg has no primary attack.");
    const int32_t count = static_cast<int32_t>(attacks.size());
    int32_t index = platform::random().range(0, count);
    // Avoids the same primary attack twice running by stepping to the next one, with wrap-around.
    // Of 3 attacks, a repeated 1 becomes 2 and a repeated 2 becomes 0. A list of one has no
    // alternative and repeats.
    if (count > 1 && index == m_LastBossAttackIndex) index = index + 1 < count ? index + 1 : 0;
    m_LastBossAttackIndex = index;
    GenerateAttack(*attacks[size_t(index)], &Boss::HandleOnPrimaryAttackComplete);
}

// The completion handler passed in decides what follows: a secondary attack leads into a primary
// one, while a primary one ends the turn. As with the entrance, the command is stored and
// subscribed before Execute because it may finish inside it.
void Boss::GenerateAttack(const BossBehaviourPatternDefinition& pattern,
                          void (Boss::*onComplete)(void*, const velmo::EventArgs&)) {
    std::shared_ptr<BossBaseAttackCommand> command = m_BehaviourDataStore->GetAttackByID(
        pattern.ID, DifficultyScaling::GetScaledAttackIntensity(pattern.Intensity, -1));
    if (!command) throw std::logic_error("[Boss] - The attack '" + pattern.ID + "' made no command.");
    m_AttackPattern = command;
    command->WillDisposeOnComplete = true;
    command->OnShouldAddActor.add(this, &Boss::HandleOnShouldAddActor);
    command->OnComplete.add(this, onComplete);
    command->Execute();
}

// The command does not tell which completion handler it was given, so both are removed.
void Boss::DetachAttack(BossBaseAttackCommand& command) {
    command.OnShouldAddActor.remove(this, &Boss::HandleOnShouldAddActor);
    command.OnComplete.remove(this, &Boss::HandleOnSecondaryAttackComplete);
    command.OnComplete.remove(this, &Boss::HandleOnPrimaryAttackComplete);
}

// A secondary attack is only the first half of a turn. The primary one follows directly and the
// behaviour state stays ATTACKING in between, so the boss does not count as idle.
void Boss::HandleOnSecondaryAttackComplete(void*, const velmo::EventArgs&) {
    std::shared_ptr<BossBaseAttackCommand> command = std::move(m_AttackPattern);
    if (!command) return;
    DetachAttack(*command);
    GeneratePrimaryAttack();
}

void Boss::HandleOnPrimaryAttackComplete(void*, const velmo::EventArgs&) {
    std::shared_ptr<BossBaseAttackCommand> command = std::move(m_AttackPattern);
    if (!command) return;
    DetachAttack(*command);
    m_BehaviourState = BossBehaviourState::NONE;
    // An attack that was immune to daze held the ability off. Now that it has ended, a daze still
    // active takes hold.
    AttemptDazeFromActiveAbility();
}

void Boss::HandleOnShouldAddActor(AbstractActor* actor) {
    OnShouldAddActor.raise(actor);
}

// ---- Damage -----------------------------------------------------------------------------------

void Boss::TakeHit(Weapon* weapon) {
    if (!weapon) return;
    // The definition is taken before the weapon is culled, so the sound and damage below do not
    // depend on what the weapon still holds afterwards. A weapon without one is culled and does no
    // damage.
    auto session = std::dynamic_pointer_cast<WeaponSession>(weapon->Session());
    std::shared_ptr<WeaponDefinition> definition = session ? session->Definition() : nullptr;
    weapon->Cull();
    if (!definition) return;
    // The impact cue is looked up by boss and then by weapon size; if either entry is absent the
    // hit is silent. It plays before ApplyDamage, so a hit that is then refused is still heard.
    if (const kvo::zeph::BossSession* boss = BossSession(); boss && boss->Definition()) {
        if (const auto* cues = BossConstants::BOSS_IMPACT_SFX_MAP.find(boss->Definition()->ID)) {
            if (const std::string* cue = cues->find(definition->Size); cue && RunHost::Current())
                RunHost::Current()->PlayAudioCueOneShot(*cue, AudioGroup::SFX, 1.0f);
        }
    }
    if (ApplyDamage(definition->GetDamage())) ReactToDamage(definition->Size);
}

void Boss::TakeHitFromBomb(Bomb* bomb) {
    TakeHitFromBomb(bomb, bomb ? bomb->GetDamage() : 0);
}

// Sound and camera shake come first and do not depend on the damage being accepted. A bomb has no
// weapon size, so it gets the large reaction.
void Boss::TakeHitFromBomb(AbstractActor*, int32_t damage) {
    if (RunHost* host = RunHost::Current())
        host->PlayAudioCueOneShot(BOMB_EXPLOSION_SFX, AudioGroup::SFX, 1.0f);
    if (CameraRig* rig = GameDataManager() ? GameDataManager()->CameraRig.get() : nullptr)
        rig->ShakeOnce(CameraRig::ShakeIntensity::STRONG, 1.0f);
    if (ApplyDamage(damage)) ReactToDamage(WeaponSize::LARGE);
}

// The result is ignored: splash damage can kill the boss or request its exit, but it triggers no
// hurt animation.
void Boss::TakeHitFromBombSplash(int32_t damage) {
    ApplyDamage(damage);
}

// Returns true only if the damage was applied and the boss survived it, which is when the callers
// may play a hurt reaction. Refused and fatal hits both return false.
bool Boss::ApplyDamage(int32_t damage) {
    kvo::zeph::BossSession* boss = BossSession();
    kvo::zeph::GameDataManager* registry = GameDataManager();
    if (!boss || !registry) return false;
    kvo::zeph::GameplayDirector* director = registry->GameplayDirector.get();
    if (director && director->IsCharacterDead()) return false;
    // Dead or dying: a weapon still in flight or a late splash changes nothing.
    if ((director && director->IsBossDead) ||
        static_cast<int32_t>(boss->State()) >= int32_t(BossState::PRE_DYING))
        return false;
    // Counted before the hit points change and capped by what is left: 10 damage against 3 hit
    // points adds 3 to the total.
    if (registry->GameSession)
        registry->GameSession->DamageDealt += std::min(damage, boss->CurrentHitPoints());
    boss->SetCurrentHitPoints(boss->CurrentHitPoints() - damage);
    if (kvo::zeph::ColorAddModule* color = ColorAddModule())
        color->FlashColor(VFXConstants::HIT_FLASH_COLOR, VFXConstants::HIT_FLASH_DURATION,
                          VFXConstants::HIT_FLASH_COUNT, VFXConstants::HIT_FLASH_FADE);
    ActorEffectSpawner::Spawn(*this, HIT_EFFECT_ID, platform::Vec3(0.0f, 0.0f, VirtualPositionZ()),
                              boss->Speed);
    if (boss->CurrentHitPoints() <= 0) {
        // Set before the event is raised, so a handler that causes further damage is turned away
        // by the check above.
        if (director) director->IsBossDead = true;
        OnBossDeathTriggered.raise();
        return false;
    }
    // Only asks for the exit. The request stands until ExitFromPlay or ResetForNightmareMode
    // clears it. With a threshold of 66, a hit from 70 down to 65 sets it.
    if (m_ExitPlayHitPointThreshold >= boss->CurrentHitPoints()) m_ShouldExitPlay = true;
    return true;
}

void Boss::ReactToDamage(WeaponSize size) {
    // Only an idle boss flinches. During an attack, entrance or exit, or while a hurt or angry
    // animation is already marked, the damage counts without interrupting the movement.
    if (m_BehaviourState != BossBehaviourState::NONE || m_IsDazed) return;
    if (AnimationModule()) AnimationModule()->SetTrigger(HurtTrigger(size));
}

// ---- Reactions --------------------------------------------------------------------------------

void Boss::HandleOnGetHitStart() {
    if (m_BehaviourState == BossBehaviourState::NONE)
        m_BehaviourState = BossBehaviourState::TAKING_HIT_WHILE_IDLE;
    SetFace(Anim::TRIGGER_FACE_HURT_FACE);
}

void Boss::HandleOnGetHitComplete() {
    SetFace(Anim::TRIGGER_FACE_NORMAL_FACE);
    // Clears only the mark its own start set, so an attack begun during the flinch keeps its
    // ATTACKING state.
    if (m_BehaviourState == BossBehaviourState::TAKING_HIT_WHILE_IDLE)
        m_BehaviourState = BossBehaviourState::NONE;
}

void Boss::HandleOnGetAngryStart() {
    if (m_BehaviourState == BossBehaviourState::NONE) m_BehaviourState = BossBehaviourState::ANGRY_WHILE_IDLE;
    SetFace(Anim::TRIGGER_FACE_ANGRY_FACE);
    // Ends any shake still running before its ID is overwritten; without the ID it could no longer
    // be stopped.
    StopCameraShake();
    if (CameraRig* rig = GameDataManager() ? GameDataManager()->CameraRig.get() : nullptr)
        rig->ShakeUntilStopped(m_AngryCameraShakeID, CameraRig::ShakeIntensity::MODERATE, "BossAnger", 1.0f);
}

void Boss::HandleOnGetAngryComplete() {
    StopCameraShake();
    SetFace(Anim::TRIGGER_FACE_NORMAL_FACE);
    if (m_BehaviourState == BossBehaviourState::ANGRY_WHILE_IDLE) m_BehaviourState = BossBehaviourState::NONE;
}

void Boss::HandleOnStopMoving() {
    if (kvo::zeph::BossSession* session = BossSession()) session->Speed = 0.0f;
}

// An ID of -1 means that no shake is held, so the endings can call this freely.
void Boss::StopCameraShake() {
    if (m_AngryCameraShakeID == -1) return;
    if (CameraRig* rig = GameDataManager() ? GameDataManager()->CameraRig.get() : nullptr)
        rig->StopShake(m_AngryCameraShakeID);
    m_AngryCameraShakeID = -1;
}

namespace {

bool IsDazeActive(const GameDataManager* registry) {
    const GameSession* session = registry ? registry->GameSession.get() : nullptr;
    return session && session->ActiveAbilityDefinition() &&
           session->ActiveAbilityDefinition()->Type == AbilityType::DAZE;
}

}  // namespace

void Boss::HandleOnGameSessionPropertyChanged(void*, const velmo::BindingEventArgs& args) {
    // This test covers both notices, so the daze ability must still be the active one when its end
    // is announced; otherwise the exit below does not run.
    if (!IsDazeActive(GameDataManager())) return;
    if (args.PropertyName == GameSession::BINDING_ABILITY_ACTIVATED)
        EnterDazedState();
    else if (args.PropertyName == GameSession::BINDING_ABILITY_ENDED)
        ExitDazedState();
}

void Boss::AttemptDazeFromActiveAbility() {
    if (IsDazeActive(GameDataManager())) EnterDazedState();
}

// Besides being in play and not yet dazed, the boss must have no attack running or one that
// permits the daze. This is why completed entrances and primary attacks try again.
bool Boss::CanBeDazed() const {
    const kvo::zeph::BossSession* session = BossSession();
    return !m_IsDazed && session && session->State() == BossState::IN_PLAY &&
           (!m_AttackPattern || !m_AttackPattern->IsBossImmuneToDaze());
}

// Interrupts whatever the boss is doing, then slows its animation and brings it back to the centre
// lane. CanBeDazed has already established that there is a session, so it is used below without a
// check.
void Boss::EnterDazedState() {
    if (!CanBeDazed()) return;
    const kvo::zeph::BossSession* session = BossSession();
    const char* cue = DazedLoopCue(session->Definition()->Type);
    // Gives back a loop still held, so that acquiring a new adapter does not lose the old one
    // while it plays.
    ReleaseDazeSFX();
    if (RunHost* host = RunHost::Current()) {
        m_DazeSFX = host->AcquireAudioAdapter(cue, AudioGroup::Boss);
        if (m_DazeSFX) m_DazeSFX->Play(-1, 0.0f);
    }
    m_IsDazed = true;
    StopCameraShake();
    // Disposes the running attack with its handlers already off, so it does not lead into another
    // one. It also returns the behaviour state to NONE.
    ClearPatterns();
    if (StatusEffectParticles* status = m_StatusEffectParticles.get()) status->Play(StatusEffectType::DAZE);
    if (AnimationModule()) {
        AnimationModule()->SetTrigger(Anim::TRIGGER_RUNNING);
        AnimationModule()->SetAnimationSpeed(DAZED_ANIMATION_SPEED);
    }
    SetFace(Anim::TRIGGER_FACE_FORCE_FACE);
    // An earlier move must end first, or two tweens would write the boss's x at the same time.
    DisposeMoveBackToCentreLane();
    platform::tween::Sequence sequence = platform::tween::sequence();
    sequence.target(this);
    sequence.append(platform::tween::to([this] { return VirtualPositionX(); },
                                        [this](float x) { SetVirtualPositionX(x); }, 0.0f,
                                        DAZED_MOVE_TO_CENTRE_DURATION)
                        .ease(platform::tween::Ease::Linear));
    // Registered with the manager that DisposeMoveBackToCentreLane later asks to dispose it; the
    // member keeps the sequence for that purpose.
    DeltaTimeManager::RegisterSequence(sequence);
    m_MoveBackToCentreLaneSequence = sequence;
}

// Does nothing unless the boss is dazed, so deaths, exits and the ability's end can all call it
// without asking first.
void Boss::ExitDazedState() {
    if (!m_IsDazed) return;
    ReleaseDazeSFX();
    if (StatusEffectParticles* status = m_StatusEffectParticles.get()) status->Stop();
    if (AnimationModule()) AnimationModule()->ResetAnimationSpeed();
    SetFace(Anim::TRIGGER_FACE_NORMAL_FACE);
    m_IsDazed = false;
}

void Boss::ReleaseDazeSFX() {
    if (!m_DazeSFX) return;
    if (RunHost* host = RunHost::Current()) host->ReleaseAudioAdapter(m_DazeSFX);
    m_DazeSFX = nullptr;
}

void Boss::DisposeMoveBackToCentreLane() {
    platform::tween::Sequence running = m_MoveBackToCentreLaneSequence;
    // The member is emptied before the disposal, so anything the disposal calls back into finds no
    // sequence to dispose again.
    m_MoveBackToCentreLaneSequence = {};
    if (running.isActive()) DeltaTimeManager::DisposeSequence(running);
}

// ---- Endings ----------------------------------------------------------------------------------

std::shared_ptr<BossBaseCommand> Boss::GetRunawayCommand() const {
    return m_BehaviourDataStore ? m_BehaviourDataStore->GetRunaway() : nullptr;
}

std::shared_ptr<BossBaseDeathCommand> Boss::GetDeathCommand() const {
    return m_BehaviourDataStore ? m_BehaviourDataStore->GetDeath() : nullptr;
}

std::shared_ptr<BossBaseCommand> Boss::GetResurrectionCommand() const {
    return m_BehaviourDataStore ? m_BehaviourDataStore->GetResurrection() : nullptr;
}

std::shared_ptr<BossBaseVictoryFromKillCommand> Boss::GetVictoryFromKillCommand() {
    // Unlike the other getters this one changes the boss: the attack that killed the character is
    // disposed before the victory command is made.
    ClearAttackPattern();
    return m_BehaviourDataStore ? m_BehaviourDataStore->GetVictoryFromKill() : nullptr;
}

void Boss::CharacterPreDeathByBoss() {
    SetState(BossState::VICTORYFROMKILL);
}

void Boss::CharacterPreDeathByObstacle() {
    SetState(BossState::VICTORYFROMOBSTACLE);
}

void Boss::CharacterDeathByBoss() {
    StopCameraShake();
    // Besides stopping the commands, this records which one was running, and ResetForRevive reads
    // that record.
    ClearPatterns();
    ExitDazedState();
    if (AnimationModule()) AnimationModule()->SetTrigger(Anim::TRIGGER_WIN);
    OnCharacterDeathByBossComplete.raise();
}

void Boss::CharacterDeathByObstacle() {
    StopCameraShake();
    ClearPatterns();
    ExitDazedState();
    // Raised once the boss is cleaned up. AttemptPauseObstacleMode listens here and pauses the
    // mode, which ClearPatterns has left in place.
    OnCharacterDeathByObstacleComplete.raise();
}

void Boss::PreDeathByCharacter() {
    ClearPatterns();
    ExitDazedState();
    // From this state on ApplyDamage refuses hits, because it compares states by their order in
    // the enum. PRE_DYING must stay below the later dying states for that to hold.
    SetState(BossState::PRE_DYING);
}

void Boss::DeathByCharacter() {
    StopCameraShake();
    ClearPatterns();
    ExitDazedState();
    // DYING also ends the following in UpdateSelf, so the boss stays behind while the character
    // runs on.
    SetState(BossState::DYING);
}

void Boss::Death() {
    SetState(BossState::DEAD);
}

// ---- Resets -----------------------------------------------------------------------------------

void Boss::ResetForRevive() {
    kvo::zeph::GameDataManager* registry = GameDataManager();
    CameraRig* rig = registry ? registry->CameraRig.get() : nullptr;
    Character* character = registry ? registry->Character.get() : nullptr;
    // Depends on the record made by ClearPatterns. A boss caught fighting or entering slides back
    // into play, while one caught leaving or in obstacle mode is benched at its hidden height and
    // the obstacles go on.
    switch (m_LastActiveCommand) {
        case LastActiveCommand::None:
        case LastActiveCommand::Attack:
        case LastActiveCommand::Entrance:
            SetVirtualPositionY(0.0f);
            Reset();
            if (rig) rig->TransitionToMode(CameraMode::BOSS_FIGHT, character, true);
            break;
        case LastActiveCommand::Exit:
        case LastActiveCommand::Obstacle:
            SetState(BossState::BENCHED);
            SetVirtualPositionY(BENCHED_VIRTUAL_Y);
            ResumeObstacleMode();
            if (rig) rig->TransitionToMode(CameraMode::OBSTACLE, character, true);
            break;
    }
}

void Boss::Reset() {
    if (AnimationModule()) AnimationModule()->ResetAnimator();
    SetFace(Anim::TRIGGER_FACE_NORMAL_FACE);
    kvo::zeph::GameDataManager* registry = GameDataManager();
    const Character* character = registry ? registry->Character.get() : nullptr;
    m_RessurectionDeltaCounter = 0.0f;
    // Recorded before the state changes, as the starting gap from which UpdateSelf slides the boss
    // back to its usual distance. Without a character it is 0.
    m_RessurectionStartingDistanceToCharacter =
        character ? character->VirtualPositionZ() - VirtualPositionZ() : 0.0f;
    SetState(BossState::RESSURECT_BACK_INTO_PLAY);
    m_BehaviourState = BossBehaviourState::NONE;
    // Every volume off and its count back to 0, so an attack cut short leaves none counted.
    if (kvo::zeph::BossCollisionRig* rig = m_BossCollisionRig.get()) rig->ResetAttackCollisions();
    // ApplyDamage refuses hits while this is set, so a revived boss could not be hurt without
    // clearing it.
    if (registry && registry->GameplayDirector) registry->GameplayDirector->IsBossDead = false;
    OnBossResetTriggered.raise();
}

void Boss::ResetForNightmareMode() {
    Reset();
    // Starts the legs over: the first exit threshold applies again, and the next exit leads to the
    // first obstacle mode.
    SetAngerState(BossAngerState::LIGHT);
    // A threshold crossed before the death must not send the revived boss out at once. The leg
    // lists stay those of the leg it died in until it next enters play.
    m_ShouldExitPlay = false;
    if (GameDataManager() && GameDataManager()->GameSession) GameDataManager()->GameSession->ResetGamePhase();
}

// Disposes the attack, entrance and exit and records what was running for a later revive. The
// checks run in a fixed order and the last match wins, so an exit outranks an attack and obstacle
// mode outranks both. A repeated call with nothing running resets the record to None.
void Boss::ClearPatterns() {
    m_LastActiveCommand = LastActiveCommand::None;
    if (std::shared_ptr<BossBaseAttackCommand> attack = std::move(m_AttackPattern)) {
        // Handlers come off before Dispose, so a completion raised during disposal cannot start
        // the next step.
        DetachAttack(*attack);
        attack->Dispose();
        m_LastActiveCommand = LastActiveCommand::Attack;
    }
    if (std::shared_ptr<BossBaseCommand> entrance = std::move(m_EntrancePattern)) {
        Detach(*entrance, this, &Boss::HandleOnShouldAddActor, &Boss::HandleOnEntranceComplete);
        entrance->Dispose();
        m_LastActiveCommand = LastActiveCommand::Entrance;
    }
    if (std::shared_ptr<BossExitCommand> exit = std::move(m_ExitPattern)) {
        Detach(*exit, this, &Boss::HandleOnShouldAddActor, &Boss::HandleOnExitComplete);
        exit->OnBossPlayOutComplete.remove(this, &Boss::HandleOnBossPlayOutComplete);
        exit->Dispose();
        m_LastActiveCommand = LastActiveCommand::Exit;
    }
    // Only noted, not disposed: obstacle mode outlives the character's death so that it can be
    // resumed.
    if (m_ObstacleModeCommand) m_LastActiveCommand = LastActiveCommand::Obstacle;
    m_BehaviourState = BossBehaviourState::NONE;
}

// Stops just the attack. Unlike ClearPatterns, it leaves the revive record and the behaviour state
// as they are.
void Boss::ClearAttackPattern() {
    if (std::shared_ptr<BossBaseAttackCommand> attack = std::move(m_AttackPattern)) {
        DetachAttack(*attack);
        attack->Dispose();
    }
}

// ---- Minions ----------------------------------------------------------------------------------

std::optional<MinionType> Boss::SelectMinionToSpawn() const {
    const SpawnMinionManager* spawner = SpawnMinionManager::Instance();
    std::vector<MinionType> possible;
    for (MinionType type : m_MinionOptions) {
        // Without a spawner there is nothing to rule a kind out, so each option counts as
        // possible.
        if (!spawner || spawner->IsPossibleToSpawnMinionFor(type)) possible.push_back(type);
    }
    // Nothing can be spawned now, which the caller must handle; it also keeps the draw below from
    // running on an empty list.
    if (possible.empty()) return std::nullopt;
    return possible[size_t(platform::random().range(0, int32_t(possible.size())))];
}

// Gathers what the whole session could spawn, from both obstacle modes and the three legs, not
// just the current options. The set removes kinds that occur in more than one of them.
std::set<MinionType> Boss::UseableMinionsForGameSession() const {
    std::set<MinionType> kinds;
    for (ObstacleModeType mode : {m_FirstTransitionObstacleMode, m_SecondTransitionObstacleMode}) {
        for (MinionType type : ObstacleModeMinions::ValidMinionOptionsFor(mode)) kinds.insert(type);
    }
    if (const kvo::zeph::BossSession* session = BossSession()) {
        for (const auto* list : {&session->MinionOptionsFirstLeg(), &session->MinionOptionsSecondLeg(),
                                 &session->MinionOptionsThirdLeg()})
            kinds.insert(list->begin(), list->end());
    }
    return kinds;
}

// An unknown name throws, so a spawn slot misspelt in an attack shows up at once instead of as a
// null transform.
platform::Transform* Boss::GetWeaponSpawnTransformByID(const std::string& id) const {
    auto it = m_WeaponSpawnTransforms.find(id);
    if (it == m_WeaponSpawnTransforms.end())
        throw std::out_of_range("[Boss] - No weapon spawn slot is named '" + id + "'.");
    return it->second.get();
}

// ---- Accessors --------------------------------------------------------------------------------

kvo::zeph::BossSession* Boss::BossSession() const {
    // Asked several times a frame. The session class is final, so its exact type is the test.
    static_assert(std::is_final_v<kvo::zeph::BossSession>);
    AbstractActorSession* session = Session().get();
    // Null for no session or one of another type, so callers outside the fight's own steps check
    // the result.
    if (!session || typeid(*session) != typeid(kvo::zeph::BossSession)) return nullptr;
    return static_cast<kvo::zeph::BossSession*>(session);
}

bool Boss::IsBossInPlay() const {
    const kvo::zeph::BossSession* session = BossSession();
    return session && session->State() == BossState::IN_PLAY;
}

// The anger should change through here, because the exit threshold is derived from it and would
// otherwise belong to the previous leg.
void Boss::SetAngerState(BossAngerState anger) {
    m_AngerState = anger;
    UpdateExitPlayHitPointThreshold();
}

// Uses the session's total rather than its current hit points, so the threshold does not shift as
// the boss is hurt. Without a session the total counts as 0.
void Boss::UpdateExitPlayHitPointThreshold() {
    const kvo::zeph::BossSession* session = BossSession();
    m_ExitPlayHitPointThreshold =
        ExitPlayHitPointThreshold(m_AngerState, session ? session->TotalHitPoints() : 0);
}

void Boss::SetState(BossState state) {
    if (kvo::zeph::BossSession* session = BossSession()) session->SetState(state);
}

void Boss::SetFace(const char* trigger) {
    if (BossFaceAnimation* face = m_FaceAnimation.get()) face->ChangeFace(trigger);
}

void Boss::UnsubscribeRelay() {
    if (BossEventActions* relay = m_AnimationEvents.get()) {
        relay->OnBossGetHitStart.remove(this, &Boss::HandleOnGetHitStart);
        relay->OnBossGetHitComplete.remove(this, &Boss::HandleOnGetHitComplete);
        relay->OnBossGetAngryStart.remove(this, &Boss::HandleOnGetAngryStart);
        relay->OnBossGetAngryComplete.remove(this, &Boss::HandleOnGetAngryComplete);
        relay->OnBossStopMoving.remove(this, &Boss::HandleOnStopMoving);
    }
}

// The handler is removed while the bindings are still held, and only then is the reference given
// up.
void Boss::UnsubscribeGameSession() {
    if (m_GameSessionBindings)
        m_GameSessionBindings->OnPropertyChanged.remove(this, &Boss::HandleOnGameSessionPropertyChanged);
    m_GameSessionBindings.reset();
}

// ---- Teardown ---------------------------------------------------------------------------------

void Boss::DisposeSelf() {
    // Goes first, so a change of ability during the teardown cannot start or end a daze.
    UnsubscribeGameSession();
    StopCameraShake();
    ReleaseDazeSFX();
    DisposeMoveBackToCentreLane();
    ClearPatterns();
    // ClearPatterns leaves obstacle mode alive for a revive, so it has to be ended separately
    // here.
    if (std::shared_ptr<BossObstacleModeCommand> obstacle = std::move(m_ObstacleModeCommand)) {
        Detach(*obstacle, this, &Boss::HandleOnShouldAddActor, &Boss::HandleOnObstacleModeComplete);
        obstacle->Dispose();
    }
    OnCharacterDeathByObstacleComplete.clear();
    OnCharacterDeathByBossComplete.clear();
    OnBossDeathTriggered.clear();
    OnBossResetTriggered.clear();
    // Needs the relay still in its member, so it comes before the relay is disposed and forgotten.
    UnsubscribeRelay();
    if (BossEventActions* relay = m_AnimationEvents.get()) relay->Dispose();
    m_AnimationEvents = nullptr;
    m_BehaviourDataStore.reset();
    // The base goes last because the steps above still reach the registry and the audio and camera
    // through the actor.
    AbstractActor::DisposeSelf();
}

}  // namespace kvo::zeph
