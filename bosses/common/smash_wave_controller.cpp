/*
 * Ties a visual effect to a travelling wave projectile. Play spawns the effect, raises it for
 * adding to the run and subscribes to its sprite changes; each change then moves and scales the
 * effect from the projectile's progress. Listeners must subscribe to OnShouldAddActor before Play,
 * which raises it at once. Disposal unhooks the effect and completes it.
 */
#include "bosses/common/smash_wave_controller.hpp"

#include <algorithm>
#include <utility>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/effect.hpp"
#include "actors/projectile.hpp"
#include "bosses/common/boss_attack_support.hpp"
#include "effects/wave_effect.hpp"
#include "platform/core/transform.hpp"
#include "run/modules/lane_module.hpp"
#include "run/sessions/abstract_actor_session.hpp"

namespace kvo::zeph {

// The caller pointer is stored without copying its text, so it must outlive the controller, as a
// string literal does.
SmashWaveController::SmashWaveController(const char* caller, std::string effectID, Projectile* projectile,
                                         Boss* boss, kvo::zeph::Character* character)
    : ProjectileController(projectile, boss, character), m_Caller(caller), m_EffectID(std::move(effectID)) {
    if (IsDisposed()) return;
    m_DistanceToTravel *= PROJECTILE_TRAVEL_DISTANCE_MULTIPLIER;
}

kvo::zeph::Character* SmashWaveController::Character() const {
    return dynamic_cast<kvo::zeph::Character*>(TargetActor());
}

// Looked up on each call: null before Play, after disposal, or when the effect's component is of
// another type.
kvo::zeph::WaveEffect* SmashWaveController::WaveEffect() const {
    Effect* effect = m_SmashEffect.get();
    return effect ? dynamic_cast<kvo::zeph::WaveEffect*>(effect->EffectComponent()) : nullptr;
}

void SmashWaveController::Play() {
    Projectile* projectile = ControlledProjectile();
    // A second call while the effect exists does nothing, so one wave has one effect.
    if (!projectile || m_SmashEffect) return;
    const Lane lane = projectile->LaneModule() ? projectile->LaneModule()->CurrentLane() : Lane::MIDDLE;
    kvo::zeph::Character* character = Character();
    const float speed = character && character->Session() ? character->Session()->Speed : 0.0f;
    m_SmashEffect = BossAttackSupport::SpawnEffect(m_Caller, m_EffectID, BossAttackSupport::LaneOffset(lane),
                                                   projectile->VirtualPositionZ(), speed);
    if (!m_SmashEffect) return;
    // A listener may dispose this controller during the raise. That empties m_SmashEffect, so the
    // fresh WaveEffect() lookup below returns null and nothing is subscribed.
    OnShouldAddActor.raise(m_SmashEffect.get());
    if (kvo::zeph::WaveEffect* wave = WaveEffect()) {
        wave->OnSpriteChange.add(this, &SmashWaveController::HandleOnSpriteChange);
        m_IsSubscribedToSprite = true;
    }
}

void SmashWaveController::HandleOnSpriteChange() {
    Projectile* projectile = ControlledProjectile();
    AbstractActor* source = SourceActor();
    Effect* effect = m_SmashEffect.get();
    kvo::zeph::WaveEffect* wave = WaveEffect();
    if (!projectile || !source || !effect || !wave) return;
    effect->SetVirtualPositionZ(projectile->VirtualPositionZ());
    // A wave with nothing to travel is at its end.
    const float covered =
        m_DistanceToTravel > 0.0f
            ? (projectile->VirtualPositionZ() - source->VirtualPositionZ()) / m_DistanceToTravel
            : 1.0f;
    // Progress is measured from the boss. With the boss at 10, the wave at 25 and 30 to travel,
    // covered is 0.5 and the scale 0.3 + 1.2 * 0.5 = 0.9. The clamp holds the size in range if the
    // wave is behind the boss or past its end.
    const float p = std::clamp(covered, 0.0f, 1.0f);
    wave->transform().setLocalScale(platform::Vec3(MIN_SIZE + (MAX_SIZE - MIN_SIZE) * p));
}

void SmashWaveController::DisposeSelf() {
    // The handler is removed before Complete, so completing cannot call back into it. This must
    // precede clearing m_SmashEffect, through which WaveEffect() finds the component.
    if (kvo::zeph::WaveEffect* wave = WaveEffect()) {
        if (m_IsSubscribedToSprite)
            wave->OnSpriteChange.remove(this, &SmashWaveController::HandleOnSpriteChange);
        wave->Complete();
    }
    m_IsSubscribedToSprite = false;
    m_SmashEffect = nullptr;
    OnShouldAddActor.clear();
    ProjectileController::DisposeSelf();
}

}  // namespace kvo::zeph
