#pragma once
// The City boss's victory after it killed the character: both line up in the middle, the
// character plays its City loss while the boss punches it (a weak shake per punch), and the
// game-over cards follow half a second after both are done.
#include "bosses/common/boss_base_victory_from_kill_command.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class CityBossEventActions;
class Character;

class CityVictoryFromKillCommand : public BossBaseVictoryFromKillCommand {
public:
    static constexpr float SLOW_TO_HALT_DURATION = 0.5f;
    static constexpr float BOSS_OFFSET_TO_SYNC_ANIMATIONS = 4.5f;
    static constexpr float BOSS_SYNC_SPEED = 10.0f;
    static constexpr float CARDS_DELAY = 0.5f;
    static constexpr const char* CHARACTER_DEATH_TRIGGER = "Lose_CityBoss";

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleBossPunch();
    void HandleCharacterComplete();
    void HandleBossComplete();
    void CheckCompletion();
    void Unsubscribe();

    bool m_IsCharacterComplete = false;
    bool m_IsBossComplete = false;
    platform::tween::Sequence m_CharacterMoveSequence;
    platform::Ref<kvo::zeph::Character> m_Character;
    platform::Ref<CityBossEventActions> m_Relay;
};

}  // namespace kvo::zeph
