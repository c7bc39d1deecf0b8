#pragma once
// A world's victory after the boss killed the character: the boss turns ahead and closes in, the
// character slides to the middle lane, both play their kill animations, and 0.5 s after both have
// ended the game-over cards start.
#include "bosses/common/boss_base_victory_from_kill_command.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class Character;

class BossStagedVictoryFromKillCommand : public BossBaseVictoryFromKillCommand {
public:
    static constexpr float BOSS_MOVE_SPEED = 10.0f;
    static constexpr float KILL_END_WAIT = 0.5f;

    struct Staging {
        float SlowToHaltDuration;
        float BossOffsetToSyncAnimations;
        const char* CharacterDeathTrigger;
        // The kill animations wait for the character's slide; otherwise they start with it.
        bool KillAfterSlide = false;
        // A moderate shake when the character is thrown.
        bool ShakeWhenThrown = false;
        // The camera follows the boss; otherwise it keeps its target.
        bool CameraOnBoss = false;
        // The boss's face at the start, or none.
        const char* Face = nullptr;
    };

    bool IsCharacterComplete() const { return m_IsCharacterComplete; }
    bool IsBossComplete() const { return m_IsBossComplete; }

protected:
    explicit BossStagedVictoryFromKillCommand(Staging staging) : m_Staging(staging) {}

    void DisposeSelf() override;
    void ExecuteActual() override;

private:
    void TriggerKillAnimations();
    void HandleCharacterComplete();
    void HandleBossComplete();
    void HandleCharacterThrown();
    void CheckCompletion();
    void Unsubscribe();

    Staging m_Staging;
    bool m_IsCharacterComplete = false;
    bool m_IsBossComplete = false;
    platform::tween::Sequence m_CharacterMoveSequence;
    platform::Ref<kvo::zeph::Character> m_Character;
};

}  // namespace kvo::zeph
