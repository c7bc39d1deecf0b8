// The director's set-up hooks, the boss clock and the endings of a run.
#include <cmath>

#include "actors/boss.hpp"
#include "actors/camera_mode.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/i_character_killer.hpp"
#include "actors/i_game_over_prompt.hpp"
#include "actors/run_host.hpp"
#include "bosses/common/boss_base_command.hpp"
#include "bosses/common/boss_base_death_command.hpp"
#include "bosses/common/boss_base_victory_from_kill_command.hpp"
#include "bosses/common/boss_victory_from_character_killer_command.hpp"
#include "platform/core/log.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/tween.hpp"
#include "player/data/user_data.hpp"
#include "player/player_host.hpp"
#include "run/constants/stage_constants.hpp"
#include "run/definitions/boss_definition.hpp"
#include "run/definitions/difficulty_scaling.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/spawning/spawn_pattern_manager.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

namespace {
constexpr float MUSIC_DELAY_SECONDS = 0.2f;
// The speed ramp of a nightmare reset takes the camera's distance at this many units a second.
constexpr float SPEED_RAMP_UNITS_PER_SECOND = 5.0f;

// Degrees in -180..180.
float SignedAngle(float degrees) {
    // fmod keeps the sign of its input and leaves a value strictly between -360 and 360, so one
    // correction is enough: 270 becomes -90, -200 becomes 160, and 540 becomes 180.
    float angle = std::fmod(degrees, 360.0f);
    if (angle > 180.0f) angle -= 360.0f;
    if (angle < -180.0f) angle += 360.0f;
    return angle;
}

void Unhook(const std::shared_ptr<velmo::AbstractCommand>& command, GameplayDirector* director,
            void (GameplayDirector::*handler)(void*, const velmo::EventArgs&)) {
    // A null command is skipped because the completion handlers are also called directly, when the
    // boss supplied no command to run.
    if (command) command->OnComplete.remove(director, handler);
}
}  // namespace

void GameplayDirector::Init() {
    // The character has to exist by now: without it the hook is skipped, and a revive would not
    // reach HandleOnCharacterRevive to clear m_IsCharacterDead.
    if (kvo::zeph::Character* character = Character()) {
        character->OnRevive.add(this, &GameplayDirector::HandleOnCharacterRevive);
        m_RevivingCharacter = character;
    }
    if (RunHost* host = RunHost::Current())
        host->PlayMusicLoopTrack(m_ActiveEpisode->MusicAssetKey, MUSIC_DELAY_SECONDS);
}

// Time counts only while the boss is in play and idle. With an interval of 4 seconds, an attack
// that keeps the boss busy for 3 is followed by the next about 7 seconds after it began.
void GameplayDirector::Update(float deltaTime) {
    kvo::zeph::Boss* boss = Boss();
    const BossSession* session = boss ? boss->BossSession() : nullptr;
    if (!session) return;
    switch (session->State()) {
        case BossState::BENCHED:
            if (boss->ShouldEnterPlay()) boss->EnterIntoPlay();
            return;
        case BossState::IN_PLAY:
            // Busy entering, attacking, leaving or reacting.
            if (boss->BehaviourState() != BossBehaviourState::NONE) return;
            // Leaving is tested before the attack clock, so a boss due to leave starts no further
            // attack. While a daze pickup holds it in play, the clock below keeps running and it
            // may still attack.
            if (boss->ShouldExitPlay() && !IsTrackingDazePickup()) {
                boss->ExitFromPlay();
                return;
            }
            // Time is added even when death or a daze holds the attack back, so an overdue attack
            // starts on the first update that allows it.
            m_ElapsedBossAttackTime += deltaTime;
            if (!m_IsCharacterDead && !boss->IsDazed() && m_ElapsedBossAttackTime >= m_BossAttackInterval) {
                // The overshoot is dropped rather than carried over: 2.3 seconds against an
                // interval of 2 gives one attack and a fresh count from 0.
                m_ElapsedBossAttackTime = 0.0f;
                boss->Attack();
            }
            return;
        default:
            return;
    }
}

void GameplayDirector::CharacterDeathTriggered(AbstractActor* causee) {
    // Raised ahead of the guard, so listeners also hear of deaths that the guard then ignores.
    Dispatch("CharacterDeathTriggered", causee);
    // The first death only, and none after the boss's.
    if (IsBossDead || m_IsCharacterDead) return;
    // Set before the victory commands and the game over run, so a further death reported by them
    // stops at the guard above.
    m_IsCharacterDead = true;
    kvo::zeph::Boss* boss = Boss();
    // Without a causee neither victory plays.
    const ActorType type = causee ? causee->Type() : ActorType::CHARACTER;
    // Decides who gets the credit for minions and projectiles: a projectile kill is the boss's
    // victory while the boss is in play, and the killer's own while it is benched. Obstacles and
    // dangers count as the killer either way.
    const bool bossInPlay = boss && boss->IsBossInPlay();
    const bool bossVictory = type == ActorType::BOSS ||
                             ((type == ActorType::MINION || type == ActorType::PROJECTILE) && bossInPlay);
    const bool killerVictory = !bossVictory && (type == ActorType::MINION || type == ActorType::PROJECTILE ||
                                                type == ActorType::OBSTACLE || type == ActorType::DANGER);
    if (boss && bossVictory) {
        boss->CharacterPreDeathByBoss();
        m_BossVictoryFromKillCommand = boss->GetVictoryFromKillCommand();
        if (m_BossVictoryFromKillCommand) m_BossVictoryFromKillCommand->Execute();
    } else if (boss && killerVictory) {
        // The causee is not null here, since a null one was given the CHARACTER type and matches
        // neither victory. An actor that is no ICharacterKiller plays no victory, but the game
        // over below still happens.
        if (auto* killer = dynamic_cast<ICharacterKiller*>(causee)) {
            boss->CharacterPreDeathByObstacle();
            m_BossVictoryFromCharacterKillerCommand =
                std::make_shared<BossVictoryFromCharacterKillerCommand>(killer);
            m_BossVictoryFromCharacterKillerCommand->Execute();
        }
    }
    if (GameSession* session = m_GameDataManager->GameSession.get()) session->HandleGameOver();
}

// Closes the session, then runs the boss's ending as a command whose completion continues in
// HandleOnBossEndingComplete. The prompt is obtained before the ending plays and held until
// ShowGameOver, so its cards come afterwards. A nightmare stage gets no prompt because the run
// resumes after the resurrection.
void GameplayDirector::BossDeathTriggered() {
    Dispatch("BossDeathTriggered");
    GameSession* session = m_GameDataManager->GameSession.get();
    kvo::zeph::Boss* boss = Boss();
    if (!session || !boss) return;
    session->HandleGameOver();
    const BossSession* bossSession = boss->BossSession();
    if (bossSession && bossSession->Definition()) session->AwardBossKill(*bossSession->Definition());
    const bool nightmare = bossSession && StageConstants::IsNightmareStage(bossSession->Stage());
    if (!nightmare) {
        if (RunHost* host = RunHost::Current())
            m_GameOverController = host->ShowGameOverPrompt({.DidPlayerWin = true});
    }
    // Stays false when the user data is not available, in which case a boss outside a nightmare
    // stage runs away instead of dying.
    bool finalAct = false;
    if (PlayerHost* host = PlayerHost::Current(); host && host->UserDataIsInitialized() && bossSession)
        finalAct = bossSession->Stage() == host->UserData()->GetFinalAct();
    // An earlier ending is unhooked before it is replaced, so its late completion cannot advance
    // the new one.
    DisposeTransitionaryCommand();
    m_BossTransitionaryCommand = finalAct || nightmare
                                     ? std::shared_ptr<velmo::AbstractCommand>(boss->GetDeathCommand())
                                     : boss->GetRunawayCommand();
    if (!m_BossTransitionaryCommand) {
        // A store without the ending goes on as if it had played.
        platform::log::warning("[GameplayDirector] - The boss has no ending command; the run ends at once.");
        HandleOnBossEndingComplete(nullptr, velmo::EventArgs());
        return;
    }
    // Hooked before Execute, because a command that finishes within that call would otherwise
    // complete unheard.
    m_BossTransitionaryCommand->OnComplete.add(this, &GameplayDirector::HandleOnBossEndingComplete);
    m_BossTransitionaryCommand->Execute();
}

void GameplayDirector::HandleOnBossEndingComplete(void*, const velmo::EventArgs&) {
    Unhook(m_BossTransitionaryCommand, this, &GameplayDirector::HandleOnBossEndingComplete);
    m_BossTransitionaryCommand = nullptr;
    kvo::zeph::Boss* boss = Boss();
    const BossSession* bossSession = boss ? boss->BossSession() : nullptr;
    // A missing boss or session takes the ordinary route, so the run still reaches its game over.
    if (!bossSession || !StageConstants::IsNightmareStage(bossSession->Stage())) {
        ShowGameOver();
        return;
    }
    // The resurrection reuses the ending's member, so DisposeTransitionaryCommand can stop
    // whichever of the two is running.
    m_BossTransitionaryCommand = boss->GetResurrectionCommand();
    if (!m_BossTransitionaryCommand) {
        HandleOnBossResurrectionComplete(nullptr, velmo::EventArgs());
        return;
    }
    m_BossTransitionaryCommand->OnComplete.add(this, &GameplayDirector::HandleOnBossResurrectionComplete);
    m_BossTransitionaryCommand->Execute();
}

// Turns the finished resurrection back into a live run. The boss's reset has to clear IsBossDead
// along the way, or CharacterDeathTriggered would go on ignoring the character's deaths.
void GameplayDirector::HandleOnBossResurrectionComplete(void*, const velmo::EventArgs&) {
    Unhook(m_BossTransitionaryCommand, this, &GameplayDirector::HandleOnBossResurrectionComplete);
    m_BossTransitionaryCommand = nullptr;
    kvo::zeph::Boss* boss = Boss();
    kvo::zeph::Character* character = Character();
    if (!boss || !character) return;

    // 1. Camera and the speed ramp back to the run's speed.
    CameraRig* rig = m_GameDataManager->CameraRig.get();
    if (rig) rig->TransitionToMode(CameraMode::BOSS_FIGHT, character);
    // A ramp still running from an earlier reset would write the same Speed as the new one.
    DeltaTimeManager::DisposeSequence(m_SpeedSequence);
    if (std::shared_ptr<AbstractActorSession> speedSession = character->Session()) {
        const float target =
            m_InitialSetup->InitialCharacterSpeed * DifficultyScaling::CharacterSpeedMultiplier();
        // The distance is signed, hence fabs: a camera at -12 units gives 12 / 5 = 2.4 seconds.
        // Without a rig the duration is zero.
        const float duration =
            rig ? std::fabs(rig->VirtualZFromTargetActor()) / SPEED_RAMP_UNITS_PER_SECOND : 0.0f;
        // The tween must not keep the session alive; once it is gone, reads give 0 and writes do
        // nothing.
        std::weak_ptr<AbstractActorSession> weak = speedSession;
        m_SpeedSequence = platform::tween::sequence();
        m_SpeedSequence.target(this);
        m_SpeedSequence.append(platform::tween::to(
            [weak] {
                std::shared_ptr<AbstractActorSession> s = weak.lock();
                return s ? s->Speed : 0.0f;
            },
            [weak](float value) {
                if (std::shared_ptr<AbstractActorSession> s = weak.lock()) s->Speed = value;
            },
            target, duration));
        m_SpeedSequence.onComplete([this] { DeltaTimeManager::DisposeSequence(m_SpeedSequence); });
        DeltaTimeManager::RegisterSequence(m_SpeedSequence);
    }

    // 2. The boss's fight starts over.
    boss->ResetForNightmareMode();
    if (kvo::zeph::BossSession* bossSession = boss->BossSession()) bossSession->ResetBossForNightmareMode();

    // 3. A pause of the pattern spawner.
    if (m_SpawnPatternManager) m_SpawnPatternManager->Resume();

    // 4. The boss turns to face forward.
    DeltaTimeManager::DisposeTweener(m_OrientTweener);
    if (platform::Transform* orientation = boss->Orientation.get()) {
        // The signed angle makes the duration fit the short way round: a yaw of 270 counts as -90,
        // which at 180 degrees a second takes 0.5 seconds rather than 1.5.
        const float yaw = SignedAngle(orientation->localEulerAngles().y);
        const float speed = boss->BossSession() && boss->BossSession()->Definition()
                                ? boss->BossSession()->Definition()->OrientationSpeedDegreesPerSecond
                                : 0.0f;
        // A zero or missing speed gives a zero duration instead of a division by zero.
        const float duration = speed > 0.0f ? std::fabs(yaw - SignedAngle(0.0f)) / speed : 0.0f;
        m_OrientTweener = platform::tween::localRotate(orientation, platform::Vec3(0.0f), duration);
        m_OrientTweener.ease(platform::tween::Ease::InOutQuad);
        m_OrientTweener.target(this);
        DeltaTimeManager::RegisterTweener(m_OrientTweener);
    }

    // 5. The run goes on.
    if (GameSession* session = m_GameDataManager->GameSession.get()) session->HandleNightmareBossReset();
}

void GameplayDirector::ShowGameOver() {
    // Moved out of the member before the cards start, so a second call, even one made from within
    // BeginShowingCards, finds no prompt and does nothing.
    std::shared_ptr<IGameOverPrompt> prompt = std::move(m_GameOverController);
    m_GameOverController = nullptr;
    if (prompt) prompt->BeginShowingCards();
}

void GameplayDirector::HandleOnCharacterRevive() {
    if (m_SpawnPatternManager) m_SpawnPatternManager->Resume();
    // Lets the boss attack again and the next death count.
    m_IsCharacterDead = false;
}

void GameplayDirector::DisposeTransitionaryCommand() {
    if (!m_BossTransitionaryCommand) return;
    // The member may hold either the ending or the resurrection, so both handlers are removed.
    // This precedes Dispose so that a completion raised during disposal cannot start the next
    // stage.
    Unhook(m_BossTransitionaryCommand, this, &GameplayDirector::HandleOnBossEndingComplete);
    Unhook(m_BossTransitionaryCommand, this, &GameplayDirector::HandleOnBossResurrectionComplete);
    m_BossTransitionaryCommand->Dispose();
    m_BossTransitionaryCommand = nullptr;
}

void GameplayDirector::DisposeEndings() {
    DeltaTimeManager::DisposeTweener(m_OrientTweener);
    // The sequence's completion callback captures this director, so it must not outlive it.
    DeltaTimeManager::DisposeSequence(m_SpeedSequence);
    // The loop goes over the members' addresses so that the members themselves are cleared, not
    // copies of them.
    for (std::shared_ptr<velmo::AbstractCommand>* command :
         {&m_BossVictoryFromKillCommand, &m_BossVictoryFromCharacterKillerCommand}) {
        if (*command) (*command)->Dispose();
        *command = nullptr;
    }
    DisposeTransitionaryCommand();
    // Dropped without starting its cards, unlike in ShowGameOver.
    m_GameOverController = nullptr;
}

}  // namespace kvo::zeph
