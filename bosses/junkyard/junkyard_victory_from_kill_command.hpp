#pragma once
// The Junkyard boss's victory after it killed the character: both line up in the middle, the boss
// grabs the character with a spoon in its hand (a moderate shake when the character is thrown),
// and the game-over cards follow half a second after both are done.
#include "bosses/common/boss_base_victory_from_kill_command.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class Character;
class CharacterEventActions;
class JunkyardBossEventActions;

class JunkyardVictoryFromKillCommand : public BossBaseVictoryFromKillCommand {
public:
    static constexpr float ALIGN_DURATION = 0.5f;
    static constexpr float BOSS_OFFSET_TO_SYNC_ANIMATIONS = 5.748f;
    static constexpr float BOSS_SYNC_SPEED = 10.0f;
    static constexpr float CARDS_DELAY = 0.5f;
    static constexpr const char* CHARACTER_DEATH_TRIGGER = "Lose_JunkyardBoss";
    static constexpr const char* SPOON_SLOT_ID = "spawn_utensil_smash";
    static constexpr const char* THROW_SLOT_ID = "spawn_utensil_throw";

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleOnBossSpawnSpoon();
    void HandleOnBossHideSpoon();
    void HandleOnCharacterThrown();
    void HandleCharacterComplete();
    void HandleBossComplete();
    void CheckCompletion();
    void ShowSlotChildren(const char* slotID, bool active);
    void Unsubscribe();

    bool m_IsCharacterComplete = false;
    bool m_IsBossComplete = false;
    platform::tween::Sequence m_AlignSequence;
    platform::Ref<kvo::zeph::Character> m_Character;
    platform::Ref<CharacterEventActions> m_CharacterEvents;
    platform::Ref<JunkyardBossEventActions> m_Relay;
};

}  // namespace kvo::zeph
