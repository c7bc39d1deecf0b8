#pragma once
// The boss's victory when something other than the boss killed the character (an obstacle, a
// danger, a projectile or a minion): it opens the game-over prompt as a loss, turns the camera to
// the death, and waits for three reactions in any order (the killer's part of the death, the
// character's death animation and the boss's); 0.5 s after the last it starts the prompt's cards.
// The player's skip on the prompt ends it at any point.
#include <cstdint>

#include "bosses/common/boss_base_victory_command.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "platform/core/ref.hpp"

namespace kvo::zeph {

class AbstractActor;
class Character;
class ICharacterKiller;

class BossVictoryFromCharacterKillerCommand : public BossBaseVictoryCommand {
public:
    static constexpr float END_WAIT_DURATION = 0.5f;

    explicit BossVictoryFromCharacterKillerCommand(ICharacterKiller* characterKiller);
    ~BossVictoryFromCharacterKillerCommand() override;

    bool IsCharacterKillerComplete() const { return m_IsCharacterKillerComplete; }
    bool IsCharacterComplete() const { return m_IsCharacterComplete; }
    bool IsBossComplete() const { return m_IsBossComplete; }

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    // The killer while it is the actor it was (a pooled actor now in another session is not).
    ICharacterKiller* CharacterKiller() const;
    void HandleOnCharacterKillerComplete(void* sender, const velmo::EventArgs& args);
    void HandleOnCharacterComplete();
    void HandleOnBossComplete();
    void CheckComplete();
    void UnsubscribeKiller();
    bool IsWaitingForEnd() const { return m_IsWaitingForEnd; }

    ICharacterKiller* m_CharacterKiller = nullptr;
    // Set when the killer is an actor.
    platform::Ref<AbstractActor> m_KillerActor;
    uint32_t m_KillerSessionUID = 0;
    bool m_IsKillerAnActor = false;
    bool m_IsSubscribedToKiller = false;
    platform::Ref<kvo::zeph::Character> m_Character;
    platform::Ref<kvo::zeph::Boss> m_SubscribedBoss;
    bool m_IsCharacterKillerComplete = false;
    bool m_IsCharacterComplete = false;
    bool m_IsBossComplete = false;
    bool m_IsWaitingForEnd = false;
};

}  // namespace kvo::zeph
