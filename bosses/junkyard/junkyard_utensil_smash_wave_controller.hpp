#pragma once
// The shock wave of the Junkyard boss's smash: a projectile running down the lane one and a half
// times the boss-to-character distance, with a ground-hit effect on top that grows as it goes.
#include "actors/projectile_controller.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"

namespace kvo::zeph {

class AbstractActor;
class Boss;
class Character;
class Effect;
class WaveEffect;

class JunkyardUtensilSmashWaveController : public ProjectileController {
public:
    static constexpr const char* WAVE_EFFECT_ID = "effect_junkyard_smash_wave";
    static constexpr float TRAVEL_DISTANCE_MULTIPLIER = 1.5f;
    static constexpr float EFFECT_START_SCALE = 0.3f;
    static constexpr float EFFECT_SCALE_GROWTH = 1.2f;

    JunkyardUtensilSmashWaveController(Projectile* projectile, Boss* boss, Character* character);

    // Raised with the ground-hit effect when Play creates it.
    platform::Event<AbstractActor*> OnShouldAddActor;

    // Creates the ground-hit effect on the wave's lane; nothing outside a run.
    void Play();
    Effect* GroundHitEffect() const { return m_Effect.get(); }

protected:
    void InternalOnSelfUpdating(float deltaTime) override { (void)deltaTime; }
    void DisposeSelf() override;

private:
    void HandleOnSpriteChange();
    WaveEffect* Wave() const;

    platform::Ref<Effect> m_Effect;
};

}  // namespace kvo::zeph
