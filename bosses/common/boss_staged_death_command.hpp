#pragma once
// A world's death of the boss at the character's hands: the boss drops back behind the character,
// by default while it plays its large anger, and only when both are done it dies ("Lose" at the
// world's animation speed); on its slow-down event it eases to a halt and the character stops
// 2.5 s later; after its death animation it waits and completes.
#include <optional>

#include "bosses/common/boss_base_death_command.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class CameraRig;
class Character;

class BossStagedDeathCommand : public BossBaseDeathCommand {
public:
    static constexpr float DEATH_DISTANCE = 15.0f;
    static constexpr float DEATH_MOVE_SPEED = 5.0f;
    static constexpr float CHARACTER_STOP_TIME = 2.5f;

    struct Staging {
        float AnimationSpeed;
        // Seconds for the boss's speed to reach 0 after the slow-down event.
        float BossSlowDownDuration;
        // Seconds from the death animation's end to the command's.
        float CompleteWait;
        // The face at the start, or none.
        const char* StartFace = nullptr;
        // The face when the boss starts dying, or none.
        const char* DyingFace = nullptr;
        float DeathDistance = DEATH_DISTANCE;
        float DeathMoveSpeed = DEATH_MOVE_SPEED;
        // Without the large anger the boss dies once its drop back is done.
        bool GetsAngry = true;
        // The camera turns to the boss on the death-start event rather than at the start.
        bool IsCameraOnDeathStart = false;
        // The slow-down sequence eased as a whole, or not.
        std::optional<Ease> SlowDownEase;
    };

    bool IsMoveComplete() const { return m_IsMoveComplete; }
    bool IsAngryComplete() const { return m_IsAngryComplete; }

protected:
    explicit BossStagedDeathCommand(Staging staging) : m_Staging(staging) {}

    void DisposeSelf() override;
    void ExecuteActual() override;
    void HandleOnDeathStart() override;
    void HandleOnDeathEyes() override;
    void HandleOnDeathSlowDown() override;
    void HandleOnDeathComplete() override;
    // After the boss has started dying.
    virtual void HandleOnDying() {}
    // The large anger's end: by default the boss dies once its drop back is done too.
    virtual void HandleOnGetAngryComplete();
    void UnsubscribeAngry();
    // "Lose" at the world's animation speed.
    void PlayLose();

    kvo::zeph::Character* Character() const { return m_Character.get(); }
    kvo::zeph::CameraRig* CameraRig() const { return m_CameraRig.get(); }

private:
    void CheckIfIntroComplete();

    Staging m_Staging;
    platform::Ref<kvo::zeph::CameraRig> m_CameraRig;
    platform::Ref<kvo::zeph::Character> m_Character;
    platform::tween::Sequence m_SpeedSequence;
    bool m_IsMoveComplete = false;
    bool m_IsAngryComplete = false;
    bool m_IsSubscribedToAngry = false;
};

}  // namespace kvo::zeph
