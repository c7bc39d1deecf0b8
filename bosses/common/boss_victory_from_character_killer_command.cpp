/*
 * Ends a run in which something other than the boss killed the character. ExecuteActual prepares
 * the game-over prompt, moves the camera, then tells the killer, the character and the boss in
 * turn to play their part. Each part has a completion flag, set by its event or at once if the
 * participant is absent, and CheckComplete starts the final wait when all three are set. These
 * calls may dispose of the command midway, so ExecuteActual keeps itself alive and checks after
 * the steps whether to go on.
 */
#include "bosses/common/boss_victory_from_character_killer_command.hpp"

#include "actors/abstract_actor.hpp"
#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/i_character_killer.hpp"
#include "bosses/common/boss_command_actions.hpp"
#include "run/sessions/abstract_actor_session.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

namespace {
// Returns 0 for a missing actor or session, a value that CharacterKiller treats as no match.
uint32_t SessionUIDOf(const AbstractActor* actor) {
    return actor && actor->Session() ? actor->Session()->UID() : 0;
}
}  // namespace

BossVictoryFromCharacterKillerCommand::BossVictoryFromCharacterKillerCommand(
    ICharacterKiller* characterKiller)
    : m_CharacterKiller(characterKiller) {
    // The interface pointer alone cannot tell whether its object still exists. If the killer is
    // also an actor, a Ref to it and its session's UID are kept to check that later.
    AbstractActor* actor = dynamic_cast<AbstractActor*>(characterKiller);
    m_IsKillerAnActor = actor != nullptr;
    m_KillerActor = actor;
    m_KillerSessionUID = SessionUIDOf(actor);
}

BossVictoryFromCharacterKillerCommand::~BossVictoryFromCharacterKillerCommand() = default;

// Gives the killer only while it is the one from construction. If its session's UID was 7 then and
// the actor now has session 9, or none, the result is nullptr. A killer that is not an actor is
// returned unchecked, so it must stay alive until DisposeSelf clears the pointer.
ICharacterKiller* BossVictoryFromCharacterKillerCommand::CharacterKiller() const {
    if (!m_IsKillerAnActor) return m_CharacterKiller;
    AbstractActor* actor = m_KillerActor.get();
    return actor && m_KillerSessionUID != 0 && SessionUIDOf(actor) == m_KillerSessionUID ? m_CharacterKiller
                                                                                         : nullptr;
}

void BossVictoryFromCharacterKillerCommand::ExecuteActual() {
    // Holds a shared reference to the command for the whole method. Without it, a disposal during
    // one of the calls below could free the object, and the next IsDisposed check would read freed
    // memory.
    std::shared_ptr<velmo::AbstractCommand> self = KeepAlive();
    // 1. The prompt, as a loss.
    PreloadGameOver();
    if (IsDisposed()) return;
    // 2. The camera.
    BossCommandActions::TransitionCamera(CameraMode::CHARACTER_DEATH_BY_OBSTACLE);
    // 3. The killer; one that has already gone has nothing left to play.
    if (ICharacterKiller* killer = CharacterKiller()) {
        killer->OnHandleCharacterKilledComplete().add(
            this, &BossVictoryFromCharacterKillerCommand::HandleOnCharacterKillerComplete);
        // Set before the killer is told, because it may answer from within that call;
        // UnsubscribeKiller would then find the flag unset and leave the handler attached.
        m_IsSubscribedToKiller = true;
        killer->OnHandleCharacterKilled();
    } else {
        m_IsCharacterKillerComplete = true;
    }
    if (IsDisposed()) return;
    // 4. The character.
    kvo::zeph::GameDataManager* registry = GameDataManager();
    m_Character = registry ? registry->Character.get() : nullptr;
    if (kvo::zeph::Character* character = m_Character.get()) {
        character->OnDeathByObstacleComplete.add(
            this, &BossVictoryFromCharacterKillerCommand::HandleOnCharacterComplete);
        character->DeathByObstacle();
    } else {
        m_IsCharacterComplete = true;
    }
    if (IsDisposed()) return;
    // 5. The boss, which answers at once.
    m_SubscribedBoss = Boss();
    if (kvo::zeph::Boss* boss = m_SubscribedBoss.get()) {
        boss->OnCharacterDeathByObstacleComplete.add(
            this, &BossVictoryFromCharacterKillerCommand::HandleOnBossComplete);
        boss->CharacterDeathByObstacle();
    } else {
        m_IsBossComplete = true;
    }
    // Needed when the killer, the character and the boss are all absent: the flags are then set
    // without an event, and no handler would make this check.
    if (!IsDisposed()) CheckComplete();
}

void BossVictoryFromCharacterKillerCommand::HandleOnCharacterKillerComplete(void*, const velmo::EventArgs&) {
    UnsubscribeKiller();
    m_IsCharacterKillerComplete = true;
    CheckComplete();
}

void BossVictoryFromCharacterKillerCommand::HandleOnCharacterComplete() {
    m_IsCharacterComplete = true;
    CheckComplete();
}

void BossVictoryFromCharacterKillerCommand::HandleOnBossComplete() {
    m_IsBossComplete = true;
    CheckComplete();
}

// Reached from the three handlers and from the end of ExecuteActual, so it may run again after the
// conditions are met. The test for a wait already under way keeps a second Wait, and with it a
// second game over, from starting.
void BossVictoryFromCharacterKillerCommand::CheckComplete() {
    if (State() != velmo::CommandStateEnum::EXECUTING || IsWaitingForEnd()) return;
    if (!m_IsCharacterKillerComplete || !m_IsCharacterComplete || !m_IsBossComplete) return;
    m_IsWaitingForEnd = true;
    Wait(END_WAIT_DURATION, [this] { ShowGameOver(); });
}

void BossVictoryFromCharacterKillerCommand::UnsubscribeKiller() {
    if (!m_IsSubscribedToKiller) return;
    m_IsSubscribedToKiller = false;
    // CharacterKiller is asked again rather than the raw pointer used, so an actor that has gone
    // since is not touched.
    if (ICharacterKiller* killer = CharacterKiller())
        killer->OnHandleCharacterKilledComplete().remove(
            this, &BossVictoryFromCharacterKillerCommand::HandleOnCharacterKillerComplete);
}

void BossVictoryFromCharacterKillerCommand::DisposeSelf() {
    // Must precede the clearing of m_CharacterKiller and m_KillerActor, from which it finds the
    // killer.
    UnsubscribeKiller();
    if (kvo::zeph::Character* character = m_Character.get())
        character->OnDeathByObstacleComplete.remove(
            this, &BossVictoryFromCharacterKillerCommand::HandleOnCharacterComplete);
    if (kvo::zeph::Boss* boss = m_SubscribedBoss.get())
        boss->OnCharacterDeathByObstacleComplete.remove(
            this, &BossVictoryFromCharacterKillerCommand::HandleOnBossComplete);
    m_Character = nullptr;
    m_SubscribedBoss = nullptr;
    m_CharacterKiller = nullptr;
    m_KillerActor = nullptr;
    BossBaseVictoryCommand::DisposeSelf();
}

}  // namespace kvo::zeph
