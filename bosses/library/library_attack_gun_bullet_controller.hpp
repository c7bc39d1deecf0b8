#pragma once
// One quill bullet of the Library gun: it pops into view, tilts by its lane and sinks from 2.5
// above its start height to it as it flies on past the character.
#include "actors/projectile_controller.hpp"
#include "platform/tween/tween.hpp"

namespace kvo::zeph {

class Boss;
class Character;

class LibraryAttackGunBulletController : public ProjectileController {
public:
    static constexpr float PROJECTILE_TRAVEL_DISTANCE_MULTIPLIER = 1.5f;
    static constexpr float PROJECTILE_ADDITIONAL_Y_OFFSET = 2.5f;
    static constexpr float REVEAL_DURATION = 0.1f;
    static constexpr float JITTER = 0.1f;

    LibraryAttackGunBulletController(Projectile* projectile, Boss* boss, Character* character);

protected:
    void DisposeSelf() override;
    void InternalOnSelfUpdating(float deltaTime) override;

private:
    platform::tween::Tween m_RevealAnim;
    float m_InitialYOffset = 0.0f;
};

}  // namespace kvo::zeph
