#pragma once
// The ability bomb: dropped where the character is, it blinks faster and faster through its fuse
// and explodes once, on its first contact or when the fuse runs out, hurting the minions and the
// boss around it. At the game over it vanishes in a poof.
#include <cstdint>
#include <memory>

#include "actors/abstract_actor.hpp"
#include "actors/game_over_binding.hpp"
#include "platform/math/color.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace velmo {
class UpdateHandle;
}

namespace kvo::zeph {

class GameTimer;

class Bomb : public AbstractActor {
public:
    static constexpr float PULSE_START_INTERVAL = 0.5f;
    static constexpr platform::Color PULSE_COLOR{1.0f, 1.0f, 1.0f, 0.7f};
    static constexpr const char* PULSE_HANDLE_ID = "Bomb Color Pulse";
    static constexpr const char* EXPLOSION_EFFECT_ID = "effect_bomb_explosion";

    ActorType Type() const override { return ActorType::BOMB; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->WeaponRoot.get() : nullptr;
    }

    void InitFromPool(std::shared_ptr<AbstractActorSession> session) override;
    void ResetToPool() override;
    // Also stops its contacts.
    void Cull() override;

    // Its contact with another actor, after the direct hit on a minion or the boss. Only the
    // first use explodes; it stops colliding then and its fuse does nothing more.
    void Explode(AbstractActor* target);
    // A direct hit: the BOMB ability's stat at the player's level of it, rounded half to even;
    // 0 without the ability in the content.
    int32_t GetDamage() const;

    float Duration() const { return m_Duration; }
    float CurrentLifeTime() const { return m_CurrentLifeTime; }
    bool HasExploded() const { return m_HasExploded; }
    // The time between two blinks now: the start interval shrinking to 0 with the fuse.
    float PulseInterval() const;
    // Blinks shown since it was placed.
    int32_t PulseCount() const { return m_PulseCount; }

protected:
    void DisposeSelf() override;

private:
    void PulseColor();
    void HandleOnDeltaTime(float deltaTime);
    void Detonate(AbstractActor* directHitTarget);
    void DealSplashDamage(AbstractActor* directHitTarget);
    void CreateExplosionEffect();
    void HandleGameOver();
    void UnsubscribeFromClock();
    void CleanUp();

    std::shared_ptr<velmo::UpdateHandle> m_ColorPulseHandle;
    std::weak_ptr<GameTimer> m_GameTimer;
    float m_Duration = 0.0f;
    float m_CurrentLifeTime = 0.0f;
    int32_t m_PulseCount = 0;
    bool m_HasExploded = false;
    GameOverBinding m_GameOver;
};

}  // namespace kvo::zeph
