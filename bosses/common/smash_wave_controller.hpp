#pragma once
// A ground wave a boss slams down a lane: the wave projectile runs on past the character, and a
// smash-wave effect jumps forward with it at each frame of its flip-book, growing from 0.3 to 1.5
// times its size over the flight. The effect completes when the controller ends.
#include <string>

#include "actors/projectile_controller.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"

namespace kvo::zeph {

class AbstractActor;
class Boss;
class Character;
class Effect;
class WaveEffect;

class SmashWaveController : public ProjectileController {
public:
    static constexpr float MIN_SIZE = 0.3f;
    static constexpr float MAX_SIZE = 1.5f;
    static constexpr float PROJECTILE_TRAVEL_DISTANCE_MULTIPLIER = 1.5f;

    // The controller's request to add an actor to the run.
    platform::Event<AbstractActor*> OnShouldAddActor;

    // Makes the smash effect at the wave and hands it on. An effect id the content does not
    // have throws std::invalid_argument naming it.
    void Play();

    kvo::zeph::Character* Character() const;
    kvo::zeph::WaveEffect* WaveEffect() const;
    Effect* SmashEffect() const { return m_SmashEffect.get(); }

protected:
    SmashWaveController(const char* caller, std::string effectID, Projectile* projectile, Boss* boss,
                        kvo::zeph::Character* character);

    void DisposeSelf() override;
    void InternalOnSelfUpdating(float) override {}

private:
    void HandleOnSpriteChange();

    const char* m_Caller;
    std::string m_EffectID;
    platform::Ref<Effect> m_SmashEffect;
    bool m_IsSubscribedToSprite = false;
};

}  // namespace kvo::zeph
